# Runs COMMAND (a list) and checks its exit status against EXIT and, when EXPECTED names a file,
# its standard output against that file, byte for byte. What the command printed is shown.
# cmake "-DCOMMAND=program;arg" -DEXIT=0 [-DEXPECTED=file] -P ExpectOutput.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${COMMAND} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT result STREQUAL EXIT)
  message(FATAL_ERROR "exit status ${result}, expected ${EXIT}")
endif()
if(EXPECTED)
  file(READ "${EXPECTED}" expected)
  if(NOT output STREQUAL expected)
    message(FATAL_ERROR "the output differs from ${EXPECTED}, which holds:\n${expected}")
  endif()
endif()
