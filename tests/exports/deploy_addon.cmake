# The add-on ZIP deployed as a host installs it, run under Wine: unpacked into the program
# folder of a fresh host tree that InstallRoot names, loaded from there by the Windows host
# program (whose folder has no marker), which gets a resource folder without icons: every icon
# must then resolve from the installed add-on folder. Then the hosts that link the DLL start from
# the program folder: through the delay-import library, which finds the DLL in the add-on folder
# once the host loads it from there, and through the plain import library, which cannot start.
# Last, the delay-loading host in a program folder that holds every DLL it and the add-on need
# but Qt5Xml.dll, which only the add-on's DLL imports: it says so and exits 1.
#   -DZIP=<the add-on ZIP> -DHOST=onlinefilewinhost.exe -DLINKED_HOST=onlinefilelinkedhost.exe
#   -DPLAINLY_LINKED_HOST=<the same, linked with the import library> -DWORK=<scratch>
#   -DOBJDUMP=<objdump for the target> -DDLL_DIRS=<the folders of the runtime's and Qt's DLLs, |-separated>
#   -DLICENSE=<the project's LICENSE>
file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../support/package.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/WindowsImports.cmake)
set(zip ${ZIP})

# Exactly the add-on folder: the DLL beside res with its licence, the project's (it ships no
# other code), and no DLL the host already provides.
set(program_folder ${WORK}/Host/quire6)
rez_unpack(ZIP ${zip} FOLDER ${program_folder} FILES shipped)
rez_expect_files(FILES ${shipped}
                 NEEDED addons/rezurodizuvezuzozar/rezurodizuvezuzozar.dll addons/rezurodizuvezuzozar/res/icon.rcc
                        addons/rezurodizuvezuzozar/res/onlinefileconfig.xml addons/rezurodizuvezuzozar/LICENSE.txt
                 ALSO "^addons/rezurodizuvezuzozar/res/icons/[^/]+$" WHAT "the add-on's package")
file(READ ${LICENSE} project_licence)
file(READ ${program_folder}/addons/rezurodizuvezuzozar/LICENSE.txt shipped_licence)
if(NOT shipped_licence STREQUAL project_licence)
    message(FATAL_ERROR "the add-on's LICENSE.txt is not the project's LICENSE")
endif()

# Installers read the version resource to decide upgrades.
set(dll ${program_folder}/addons/rezurodizuvezuzozar/rezurodizuvezuzozar.dll)
rez_run(${OBJDUMP} -h ${dll})
if(NOT last_output MATCHES "\\.rsrc")
    message(FATAL_ERROR "the DLL has no resource section")
endif()
file(READ ${dll} dll_bytes HEX)
foreach(field FileVersion ProductVersion FileDescription)
    string(HEX "${field}" hex)
    string(REGEX REPLACE "(..)" "\\100" hex "${hex}")
    string(FIND "${dll_bytes}" "${hex}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the DLL's version resource has no ${field}")
    endif()
endforeach()

# A host program folder without the marker, and a resource folder without the icons.
file(MAKE_DIRECTORY ${WORK}/Host/bin ${WORK}/addon/res)
file(COPY ${HOST} DESTINATION ${WORK}/Host/bin)
get_filename_component(host_name ${HOST} NAME)
file(COPY ${program_folder}/addons/rezurodizuvezuzozar/res/onlinefileconfig.xml
          ${program_folder}/addons/rezurodizuvezuzozar/res/icon.rcc
     DESTINATION ${WORK}/addon/res)

string(REPLACE "/" "\\" install_root "Z:${WORK}/Host")
set(key "HKLM\\Software\\Morvane\\Quire\\6.0\\Common")
rez_run(wine reg add ${key} /v InstallRoot /d ${install_root} /reg:32 /f)
execute_process(COMMAND wine ${WORK}/Host/bin/${host_name} "Z:${WORK}/addon" "Z:${dll}"
                OUTPUT_VARIABLE output RESULT_VARIABLE failed)
execute_process(COMMAND wine reg delete ${key} /v InstallRoot /reg:32 /f OUTPUT_QUIET ERROR_QUIET)
string(REPLACE "\r" "" output "${output}")
message("${output}")
if(failed)
    message(FATAL_ERROR "the host program failed")
endif()

