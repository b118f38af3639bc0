# quillon_add_library(NAME SOURCES ... PUBLIC ... PRIVATE ...)
# One static library per folder; the include root is src/ so includes read <midi/cmpMidiData.h>.
function(quillon_add_library NAME)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    add_library(${NAME} STATIC ${ARG_SOURCES})
    target_include_directories(${NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_features(${NAME} PUBLIC cxx_std_20)
    target_link_libraries(${NAME} PUBLIC ${ARG_PUBLIC} PRIVATE quillon_warnings ${ARG_PRIVATE})
endfunction()
