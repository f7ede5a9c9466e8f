# Runs korvelix-pow-agreement --hash on the fixed sample and compares its lines
# with EXPECTED, which the x87 build wrote: a build whose log2 or 2^y gives
# other bits anywhere in the sample fails here.  EMULATOR, when set, runs a
# cross build's program, its arguments separated by "|".
set(command ${PROGRAM})
if(EMULATOR)
  string(REPLACE "|" ";" emulator "${EMULATOR}")
  set(command ${emulator} ${PROGRAM})
endif()
execute_process(COMMAND ${command} --hash 1000000 --seed 1 OUTPUT_VARIABLE actual ERROR_VARIABLE errors
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "korvelix-pow-agreement exited with ${status}: ${errors}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "the hashes differ from ${EXPECTED}:\n${actual}")
endif()
