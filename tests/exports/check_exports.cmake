# Lists what the built library exports and fails unless it is exactly the four functions,
# under their C++ decorated names.  -DLIBRARY=... -DLISTER=nm|objdump
set(expected
    _Z10SetResPath7QString
    _Z17GetOnlineFileInfov
    _Z20InitOnlineFileConfigv
    _Z22UninitOnlineFileConfigv)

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
if(NOT names STREQUAL expected)
    message(FATAL_ERROR "exports are\n  ${names}\nexpected\n  ${expected}")
endif()
message(STATUS "exports: ${names}")
