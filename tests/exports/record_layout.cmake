# The record's layout as the layout probe holds it, and the comparison of a built binary
# interface with its baseline. Used by check_exports.cmake and layout_changes_fail.cmake.

# rez_record_layout(probe out): "record size N alignment N", then one "member OFFSET SIZE
# DECLARATION" line per member, in declaration order.
function(rez_record_layout probe out)
    # A text may follow printable bytes of the object file without a break.
    file(STRINGS ${probe} found REGEX "REZLAYOUT:[0-9]+ ")
    set(facts "")
    foreach(text IN LISTS found)
        string(REGEX MATCH "REZLAYOUT:[0-9]+ .*" fact "${text}")
        list(APPEND facts "${fact}")
    endforeach()
    list(SORT facts)
    set(lines "")
    foreach(fact IN LISTS facts)
        string(REGEX REPLACE "^REZLAYOUT:[0-9]+ " "" fact "${fact}")
        if(fact MATCHES "^record ([0-9]+) ([0-9]+)$")
            rez_decimal(${CMAKE_MATCH_1} size)
            rez_decimal(${CMAKE_MATCH_2} alignment)
            list(APPEND lines "record size ${size} alignment ${alignment}")
        elseif(fact MATCHES "^member ([0-9]+) ([0-9]+) (.+)$")
            set(declaration "${CMAKE_MATCH_3}")
            rez_decimal(${CMAKE_MATCH_1} offset)
            rez_decimal(${CMAKE_MATCH_2} size)
            list(APPEND lines "member ${offset} ${size} ${declaration}")
        else()
            message(FATAL_ERROR "${probe}: cannot read \"${fact}\"")
        endif()
    endforeach()
    list(LENGTH lines count)
    if(count LESS 2 OR NOT lines MATCHES "^record ")
        message(FATAL_ERROR "${probe} holds no record layout")
    endif()
    set(${out} ${lines} PARENT_SCOPE)
endfunction()

function(rez_decimal digits out)
    string(REGEX MATCH "[1-9][0-9]*$|0$" number "${digits}")
    set(${out} ${number} PARENT_SCOPE)
endfunction()

# The baseline's lines, without comments and blank lines.
function(rez_read_baseline file out)
    file(STRINGS ${file} all)
    set(lines "")
    foreach(line IN LISTS all)
        if(NOT line MATCHES "^(#|$)")
            list(APPEND lines "${line}")
        endif()
    endforeach()
    set(${out} ${lines} PARENT_SCOPE)
endfunction()

# rez_compare_interface(baseline major built-lines built-file) writes the built interface to
# built-file and fails unless it is the baseline's, for the baseline's major version. What it
# writes is marked for the version a change needs: never below the baseline's, above it when the
# interface changed, so that copying it over the baseline without raising the project's major
# version still fails.
function(rez_compare_interface baseline major built file)
    set(baseline_version "")
    set(expected "")
    if(EXISTS ${baseline})
        rez_read_baseline(${baseline} expected)
        list(POP_FRONT expected first)
        if(first MATCHES "^version ([0-9]+)$")
            set(baseline_version ${CMAKE_MATCH_1})
        else()
            message(FATAL_ERROR "${baseline} does not begin with its major version (\"version N\")")
        endif()
    endif()

    set(changed FALSE)
    if(NOT built STREQUAL expected)
        set(changed TRUE)
    endif()
    # Never below what the baseline says, and above it when the interface changed.
    set(marked ${major})
    if(NOT baseline_version STREQUAL "")
        set(least ${baseline_version})
        if(changed)
            math(EXPR least "${baseline_version} + 1")
        endif()
        if(marked LESS least)
            set(marked ${least})
        endif()
    endif()
    string(REPLACE ";" "\n" text "version ${marked};${built}")
    file(WRITE ${file} "# The host's binary interface as built: the record VynOnlineFileInfoStruct and the
# exports, for the major version on the first line. Lines: version, soname (ELF systems),
# export DECORATED-NAME, record size alignment, member OFFSET SIZE DECLARATION.
${text}
")

    if(baseline_version STREQUAL "")
        message(FATAL_ERROR "no baseline of the binary interface for this target (${baseline}); "
                            "${file} holds the interface as built, to be committed there")
    endif()
    set(why "The record VynOnlineFileInfoStruct and the exports are the host's binary interface: "
            "a host built against the header of major version ${baseline_version} shares the "
            "record's memory with the library, so a moved, added or retyped member, or a changed "
            "default, makes it read one member as another or crash.")
    if(changed)
        rez_difference("${expected}" "${built}" difference)
        message(FATAL_ERROR "The binary interface differs from ${baseline}, which holds it for "
                "major version ${baseline_version} (- baseline, + built):\n${difference}\n"
                ${why} " Keep the interface as it is, or raise the major version in the "
                "top-level project() to ${marked} and replace the baseline with ${file}.")
    endif()
    if(major LESS baseline_version)
        message(FATAL_ERROR "The project's major version is ${major}, but ${baseline} holds the "
                "binary interface of major version ${baseline_version}. " ${why} " Raise the "
                "major version in the top-level project() to ${baseline_version}.")
    endif()
    if(NOT major STREQUAL baseline_version)
        message(FATAL_ERROR "The project's major version is ${major}, but ${baseline} holds the "
                "binary interface of major version ${baseline_version}. " ${why} " The major "
                "version names that interface (the soname, the package's version, the DLL's "
                "VERSIONINFO): when the new version is meant, replace the baseline with ${file}, "
                "the same interface for major version ${major}.")
    endif()
endfunction()

# The lines from the first one that differs, each side's in turn.
function(rez_difference expected built out)
    list(LENGTH expected expected_count)
    list(LENGTH built built_count)
    set(text "")
    set(at 0)
    while(at LESS expected_count OR at LESS built_count)
        set(old "")
        set(new "")
        if(at LESS expected_count)
            list(GET expected ${at} old)
        endif()
        if(at LESS built_count)
            list(GET built ${at} new)
        endif()
        if(NOT old STREQUAL new)
            if(NOT old STREQUAL "")
                string(APPEND text "  - ${old}\n")
            endif()
            if(NOT new STREQUAL "")
                string(APPEND text "  + ${new}\n")
            endif()
        endif()
        math(EXPR at "${at} + 1")
    endwhile()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
