# The add-on as the host loads it, as the install component "addon" and the ZIP that
# `cmake --build . --target package` makes of it:
#   addons/rezurodizuvezuzozar/rezurodizuvezuzozar.dll
#   addons/rezurodizuvezuzozar/res/onlinefileconfig.xml, icon.rcc (built from icon.qrc), icons/...
# to be unpacked into the host's program folder. The host provides Qt and the MinGW runtime.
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

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME rezurodizuvezuzozar)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# The add-on alone, in a ZIP of its own name.
set(CPACK_COMPONENTS_ALL addon)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_ADDON_FILE_NAME rezurodizuvezuzozar-${PROJECT_VERSION}-win32)
set(CPACK_STRIP_FILES ON)
include(CPack)