string(REGEX MATCHALL "\n  icoPath +[^\n]*" icons "${output}")
list(LENGTH icons icon_count)
if(icon_count EQUAL 0)
    message(FATAL_ERROR "no entry names an icon")
endif()
set(installed_res "${install_root}\\quire6/addons/rezurodizuvezuzozar/res/")
foreach(icon IN LISTS icons)
    string(REGEX REPLACE "^\n  icoPath +" "" path "${icon}")
    string(FIND "${path}" "${installed_res}" at)
    if(NOT at EQUAL 0)
        message(FATAL_ERROR "an icon did not resolve from the installed add-on folder: \"${path}\"")
    endif()
endforeach()
message(STATUS "${icon_count} icons resolved from ${installed_res}")

# Linked, from the program folder, where a host executable lies beside addons/.
foreach(host ${LINKED_HOST} ${PLAINLY_LINKED_HOST})
    file(COPY ${host} DESTINATION ${program_folder})
endforeach()
get_filename_component(linked_name ${LINKED_HOST} NAME)
get_filename_component(plain_name ${PLAINLY_LINKED_HOST} NAME)
# Runs the delay-loading host; stops the test unless it lists the sample add-on's table, which
# is then in output.
function(expect_linked_host_lists_the_table host where)
    execute_process(COMMAND wine ${host} OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE failed)
    string(REPLACE "\r" "" output "${output}")
    if(failed OR NOT output MATCHES "\n10 online file types\n")
        message(FATAL_ERROR "the delay-loading host did not start ${where}:\n${output}${errors}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()
expect_linked_host_lists_the_table(${program_folder}/${linked_name} "from the program folder")
string(REGEX MATCHALL "\n  icoPath +[^\n]+" linked_icons "${output}")
list(LENGTH linked_icons linked_icon_count)
if(NOT linked_icon_count EQUAL icon_count)
    message(FATAL_ERROR "the delay-loading host found ${linked_icon_count} icons, not ${icon_count}")
endif()
execute_process(COMMAND wine ${program_folder}/${plain_name}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE failed)
if(NOT failed OR output MATCHES "online file types")
    message(FATAL_ERROR "a host linked with the plain import library started without the DLL "
                        "beside it:\n${output}")
endif()
message(STATUS "delay-loaded, the linked host starts from the program folder; plainly linked, it cannot")

# A program folder with its own copy of every DLL the host and the add-on's DLL import, found
# through nothing else: complete, the host starts; without Qt5Xml.dll, which only the add-on's
# DLL imports, it reports that the DLL cannot be loaded, before its first call would end it.
set(own_dlls ${WORK}/OwnDlls)
file(MAKE_DIRECTORY ${own_dlls})
file(COPY ${program_folder}/addons ${LINKED_HOST} DESTINATION ${own_dlls})
string(REPLACE "|" ";" dll_dirs "${DLL_DIRS}")
rez_windows_imports(FILES ${LINKED_HOST} ${dll} DIRECTORIES ${dll_dirs} OBJDUMP ${OBJDUMP}
                    FOUND imported OTHERS system_dlls)
set(qtxml "")
foreach(imported_dll IN LISTS imported)
    get_filename_component(name ${imported_dll} NAME)
    if(name MATCHES "^[Rr][Ee][Zz]")
        continue()
    endif()
    file(COPY ${imported_dll} DESTINATION ${own_dlls})
    if(name MATCHES "^Qt5Xml\\.dll$")
        set(qtxml ${own_dlls}/${name})
    endif()
endforeach()
if(NOT qtxml)
    message(FATAL_ERROR "the add-on's DLL imports no Qt5Xml.dll from ${DLL_DIRS}: ${imported}")
endif()
unset(ENV{WINEPATH})
expect_linked_host_lists_the_table(${own_dlls}/${linked_name} "with its own DLLs")
file(REMOVE ${qtxml})
execute_process(COMMAND wine ${own_dlls}/${linked_name}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE failed)
string(REPLACE "\r" "" output "${output}")
if(NOT failed STREQUAL "1" OR NOT output MATCHES "^cannot load [^\n]*rezurodizuvezuzozar\\.dll or a DLL it imports: ")
    message(FATAL_ERROR "without Qt5Xml.dll the delay-loading host did not say it cannot load the DLL "
                        "(exit status ${failed}):\n${output}${errors}")
endif()
message(STATUS "without Qt5Xml.dll the delay-loading host says: ${output}")
