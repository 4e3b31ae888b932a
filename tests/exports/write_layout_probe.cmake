# Writes a source file that compiles the record's layout into the object file as text, one
# "REZLAYOUT:" string per fact: the size and alignment, then each member's offset, size,
# declaration and initializer. Reading the object back (file(STRINGS), as CMake's own type-size
# checks do) needs nothing to run, so a cross-compiled probe is read on the build machine.
#   -DHEADER=<public header> -DOUTPUT=<source to write>
include(${CMAKE_CURRENT_LIST_DIR}/../support/record_members.cmake)
rez_read_record_members(${HEADER} record)

# A text as a brace list of character literals, which a number can follow in the same array.
function(rez_characters text out)
    set(characters "")
    string(LENGTH "${text}" length)
    math(EXPR last "${length} - 1")
    foreach(at RANGE ${last})
        string(SUBSTRING "${text}" ${at} 1 character)
        if(character STREQUAL "'" OR character STREQUAL "\\")
            set(character "\\${character}")
        endif()
        string(APPEND characters "'${character}', ")
    endforeach()
    set(${out} "${characters}" PARENT_SCOPE)
endfunction()

set(source "// Written by write_layout_probe.cmake from ${HEADER}: do not edit.
#include <cstddef>
#include <type_traits>

#include \"rezurodizuvezuzozar.h\"

using Record = VynOnlineFileInfoStruct;
static_assert(std::is_standard_layout<Record>::value, \"offsetof needs a standard-layout record\");

// Five decimal digits, as character literals.
#define REZ_NUMBER(n) char('0' + (n) / 10000 % 10), char('0' + (n) / 1000 % 10), \\
                      char('0' + (n) / 100 % 10), char('0' + (n) / 10 % 10), char('0' + (n) % 10)

")
# A structured binding names every member or does not compile: no member can hide from the
# header's reading, in a macro or in padding.
set(bindings "")
set(index 0)
foreach(name IN LISTS record_NAMES)
    list(APPEND bindings "m${index}")
    math(EXPR index "${index} + 1")
endforeach()
string(REPLACE ";" ", " bindings "${bindings}")
string(APPEND source "inline void rezLayoutNamesEveryMember(const Record &record)
{
    [[maybe_unused]] const auto &[${bindings}] = record;
}

")
# The compiler may place the texts in any order: each begins with its number.
rez_characters("REZLAYOUT:00000 record " prefix)
string(APPEND source "extern const char rezLayoutRecord[] = {${prefix}
    REZ_NUMBER(sizeof(Record)), ' ', REZ_NUMBER(alignof(Record)), '\\0'};\n")
set(index 1)
foreach(name IN LISTS record_NAMES)
    set(declaration "${record_${name}_TYPE} ${name}")
    if(NOT record_${name}_INITIALIZER STREQUAL "")
        string(APPEND declaration " = ${record_${name}_INITIALIZER}")
    endif()
    string(LENGTH "0000${index}" digits)
    math(EXPR skip "${digits} - 5")
    string(SUBSTRING "0000${index}" ${skip} 5 number)
    rez_characters("REZLAYOUT:${number} member " prefix)
    rez_characters(" ${declaration}" suffix)
    string(APPEND source "extern const char rezLayoutMember${index}[] = {${prefix}
    REZ_NUMBER(offsetof(Record, ${name})), ' ', REZ_NUMBER(sizeof(Record::${name})),
    ${suffix}'\\0'};\n")
    math(EXPR index "${index} + 1")
endforeach()

# Rewritten only when it changes, so that an unchanged record compiles nothing.
file(WRITE ${OUTPUT}.new "${source}")
configure_file(${OUTPUT}.new ${OUTPUT} COPYONLY)
file(REMOVE ${OUTPUT}.new)
