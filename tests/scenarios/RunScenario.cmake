# Runs one scenario through the program and compares what it prints with the expected output.
# Arguments for `sim` (e.g. --intro), one a line, come from a file beside the script named like it
# with the extension .args, when there is one; a file they name is found beside the script. When a
# file named like the script with the extension .err is there, the log (stderr) must match it too.
# Usage: cmake -DPROGRAM=quonterra -DSCRIPT=x.scn -DEXPECTED=x.out -P RunScenario.cmake
string(REGEX REPLACE "\\.scn$" ".args" arguments_file "${SCRIPT}")
set(arguments)
if(EXISTS "${arguments_file}")
  file(STRINGS "${arguments_file}" arguments)
endif()
get_filename_component(script_folder "${SCRIPT}" DIRECTORY)
execute_process(COMMAND "${PROGRAM}" sim ${arguments} "${SCRIPT}"
                WORKING_DIRECTORY "${script_folder}"
                OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "sim exited with ${status}:\n${errors}\n${actual}")
endif()
file(READ "${EXPECTED}" expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECTED}\n--- expected\n${expected}--- actual\n${actual}")
endif()
string(REGEX REPLACE "\\.scn$" ".err" log_file "${SCRIPT}")
if(EXISTS "${log_file}")
  file(READ "${log_file}" expected_log)
  if(NOT errors STREQUAL expected_log)
    message(FATAL_ERROR "log differs from ${log_file}\n--- expected\n${expected_log}--- actual\n${errors}")
  endif()
endif()
