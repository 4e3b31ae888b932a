# An add-on whose onlinefileconfig.xml is a FIFO: the command exits with 2 at once, saying that
# the host never reads such a file, instead of waiting for a writer.
#   -DTOOL=... -DCOMMAND_NAME=show|check|preview -DWORK=<scratch folder>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/addon/res)
execute_process(COMMAND mkfifo ${WORK}/addon/res/onlinefileconfig.xml RESULT_VARIABLE made)
if(NOT made EQUAL 0)
    message(FATAL_ERROR "mkfifo failed")
endif()
execute_process(COMMAND ${TOOL} ${COMMAND_NAME} ${WORK}/addon TIMEOUT 10
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE exit_code)
if(NOT exit_code EQUAL 2 OR NOT errors MATCHES "not a regular file")
    message(FATAL_ERROR "${COMMAND_NAME} on a FIFO exited with ${exit_code}: ${errors}")
endif()
