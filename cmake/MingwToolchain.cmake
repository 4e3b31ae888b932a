# Shared by the mingw toolchain files, which set REZ_MINGW_TRIPLET first.
set(CMAKE_C_COMPILER ${REZ_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${REZ_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${REZ_MINGW_TRIPLET}-windres)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

if(NOT DEFINED REZ_QT_MINGW_PREFIX)
    if(DEFINED ENV{REZ_QT_MINGW_PREFIX})
        set(REZ_QT_MINGW_PREFIX $ENV{REZ_QT_MINGW_PREFIX})
    else()
        # Named after the recipe that builds it, as scripts/environment.sh names it.
        file(SHA256 ${CMAKE_CURRENT_LIST_DIR}/../scripts/qt5-mingw.sh rez_qt_mingw_recipe)
        string(SUBSTRING ${rez_qt_mingw_recipe} 0 8 rez_qt_mingw_recipe)
        set(REZ_QT_MINGW_PREFIX
            $ENV{HOME}/.cache/rezurodizuvezuzozar/qt5-${CMAKE_SYSTEM_PROCESSOR}-mingw-${rez_qt_mingw_recipe})
    endif()
endif()

# Appended: a project or user that names more prefixes keeps them.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${REZ_MINGW_TRIPLET} ${REZ_QT_MINGW_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${REZ_QT_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
