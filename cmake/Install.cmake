# Installing as a desktop program: `cmake --install` puts the program, its assets, a desktop
# entry, icons painted by the game's own art and AppStream metadata under the prefix, and CPack
# makes a .deb of the same files. The program finds its assets in ../share/quonterra beside
# itself (src/engine/platform/AssetsFolder.cpp).
include(GNUInstallDirs)

set(QUONTERRA_APP_ID "io.github.quonterra.Quonterra")
# No homepage is named (in the AppStream metadata or the .deb) until the game has a real one.
set(QUONTERRA_LICENSE "LicenseRef-proprietary")
# The day PROJECT_VERSION was released, for the AppStream release list: change both together.
set(QUONTERRA_RELEASE_DATE "2026-12-24")
set(QUONTERRA_ICON_SIZES 16 22 24 32 48 64 128 256 512)

install(TARGETS quonterra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${QUONTERRA_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quonterra)
install(FILES packaging/${QUONTERRA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(packaging/${QUONTERRA_APP_ID}.metainfo.xml.in
               packaging/${QUONTERRA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/${QUONTERRA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons: a build-time tool paints one PNG for each hicolor size.
add_executable(quonterra_icons src/tools/icons/main.cpp)
target_link_libraries(quonterra_icons PRIVATE quonterra_game quonterra_warnings)
set(icons "")
foreach(size ${QUONTERRA_ICON_SIZES})
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/apps)
  set(icon ${folder}/${QUONTERRA_APP_ID}.png)
  add_custom_command(OUTPUT ${icon}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                     COMMAND quonterra_icons ${size} ${icon}
                     DEPENDS quonterra_icons
                     COMMENT "Painting the ${size}x${size} icon" VERBATIM)
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(quonterra_icon_files ALL DEPENDS ${icons})

# The .deb: `cpack -G DEB` in the build folder (or scripts/package). dpkg-shlibdeps declares the
# linked libraries; FFmpeg's are opened only when the logo movie plays (dlopen), so the packages
# of the major versions the program was built against are recommended.
set(movie_packages "")
foreach(library avformat avcodec swscale swresample avutil)
  string(REGEX MATCH "^[0-9]+" major "${FFMPEG_lib${library}_VERSION}")
  list(APPEND movie_packages lib${library}${major})
endforeach()
list(JOIN movie_packages ", " movie_packages)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quonterra)
set(CPACK_PACKAGE_VENDOR "The Quonterra developers")
set(CPACK_PACKAGE_CONTACT "The Quonterra developers <feedback@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dice-merging puzzle game on a five by five board")
# The long description, in lines short enough for package managers to show unwrapped.
set(CPACK_PACKAGE_DESCRIPTION
    "Drag dice onto a five by five board: three or more equal dice that touch\n"
    "merge into one die of the next value, and merges cascade. A hammer, a trash\n"
    "can and bombs help when the board fills up.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Mesa's drawing drivers for the GLES context, the desktop opener for links and the pictures
# folder for shared screenshots.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${movie_packages}, libgl1-mesa-dri, xdg-utils, xdg-user-dirs")
include(CPack)
