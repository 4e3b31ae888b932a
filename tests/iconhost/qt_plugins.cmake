# The Qt parts the README says a Windows host ships to draw the icons, derived from what the icon
# host loads under Wine (Wine's load log) from the Qt it was built with, on the built sample
# add-on and on the fixture add-on. Every part listed must be one the host loads; the host, laid
# out alone with the library's DLLs and the listed parts only, must draw every icon as it does
# with the whole Qt (the same pixmap sizes), and without any one of the listed parts it must not.
# Parts it loads but does not need (Qt loads every image plugin it finds, to ask what each reads)
# are reported, not listed.
#   -DHOST=onlinefileiconhost.exe -DLIBRARY=rezurodizuvezuzozar.dll -DQT_PREFIX=<Qt for MinGW>
#   -DRUNTIME=<folder|folder...> -DADDONS=<folder|folder...> -DREADME -DWORK=<scratch folder>
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/../support/package.cmake)
string(REPLACE "|" ";" runtime_dirs "${RUNTIME}")
string(REPLACE "|" ";" addons "${ADDONS}")
set(runtime_winepath "")
foreach(dir IN LISTS runtime_dirs)
    string(APPEND runtime_winepath "Z:${dir}\\;")
endforeach()

# Runs the host on each add-on; gives what it printed (each icon's pixmap sizes; "failed" when it
# could not run) and the files of the Qt prefix that Wine loaded, relative to it, as a host lays
# them out (bin/ dropped).
function(run_host host winepath addons drew_out loaded_out)
    set(ENV{WINEPATH} "${winepath}")
    set(ENV{WINEDEBUG} "+loaddll")
    set(drew "")
    set(loaded "")
    foreach(addon IN LISTS addons)
        execute_process(COMMAND wine ${host} "Z:${addon}" "Z:${LIBRARY_FOR_HOST}"
                        OUTPUT_VARIABLE output ERROR_VARIABLE log RESULT_VARIABLE failed)
        if(failed)
            set(output "failed")
        endif()
        string(REPLACE "\r" "" output "${output}")
        string(APPEND drew "${addon}:\n${output}")
        string(REPLACE "\\\\" "/" log "${log}")
        string(REGEX MATCHALL "Loaded L\"Z:${QT_PREFIX}/[^\"]+\"" files "${log}")
        foreach(file IN LISTS files)
            string(REGEX REPLACE "^Loaded L\"Z:${QT_PREFIX}/(bin/)?(plugins/)?([^\"]+)\"$" "\\3" file "${file}")
            list(APPEND loaded ${file})
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES loaded)
    set(${drew_out} "${drew}" PARENT_SCOPE)
    set(${loaded_out} "${loaded}" PARENT_SCOPE)
endfunction()

set(LIBRARY_FOR_HOST ${LIBRARY})
run_host(${HOST} "${runtime_winepath}Z:${QT_PREFIX}/bin\\;" "${addons}" drew_with_qt loaded)
if(drew_with_qt MATCHES "\nfailed")
    message(FATAL_ERROR "The icon host does not run with the whole Qt:\n${drew_with_qt}")
endif()
# The library's own imports, which the README lists apart as DLLs the host already provides.
list(REMOVE_ITEM loaded Qt5Core.dll Qt5Gui.dll Qt5Xml.dll)

# The list is that sentence, which ends after its last name.
rez_readme_dlls(README ${README} FROM "A Windows host that draws these icons ships" TO "`." OUT listed)
foreach(part IN LISTS listed)
    if(NOT part IN_LIST loaded)
        message(FATAL_ERROR "The README lists ${part}, which the icon host never loads; it loads\n  ${loaded}")
    endif()
endforeach()

# The host alone: the library's DLLs beside it and the given parts, nothing else of Qt.
get_filename_component(host_name ${HOST} NAME)
get_filename_component(library_name ${LIBRARY} NAME)
function(run_host_alone parts addons drew_out)
    file(REMOVE_RECURSE ${WORK})
    file(MAKE_DIRECTORY ${WORK})
    file(COPY ${HOST} ${LIBRARY} ${QT_PREFIX}/bin/Qt5Core.dll ${QT_PREFIX}/bin/Qt5Gui.dll
         ${QT_PREFIX}/bin/Qt5Xml.dll DESTINATION ${WORK})
    foreach(part IN LISTS parts)
        get_filename_component(folder ${part} DIRECTORY)
        if(folder)
            file(COPY ${QT_PREFIX}/plugins/${part} DESTINATION ${WORK}/${folder})
        else()
            file(COPY ${QT_PREFIX}/bin/${part} DESTINATION ${WORK})
        endif()
    endforeach()
    set(LIBRARY_FOR_HOST ${WORK}/${library_name})
    run_host(${WORK}/${host_name} "${runtime_winepath}" "${addons}" drew loaded_alone)
    file(REMOVE_RECURSE ${WORK})
    set(${drew_out} "${drew}" PARENT_SCOPE)
endfunction()

run_host_alone("${listed}" "${addons}" drew_alone)
if(NOT drew_alone STREQUAL drew_with_qt)
    message(FATAL_ERROR "With the whole Qt:\n${drew_with_qt}\nwith the README's parts alone:\n${drew_alone}")
endif()
# Each part is needed: on the fixture add-on, which has every format, a host without it draws less.
list(GET addons -1 fixture)
run_host(${HOST} "${runtime_winepath}Z:${QT_PREFIX}/bin\\;" "${fixture}" fixture_with_qt ignored)
foreach(part IN LISTS listed)
    set(others ${listed})
    list(REMOVE_ITEM others ${part})
    run_host_alone("${others}" "${fixture}" drew_without)
    if(drew_without STREQUAL fixture_with_qt)
        message(FATAL_ERROR "The README lists ${part}, but the icon host draws every icon without it")
    endif()
endforeach()
set(unneeded ${loaded})
list(REMOVE_ITEM unneeded ${listed})
message(STATUS "the README's parts suffice, and each is needed: ${listed}\nloaded but not needed: ${unneeded}")
