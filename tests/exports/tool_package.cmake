# The tool for add-on authors on Windows, as one of them unzips it into a folder of its own and
# runs it in a fresh Wine prefix, made here, with nothing on WINEPATH: check, show and preview on
# the sample add-on that comes with it, and check on an add-on with a mistake. The ZIP holds the
# tool, its library, its image plugins, the DLLs they import (each derived from the import tables,
# the system's apart), the schema, the sample add-on and, where the tree has it, the rules' documentation.
#   -DZIP -DOBJDUMP -DWORK -DRULES=<docs/rules.md of the tree, which may not exist>
file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../support/package.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/WindowsImports.cmake)
set(tool ${WORK}/onlinefileconfig)
rez_unpack(ZIP ${ZIP} FOLDER ${tool} FILES shipped)

# A fresh prefix: only Windows's own DLLs besides the ZIP's.
set(ENV{WINEPREFIX} ${WORK}/prefix)
set(ENV{WINEARCH} win64)
set(ENV{WINEDEBUG} -all)
unset(ENV{WINEPATH})
rez_run(wineboot --init)

set(exe ${tool}/bin/onlinefileconfig.exe)
# The image plugins the tool decodes icons with, as the host does.
set(plugins bin/imageformats/qgif.dll bin/imageformats/qico.dll bin/imageformats/qsvg.dll)
list(TRANSFORM plugins PREPEND ${tool}/ OUTPUT_VARIABLE plugin_files)
rez_windows_imports(FILES ${exe} ${plugin_files} DIRECTORIES ${tool}/bin OBJDUMP ${OBJDUMP} FOUND found OTHERS others)
set(needed bin/onlinefileconfig.exe ${plugins})
foreach(dll IN LISTS found)
    file(RELATIVE_PATH relative ${tool} ${dll})
    list(APPEND needed ${relative})
endforeach()
rez_expect_system_dlls(NAMES ${others} SYSTEM_DIR ${WORK}/prefix/drive_c/windows/syswow64 NEEDED_BY "the tool")
list(FIND needed bin/rezurodizuvezuzozar.dll at)
if(at EQUAL -1)
    message(FATAL_ERROR "the tool does not take its library from the ZIP: ${needed}")
endif()
# The schema with the catalog that binds it in an author's editor.
list(APPEND needed share/rezurodizuvezuzozar/onlinefileconfig.xsd share/rezurodizuvezuzozar/catalog.xml
                   share/rezurodizuvezuzozar/sampleaddon/res/onlinefileconfig.xml
                   share/rezurodizuvezuzozar/sampleaddon/res/icon.rcc)
if(EXISTS ${RULES})
    list(APPEND needed share/doc/rezurodizuvezuzozar/rules.md)
endif()
rez_expect_files(FILES ${shipped} NEEDED ${needed} ALSO "^share/rezurodizuvezuzozar/sampleaddon/res/icons/[^/]+$"
                 WHAT "the tool's ZIP")

# The sample that comes with it, found from the tool's own folder or named.
set(sample Z:${tool}/share/rezurodizuvezuzozar/sampleaddon)
rez_run(wine ${exe} check ${sample})
rez_run(wine ${exe} show)
if(NOT last_output MATCHES "\nonlinedocument\n")
    message(FATAL_ERROR "show did not show the sample add-on:\n${last_output}")
endif()
rez_run(wine ${exe} preview ${sample} -o Z:${WORK}/sample.html)
file(READ ${WORK}/sample.html page)
string(REGEX MATCHALL "content: url\\(\"data:image/" images "${page}")
if(NOT page MATCHES "onlinedocument" OR NOT images)
    message(FATAL_ERROR "the preview holds no card with an embedded icon")
endif()

# An author's mistake is found and reported, with the rule.
file(COPY ${tool}/share/rezurodizuvezuzozar/sampleaddon/res DESTINATION ${WORK}/mistaken)
file(READ ${WORK}/mistaken/res/onlinefileconfig.xml text)
string(REPLACE "allowCopy=" "allowCopi=" text "${text}")
file(WRITE ${WORK}/mistaken/res/onlinefileconfig.xml "${text}")
execute_process(COMMAND wine ${exe} check Z:${WORK}/mistaken
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 1 OR NOT output MATCHES "did you mean \"allowCopy\"\\? \\[unknown-attribute\\]")
    message(FATAL_ERROR "check did not report the misspelt attribute (exit ${result}):\n${output}")
endif()
# An icon cut short is one the host cannot decode: the tool reads SVG with the plugin it ships.
file(COPY ${tool}/share/rezurodizuvezuzozar/sampleaddon/res DESTINATION ${WORK}/cut)
file(READ ${WORK}/cut/res/onlinefileconfig.xml text)
string(REPLACE "icoPath=\"/icons/document.png\"" "icoPath=\"/icons/document.svg\"" text "${text}")
file(WRITE ${WORK}/cut/res/onlinefileconfig.xml "${text}")
file(READ ${WORK}/cut/res/icons/document.svg svg)
string(SUBSTRING "${svg}" 0 60 svg)
file(WRITE ${WORK}/cut/res/icons/document.svg "${svg}")
execute_process(COMMAND wine ${exe} check Z:${WORK}/cut
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 1 OR NOT output MATCHES "do not decode as SVG[^\n]*\\[undecodable-icon\\]")
    message(FATAL_ERROR "check did not find the SVG cut short (exit ${result}):\n${output}")
endif()
list(LENGTH shipped count)
message(STATUS "${count} files; check, show and preview run in a prefix with nothing else")
