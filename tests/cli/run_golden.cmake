# Runs korvelix-cli on SCRIPT through standard input (or, with AS_ARGUMENT set,
# naming the file as its argument) and compares its output with EXPECTED byte
# for byte.  EMULATOR, when set, is the command that runs a program of a cross
# build, its arguments separated by "|".
set(command ${CLI})
if(EMULATOR)
  string(REPLACE "|" ";" emulator "${EMULATOR}")
  set(command ${emulator} ${CLI})
endif()
if(AS_ARGUMENT)
  execute_process(COMMAND ${command} ${SCRIPT} INPUT_FILE /dev/null OUTPUT_VARIABLE actual ERROR_VARIABLE errors
                  RESULT_VARIABLE status)
else()
  execute_process(COMMAND ${command} INPUT_FILE ${SCRIPT} OUTPUT_VARIABLE actual ERROR_VARIABLE errors
                  RESULT_VARIABLE status)
endif()
file(READ ${EXPECTED} expected)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "korvelix-cli exited with ${status}: ${errors}")
endif()
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${actual}")
endif()
