# Configures the project as the top-level one: without a build type it is a Release build, and
# asking for static libraries stops with the reason.  -DSOURCE -DWORK
file(REMOVE_RECURSE ${WORK})
set(options -G Ninja -DBUILD_TESTING=OFF -DREZ_BUILD_BENCHMARKS=OFF)

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/default ${options}
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
    message(FATAL_ERROR "configuring failed:\n${output}")
endif()
file(STRINGS ${WORK}/default/CMakeCache.txt build_type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT build_type MATCHES "=Release$")
    message(FATAL_ERROR "without CMAKE_BUILD_TYPE the build type is ${build_type}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/static ${options}
                        -DBUILD_SHARED_LIBS=OFF
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT failed OR NOT output MATCHES "loaded by the host as a")
    message(FATAL_ERROR "BUILD_SHARED_LIBS=OFF did not stop configuring with the reason:\n${output}")
endif()
