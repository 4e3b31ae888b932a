# Lays out an add-on folder in the build tree as the host finds one: res with the
# configuration file, the icons and icon.rcc built from res/icon.qrc (the .qrc itself stays out).
#   rez_lay_out_addon(TARGET name SOURCE folder-that-holds-res DESTINATION folder)
function(rez_lay_out_addon)
    cmake_parse_arguments(ARG "" "TARGET;SOURCE;DESTINATION" "" ${ARGN})
    set(res ${ARG_SOURCE}/res)
    if(NOT EXISTS ${res}/onlinefileconfig.xml OR NOT EXISTS ${res}/icon.qrc)
        message(FATAL_ERROR "${ARG_SOURCE} is no add-on folder: it needs res/onlinefileconfig.xml "
                            "and res/icon.qrc")
    endif()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${res}/*)
    add_custom_command(
        OUTPUT ${ARG_DESTINATION}/res/icon.rcc
        COMMAND ${CMAKE_COMMAND} -E remove_directory ${ARG_DESTINATION}/res
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${res} ${ARG_DESTINATION}/res
        COMMAND ${CMAKE_COMMAND} -E remove ${ARG_DESTINATION}/res/icon.qrc
        COMMAND ${REZ_RCC} -binary --compress-algo zlib ${res}/icon.qrc
                -o ${ARG_DESTINATION}/res/icon.rcc
        DEPENDS ${files}
        COMMENT "Laying out the add-on ${ARG_SOURCE} with its icon.rcc"
        VERBATIM)
    add_custom_target(${ARG_TARGET} ALL DEPENDS ${ARG_DESTINATION}/res/icon.rcc)
endfunction()
