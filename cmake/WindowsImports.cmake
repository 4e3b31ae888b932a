# The DLLs a Windows program needs besides the system's, read from the import tables, for the
# packages and their tests; usable in the project and in scripts (cmake -P, install code).
# Its functions keep these policies wherever they are called, install scripts included.
cmake_policy(VERSION 3.16)

# rez_windows_runtime_dirs(out COMPILER compiler TRIPLET triplet QT_BIN folder): the folders that
# hold the DLLs of the toolchain (the C++ runtime, winpthread) and of Qt.
function(rez_windows_runtime_dirs out)
    cmake_parse_arguments(ARG "" "COMPILER;TRIPLET;QT_BIN" "" ${ARGN})
    execute_process(COMMAND ${ARG_COMPILER} -print-file-name=libstdc++-6.dll
                    OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(gcc_runtime_dir ${libstdcxx} DIRECTORY)
    set(dirs ${gcc_runtime_dir} /usr/${ARG_TRIPLET}/lib)
    if(ARG_QT_BIN)
        list(APPEND dirs ${ARG_QT_BIN})
    endif()
    set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# rez_windows_imports(FILES pe-file... DIRECTORIES folder... OBJDUMP objdump FOUND out OTHERS out)
# Follows the import tables of the files, and of each imported DLL that lies in one of the
# folders, recursively. FOUND gets the full paths of those DLLs (first folder first), OTHERS the
# names of the imported DLLs in none of the folders: the system's, for a complete set of folders.
# Names are compared without regard to case, as Windows does.
function(rez_windows_imports)
    cmake_parse_arguments(ARG "" "OBJDUMP;FOUND;OTHERS" "FILES;DIRECTORIES" ${ARGN})
    foreach(dir IN LISTS ARG_DIRECTORIES)
        file(GLOB candidates ${dir}/*.dll ${dir}/*.DLL)
        foreach(candidate IN LISTS candidates)
            get_filename_component(name ${candidate} NAME)
            string(TOLOWER ${name} name)
            if(NOT DEFINED path_of_${name})
                set(path_of_${name} ${candidate})
            endif()
        endforeach()
    endforeach()

    set(pending ${ARG_FILES})
    set(found "")
    set(others "")
    set(seen "")
    while(pending)
        list(POP_FRONT pending file)
        execute_process(COMMAND ${ARG_OBJDUMP} -p ${file} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "cannot read the import table of ${file}")
        endif()
        string(REGEX MATCHALL "\tDLL Name: [^\n]+" imports "${listing}")
        foreach(import IN LISTS imports)
            string(REGEX REPLACE "^\tDLL Name: " "" name "${import}")
            string(TOLOWER ${name} key)
            if(key IN_LIST seen)
                continue()
            endif()
            list(APPEND seen ${key})
            if(DEFINED path_of_${key})
                list(APPEND found ${path_of_${key}})
                list(APPEND pending ${path_of_${key}})
            else()
                list(APPEND others ${name})
            endif()
        endforeach()
    endwhile()
    set(${ARG_FOUND} ${found} PARENT_SCOPE)
    set(${ARG_OTHERS} ${others} PARENT_SCOPE)
endfunction()
