# The DLLs that the README says a host must provide for the add-on are exactly those that the
# library imports, directly or through them, besides the system's: derived from the import
# tables, each DLL found in the toolchain's or Qt's folders followed in turn; every other import
# must be one that Windows itself has (in the system folder of the Wine prefix).
#   -DLIBRARY=<rezurodizuvezuzozar.dll> -DDIRS=<folder|folder...> -DOBJDUMP -DREADME
#   -DSYSTEM_DIR=<the prefix's folder of 32-bit system DLLs>
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/WindowsImports.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../support/package.cmake)
string(REPLACE "|" ";" dirs "${DIRS}")
rez_windows_imports(FILES ${LIBRARY} DIRECTORIES ${dirs} OBJDUMP ${OBJDUMP}
                    FOUND found OTHERS others)
set(derived "")
foreach(dll IN LISTS found)
    get_filename_component(name ${dll} NAME)
    list(APPEND derived ${name})
endforeach()

rez_expect_system_dlls(NAMES ${others} SYSTEM_DIR ${SYSTEM_DIR} NEEDED_BY "${LIBRARY}, with ${DIRS},")

# The README's list: the DLL names in the sentence that begins so, up to the end of its paragraph.
rez_readme_dlls(README ${README} FROM "The host must already provide the DLLs" TO "\n\n" OUT listed)

list(SORT derived CASE INSENSITIVE)
list(SORT listed CASE INSENSITIVE)
if(NOT derived STREQUAL listed)
    message(FATAL_ERROR "The README lists the DLLs\n  ${listed}\nbut the import tables give\n  "
                        "${derived}\n(system DLLs apart: ${others})")
endif()
message(STATUS "the host provides ${derived}; the system ${others}")
