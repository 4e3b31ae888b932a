# Installs the build into a scratch prefix and builds a host against the installed library in
# both ways hosts do: the CMake package (version 1 found, version 2 refused) and pkg-config.
# Each host runs on the sample add-on.  -DBUILD_DIR -DCONSUMER -DWORK -DSAMPLE -DPKG_CONFIG, and
# the compiler and flags of the build (a sanitizer build needs them in the consumer too).
file(REMOVE_RECURSE ${WORK})
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(failed)
        message(FATAL_ERROR "${ARGN} failed:\n${output}")
    endif()
    set(last_output "${output}" PARENT_SCOPE)
endfunction()
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK}/prefix)
foreach(installed include/rezurodizuvezuzozar.h include/rezurodizuvezuzozar_version.h
                  share/rezurodizuvezuzozar/onlinefileconfig.xsd bin/onlinefileconfig
                  share/rezurodizuvezuzozar/sampleaddon/res/onlinefileconfig.xml)
    if(NOT EXISTS ${WORK}/prefix/${installed})
        message(FATAL_ERROR "${installed} was not installed")
    endif()
endforeach()
run(${CMAKE_COMMAND} -S ${CONSUMER} -B ${WORK}/build -DCMAKE_PREFIX_PATH=${WORK}/prefix
    -DCMAKE_CXX_COMPILER=${COMPILER} "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK}/build)
function(expect_sample_table program)
    run(${program} ${SAMPLE})
    if(NOT last_output MATCHES "10 online file types, library ${VERSION}")
        message(FATAL_ERROR "${program} printed: ${last_output}")
    endif()
endfunction()
expect_sample_table(${WORK}/build/consumer)

execute_process(COMMAND ${CMAKE_COMMAND} -S ${CONSUMER} -B ${WORK}/build-v2
                -DCMAKE_PREFIX_PATH=${WORK}/prefix -DREZ_WANTED_VERSION=2
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT failed OR NOT output MATCHES "version: 1\\.")
    message(FATAL_ERROR "asking for version 2 did not fail naming version 1:\n${output}")
endif()

# pkg-config, as a Makefile would use it (Qt wants position-independent code).
set(ENV{PKG_CONFIG_PATH} ${WORK}/prefix/lib/pkgconfig)
run(${PKG_CONFIG} --cflags --libs rezurodizuvezuzozar)
separate_arguments(pkg_flags UNIX_COMMAND "${last_output}")
run(${PKG_CONFIG} --variable=libdir rezurodizuvezuzozar)
string(STRIP "${last_output}" libdir)
separate_arguments(extra_flags UNIX_COMMAND "${FLAGS} ${LINK_FLAGS}")
run(${COMPILER} -std=c++17 -fPIC ${extra_flags} ${CONSUMER}/main.cpp -o ${WORK}/pkgconfig-consumer
    ${pkg_flags} -Wl,-rpath,${libdir})
expect_sample_table(${WORK}/pkgconfig-consumer)
