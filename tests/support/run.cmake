# For test scripts run with cmake -P: rez_run(COMMAND...) runs a program and stops the test with
# its output when it fails; otherwise its output, carriage returns removed (Wine prints them),
# is in last_output.
function(rez_run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(failed)
        message(FATAL_ERROR "${ARGN} failed:\n${output}")
    endif()
    string(REPLACE "\r" "" output "${output}")
    set(last_output "${output}" PARENT_SCOPE)
endfunction()
