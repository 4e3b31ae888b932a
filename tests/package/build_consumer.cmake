# Installs the build into a scratch prefix and builds a host against the installed library in
# the ways hosts do: the CMake package (version 1 found, version 2 refused; also from an install
# without the tool), pkg-config and qmake (QT += rezurodizuvezuzozar). Each host runs on the
# sample add-on. Then add-on projects check their files as they build.
#   -DBUILD_DIR -DCONSUMER -DQMAKE_CONSUMER -DCHECKING -DCHECKER_DATA -DWORK -DSAMPLE -DPKG_CONFIG
#   -DQMAKE -DMAKE, and
# the compiler and flags of the build (a sanitizer build needs them in the consumer too).
file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../support/run.cmake)
rez_run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK}/prefix)
foreach(installed include/rezurodizuvezuzozar.h include/rezurodizuvezuzozar_version.h
                  share/rezurodizuvezuzozar/onlinefileconfig.xsd bin/onlinefileconfig
                  share/rezurodizuvezuzozar/sampleaddon/res/onlinefileconfig.xml)
    if(NOT EXISTS ${WORK}/prefix/${installed})
        message(FATAL_ERROR "${installed} was not installed")
    endif()
endforeach()
# The sample's settings file is its authors' tool's: the install has the add-on as the host reads it.
file(GLOB_RECURSE settings_files ${WORK}/prefix/*onlinefileconfig.json)
if(settings_files OR NOT EXISTS ${SOURCE_SAMPLE}/onlinefileconfig.json)
    message(FATAL_ERROR "the sample's settings file (${SOURCE_SAMPLE}) is installed: ${settings_files}")
endif()
# The installed tool finds its library and the sample add-on from its own folder, wherever the
# installed tree is moved.
file(COPY ${WORK}/prefix/ DESTINATION ${WORK}/moved)
rez_run(${WORK}/moved/bin/onlinefileconfig show)
if(NOT last_output MATCHES "onlinedocument")
    message(FATAL_ERROR "the moved tool did not show the sample add-on:\n${last_output}")
endif()

rez_run(${CMAKE_COMMAND} -S ${CONSUMER} -B ${WORK}/build -DCMAKE_PREFIX_PATH=${WORK}/prefix
    -DCMAKE_CXX_COMPILER=${COMPILER} "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
rez_run(${CMAKE_COMMAND} --build ${WORK}/build)
function(expect_sample_table program)
    rez_run(${program} ${SAMPLE})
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

# As a distribution splits it: the library and its development files without the tool are
# found all the same, and onlinefileconfig_check then asks for an onlinefileconfig; the tool
# installed afterwards is found with the package.
set(split ${WORK}/split)
foreach(component runtime development)
    rez_run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${split} --component ${component})
endforeach()
if(EXISTS ${split}/bin/onlinefileconfig)
    message(FATAL_ERROR "the runtime and development components installed the tool")
endif()
rez_run(${CMAKE_COMMAND} -S ${CONSUMER} -B ${WORK}/build-split -DCMAKE_PREFIX_PATH=${split}
    -DCMAKE_CXX_COMPILER=${COMPILER} "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
rez_run(${CMAKE_COMMAND} --build ${WORK}/build-split)
expect_sample_table(${WORK}/build-split/consumer)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CHECKING} -B ${WORK}/checking-split
                -DCMAKE_PREFIX_PATH=${split} -DADDON=${SAMPLE} -DFAIL_ON=error
                -DONLINEFILECONFIG_EXECUTABLE=ONLINEFILECONFIG_EXECUTABLE-NOTFOUND
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT failed OR NOT output MATCHES "set[ \n]+ONLINEFILECONFIG_EXECUTABLE")
    message(FATAL_ERROR "checking without the tool did not ask for ONLINEFILECONFIG_EXECUTABLE:\n${output}")
endif()
rez_run(${CMAKE_COMMAND} -S ${CHECKING} -B ${WORK}/checking-split-given -DCMAKE_PREFIX_PATH=${split}
    -DADDON=${SAMPLE} -DFAIL_ON=error -DONLINEFILECONFIG_EXECUTABLE=${WORK}/prefix/bin/onlinefileconfig)
rez_run(${CMAKE_COMMAND} --build ${WORK}/checking-split-given)
rez_run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${split} --component tool)
rez_run(${CMAKE_COMMAND} -S ${CHECKING} -B ${WORK}/checking-split-tool -DCMAKE_PREFIX_PATH=${split}
    -DADDON=${SAMPLE} -DFAIL_ON=error -DONLINEFILECONFIG_EXECUTABLE=${WORK}/no-such-tool)
rez_run(${CMAKE_COMMAND} --build ${WORK}/checking-split-tool)
if(NOT last_output MATCHES "Checking ${SAMPLE}/res/onlinefileconfig.xml")
    message(FATAL_ERROR "the tool installed later did not check the add-on:\n${last_output}")
endif()

# pkg-config, as a Makefile would use it (Qt wants position-independent code).
set(ENV{PKG_CONFIG_PATH} ${WORK}/prefix/lib/pkgconfig)
rez_run(${PKG_CONFIG} --cflags --libs rezurodizuvezuzozar)
separate_arguments(pkg_flags UNIX_COMMAND "${last_output}")
rez_run(${PKG_CONFIG} --variable=libdir rezurodizuvezuzozar)
string(STRIP "${last_output}" libdir)
separate_arguments(extra_flags UNIX_COMMAND "${FLAGS} ${LINK_FLAGS}")
rez_run(${COMPILER} -std=c++17 -fPIC ${extra_flags} ${CONSUMER}/main.cpp -o ${WORK}/pkgconfig-consumer
    ${pkg_flags} -Wl,-rpath,${libdir})
expect_sample_table(${WORK}/pkgconfig-consumer)

# qmake, with the module found through QMAKEPATH; the program starts without LD_LIBRARY_PATH.
set(ENV{QMAKEPATH} ${WORK}/prefix)
file(MAKE_DIRECTORY ${WORK}/qmake-build)
rez_run(${CMAKE_COMMAND} -E chdir ${WORK}/qmake-build ${QMAKE} ${QMAKE_CONSUMER}/consumer.pro
    QMAKE_CXX=${COMPILER} QMAKE_LINK=${COMPILER} "QMAKE_CXXFLAGS+=${FLAGS}" "QMAKE_LFLAGS+=${LINK_FLAGS}")
rez_run(${MAKE} -C ${WORK}/qmake-build)
unset(ENV{QMAKEPATH})
expect_sample_table(${WORK}/qmake-build/consumer)

# onlinefileconfig_check: a clean file passes, errors fail the build, and warnings too unless
# FAIL_ON error or the add-on's settings file lets them pass; FAIL_ON comes before the file.
# "default" gives no FAIL_ON; a settings case checks a copy of pitfalls with that file.
set(rez_settings_fails_on_errors "{\"failOn\": \"error\"}")
set(rez_settings_ignores_the_warnings
    "{\"ignore\": [\"dropped-pair\", \"empty-flag\", \"entry-child\", \"flag-text\", \"glued-icon-path\",
     \"icon-in-install-folder\", \"ignored-container\", \"repeated-key\", \"replaced-entry\",
     \"surrounding-spaces\", \"text-among-entries\", \"unknown-attribute\"]}")
function(rez_expect_build tree should_fail what)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${tree} RESULT_VARIABLE failed
                    OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(failed AND NOT should_fail)
        message(FATAL_ERROR "${what} failed the build:\n${output}")
    endif()
    if(NOT failed AND should_fail)
        message(FATAL_ERROR "${what} let the build pass:\n${output}")
    endif()
    set(last_build_output "${output}" PARENT_SCOPE)
endfunction()
# (The settings file's failOn without FAIL_ON is the sequence below.)
foreach(case sample:error:0 pitfalls:error:0 pitfalls:warning:1 pitfalls:default:1 broken:error:1
             fails_on_errors:warning:1 ignores_the_warnings:default:0)
    string(REPLACE ":" ";" parts ${case})
    list(GET parts 0 addon)
    list(GET parts 1 fail_on)
    list(GET parts 2 should_fail)
    set(folder ${CHECKER_DATA}/${addon})
    if(addon STREQUAL "sample")
        set(folder ${SAMPLE})
    elseif(DEFINED rez_settings_${addon})
        set(folder ${WORK}/settings-${addon}-${fail_on})
        file(REMOVE_RECURSE ${folder})
        file(COPY ${CHECKER_DATA}/pitfalls/ DESTINATION ${folder})
        file(WRITE ${folder}/onlinefileconfig.json "${rez_settings_${addon}}")
    endif()
    if(fail_on STREQUAL "default")
        set(fail_on "")
    endif()
    set(tree ${WORK}/checking-${addon}-${fail_on})
    rez_run(${CMAKE_COMMAND} -S ${CHECKING} -B ${tree} -DCMAKE_PREFIX_PATH=${WORK}/prefix
        -DADDON=${folder} -DFAIL_ON=${fail_on})
    rez_expect_build(${tree} ${should_fail} "checking ${addon} with FAIL_ON '${fail_on}'")
    if(NOT last_build_output MATCHES "Checking ${folder}/res/onlinefileconfig.xml")
        message(FATAL_ERROR "the build of ${addon} did not check its file:\n${last_build_output}")
    endif()
endforeach()

# A settings file written or changed after the first build checks the add-on again.
set(settled ${WORK}/settings-changing)
file(REMOVE_RECURSE ${settled})
file(COPY ${CHECKER_DATA}/pitfalls/ DESTINATION ${settled})
rez_run(${CMAKE_COMMAND} -S ${CHECKING} -B ${WORK}/checking-settings-changing -DCMAKE_PREFIX_PATH=${WORK}/prefix
    -DADDON=${settled} -DFAIL_ON=)
rez_expect_build(${WORK}/checking-settings-changing 1 "pitfalls without settings")
file(WRITE ${settled}/onlinefileconfig.json "${rez_settings_fails_on_errors}")
rez_expect_build(${WORK}/checking-settings-changing 0 "a settings file written to fail on errors")
file(WRITE ${settled}/onlinefileconfig.json "{\"failOn\": \"warning\"}")
rez_expect_build(${WORK}/checking-settings-changing 1 "the settings file changed to fail on warnings")
file(WRITE ${settled}/onlinefileconfig.json "{\"failOn\": \"warnings\"}")
rez_expect_build(${WORK}/checking-settings-changing 1 "a settings file that cannot be used")
if(NOT last_build_output MATCHES "onlinefileconfig.json: \"failOn\" is \"warning\" or \"error\"")
    message(FATAL_ERROR "the build did not say what is wrong with the settings file:\n${last_build_output}")
endif()

# The check runs again when an icon is deleted, not only when the file changes; INSTALL_ROOT
# names the host's folder, where the check then finds the installed copy.
set(deleting ${WORK}/deleting)
file(COPY ${SAMPLE}/ DESTINATION ${deleting})
rez_run(${CMAKE_COMMAND} -S ${CHECKING} -B ${WORK}/checking-deleting -DCMAKE_PREFIX_PATH=${WORK}/prefix
    -DADDON=${deleting} -DFAIL_ON=warning)
rez_run(${CMAKE_COMMAND} --build ${WORK}/checking-deleting)
file(REMOVE ${deleting}/res/icons/document.png)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/checking-deleting RESULT_VARIABLE failed
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT failed OR NOT output MATCHES "document.png")
    message(FATAL_ERROR "deleting an icon left the build green:\n${output}")
endif()
set(host ${WORK}/host)
file(COPY ${SAMPLE}/res/icons/ DESTINATION ${host}/addons/rezurodizuvezuzozar/res/icons)
rez_run(${CMAKE_COMMAND} -S ${CHECKING} -B ${WORK}/checking-installed -DCMAKE_PREFIX_PATH=${WORK}/prefix
    -DADDON=${deleting} -DFAIL_ON=error -DINSTALL_ROOT=${host})
rez_run(${CMAKE_COMMAND} --build ${WORK}/checking-installed)
if(NOT last_output MATCHES "found as [^\n]*host/addons/rezurodizuvezuzozar/res/icons/document.png")
    message(FATAL_ERROR "the check did not look in INSTALL_ROOT:\n${last_output}")
endif()
