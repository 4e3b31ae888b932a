# For the package tests run with cmake -P: unpacking a ZIP, comparing what it holds with what it
# must hold, and telling the DLLs Windows itself has from those a package must bring.
# Its functions keep these policies wherever they are called.
cmake_policy(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)

# rez_unpack(ZIP zip FOLDER folder FILES out): unpacks the ZIP into folder (made when missing);
# out gets the files it holds, relative to the folder, sorted.
function(rez_unpack)
    cmake_parse_arguments(ARG "" "ZIP;FOLDER;FILES" "" ${ARGN})
    if(NOT EXISTS ${ARG_ZIP})
        message(FATAL_ERROR "there is no ${ARG_ZIP}")
    endif()
    file(MAKE_DIRECTORY ${ARG_FOLDER})
    rez_run(${CMAKE_COMMAND} -E chdir ${ARG_FOLDER} ${CMAKE_COMMAND} -E tar xf ${ARG_ZIP})
    file(GLOB_RECURSE files RELATIVE ${ARG_FOLDER} ${ARG_FOLDER}/*)
    list(SORT files)
    set(${ARG_FILES} ${files} PARENT_SCOPE)
endfunction()

# rez_expect_files(FILES file... NEEDED file... [ALSO regex] WHAT text): stops the test unless
# the files hold every needed one and nothing else but files that match the regex; WHAT names
# the package in the messages.
function(rez_expect_files)
    cmake_parse_arguments(ARG "" "ALSO;WHAT" "FILES;NEEDED" ${ARGN})
    foreach(file IN LISTS ARG_NEEDED)
        if(NOT file IN_LIST ARG_FILES)
            message(FATAL_ERROR "${ARG_WHAT} lacks ${file}; it holds:\n${ARG_FILES}")
        endif()
    endforeach()
    foreach(file IN LISTS ARG_FILES)
        if(NOT file IN_LIST ARG_NEEDED AND (NOT ARG_ALSO OR NOT file MATCHES "${ARG_ALSO}"))
            message(FATAL_ERROR "${ARG_WHAT} holds ${file}, which is not needed")
        endif()
    endforeach()
endfunction()

# rez_expect_system_dlls(NAMES dll... SYSTEM_DIR folder NEEDED_BY text): stops the test unless
# every named DLL is one Windows itself has, in the system folder given (compared without regard
# to case, as Windows does).
function(rez_expect_system_dlls)
    cmake_parse_arguments(ARG "" "SYSTEM_DIR;NEEDED_BY" "NAMES" ${ARGN})
    file(GLOB system_dlls RELATIVE ${ARG_SYSTEM_DIR} ${ARG_SYSTEM_DIR}/*)
    string(TOLOWER "${system_dlls}" system_dlls)
    foreach(name IN LISTS ARG_NAMES)
        string(TOLOWER ${name} key)
        if(NOT key IN_LIST system_dlls)
            message(FATAL_ERROR "${ARG_NEEDED_BY} needs ${name}, which it does not bring and Windows "
                                "does not have")
        endif()
    endforeach()
endfunction()

# rez_readme_dlls(README file FROM text TO text OUT var): the DLL names written in backticks in
# the README from the text that begins FROM up to the first TO after it (TO included), so that a
# test can hold a list the README gives against what the code or the loader shows.
function(rez_readme_dlls)
    cmake_parse_arguments(ARG "" "README;FROM;TO;OUT" "" ${ARGN})
    file(READ ${ARG_README} readme)
    string(FIND "${readme}" "${ARG_FROM}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${ARG_README} no longer says \"${ARG_FROM}\"")
    endif()
    string(SUBSTRING "${readme}" ${at} -1 rest)
    string(FIND "${rest}" "${ARG_TO}" end)
    string(LENGTH "${ARG_TO}" to_length)
    math(EXPR end "${end} + ${to_length}")
    string(SUBSTRING "${rest}" 0 ${end} passage)
    string(REGEX MATCHALL "`[^`]+\\.dll`" listed "${passage}")
    string(REPLACE "`" "" listed "${listed}")
    set(${ARG_OUT} ${listed} PARENT_SCOPE)
endfunction()
