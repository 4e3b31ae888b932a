# Runs the Windows test programs under Wine, in a throwaway 64-bit prefix inside the build tree
# that the first test initialises. The tests share that prefix's registry, so they run one at a
# time; they find the C++ runtime and Qt DLLs through WINEPATH.
set(REZ_WINEPREFIX ${PROJECT_BINARY_DIR}/wineprefix)

include(${CMAKE_CURRENT_LIST_DIR}/WindowsImports.cmake)
set(rez_qt_bin_dir "")
if(TARGET Qt5::Core)
    get_target_property(rez_qtcore_dll Qt5::Core IMPORTED_LOCATION_RELEASE)
    get_filename_component(rez_qt_bin_dir ${rez_qtcore_dll} DIRECTORY)
endif()
rez_windows_runtime_dirs(rez_wine_dll_dirs COMPILER ${CMAKE_CXX_COMPILER}
                         TRIPLET ${REZ_MINGW_TRIPLET} QT_BIN ${rez_qt_bin_dir})
# For the tests that look for DLLs in the same places.
set(REZ_WINDOWS_DLL_DIRS ${rez_wine_dll_dirs})
set(rez_winepath "")
foreach(dir IN LISTS rez_wine_dll_dirs)
    string(APPEND rez_winepath "Z:${dir}\\;")
endforeach()
set(rez_wine_prefix_environment "WINEPREFIX=${REZ_WINEPREFIX};WINEARCH=win64;WINEDEBUG=-all")
set(REZ_WINE_ENVIRONMENT "${rez_wine_prefix_environment};WINEPATH=${rez_winepath}")

# Without WINEPATH: a prefix created with one set never gets its own system folder. The mark
# tells the tests that this registry is theirs to change.
add_test(NAME wine_prefix_setup
         COMMAND sh -c "wineboot --init && wine reg add 'HKCU\\Software\\rezurodizuvezuzozar tests' /v ThrowawayPrefix /t REG_DWORD /d 1 /f >/dev/null")
set_tests_properties(wine_prefix_setup PROPERTIES
    ENVIRONMENT "${rez_wine_prefix_environment}" FIXTURES_SETUP wine_prefix RESOURCE_LOCK wine_prefix
    TIMEOUT 300)

function(rez_add_wine_test target)
    add_test(NAME ${target} COMMAND ${target} ${ARGN})
    set_tests_properties(${target} PROPERTIES
        ENVIRONMENT "${REZ_WINE_ENVIRONMENT}" FIXTURES_REQUIRED wine_prefix
        RESOURCE_LOCK wine_prefix TIMEOUT 600)
endfunction()
