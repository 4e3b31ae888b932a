# Runs check --fix (or --dry-run) on a copy of a test add-on and compares what it prints, its
# exit status and the file it leaves with the expected ones; after --fix, check must agree.
#   -DTOOL=... -DDATA=<folder of the add-on> -DCASE=<add-on folder name> -DWORK=<scratch folder>
#   -DMODE=fix|dry-run -DEXPECTED=<expected output> -DEXPECTED_EXIT=N -DFIXED=<expected file>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${DATA}/${CASE} DESTINATION ${WORK})
set(config ${WORK}/${CASE}/res/onlinefileconfig.xml)
execute_process(COMMAND ${TOOL} check --${MODE} ${CASE} WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE exit_code)
file(READ ${EXPECTED} expected)
string(REPLACE "\r" "" output "${output}")
if(NOT output STREQUAL expected)
    message(FATAL_ERROR "check --${MODE} ${CASE} printed\n${output}\nexpected\n${expected}")
endif()
if(NOT exit_code EQUAL EXPECTED_EXIT)
    message(FATAL_ERROR "check --${MODE} ${CASE} exited with ${exit_code}, expected ${EXPECTED_EXIT}\n${errors}")
endif()
file(SHA256 ${config} left)
file(SHA256 ${FIXED} wanted)
if(NOT left STREQUAL wanted)
    file(READ ${config} content)
    message(FATAL_ERROR "check --${MODE} ${CASE} left\n${content}\nexpected the bytes of ${FIXED}")
endif()
execute_process(COMMAND ${TOOL} check ${CASE} WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE output RESULT_VARIABLE recheck)
if(NOT recheck EQUAL EXPECTED_EXIT)
    message(FATAL_ERROR "check after --${MODE} exited with ${recheck}, expected ${EXPECTED_EXIT}\n${output}")
endif()
