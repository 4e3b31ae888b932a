# Builds an add-on project that takes the library with FetchContent and the tool with it
# (REZ_BUILD_TOOLS): onlinefileconfig_check runs the tool built in the tree, never the
# ONLINEFILECONFIG_EXECUTABLE that is set to nothing runnable; a clean add-on builds, a broken
# one fails the build with the tool's report.
#   -DSOURCE -DFETCHING -DWORK -DGOOD_ADDON -DBROKEN_ADDON
file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../support/run.cmake)
rez_run(${CMAKE_COMMAND} -S ${FETCHING} -B ${WORK}/build -G Ninja -DREZ_SOURCE_DIR=${SOURCE}
        -DGOOD_ADDON=${GOOD_ADDON} -DBROKEN_ADDON=${BROKEN_ADDON}
        -DONLINEFILECONFIG_EXECUTABLE=${WORK}/no-such-tool)
rez_run(${CMAKE_COMMAND} --build ${WORK}/build --target good_addon)
if(NOT last_output MATCHES "Checking ${GOOD_ADDON}/res/onlinefileconfig.xml")
    message(FATAL_ERROR "the clean add-on was not checked:\n${last_output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build --target broken_addon
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT failed OR NOT output MATCHES "onlinefileconfig\\.xml:[0-9]+:[0-9]+: error: ")
    message(FATAL_ERROR "the broken add-on did not fail the build with the tool's report:\n${output}")
endif()
message(STATUS "the tool built in the tree checked both add-ons")
