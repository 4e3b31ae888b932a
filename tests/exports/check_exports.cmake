cmake_minimum_required(VERSION 3.16)
# Checks the library's binary interface against the committed baseline for this target: the
# exports, exactly the four functions under their C++ decorated names, the soname on ELF
# systems, and the layout of VynOnlineFileInfoStruct from the layout probe. Any difference
# fails, and so does a major version other than the baseline's. The interface as built is
# written to BUILT either way, ready to replace the baseline when a change is meant.
#   -DLIBRARY=... -DLISTER=nm|objdump [-DOBJDUMP=objdump for the soname] -DPROBE=<probe object>
#   -DBASELINE=<baseline file> -DMAJOR=<project major version> -DBUILT=<file to write>
function(rez_exports out)
    if(LISTER MATCHES "objdump")
        execute_process(COMMAND ${LISTER} -p ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
        string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]+\n)+" table "${listing}")
        string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" entries "${table}")
        set(names "")
        foreach(entry IN LISTS entries)
            string(REGEX REPLACE "^\\[ *[0-9]+\\] " "" name "${entry}")
            list(APPEND names ${name})
        endforeach()
    else()
        execute_process(COMMAND ${LISTER} -D --defined-only ${LIBRARY}
                        OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
        string(REGEX MATCHALL "[0-9a-f]+ [TtWwDdBbRrVvi] [^\n]+" entries "${listing}")
        set(names "")
        foreach(entry IN LISTS entries)
            string(REGEX REPLACE "^[0-9a-f]+ . " "" name "${entry}")
            # Section markers the linker always adds.
            if(NOT name MATCHES "^(__bss_start|_edata|_end|_init|_fini)$")
                list(APPEND names ${name})
            endif()
        endforeach()
    endif()
    if(failed)
        message(FATAL_ERROR "cannot list the exports of ${LIBRARY}")
    endif()
    list(SORT names)
    set(lines "")
    foreach(name IN LISTS names)
        list(APPEND lines "export ${name}")
    endforeach()
    set(${out} ${lines} PARENT_SCOPE)
endfunction()

# The name the loader looks for: a library of another major version is not found at all.
function(rez_soname out)
    set(${out} "" PARENT_SCOPE)
    if(NOT OBJDUMP)
        return()
    endif()
    execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
    if(failed OR NOT listing MATCHES "\n +SONAME +([^\n]+)\n")
        message(FATAL_ERROR "${LIBRARY} has no soname")
    endif()
    set(${out} "soname ${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/record_layout.cmake)

rez_exports(exports)
rez_soname(soname)
rez_record_layout(${PROBE} record)
set(built ${soname} ${exports} ${record})
rez_compare_interface(${BASELINE} ${MAJOR} "${built}" ${BUILT})
message(STATUS "the binary interface of major version ${MAJOR} is as in ${BASELINE}:\n${exports}")
