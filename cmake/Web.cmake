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
    # The page's half of the browser host, ahead of the runtime, and IndexedDB's file system.
    "--pre-js=${PAGE_DIR}/page.js"
    -lidbfs.js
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
set_property(TARGET quonterra APPEND PROPERTY LINK_DEPENDS "${PAGE_DIR}/page.js" ${LANGUAGE_FILES}
             "${ASSETS}/fonts/WenQuanYiMicroHei-Subset.ttf" "${ASSETS}/settings.json")

# The page's icons, painted by the game's own art as the desktop icons are: the icon tool, built
# for Node, runs at build time. Plain ones for the browser and maskable ones for home screens.
add_executable(quonterra_web_icons src/tools/icons/main.cpp)
target_link_libraries(quonterra_web_icons PRIVATE quonterra_game quonterra_warnings)
target_link_options(quonterra_web_icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1
                    -sALLOW_MEMORY_GROWTH=1)
set(ICON_FILES "")
foreach(size 192 512)
  foreach(kind plain maskable)
    if(kind STREQUAL "maskable")
      set(icon "${WEB_OUTPUT_DIR}/icons/icon-maskable-${size}.png")
      set(option --maskable)
    else()
      set(icon "${WEB_OUTPUT_DIR}/icons/icon-${size}.png")
      set(option "")
    endif()
    add_custom_command(
      OUTPUT "${icon}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${WEB_OUTPUT_DIR}/icons"
      COMMAND quonterra_web_icons ${option} ${size} "${icon}"
      DEPENDS quonterra_web_icons
      COMMENT "Painting the page's ${size}x${size} ${kind} icon" VERBATIM)
    list(APPEND ICON_FILES "${icon}")
  endforeach()
endforeach()

# The page's splash, the logo of the start-up screens in each look, painted by the game's own art
# for the page to show before the program arrives, as near-lossless WebP (colours moved by a few
# levels at most, where that packs better: 45 KB, a third of the PNG's size). 1100 pixels across:
# the logo as large as a phone held upright shows it.
add_executable(quonterra_web_splash src/tools/page-splash/main.cpp)
target_link_libraries(quonterra_web_splash PRIVATE quonterra_game quonterra_warnings)
target_link_options(quonterra_web_splash PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1
                    -sALLOW_MEMORY_GROWTH=1)
find_program(CWEBP_EXECUTABLE cwebp)
if(NOT CWEBP_EXECUTABLE)
  message(FATAL_ERROR "The page's splash needs cwebp: run scripts/install-deps (Debian's webp)")
endif()
set(SPLASH_FILES "")
foreach(scheme light dark)
  set(painted "${CMAKE_CURRENT_BINARY_DIR}/splash-${scheme}.png")
  set(splash "${WEB_OUTPUT_DIR}/splash-${scheme}.webp")
  add_custom_command(
    OUTPUT "${splash}"
    COMMAND quonterra_web_splash --scheme ${scheme} 1100 "${painted}"
    COMMAND "${CWEBP_EXECUTABLE}" -quiet -lossless -near_lossless 60 -z 9 "${painted}" -o "${splash}"
    DEPENDS quonterra_web_splash
    COMMENT "Painting the page's ${scheme} splash" VERBATIM)
  list(APPEND SPLASH_FILES "${splash}")
endforeach()

# The page, its manifest and the movie beside the program, then the service worker that keeps
# them all for offline play; it also writes the build's name into the page, so the page is
# copied afresh each time.
set(WORKER_DIR "${PAGE_DIR}/service-worker")
if(NOT EXISTS "${WORKER_DIR}/node_modules/workbox-build")
  message(FATAL_ERROR "The service worker's maker needs its npm packages: run scripts/install-deps "
                      "(or npm ci in ${WORKER_DIR})")
endif()
# The logo movie of each look.
set(PAGE_MOVIES "${ASSETS}/media/Logo.mp4" "${ASSETS}/media/Logo-dark.mp4")
set(PAGE_FILES "${WEB_OUTPUT_DIR}/manifest.webmanifest" "${WEB_OUTPUT_DIR}/assets/media/Logo.mp4"
               "${WEB_OUTPUT_DIR}/assets/media/Logo-dark.mp4")
add_custom_command(
  OUTPUT ${PAGE_FILES}
  COMMAND ${CMAKE_COMMAND} -E copy "${PAGE_DIR}/manifest.webmanifest" "${WEB_OUTPUT_DIR}/"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${WEB_OUTPUT_DIR}/assets/media"
  COMMAND ${CMAKE_COMMAND} -E copy ${PAGE_MOVIES} "${WEB_OUTPUT_DIR}/assets/media/"
  DEPENDS "${PAGE_DIR}/manifest.webmanifest" ${PAGE_MOVIES}
  VERBATIM)
add_custom_command(
  OUTPUT "${WEB_OUTPUT_DIR}/index.html" "${WEB_OUTPUT_DIR}/sw.js"
  COMMAND ${CMAKE_COMMAND} -E copy "${PAGE_DIR}/index.html" "${WEB_OUTPUT_DIR}/index.html"
  COMMAND "${NODE_JS_EXECUTABLE}" "${WORKER_DIR}/make-service-worker.mjs" "${WEB_OUTPUT_DIR}"
  DEPENDS quonterra "${PAGE_DIR}/index.html" "${WORKER_DIR}/make-service-worker.mjs"
          "${WORKER_DIR}/package-lock.json" ${PAGE_FILES} ${ICON_FILES} ${SPLASH_FILES}
  COMMENT "Writing the service worker" VERBATIM)
add_custom_target(quonterra_page ALL DEPENDS "${WEB_OUTPUT_DIR}/sw.js")

if(QUONTERRA_TESTS)
  enable_testing()
  add_subdirectory(tests/web)
endif()
