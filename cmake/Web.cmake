# The browser build (the `web` preset, Emscripten): the browser program (src/web/main.cpp) on the
# browser's platform (src/platform/browser/), and the page, written to build/web/ ready for any
# static host.

set(WEB_OUTPUT_DIR "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")

add_executable(quonterra src/web/main.cpp)
target_link_libraries(quonterra PRIVATE quonterra_game quonterra_browser
                                        quonterra_warnings)
set_target_properties(quonterra PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${WEB_OUTPUT_DIR}"
                                           SUFFIX ".js")

# What the game reads before its first frame is packed into quonterra.data; the logo movie is
# not: the page's video element fetches it when it plays.
set(ASSETS "${QUONTERRA_ASSETS_DIR}")
set(PACKED_ASSETS
    "${ASSETS}/Lang@/assets/Lang"
    "${ASSETS}/fonts/WenQuanYiMicroHei-Subset.ttf@/assets/fonts/WenQuanYiMicroHei-Subset.ttf"
    "${ASSETS}/settings.json@/assets/settings.json")
set(PAGE_DIR "${CMAKE_SOURCE_DIR}/src/platform/browser")
set(LINK_FLAGS
    -Os
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=1
    -sMAX_WEBGL_VERSION=1
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=33554432
    # The browser test reads the stored files through Module.FS.
    -sEXPORTED_RUNTIME_METHODS=FS)
foreach(entry ${PACKED_ASSETS})
  list(APPEND LINK_FLAGS "--preload-file=${entry}")
endforeach()
target_link_options(quonterra PRIVATE ${LINK_FLAGS})
file(GLOB LANGUAGE_FILES CONFIGURE_DEPENDS "${ASSETS}/Lang/*")
set_property(TARGET quonterra APPEND PROPERTY LINK_DEPENDS ${LANGUAGE_FILES}
             "${ASSETS}/fonts/WenQuanYiMicroHei-Subset.ttf" "${ASSETS}/settings.json")

# The page and the movie beside the program.
set(PAGE_FILES "${WEB_OUTPUT_DIR}/index.html" "${WEB_OUTPUT_DIR}/assets/media/Logo.mp4")
add_custom_command(
  OUTPUT ${PAGE_FILES}
  COMMAND ${CMAKE_COMMAND} -E copy "${PAGE_DIR}/index.html" "${WEB_OUTPUT_DIR}/index.html"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${WEB_OUTPUT_DIR}/assets/media"
  COMMAND ${CMAKE_COMMAND} -E copy "${ASSETS}/media/Logo.mp4" "${WEB_OUTPUT_DIR}/assets/media/"
  DEPENDS "${PAGE_DIR}/index.html" "${ASSETS}/media/Logo.mp4"
  VERBATIM)
add_custom_target(quonterra_page ALL DEPENDS ${PAGE_FILES})

if(QUONTERRA_TESTS)
  enable_testing()
  add_subdirectory(tests/web)
endif()
