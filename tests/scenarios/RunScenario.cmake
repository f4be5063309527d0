# Runs one scenario through the program and compares what it prints with the expected output.
# Usage: cmake -DPROGRAM=quonterra -DSCRIPT=x.scn -DEXPECTED=x.out -P RunScenario.cmake
execute_process(COMMAND "${PROGRAM}" sim "${SCRIPT}"
                OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "sim exited with ${status}:\n${errors}\n${actual}")
endif()
file(READ "${EXPECTED}" expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECTED}\n--- expected\n${expected}--- actual\n${actual}")
endif()
