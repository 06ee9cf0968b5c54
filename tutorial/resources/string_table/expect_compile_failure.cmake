# Runs the string table compiler on a bad resource file and passes when it fails with a
# message that names the place of the fault.
execute_process(COMMAND ${COMPILER} testTable ${OUTPUT} ${INPUT}
    RESULT_VARIABLE result ERROR_VARIABLE errors)
if(result EQUAL 0)
    message(FATAL_ERROR "the compiler accepted ${INPUT}")
endif()
string(FIND "${errors}" "${EXPECTED}" position)
if(position EQUAL -1)
    message(FATAL_ERROR "expected '${EXPECTED}' in the compiler's message, got: ${errors}")
endif()
