# The README's table of what the host's installer writes, against the code that reads it: the
# keys, value names and appended folder, their order, the marker file, the 32-bit view, the user
# hive before the machine hive, and LocationRoot read only when no InstallRoot is.
#   -DREADME=README.md -DSOURCE=src/platform/installlocation_win.cpp
file(READ ${README} readme)
file(READ ${SOURCE} code)

function(fail)
    string(JOIN "" message ${ARGN})
    message(FATAL_ERROR "${message}")
endfunction()

# A wide string constant of the code, its escaped backslashes undone.
function(code_constant name out)
    if(NOT code MATCHES "${name}\\[\\] =[ \n]*L\"([^\"]*)\"")
        fail("${SOURCE} has no constant ${name}")
    endif()
    string(REPLACE "\\\\" "\\" value "${CMAKE_MATCH_1}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

string(FIND "${readme}" "\n### What the host's installer writes\n" start)
string(FIND "${readme}" "\n### Reloading an add-on\n" end)
if(start EQUAL -1 OR end EQUAL -1)
    fail("${README} has no section on what the host's installer writes")
endif()
math(EXPR length "${end} - ${start}")
string(SUBSTRING "${readme}" ${start} ${length} section)

# README rows: | order | `key` | `value` | `appended` |
string(REGEX MATCHALL "\\| [0-9]+ \\| `[^`]+` \\| `[^`]+` \\| `[^`]+` \\|" rows "${section}")
set(readme_rows "")
foreach(row IN LISTS rows)
    string(REGEX MATCH "\\| ([0-9]+) \\| `([^`]+)` \\| `([^`]+)` \\| `([^`]+)` \\|" _ "${row}")
    list(APPEND readme_rows "${CMAKE_MATCH_1}: ${CMAKE_MATCH_2} / ${CMAKE_MATCH_3} + ${CMAKE_MATCH_4}")
endforeach()

# The code's reads, in the order GetInstallLocation makes them.
code_constant(kProgramSubfolder appended)
string(REGEX MATCHALL "programFolderFromRegistry\\((k[A-Za-z]+), L\"([A-Za-z]+)\"\\)" reads "${code}")
set(code_rows "")
set(order 0)
foreach(read IN LISTS reads)
    string(REGEX MATCH "programFolderFromRegistry\\((k[A-Za-z]+), L\"([A-Za-z]+)\"\\)" _ "${read}")
    set(value ${CMAKE_MATCH_2})
    code_constant(${CMAKE_MATCH_1} key)
    math(EXPR order "${order} + 1")
    list(APPEND code_rows "${order}: ${key} / ${value} + ${appended}")
endforeach()
if(NOT readme_rows STREQUAL code_rows OR code_rows STREQUAL "")
    string(REPLACE ";" "\n  " readme_rows "${readme_rows}")
    string(REPLACE ";" "\n  " code_rows "${code_rows}")
    fail("The README's registry table says\n  ${readme_rows}\nbut ${SOURCE} reads\n  ${code_rows}")
endif()

code_constant(kMarkerLibrary marker)
string(REGEX REPLACE "^\\\\" "" marker "${marker}")
if(NOT section MATCHES "marker file `${marker}`")
    fail("The README does not name the marker file ${marker}")
endif()
if(NOT code MATCHES "KEY_READ \\| KEY_WOW64_32KEY" OR NOT section MATCHES "32-bit view \\(`KEY_WOW64_32KEY`\\)")
    fail("The README and the code differ on the registry view")
endif()
string(FIND "${code}" "GetInteractiveUserHive()" user_read)
string(FIND "${code}" "HKEY_LOCAL_MACHINE, subKey" machine_read)
if(user_read EQUAL -1 OR machine_read EQUAL -1 OR NOT user_read LESS machine_read
   OR NOT section MATCHES "first under\n? *`HKEY_CURRENT_USER`[^`]*then under `HKEY_LOCAL_MACHINE`")
    fail("The README and the code differ on the order of the hives")
endif()
if(NOT code MATCHES "if \\(programFolder\\.empty\\(\\)\\)\n *programFolder = programFolderFromRegistry\\(kUninstallKey"
   OR NOT section MATCHES "`LocationRoot` is read only when neither hive holds a usable `InstallRoot`")
    fail("The README and the code differ on when LocationRoot is read")
endif()
if(NOT code MATCHES "kPathCapacity = MAX_PATH;" OR NOT section MATCHES "at most 259 characters")
    fail("The README and the code differ on the longest value")
endif()
string(REPLACE ";" "\n  " code_rows "${code_rows}")
message(STATUS "the README's table matches the code:\n  ${code_rows}\n  marker ${marker}")
