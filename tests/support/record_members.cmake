# rez_read_record_members(HEADER prefix) reads the members of VynOnlineFileInfoStruct from the
# public header, in declaration order, and sets in the caller:
#   <prefix>_NAMES                  the member names
#   <prefix>_<name>_TYPE            its type as declared, e.g. QMap<QString, QString>
#   <prefix>_<name>_INITIALIZER     what follows "=", empty when there is none
#   <prefix>_<name>_COMMENT         the comment lines directly above it, joined with spaces
# The record is read strictly: a line of its body that is neither a comment, blank nor a plain
# member declaration stops with an error, so that no member can pass unseen.
function(rez_read_record_members header prefix)
    # Lines as list items: semicolons and brackets would split or join them.
    file(READ ${header} content)
    string(REPLACE ";" "@semicolon@" content "${content}")
    string(REPLACE "[" "@open@" content "${content}")
    string(REPLACE "]" "@close@" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")
    set(inside FALSE)
    set(names "")
    set(comment "")
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(NOT inside)
            if(line STREQUAL "struct VynOnlineFileInfoStruct")
                set(inside TRUE)
            endif()
            continue()
        endif()
        if(line MATCHES "^{$")
            continue()
        endif()
        string(REPLACE "@semicolon@" ";" line "${line}")
        string(REPLACE "@open@" "[" line "${line}")
        string(REPLACE "@close@" "]" line "${line}")
        if(line MATCHES "^};$")
            set(${prefix}_NAMES ${names} PARENT_SCOPE)
            return()
        endif()
        if(line MATCHES "^ *$")
            set(comment "")
        elseif(line MATCHES "^    // ?(.*)$")
            string(APPEND comment " ${CMAKE_MATCH_1}")
        elseif(line MATCHES "^    ([A-Za-z_][A-Za-z0-9_:<>, ]*[A-Za-z0-9_>]) ([A-Za-z_][A-Za-z0-9_]*)( = ([^;]+))?;$")
            set(name ${CMAKE_MATCH_2})
            list(APPEND names ${name})
            set(${prefix}_${name}_TYPE "${CMAKE_MATCH_1}" PARENT_SCOPE)
            set(${prefix}_${name}_INITIALIZER "${CMAKE_MATCH_4}" PARENT_SCOPE)
            string(STRIP "${comment}" comment)
            set(${prefix}_${name}_COMMENT "${comment}" PARENT_SCOPE)
            set(comment "")
        else()
            message(FATAL_ERROR "${header}:${number}: cannot read this line of "
                                "VynOnlineFileInfoStruct as a member, a comment or a blank line:\n"
                                "${line}")
        endif()
    endforeach()
    message(FATAL_ERROR "${header} declares no complete struct VynOnlineFileInfoStruct")
endfunction()
