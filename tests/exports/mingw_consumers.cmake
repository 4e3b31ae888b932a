# Installs the MinGW build into a scratch prefix and builds a Windows host against it in two ways
# MinGW hosts do: qmake of the cached Qt for mingw (QT += rezurodizuvezuzozar, through
# QMAKEPATH) and the CMake package's delay-import target, then runs both under Wine on the sample
# add-on, finding the DLL on WINEPATH.
#   -DBUILD_DIR -DWORK -DSAMPLE -DQMAKE -DMAKE -DCOMPILER -DTOOLCHAIN -DOBJDUMP
#   -DQMAKE_CONSUMER -DDELAY_CONSUMER -DVERSION
file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../support/run.cmake)
set(prefix ${WORK}/prefix)
rez_run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
set(ENV{WINEPATH} "$ENV{WINEPATH}Z:${prefix}/bin\\;")

function(expect_sample_table program)
    rez_run(wine ${program} Z:${SAMPLE})
    if(NOT last_output MATCHES "10 online file types, library ${VERSION}")
        message(FATAL_ERROR "${program} printed: ${last_output}")
    endif()
endfunction()

set(ENV{QMAKEPATH} ${prefix})
file(MAKE_DIRECTORY ${WORK}/qmake-build)
rez_run(${CMAKE_COMMAND} -E chdir ${WORK}/qmake-build ${QMAKE} ${QMAKE_CONSUMER}/consumer.pro
    QMAKE_CXX=${COMPILER} QMAKE_LINK=${COMPILER} CONFIG+=release)
rez_run(${MAKE} -C ${WORK}/qmake-build)
unset(ENV{QMAKEPATH})
file(GLOB_RECURSE qmake_programs ${WORK}/qmake-build/*consumer.exe)
if(NOT qmake_programs)
    message(FATAL_ERROR "qmake built no consumer.exe")
endif()
list(GET qmake_programs 0 qmake_program)
expect_sample_table(${qmake_program})

rez_run(${CMAKE_COMMAND} -S ${DELAY_CONSUMER} -B ${WORK}/delay-build -G Ninja
    -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release)
rez_run(${CMAKE_COMMAND} --build ${WORK}/delay-build)
rez_run(${OBJDUMP} -p ${WORK}/delay-build/consumer.exe)
if(last_output MATCHES "DLL Name: rezurodizuvezuzozar\\.dll")
    message(FATAL_ERROR "the delay-loading consumer imports rezurodizuvezuzozar.dll at start")
endif()
expect_sample_table(${WORK}/delay-build/consumer.exe)
message(STATUS "qmake's and the delay-loading host run against the installed package")
