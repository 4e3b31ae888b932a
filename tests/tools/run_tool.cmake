# Runs the tool in a folder and compares what it prints with the expected file, exit status
# included.  -DTOOL=... -DDIRECTORY=<folder> -DARGUMENTS=<the tool's arguments>
#   -DEXPECTED=<expected output> -DEXPECTED_EXIT=N
include(${CMAKE_CURRENT_LIST_DIR}/expect_output.cmake)
rez_expect_output(DIRECTORY ${DIRECTORY} EXPECTED ${EXPECTED} EXIT ${EXPECTED_EXIT} COMMAND ${TOOL} ${ARGUMENTS})
