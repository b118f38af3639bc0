# System packages only; build.sh installs them on Debian and Ubuntu.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

if(QUILLON_WITH_RTMIDI)
    pkg_check_modules(RTMIDI REQUIRED IMPORTED_TARGET rtmidi)
endif()
if(QUILLON_WITH_SYNTH)
    pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
endif()
if(QUILLON_WITH_UI)
    find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Test)
    qt_standard_project_setup()
endif()
