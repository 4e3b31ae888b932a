# The layout check catches the record changes that would ship unnoticed: variants of the public
# header, each compiled into a layout probe with this target's compiler, are compared with the
# committed baseline, and each must fail with the reason; the header as it is must pass. Then
# the version rules: the baseline's major version must be the project's, and the interface that
# a failing check writes, copied over the baseline without raising the version, still fails.
#   -DHEADER -DBASELINE -DMAJOR -DCOMPILER -DFLAGS -DINCLUDES=<dir|dir|...> -DWORK
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/record_layout.cmake)
file(REMOVE_RECURSE ${WORK})
file(READ ${HEADER} original)
string(REPLACE "|" ";" include_dirs "${INCLUDES}")
set(include_flags "")
foreach(dir IN LISTS include_dirs)
    list(APPEND include_flags -I${dir})
endforeach()
separate_arguments(flags UNIX_COMMAND "${FLAGS}")

# The record's lines of a header variant, compiled as a host would compile it.
function(layout_of name header_text out)
    set(dir ${WORK}/${name})
    file(WRITE ${dir}/include/rezurodizuvezuzozar.h "${header_text}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DHEADER=${dir}/include/rezurodizuvezuzozar.h
                            -DOUTPUT=${dir}/probe.cpp -P ${CMAKE_CURRENT_LIST_DIR}/write_layout_probe.cmake
                    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(failed)
        message(FATAL_ERROR "${name}: writing the probe failed:\n${output}")
    endif()
    execute_process(COMMAND ${COMPILER} ${flags} -std=c++17 -I${dir}/include ${include_flags}
                            -c ${dir}/probe.cpp -o ${dir}/probe.o
                    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(failed)
        message(FATAL_ERROR "${name}: compiling the probe failed:\n${output}")
    endif()
    rez_record_layout(${dir}/probe.o lines)
    set(${out} ${lines} PARENT_SCOPE)
endfunction()

# Runs the comparison in a cmake of its own, since it stops with FATAL_ERROR; sets verdict to
# the output, and failed.
function(compare name baseline major lines)
    string(REPLACE ";" "\n" text "${lines}")
    file(WRITE ${WORK}/${name}/built-lines.txt "${text}\n")
    file(WRITE ${WORK}/${name}/compare.cmake "
include(${CMAKE_CURRENT_LIST_DIR}/record_layout.cmake)
file(STRINGS ${WORK}/${name}/built-lines.txt lines)
rez_compare_interface(${baseline} ${major} \"\${lines}\" ${WORK}/${name}/built.txt)
")
    execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK}/${name}/compare.cmake
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    # As one line: CMake wraps long messages.
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    set(verdict "${output}" PARENT_SCOPE)
    set(failed ${result} PARENT_SCOPE)
endfunction()

# The baseline without its exports and soname, which this script does not build.
rez_read_baseline(${BASELINE} baseline_lines)
list(FILTER baseline_lines EXCLUDE REGEX "^(export|soname) ")
string(REPLACE ";" "\n" text "${baseline_lines}")
set(record_baseline ${WORK}/baseline.txt)
file(WRITE ${record_baseline} "${text}\n")

layout_of(unchanged "${original}" unchanged)
compare(unchanged ${record_baseline} ${MAJOR} "${unchanged}")
if(failed)
    message(FATAL_ERROR "the header as it is does not match ${BASELINE}:\n${verdict}")
endif()

# The header with a regular expression replaced must fail the check, saying why.
set(count 0)
function(expect_caught name regex replacement)
    string(REGEX MATCH "${regex}" found "${original}")
    if(found STREQUAL "")
        message(FATAL_ERROR "${name}: the header no longer matches \"${regex}\"")
    endif()
    string(REGEX REPLACE "${regex}" "${replacement}" changed "${original}")
    string(MAKE_C_IDENTIFIER "${name}" dir)
    layout_of(${dir} "${changed}" lines)
    compare(${dir} ${record_baseline} ${MAJOR} "${lines}")
    if(NOT failed OR NOT verdict MATCHES "host's binary interface")
        message(FATAL_ERROR "${name}: the layout check did not fail with the reason:\n${verdict}")
    endif()
    math(EXPR count "${count} + 1")
    set(count ${count} PARENT_SCOPE)
endfunction()

expect_caught("two flags swapped"
    "(    bool isSupportOpen = false;\n)([^;]*)(    bool isOnlineFile = true;\n)" "\\3\\2\\1")
expect_caught("a text added among the texts" "    QString url;\n" "    QString url;\n    QString urlTitle;\n")
expect_caught("a default changed" "    bool allowShare = true;" "    bool allowShare = false;")
expect_caught("members reordered"
    "(    QString reservedText;\n)(.*)(    QString svgThumbIconName;\n)" "\\2\\3\\1")
expect_caught("a flag added in the padding" "    bool showSendShareFolderMenu = true;\n"
    "    bool showSendShareFolderMenu = true;\n    bool showCommentMenu = true;\n")
expect_caught("a member retyped" "    QString openCmd;" "    QByteArray openCmd;")
expect_caught("a member removed" "    QIcon icon3;\n" "")

# A new major version with the baseline of the old one fails, although nothing changed.
math(EXPR next "${MAJOR} + 1")
compare(next_major ${record_baseline} ${next} "${unchanged}")
if(NOT failed OR NOT verdict MATCHES "major version is ${next}, but")
    message(FATAL_ERROR "a new major version passed with the old baseline:\n${verdict}")
endif()

# A changed record whose written interface is copied over the baseline as it is: marked for the
# next major version, it fails until the project says that version too.
set(dir a_flag_added_in_the_padding)
file(STRINGS ${WORK}/${dir}/built.txt written REGEX "^version ")
if(NOT written STREQUAL "version ${next}")
    message(FATAL_ERROR "a changed record was written for \"${written}\", not version ${next}")
endif()
file(STRINGS ${WORK}/${dir}/built-lines.txt lines)
compare(copied_without_raising ${WORK}/${dir}/built.txt ${MAJOR} "${lines}")
if(NOT failed OR NOT verdict MATCHES "Raise the major version in the top-level project\\(\\) to ${next}")
    message(FATAL_ERROR "copying the written interface without raising the major version did "
                        "not fail asking for version ${next}:\n${verdict}")
endif()
file(STRINGS ${WORK}/copied_without_raising/built.txt written REGEX "^version ")
if(NOT written STREQUAL "version ${next}")
    message(FATAL_ERROR "an interface of version ${next} was written again for \"${written}\"")
endif()
compare(copied_and_raised ${WORK}/${dir}/built.txt ${next} "${lines}")
if(failed)
    message(FATAL_ERROR "the written interface with the major version raised failed:\n${verdict}")
endif()
message(STATUS "${count} changes to the record fail the layout check; the version rules hold")
