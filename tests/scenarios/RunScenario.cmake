# Runs one scenario through the program and compares what it prints with the expected output.
# Arguments for `sim` (e.g. --intro), one a line, come from a file beside the script named like it
# with the extension .args, when there is one.
# Usage: cmake -DPROGRAM=quonterra -DSCRIPT=x.scn -DEXPECTED=x.out -P RunScenario.cmake
string(REGEX REPLACE "\\.scn$" ".args" arguments_file "${SCRIPT}")
set(arguments)
if(EXISTS "${arguments_file}")
  file(STRINGS "${arguments_file}" arguments)
endif()
execute_process(COMMAND "${PROGRAM}" sim ${arguments} "${SCRIPT}"
                OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "sim exited with ${status}:\n${errors}\n${actual}")
endif()
file(READ "${EXPECTED}" expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECTED}\n--- expected\n${expected}--- actual\n${actual}")
endif()
