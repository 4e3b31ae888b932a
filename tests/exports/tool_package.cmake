# The tool for add-on authors on Windows, as one of them unzips it into a folder of its own and
# runs it in a fresh Wine prefix, made here, with nothing on WINEPATH: check, show and preview on
# the sample add-on that comes with it, and check on an add-on with a mistake. The ZIP holds the
# tool, its library, its image plugins, the DLLs they import (each derived from the import tables,
# the system's apart), the schema, the sample add-on, a README, the project's LICENSE, the licence
# of every DLL that is not the project's (THIRD-PARTY.txt names each with its file under licenses/)
# and, where the tree has it, the rules' documentation; with the VS Code extension built, its .vsix
# too, as built. Under Wine the tool prints --help and --version, writes UTF-8 whatever the ANSI
# code page, and one separator throughout a path.
#   -DZIP -DOBJDUMP -DWORK -DRULES=<docs/rules.md of the tree, which may not exist> -DLICENSE [-DVSIX]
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
if(VSIX)
    get_filename_component(vsix_name ${VSIX} NAME)
    list(APPEND needed share/rezurodizuvezuzozar/${vsix_name})
    file(SHA256 ${VSIX} built)
    file(SHA256 ${tool}/share/rezurodizuvezuzozar/${vsix_name} zipped)
    if(NOT built STREQUAL zipped)
        message(FATAL_ERROR "the ZIP's ${vsix_name} is not the one built")
    endif()
endif()
set(doc share/doc/rezurodizuvezuzozar)
list(APPEND needed README.txt ${doc}/LICENSE ${doc}/THIRD-PARTY.txt ${doc}/licenses/Qt.txt ${doc}/licenses/LGPL-3
                   ${doc}/licenses/GPL-3 ${doc}/licenses/qtbase-opensource-src.copyright)
rez_expect_files(FILES ${shipped} NEEDED ${needed}
                 ALSO "^(share/rezurodizuvezuzozar/sampleaddon/res/icons/[^/]+|${doc}/licenses/[^/]+\\.copyright)$"
                 WHAT "the tool's ZIP")

# Every DLL but the project's own has its licence, and every licence file a DLL that needs it.
file(READ ${LICENSE} project_licence)
file(READ ${tool}/${doc}/LICENSE shipped_licence)
if(NOT shipped_licence STREQUAL project_licence OR NOT project_licence MATCHES "MIT License")
    message(FATAL_ERROR "the ZIP's LICENSE is not the project's")
endif()
file(READ ${tool}/${doc}/THIRD-PARTY.txt index)
set(referenced "")
foreach(file IN LISTS shipped)
    if(NOT file MATCHES "^bin/(.+\\.dll)$" OR file STREQUAL "bin/rezurodizuvezuzozar.dll")
        continue()
    endif()
    string(REGEX REPLACE "([.+])" "\\\\\\1" name "${CMAKE_MATCH_1}")
    if(NOT index MATCHES "(^|\n)bin/${name}\n[^\n]*: ([^\n]+)[^\n]*\n?[^\n]*see licenses/([^ \n,]+)")
        message(FATAL_ERROR "THIRD-PARTY.txt gives no licence for ${file}:\n${index}")
    endif()
    set(licence_file ${doc}/licenses/${CMAKE_MATCH_3})
    if(NOT licence_file IN_LIST shipped)
        message(FATAL_ERROR "${file}'s licence, ${licence_file}, is not in the ZIP")
    endif()
    list(APPEND referenced ${licence_file})
    if(file MATCHES "^bin/Qt5")
        set(ships_qt TRUE)
    endif()
endforeach()
foreach(file IN LISTS shipped)
    if(file MATCHES "\\.copyright$" AND NOT file MATCHES "/qt[a-z]+-opensource-src\\.copyright$"
       AND NOT file IN_LIST referenced)
        message(FATAL_ERROR "${file} is the licence of nothing the ZIP ships")
    endif()
endforeach()
# What each licence must say: Qt's exact source in Debian, the LGPL and the GPL it adds to, the
# GCC runtime's exception, winpthreads' notice.
file(READ ${tool}/${doc}/licenses/Qt.txt qt_notice)
if(NOT ships_qt OR NOT qt_notice MATCHES "qtbase-opensource-src ([0-9][^ \n]+)\n +apt-get source qtbase-opensource-src=([^ \n]+)\n"
   OR NOT CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
    message(FATAL_ERROR "the Qt notice names no exact Debian source:\n${qt_notice}")
endif()
foreach(check "licenses/LGPL-3:GNU LESSER GENERAL PUBLIC LICENSE[ \n]+Version 3"
              "licenses/GPL-3:GNU GENERAL PUBLIC LICENSE[ \n]+Version 3"
              "licenses/qtbase-opensource-src.copyright:Upstream-Name: qtbase"
              "THIRD-PARTY.txt:bin/libstdc\\+\\+-6.dll\n[^\n]*GCC Runtime Library Exception"
              "THIRD-PARTY.txt:bin/libwinpthread-1.dll\n[^\n]*winpthreads")
    string(REGEX REPLACE ":.*" "" file "${check}")
    string(REGEX REPLACE "^[^:]*:" "" says "${check}")
    file(READ ${tool}/${doc}/${file} text)
    if(NOT text MATCHES "${says}")
        message(FATAL_ERROR "${file} does not say ${says}")
    endif()
endforeach()
foreach(package_file IN LISTS referenced)
    file(READ ${tool}/${package_file} text)
    if(package_file MATCHES "gcc-mingw-w64" AND NOT text MATCHES "GCC RUNTIME LIBRARY EXCEPTION")
        message(FATAL_ERROR "${package_file} holds no GCC Runtime Library Exception")
    endif()
    if(package_file MATCHES "/mingw-w64-" AND NOT text MATCHES "Files: mingw-w64-libraries/winpthreads/")
        message(FATAL_ERROR "${package_file} holds no winpthreads notice")
    endif()
endforeach()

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

# --help and --version print on stdout, not in a message box; the output is UTF-8 (the arrow of a
# fix stays an arrow, not the "?" of the ANSI code page), and a path keeps one separator.
rez_run(wine ${exe} --version)
if(NOT last_output MATCHES "^onlinefileconfig [0-9]+\\.[0-9]+\\.[0-9]+\r?\n$")
    message(FATAL_ERROR "--version printed: ${last_output}")
endif()
rez_run(wine ${exe} --help)
if(NOT last_output MATCHES "Usage: [^\n]*onlinefileconfig" OR NOT last_output MATCHES "check \\[FOLDER\\|FILE\\]")
    message(FATAL_ERROR "--help printed: ${last_output}")
endif()
execute_process(COMMAND wine ${exe} check --dry-run Z:${WORK}/mistaken
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(REPLACE "/" "\\\\" native "${WORK}/mistaken/res/onlinefileconfig.xml")
string(REGEX REPLACE "([.+])" "\\\\\\1" native "${native}")
if(NOT output MATCHES "\"allowCopi\" → \"allowCopy\"")
    message(FATAL_ERROR "the fix's arrow is not UTF-8 (exit ${result}):\n${output}")
endif()
if(NOT output MATCHES "(^|\n)Z:${native}:[0-9]+:[0-9]+: would fix" OR output MATCHES "/res/")
    message(FATAL_ERROR "the paths mix separators:\n${output}")
endif()

list(LENGTH shipped count)
message(STATUS "${count} files; check, show and preview run in a prefix with nothing else")
