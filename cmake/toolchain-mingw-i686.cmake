# 32-bit Windows with mingw-w64 (posix threads: Qt 5.15 needs std::mutex); programs run under Wine.
# The Qt for this target comes from scripts/qt5-mingw.sh; without it only REZ_PLATFORM_ONLY builds.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(REZ_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
