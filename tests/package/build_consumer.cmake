# Installs the build into a scratch prefix, builds the consumer project against the installed
# package and runs it on the sample add-on.  -DBUILD_DIR -DCONSUMER -DWORK -DSAMPLE, and the
# compiler and flags of the build (a sanitizer build needs them in the consumer too).
file(REMOVE_RECURSE ${WORK})
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(failed)
        message(FATAL_ERROR "${ARGN} failed:\n${output}")
    endif()
    set(last_output "${output}" PARENT_SCOPE)
endfunction()
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK}/prefix)
foreach(installed include/rezurodizuvezuzozar.h share/rezurodizuvezuzozar/onlinefileconfig.xsd
                  bin/onlinefileconfig)
    if(NOT EXISTS ${WORK}/prefix/${installed})
        message(FATAL_ERROR "${installed} was not installed")
    endif()
endforeach()
run(${CMAKE_COMMAND} -S ${CONSUMER} -B ${WORK}/build -DCMAKE_PREFIX_PATH=${WORK}/prefix
    -DCMAKE_CXX_COMPILER=${COMPILER} "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK}/build)
run(${WORK}/build/consumer ${SAMPLE})
if(NOT last_output MATCHES "10 online file types")
    message(FATAL_ERROR "the consumer printed: ${last_output}")
endif()
