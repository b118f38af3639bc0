find_package(GTest REQUIRED)
include(GoogleTest)

# quillon_add_test(NAME SOURCES ... LIBS ... [QT])
# One GoogleTest executable per subsystem, linked to that subsystem only.
function(quillon_add_test NAME)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${NAME} ${ARG_SOURCES})
    target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main quillon_warnings)
    target_compile_definitions(${NAME} PRIVATE QUILLON_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
    # Helpers shared by several test programs: #include <support/...>.
    target_include_directories(${NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    if(ARG_QT)
        gtest_discover_tests(${NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    else()
        gtest_discover_tests(${NAME} DISCOVERY_TIMEOUT 60)
    endif()
endfunction()
