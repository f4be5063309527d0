# Compiles SOURCE, whose one line includes HEADER, for syntax only with the include folders
# (INCLUDES) and definitions (DEFINES) of a target, and checks the outcome against EXPECT:
#   seen    the source compiles;
#   unseen  the compiler stops because it does not find HEADER (any other error fails the test).
# The compiler's own folders (IMPLICIT) are left to it, as CMake leaves them.
# cmake -DCOMPILER=c++ -DSTANDARD=-std=c++20 -DINCLUDES=a;b -DIMPLICIT=/usr/include -DDEFINES=X;Y=1
#       -DHEADER=engine/x.hpp -DEXPECT=seen|unseen -DSOURCE=planted.cpp -P CompileAs.cmake
cmake_minimum_required(VERSION 3.25)

set(command ${COMPILER} ${STANDARD} -fsyntax-only)
foreach(folder IN LISTS INCLUDES)
  if(NOT folder IN_LIST IMPLICIT)
    list(APPEND command "-I${folder}")
  endif()
endforeach()
# A library's conditional definitions leave empty entries where their condition is false.
foreach(definition IN LISTS DEFINES)
  if(NOT definition STREQUAL "")
    list(APPEND command "-D${definition}")
  endif()
endforeach()
list(APPEND command "${SOURCE}")
execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
message("${output}")
string(REPLACE "." "\\." header "${HEADER}")
# The messages of g++ and of clang for a missing header.
set(not_found "(${header}: No such file or directory|'${header}' file not found)")
if(EXPECT STREQUAL "seen")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "<${HEADER}> should compile here and did not")
  endif()
  message("<${HEADER}> compiles, as it should")
elseif(EXPECT STREQUAL "unseen")
  if(result EQUAL 0)
    message(FATAL_ERROR "<${HEADER}> compiled, but this target may not see it")
  endif()
  if(NOT output MATCHES "${not_found}")
    message(FATAL_ERROR "the compile failed, but not because <${HEADER}> was not found")
  endif()
  message("<${HEADER}> is not found, as it should not be")
else()
  message(FATAL_ERROR "EXPECT is seen or unseen, not '${EXPECT}'")
endif()
