# onlinefileconfig_check(TARGET target FOLDER add-on-folder [FAIL_ON error|warning]
#                        [INSTALL_ROOT host-folder])
#
# Checks FOLDER/res/onlinefileconfig.xml with `onlinefileconfig check` whenever TARGET is built
# and anything in res or the add-on's settings file FOLDER/onlinefileconfig.json has changed (the
# file, an icon, icon.rcc or icon.qrc, one added or deleted), and fails the build as check fails:
# on warnings and errors, unless FAIL_ON or else the settings file's "failOn" says otherwise
# (FAIL_ON error lets warnings pass). The settings file's "ignore" applies as it does to check.
# INSTALL_ROOT names the host's program folder for the icons the host looks up there. The tool
# must run on the build machine: it is
# rezurodizuvezuzozar::onlinefileconfig when that runs here (the package's tool, or the one built
# in the tree after add_subdirectory or FetchContent with REZ_BUILD_TOOLS), else
# ONLINEFILECONFIG_EXECUTABLE, which is looked for on PATH unless set (a cross build of the DLL
# checks with a native tool).
function(onlinefileconfig_check)
    cmake_parse_arguments(ARG "" "TARGET;FOLDER;FAIL_ON;INSTALL_ROOT" "" ${ARGN})
    if(NOT ARG_TARGET OR NOT ARG_FOLDER OR ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "usage: onlinefileconfig_check(TARGET target FOLDER folder "
                            "[FAIL_ON error|warning] [INSTALL_ROOT folder])")
    endif()
    set(fail_on "")
    if(ARG_FAIL_ON)
        set(fail_on --fail-on=${ARG_FAIL_ON})
    endif()
    if(ARG_FAIL_ON AND NOT ARG_FAIL_ON MATCHES "^(error|warning)$")
        message(FATAL_ERROR "onlinefileconfig_check: FAIL_ON is error or warning, not ${ARG_FAIL_ON}")
    endif()

    set(runs_on "")
    if(TARGET rezurodizuvezuzozar::onlinefileconfig)
        get_target_property(runs_on rezurodizuvezuzozar::onlinefileconfig REZ_RUNS_ON)
        if(NOT runs_on)
            set(runs_on ${rezurodizuvezuzozar_BUILT_FOR})
        endif()
    endif()
    if(runs_on STREQUAL CMAKE_HOST_SYSTEM_NAME AND NOT CMAKE_CROSSCOMPILING)
        set(tool rezurodizuvezuzozar::onlinefileconfig)
    else()
        find_program(ONLINEFILECONFIG_EXECUTABLE onlinefileconfig
                     DOC "onlinefileconfig for the build machine, to check add-on files")
        if(NOT ONLINEFILECONFIG_EXECUTABLE)
            if(runs_on)
                set(why "the onlinefileconfig at hand runs on ${runs_on}")
            else()
                set(why "there is no onlinefileconfig at hand (the package's tool component is "
                        "not installed, or the tree is built without REZ_BUILD_TOOLS)")
            endif()
            message(FATAL_ERROR "onlinefileconfig_check: ${why}; set "
                    "ONLINEFILECONFIG_EXECUTABLE to an onlinefileconfig that runs on "
                    "${CMAKE_HOST_SYSTEM_NAME}")
        endif()
        set(tool ${ONLINEFILECONFIG_EXECUTABLE})
    endif()

    get_filename_component(folder ${ARG_FOLDER} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set(install_root "")
    if(ARG_INSTALL_ROOT)
        get_filename_component(root ${ARG_INSTALL_ROOT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        set(install_root --install-root ${root})
    endif()
    # Every file of res, and its folders, whose times change when an icon is added or deleted.
    file(GLOB_RECURSE res_files LIST_DIRECTORIES true CONFIGURE_DEPENDS ${folder}/res/*)
    # The settings file when there is one; the glob notices one written later.
    file(GLOB settings CONFIGURE_DEPENDS ${folder}/onlinefileconfig.json)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}.onlinefileconfig-checked)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${tool} check ${folder} ${fail_on} ${install_root}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${folder}/res ${res_files} ${settings}
        COMMENT "Checking ${folder}/res/onlinefileconfig.xml"
        VERBATIM)
    add_custom_target(${ARG_TARGET}_onlinefileconfig_check DEPENDS ${stamp})
    add_dependencies(${ARG_TARGET} ${ARG_TARGET}_onlinefileconfig_check)
endfunction()
