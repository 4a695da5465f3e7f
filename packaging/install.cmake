# What `cmake --install` puts where, and the Debian package `cpack -G DEB`
# makes of it. The program finds its data in ../share/quarrimox beside bin/.
include(GNUInstallDirs)

set(QUARRIMOX_APP_ID org.quarrimox.Quarrimox)
set(QUARRIMOX_RELEASE_DATE 2026-12-16)
set(QUARRIMOX_RELEASE_TIME "Wed, 16 Dec 2026 12:00:00 +0000")
set(QUARRIMOX_MAINTAINER "Quarrimox developers <quarrimox@example.org>"
    CACHE STRING "Name and address that the package names as its maintainer")
set(QUARRIMOX_SCREENSHOT_URL "https://example.org/quarrimox/level_play.png"
    CACHE STRING "Where the AppStream metadata's screenshot (docs/level_play.png) is published")

set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
find_program(GZIP gzip REQUIRED)

# The manual pages, the metadata and the changelog carry the version.
set(QUARRIMOX_COMPRESSED "")
foreach(page quarrimox.6 qxtool.1 changelog)
  set(source ${CMAKE_CURRENT_LIST_DIR}/${page})
  if(page STREQUAL "changelog")
    set(source ${source}.in)
  endif()
  configure_file(${source} ${PACKAGING_OUT}/${page} @ONLY)
  # -n: no name or time stamp inside, so that every build packs the same bytes
  add_custom_command(
    OUTPUT ${PACKAGING_OUT}/${page}.gz
    COMMAND ${GZIP} -9nkf ${PACKAGING_OUT}/${page}
    DEPENDS ${PACKAGING_OUT}/${page}
    COMMENT "Compressing ${page}")
  list(APPEND QUARRIMOX_COMPRESSED ${PACKAGING_OUT}/${page}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${QUARRIMOX_COMPRESSED})
configure_file(${CMAKE_CURRENT_LIST_DIR}/${QUARRIMOX_APP_ID}.metainfo.xml.in
               ${PACKAGING_OUT}/${QUARRIMOX_APP_ID}.metainfo.xml @ONLY)

install(TARGETS quarrimox qxtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${QUARRIMOX_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quarrimox
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${QUARRIMOX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING_OUT}/${QUARRIMOX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS QUARRIMOX_ICON_SIZES)
  install(FILES ${QUARRIMOX_ICON_DIR}/${size}x${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${QUARRIMOX_APP_ID}.png)
endforeach()
install(FILES ${PACKAGING_OUT}/quarrimox.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PACKAGING_OUT}/qxtool.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${PACKAGING_OUT}/changelog.gz ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian keeps games in /usr/games: the package's install moves the game
# there (cpack passes QUARRIMOX_GAMES_DIR in). Its data is still found, in
# ../share/quarrimox.
install(CODE "
  if(QUARRIMOX_GAMES_DIR)
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    file(MAKE_DIRECTORY \"\${root}/\${QUARRIMOX_GAMES_DIR}\")
    file(RENAME \"\${root}/${CMAKE_INSTALL_BINDIR}/quarrimox\" \"\${root}/\${QUARRIMOX_GAMES_DIR}/quarrimox\")
  endif()")

# cpack -G DEB: a package for /usr whose dependencies dpkg-shlibdeps reads
# off the programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarrimox)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${QUARRIMOX_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "single-screen action puzzle game with level and tile editors")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "The digger runs, climbs ladders, hangs on bars and digs holes in the bricks\n"
  "beside his feet; he must collect every crystal on the level and climb out of\n"
  "the top row while golems chase him.\n"
  ".\n"
  "The game has its own level editor and tile graphics editor, keeps the best\n"
  "run of every level as a recording and replays the recordings in its\n"
  "demonstration. qxtool replays, checks and converts levels, runs and pictures\n"
  "without a screen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_CUSTOM_INSTALL_VARIABLES "QUARRIMOX_GAMES_DIR=games")
include(CPack)
