# For the tool's test scripts: rez_expect_output(DIRECTORY dir EXPECTED file EXIT n COMMAND ...)
# runs the tool there and stops the test unless it printed exactly the expected file (carriage
# returns removed) and exited with n.
function(rez_expect_output)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "DIRECTORY;EXPECTED;EXIT" "COMMAND")
    execute_process(COMMAND ${arg_COMMAND} WORKING_DIRECTORY ${arg_DIRECTORY}
                    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE exit_code)
    file(READ ${arg_EXPECTED} expected)
    string(REPLACE "\r" "" output "${output}")
    if(NOT output STREQUAL expected)
        message(FATAL_ERROR "${arg_COMMAND} printed\n${output}\nexpected\n${expected}")
    endif()
    if(NOT exit_code EQUAL arg_EXIT)
        message(FATAL_ERROR "${arg_COMMAND} exited with ${exit_code}, expected ${arg_EXIT}\n${errors}")
    endif()
endfunction()
