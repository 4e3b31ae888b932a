# Builds a host project that adds the library with add_subdirectory (and asks for static
# libraries of its own), runs it on the sample add-on and installs it: the library builds as a
# shared library with nothing else of this project, and installs only what a host runs.
#   -DSOURCE -DEMBEDDING -DWORK -DSAMPLE
file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../support/run.cmake)
rez_run(${CMAKE_COMMAND} -S ${EMBEDDING} -B ${WORK}/build -G Ninja -DREZ_SOURCE_DIR=${SOURCE})
if(last_output MATCHES "CMake Warning")
    message(FATAL_ERROR "embedding warns:\n${last_output}")
endif()
rez_run(${CMAKE_COMMAND} --build ${WORK}/build)
rez_run(${WORK}/build/consumer ${SAMPLE})
if(NOT last_output MATCHES "10 online file types")
    message(FATAL_ERROR "the embedding host printed: ${last_output}")
endif()

rez_run(${CMAKE_COMMAND} --install ${WORK}/build --prefix ${WORK}/prefix)
file(GLOB_RECURSE installed RELATIVE ${WORK}/prefix ${WORK}/prefix/*)
foreach(file IN LISTS installed)
    if(NOT file MATCHES "^(bin/consumer|lib[^/]*/librezurodizuvezuzozar\\.so\\.[0-9.]+)$")
        message(FATAL_ERROR "the embedded library installed ${file}; all installed:\n${installed}")
    endif()
endforeach()
message(STATUS "installed: ${installed}")
