# Runs the checker on a test add-on and compares its report with the expected one, exit code
# included.  -DTOOL=... -DDATA=<folder of the add-on> -DCASE=<add-on folder name>
#   -DEXPECTED=<expected report> -DEXPECTED_EXIT=N [-DOPTIONS=<more arguments for check>]
execute_process(COMMAND ${TOOL} check ${CASE} ${OPTIONS} WORKING_DIRECTORY ${DATA}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE exit_code)
file(READ ${EXPECTED} expected)
string(REPLACE "\r" "" output "${output}")
if(NOT output STREQUAL expected)
    message(FATAL_ERROR "check ${CASE} reported\n${output}\nexpected\n${expected}")
endif()
if(NOT exit_code EQUAL EXPECTED_EXIT)
    message(FATAL_ERROR "check ${CASE} exited with ${exit_code}, expected ${EXPECTED_EXIT}\n${errors}")
endif()
