# Runs check --fix (or --dry-run) on a copy of a test add-on and compares what it prints, its
# exit status and the file it leaves with the expected ones; after --fix, check must agree.
#   -DTOOL=... -DDATA=<folder of the add-on> -DCASE=<add-on folder name> -DWORK=<scratch folder>
#   -DMODE=fix|dry-run -DEXPECTED=<expected output> -DEXPECTED_EXIT=N -DFIXED=<expected file>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${DATA}/${CASE} DESTINATION ${WORK})
set(config ${WORK}/${CASE}/res/onlinefileconfig.xml)
include(${CMAKE_CURRENT_LIST_DIR}/expect_output.cmake)
rez_expect_output(DIRECTORY ${WORK} EXPECTED ${EXPECTED} EXIT ${EXPECTED_EXIT}
                  COMMAND ${TOOL} check --${MODE} ${CASE})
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
