# The tool's description of the host's Qt against what that Qt itself says: the probe, built for
# Windows against the project's Qt, run under Wine, must print exactly hostqt.txt.
#   -DPROBE=hostqtprobe.exe -DDESCRIPTION=tools/onlinefileconfig/check/hostqt.txt
cmake_minimum_required(VERSION 3.16)
execute_process(COMMAND wine ${PROBE} OUTPUT_VARIABLE printed ERROR_VARIABLE errors RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "The probe did not run (${failed}):\n${errors}")
endif()
string(REPLACE "\r" "" printed "${printed}")
file(READ ${DESCRIPTION} held)
if(NOT printed STREQUAL held)
    message(FATAL_ERROR "The host's Qt says:\n${printed}\nthe tool holds (${DESCRIPTION}):\n${held}\n"
                        "When the project's Qt changed, write its output there: wine hostqtprobe.exe > hostqt.txt")
endif()
message(STATUS "the tool's description is the host's Qt")
