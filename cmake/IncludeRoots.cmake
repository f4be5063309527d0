# Each source folder is reachable through an include root of its own, so that a target sees the
# headers of the folders it links and no others: `<engine/...>` resolves only in targets that link
# the engine, `<game/...>` only in those that link the game. A root is a folder of the build tree
# holding one symbolic link, include-roots/<name>/<folder> -> src/<folder>; the sources stay where
# they are and nothing is copied, so an edited header is seen at once.

set(QUONTERRA_INCLUDE_ROOTS "${CMAKE_BINARY_DIR}/include-roots")

# quonterra_include_root(target folder [PUBLIC|PRIVATE]): makes src/<folder> includable as
# <folder/...> in `target` and, unless PRIVATE is given, in every target that links it. `folder`
# may be nested (platform/desktop gives <platform/desktop/...> and nothing else of src/platform).
function(quonterra_include_root target folder)
  set(scope PUBLIC)
  if(ARGC GREATER 2)
    set(scope ${ARGV2})
  endif()
  set(source "${PROJECT_SOURCE_DIR}/src/${folder}")
  if(NOT IS_DIRECTORY "${source}")
    message(FATAL_ERROR "quonterra_include_root: ${source} is not a folder")
  endif()
  string(REPLACE "/" "-" name "${folder}")
  set(root "${QUONTERRA_INCLUDE_ROOTS}/${name}")
  set(link "${root}/${folder}")
  get_filename_component(parent "${link}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  # A link left by an older checkout may point elsewhere: it is made again.
  if(IS_SYMLINK "${link}")
    file(READ_SYMLINK "${link}" target_now)
    if(NOT target_now STREQUAL source)
      file(REMOVE "${link}")
    endif()
  endif()
  if(NOT EXISTS "${link}")
    file(CREATE_LINK "${source}" "${link}" SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} "${root}")
endfunction()
