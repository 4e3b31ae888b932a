# Runs the tool with ARGUMENTS and fails unless it exits with 2 and says why on stderr: when
# SAYS is given, in words that match that regular expression.
execute_process(COMMAND ${TOOL} ${ARGUMENTS} OUTPUT_VARIABLE output ERROR_VARIABLE errors
                RESULT_VARIABLE exit_code)
if(NOT exit_code EQUAL 2 OR errors STREQUAL "")
    message(FATAL_ERROR "onlinefileconfig ${ARGUMENTS} exited with ${exit_code}: ${errors}")
endif()
if(DEFINED SAYS AND NOT SAYS STREQUAL "" AND NOT errors MATCHES "${SAYS}")
    message(FATAL_ERROR "onlinefileconfig ${ARGUMENTS} said\n${errors}\nnot matching\n${SAYS}")
endif()
