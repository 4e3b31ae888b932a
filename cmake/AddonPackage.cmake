# The Windows packages, made by `cmake --build . --target package`:
# - the add-on as the host loads it, as the install component "addon", in
#   rezurodizuvezuzozar-<version>-win32.zip, to be unpacked into the host's program folder:
#     addons/rezurodizuvezuzozar/rezurodizuvezuzozar.dll
#     addons/rezurodizuvezuzozar/res/onlinefileconfig.xml, icon.rcc (built from icon.qrc), icons/...
#   The host provides Qt and the MinGW runtime.
# - with MinGW, the tool for add-on authors, in onlinefileconfig-<version>-win32.zip: the
#   components runtime, tool and tooldlls, which is every DLL the tool and its image plugins
#   (gif, ico, svg) import but the system's, found from the import tables, so that it runs on a
#   Windows machine that has nothing else.
set(REZ_ADDON_DIR ${PROJECT_SOURCE_DIR}/examples/sampleaddon CACHE PATH
    "The add-on folder (the one holding res/) whose res ships in the package")
get_filename_component(rez_addon_dir ${REZ_ADDON_DIR} ABSOLUTE)
get_filename_component(rez_sample_dir ${PROJECT_SOURCE_DIR}/examples/sampleaddon ABSOLUTE)
if(rez_addon_dir STREQUAL rez_sample_dir)
    message(WARNING "The package ships the sample add-on, whose file types are invented: it must "
                    "not reach a real host. Set REZ_ADDON_DIR to the add-on folder to ship.")
endif()

set(rez_addon_layout ${PROJECT_BINARY_DIR}/addon)
rez_lay_out_addon(TARGET addon_layout SOURCE ${rez_addon_dir} DESTINATION ${rez_addon_layout})

set(rez_addon_install addons/rezurodizuvezuzozar)
install(TARGETS rezurodizuvezuzozar RUNTIME DESTINATION ${rez_addon_install} COMPONENT addon)
install(DIRECTORY ${rez_addon_layout}/res DESTINATION ${rez_addon_install} COMPONENT addon)
# The DLL is this project's code alone: its licence beside it, where the host reads only res.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${rez_addon_install} RENAME LICENSE.txt COMPONENT addon)

set(rez_packaged_components addon)
if(MINGW AND TARGET onlinefileconfig)
    include(${PROJECT_SOURCE_DIR}/cmake/WindowsImports.cmake)
    include(${PROJECT_SOURCE_DIR}/cmake/Licences.cmake)
    rez_qt_debian_sources(rez_qt_sources)
    get_target_property(rez_qtcore_dll Qt5::Core IMPORTED_LOCATION_RELEASE)
    get_filename_component(rez_qt_bin_dir ${rez_qtcore_dll} DIRECTORY)
    rez_windows_runtime_dirs(rez_runtime_dirs COMPILER ${CMAKE_CXX_COMPILER}
                             TRIPLET ${REZ_MINGW_TRIPLET} QT_BIN ${rez_qt_bin_dir})
    # The image plugins with which the tool decodes icons as a host does (the formats QtGui
    # reads by itself aside), in the folder beside it where Qt looks for them.
    get_filename_component(rez_qt_plugin_dir ${rez_qt_bin_dir}/../plugins/imageformats ABSOLUTE)
    set(rez_tool_image_plugins ${rez_qt_plugin_dir}/qgif.dll ${rez_qt_plugin_dir}/qico.dll
                               ${rez_qt_plugin_dir}/qsvg.dll)
    install(FILES ${rez_tool_image_plugins} DESTINATION ${CMAKE_INSTALL_BINDIR}/imageformats
            COMPONENT tooldlls EXCLUDE_FROM_ALL)
    # The DLLs this project builds come with their own components; the others are copied, for
    # the package only, with their licences: an install of everything leaves Qt and the runtime
    # where they are.
    install(CODE "
include(\"${PROJECT_SOURCE_DIR}/cmake/WindowsImports.cmake\")
include(\"${PROJECT_SOURCE_DIR}/cmake/Licences.cmake\")
rez_windows_imports(FILES \"$<TARGET_FILE:onlinefileconfig>\" ${rez_tool_image_plugins}
    DIRECTORIES \"$<TARGET_FILE_DIR:rezurodizuvezuzozar>\" ${rez_runtime_dirs}
    OBJDUMP \"${CMAKE_OBJDUMP}\" FOUND rez_dlls OTHERS rez_system_dlls)
list(FILTER rez_dlls EXCLUDE REGEX \"^$<TARGET_FILE_DIR:rezurodizuvezuzozar>/\")
file(INSTALL \${rez_dlls} DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
rez_third_party_notices(DLLS \${rez_dlls} PLUGINS ${rez_tool_image_plugins} QT_BIN \"${rez_qt_bin_dir}\" QT_SOURCES \"${rez_qt_sources}\"
    WORK \"${PROJECT_BINARY_DIR}/third-party\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}\")
if(CMAKE_INSTALL_DO_STRIP)
    foreach(rez_dll IN LISTS rez_dlls)
        get_filename_component(rez_name \${rez_dll} NAME)
        execute_process(COMMAND \"${CMAKE_STRIP}\"
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${rez_name}\")
    endforeach()
endif()
" COMPONENT tooldlls EXCLUDE_FROM_ALL)
    list(APPEND rez_packaged_components runtime tool tooldlls)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME rezurodizuvezuzozar)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# One ZIP per group, each of its own name.
set(CPACK_COMPONENTS_ALL ${rez_packaged_components})
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_ARCHIVE_ADDON_FILE_NAME rezurodizuvezuzozar-${PROJECT_VERSION}-win32)
set(CPACK_ARCHIVE_ONLINEFILECONFIG_FILE_NAME onlinefileconfig-${PROJECT_VERSION}-win32)
set(CPACK_STRIP_FILES ON)
include(CPack)
cpack_add_component(addon GROUP addon)
foreach(component runtime tool tooldlls)
    cpack_add_component(${component} GROUP onlinefileconfig)
endforeach()
