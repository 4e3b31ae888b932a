# Fails when the checked-in table differs from what its script writes now.
#   cmake -DPYTHON=... -DSCRIPT=... -DTABLE=... -P table_is_current.cmake
execute_process(COMMAND ${PYTHON} ${SCRIPT} OUTPUT_VARIABLE written RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} failed (${status})")
endif()
file(READ ${TABLE} checked_in)
if(NOT written STREQUAL checked_in)
    message(FATAL_ERROR "${TABLE} is not what ${SCRIPT} writes: run it again and check the table in")
endif()
