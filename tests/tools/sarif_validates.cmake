# check --format=sarif through the SARIF Multitool's validate: the report of an add-on named by
# a relative path with a space and a "#" in it (against %SRCROOT%), and of add-ons named by
# absolute paths, that one among them (file URIs), must give no error, the schema's nor the rules'.
#   -DTOOL -DMULTITOOL -DDATA=<tests/tools/data> -DWORK
cmake_minimum_required(VERSION 3.19)
file(REMOVE_RECURSE ${WORK})
set(odd "${WORK}/my add-on #1")
file(COPY ${DATA}/pitfalls/ DESTINATION ${odd})
execute_process(COMMAND ${TOOL} check "my add-on #1" ${DATA}/hidden ${DATA}/windowsrules ${DATA}/fixable ${odd}
                        --format=sarif
                WORKING_DIRECTORY ${WORK} OUTPUT_FILE ${WORK}/check.sarif RESULT_VARIABLE exit_code)
if(NOT exit_code EQUAL 1)
    message(FATAL_ERROR "check exited with ${exit_code}")
endif()
# The Multitool needs no ICU for this.
set(ENV{DOTNET_SYSTEM_GLOBALIZATION_INVARIANT} 1)
set(ENV{DOTNET_CLI_TELEMETRY_OPTOUT} 1)
execute_process(COMMAND ${MULTITOOL} validate ${WORK}/check.sarif --output ${WORK}/validation.sarif
                RESULT_VARIABLE exit_code OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT exit_code EQUAL 0 OR NOT EXISTS ${WORK}/validation.sarif)
    message(FATAL_ERROR "the Multitool exited with ${exit_code}:\n${said}")
endif()
file(READ ${WORK}/validation.sarif validation)
string(JSON count LENGTH "${validation}" runs 0 results)
set(errors "")
if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        # A result without a level is a warning, as SARIF says.
        string(JSON level ERROR_VARIABLE no_level GET "${validation}" runs 0 results ${i} level)
        string(JSON rule GET "${validation}" runs 0 results ${i} ruleId)
        # The Multitool's warnings are advice (an informationUri for the tool); errors break readers.
        if(level STREQUAL "error")
            string(APPEND errors "${rule} ")
        endif()
    endforeach()
endif()
if(NOT errors STREQUAL "")
    message(FATAL_ERROR "the SARIF report is not valid (${errors}):\n${said}")
endif()
file(READ ${WORK}/check.sarif report)
if(NOT report MATCHES "\"uri\": \"file:///[^\"]*/my%20add-on%20%231/res/onlinefileconfig.xml\""
   OR NOT report MATCHES "\"uri\": \"my%20add-on%20%231/res/onlinefileconfig.xml\"")
    message(FATAL_ERROR "the paths are no percent-encoded URIs in the report")
endif()
message(STATUS "${count} advice from the Multitool, no error")
file(REMOVE_RECURSE ${WORK})
