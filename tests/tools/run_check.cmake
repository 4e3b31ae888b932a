# Runs the checker on a test add-on and compares its report with the expected one, exit code
# included.  -DTOOL=... -DDATA=<folder of the add-on> -DCASE=<add-on folder name>
#   -DEXPECTED=<expected report> -DEXPECTED_EXIT=N [-DOPTIONS=<more arguments for check>]
include(${CMAKE_CURRENT_LIST_DIR}/expect_output.cmake)
rez_expect_output(DIRECTORY ${DATA} EXPECTED ${EXPECTED} EXIT ${EXPECTED_EXIT}
                  COMMAND ${TOOL} check ${CASE} ${OPTIONS})
