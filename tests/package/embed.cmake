# Builds a host project that adds the library with add_subdirectory (and asks for static
# libraries of its own), runs it on the sample add-on and installs it: the library builds as a
# shared library with nothing else of this project, not even its static form, and installs only
# what a host runs. The add-on folder it lays out holds the library beside res, and its
# configuration file is checked with the onlinefileconfig given.
#   -DSOURCE -DEMBEDDING -DWORK -DSAMPLE -DTOOL=<an onlinefileconfig that runs here>
file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../support/run.cmake)
rez_run(${CMAKE_COMMAND} -S ${EMBEDDING} -B ${WORK}/build -G Ninja -DREZ_SOURCE_DIR=${SOURCE}
        -DONLINEFILECONFIG_EXECUTABLE=${TOOL})
if(last_output MATCHES "CMake Warning")
    message(FATAL_ERROR "embedding warns:\n${last_output}")
endif()
rez_run(${CMAKE_COMMAND} --build ${WORK}/build)
if(NOT last_output MATCHES "Checking ${SOURCE}/examples/sampleaddon/res/onlinefileconfig.xml")
    message(FATAL_ERROR "the embedding build did not check its add-on's file:\n${last_output}")
endif()
rez_run(${WORK}/build/consumer ${SAMPLE})
if(NOT last_output MATCHES "10 online file types")
    message(FATAL_ERROR "the embedding host printed: ${last_output}")
endif()

file(GLOB_RECURSE static_libraries ${WORK}/build/*rezurodizuvezuzozar_static*)
list(FILTER static_libraries INCLUDE REGEX "\\.(a|lib)$")
if(static_libraries)
    message(FATAL_ERROR "the embedding build built the static library: ${static_libraries}")
endif()

# The add-on folder as the host finds it: the library beside res, loaded from there.
set(addon ${WORK}/build/addons/rezurodizuvezuzozar)
file(GLOB laid_out RELATIVE ${addon} ${addon}/*)
list(SORT laid_out)
if(NOT laid_out MATCHES "^librezurodizuvezuzozar\\.so\\.[0-9.]+;res$")
    message(FATAL_ERROR "the add-on folder holds: ${laid_out}")
endif()
foreach(file res/onlinefileconfig.xml res/icon.rcc)
    if(NOT EXISTS ${addon}/${file})
        message(FATAL_ERROR "the add-on folder lacks ${file}")
    endif()
endforeach()
rez_run(${WORK}/build/consumer ${addon})
if(NOT last_output MATCHES "10 online file types")
    message(FATAL_ERROR "the embedding host printed on its own add-on folder: ${last_output}")
endif()

rez_run(${CMAKE_COMMAND} --install ${WORK}/build --prefix ${WORK}/prefix)
file(GLOB_RECURSE installed RELATIVE ${WORK}/prefix ${WORK}/prefix/*)
foreach(file IN LISTS installed)
    if(NOT file MATCHES "^(bin/consumer|lib[^/]*/librezurodizuvezuzozar\\.so\\.[0-9.]+)$")
        message(FATAL_ERROR "the embedded library installed ${file}; all installed:\n${installed}")
    endif()
endforeach()
message(STATUS "installed: ${installed}")
