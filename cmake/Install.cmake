# Installing and packaging: `cmake --install build/<preset> --prefix P` puts the game in P/bin and
# its content in P/share/bouncetrack, where the game looks for it relative to its executable, with
# the desktop entry and the icon in the XDG places. `cpack` in the build folder makes a .deb of the
# same files under /usr. scripts/check-install runs the installed game with the source tree out of
# reach.
include(GNUInstallDirs)

install(TARGETS bouncetrack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/bouncetrack
  PATTERN "README.md" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/bouncetrack.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The window's icon (content/icon.png, drawn by scripts/make-icon) is the desktop entry's too.
install(FILES ${PROJECT_SOURCE_DIR}/content/icon.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME bouncetrack.png)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "bouncetrack")
set(CPACK_PACKAGE_VENDOR "the bouncetrack developers")
set(CPACK_PACKAGE_CONTACT "bouncetrack developers <bouncetrack@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Idle arcade game of balls, platforms and upgrades")
set(CPACK_PACKAGE_DESCRIPTION
  "Balls drop down a track of platforms, earn coins and loop back through a tunnel; the coins buy more balls, more platforms, merges and the next track.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The shared libraries' packages, as dpkg-shlibdeps finds them for the executable, and those the game
# opens on first use with dlopen (engine/core/LazyLibrary.h), which the executable does not link and
# dpkg-shlibdeps cannot see: SDL and its mixer, FFmpeg's libraries and libcurl, by the names Debian 12
# gives the sonames the game asks for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsdl2-2.0-0, libsdl2-mixer-2.0-0, libavformat59, libavcodec59, libavutil57, libswscale6, libcurl4")
include(CPack)
