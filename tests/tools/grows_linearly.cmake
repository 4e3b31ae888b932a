# The instructions one round of tool_cost takes on a shape at SIZE and at ten times SIZE, as
# callgrind counts them (the machine's load moves no count): ten times the size may cost at most
# LIMIT times as much, which a cost that grows with the product of two sizes exceeds. glibc's
# fast bins are off: whether the allocator tidies up inside or after the measured round moved a
# small shape's count by a fifth (bench/first_load_instructions.sh measures the same way).
#   cmake -DVALGRIND=... -DTOOL_COST=... -DSHAPE=... -DOPERATION=... -DSIZE=n -DLIMIT=x
#         -DWORK=folder -P grows_linearly.cmake
file(MAKE_DIRECTORY ${WORK})
set(counts)
foreach(size ${SIZE} ${SIZE}0)
    set(out ${WORK}/callgrind.${SHAPE}.${size})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env GLIBC_TUNABLES=glibc.malloc.mxfast=0
                ${VALGRIND} --tool=callgrind --instr-atstart=no --vgdb=no --callgrind-out-file=${out}
                ${TOOL_COST} ${size} ${OPERATION} --shape ${SHAPE} --rounds 1
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        file(REMOVE ${out})
        message(FATAL_ERROR "tool_cost ${size} ${OPERATION} --shape ${SHAPE} failed (${status}):\n${output}${errors}")
    endif()
    file(STRINGS ${out} totals REGEX "^totals: ")
    file(REMOVE ${out})
    string(REGEX REPLACE "^totals: ([0-9]+).*" "\\1" count "${totals}")
    if(NOT count MATCHES "^[0-9]+$" OR count EQUAL 0)
        message(FATAL_ERROR "callgrind counted nothing for ${size}: tool_cost built without valgrind/callgrind.h?")
    endif()
    list(APPEND counts ${count})
endforeach()
list(GET counts 0 small)
list(GET counts 1 large)
# Hundredths, in integers: the counts are far below 2^63 / 100.
math(EXPR ratio "${large} * 100 / ${small}")
math(EXPR whole "${ratio} / 100")
math(EXPR hundredths "${ratio} % 100")
if(hundredths LESS 10)
    set(hundredths "0${hundredths}")
endif()
message(STATUS "${SHAPE} ${OPERATION}: ${small} instructions at ${SIZE}, ${large} at ${SIZE}0: ${whole}.${hundredths}x")
math(EXPR allowed "${LIMIT} * 100")
if(ratio GREATER allowed)
    message(FATAL_ERROR "${SHAPE} ${OPERATION} grew ${whole}.${hundredths}x for ten times the size (at most ${LIMIT}x)")
endif()
