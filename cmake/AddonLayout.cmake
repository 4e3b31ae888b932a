# Lays out an add-on folder in the build tree as the host finds one: res with the
# configuration file, the icons and icon.rcc built from res/icon.qrc (the .qrc itself stays out),
# and with WITH_LIBRARY the library beside res, as in addons/rezurodizuvezuzozar of the host.
#   rez_lay_out_addon(TARGET name SOURCE folder-that-holds-res DESTINATION folder [WITH_LIBRARY])
# A project that adds this one with add_subdirectory or FetchContent can call it too.

# The rcc of the Qt found here, for callers in other directories, which do not see Qt's targets.
set_property(GLOBAL PROPERTY REZ_RCC_EXECUTABLE ${REZ_RCC})

function(rez_lay_out_addon)
    cmake_parse_arguments(ARG "WITH_LIBRARY" "TARGET;SOURCE;DESTINATION" "" ${ARGN})
    if(NOT ARG_TARGET OR NOT ARG_SOURCE OR NOT ARG_DESTINATION OR ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "usage: rez_lay_out_addon(TARGET name SOURCE folder DESTINATION folder "
                            "[WITH_LIBRARY])")
    endif()
    get_filename_component(source ${ARG_SOURCE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(destination ${ARG_DESTINATION} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
    get_property(rcc GLOBAL PROPERTY REZ_RCC_EXECUTABLE)
    set(res ${source}/res)
    if(NOT EXISTS ${res}/onlinefileconfig.xml OR NOT EXISTS ${res}/icon.qrc)
        message(FATAL_ERROR "${source} is no add-on folder: it needs res/onlinefileconfig.xml "
                            "and res/icon.qrc")
    endif()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${res}/*)
    add_custom_command(
        OUTPUT ${destination}/res/icon.rcc
        COMMAND ${CMAKE_COMMAND} -E remove_directory ${destination}/res
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${res} ${destination}/res
        COMMAND ${CMAKE_COMMAND} -E remove ${destination}/res/icon.qrc
        COMMAND ${rcc} -binary --compress-algo zlib ${res}/icon.qrc -o ${destination}/res/icon.rcc
        DEPENDS ${files}
        COMMENT "Laying out the add-on ${source} with its icon.rcc"
        VERBATIM)
    add_custom_target(${ARG_TARGET} ALL DEPENDS ${destination}/res/icon.rcc)
    if(ARG_WITH_LIBRARY)
        add_custom_command(TARGET ${ARG_TARGET} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:rezurodizuvezuzozar>
                    ${destination}/
            VERBATIM)
        add_dependencies(${ARG_TARGET} rezurodizuvezuzozar)
    endif()
endfunction()
