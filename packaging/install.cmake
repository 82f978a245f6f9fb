# Installing the game as a desktop program (cmake --install, GNU folders): the program in
# bin/, its assets in share/escape-room/, a desktop entry, icons, AppStream metainfo and a
# manual page; and the Debian package made from the same rules (cpack -G DEB). The
# installed tree's smoke test runs in CTest (packaging/smoke-test).
include(GNUInstallDirs)

set(ER_PROGRAM escape-room)
# The name of the desktop entry, the icons and the metainfo, which desktops and software
# centres match up.
set(ER_APP_ID com.example.CosyCatCabin)
set(ER_INSTALL_ASSETS ${CMAKE_INSTALL_DATADIR}/${ER_PROGRAM})
set(ER_FULL_ASSETS ${CMAKE_INSTALL_FULL_DATADIR}/${ER_PROGRAM})
# The icon of the web build is the desktop's too: one drawing, rendered to PNG at build time.
set(ER_ICON_SOURCE ${PROJECT_SOURCE_DIR}/frontends/web/shell/icons/icon.svg)
set(ER_ICON_SIZES 48 64 128 256 512)
set(ER_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# The installed program looks for its assets relative to its own folder, so the tree still
# works when moved (a DESTDIR, another --prefix at install time).
file(RELATIVE_PATH ER_ASSETS_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${ER_FULL_ASSETS})
target_compile_definitions(er_app_core PRIVATE ER_INSTALLED_ASSETS="${ER_ASSETS_FROM_BIN}")

install(TARGETS escape-room RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/settings.json DESTINATION ${ER_INSTALL_ASSETS})
# The room's goals, which the hints read at run time.
install(FILES ${PROJECT_SOURCE_DIR}/assets/room/goals.json DESTINATION ${ER_INSTALL_ASSETS}/room)
# What the game reads at run time; the room's layout data only makes the scene files.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/scenes ${PROJECT_SOURCE_DIR}/assets/words ${PROJECT_SOURCE_DIR}/assets/pictures
                  ${PROJECT_SOURCE_DIR}/assets/sounds
        DESTINATION ${ER_INSTALL_ASSETS}
        FILES_MATCHING PATTERN "*.json" PATTERN "*.svg" PATTERN "*.ogg")
# The list of every picture and sound with its size and checksum, which the installed game
# checks at launch: a file lost or damaged in the install is named instead of a black screen.
install(FILES ${ER_ASSET_LIST} DESTINATION ${ER_INSTALL_ASSETS} RENAME manifest.txt)

string(TOUPPER ${ER_PROGRAM} ER_PROGRAM_UPPER)
configure_file(${PROJECT_SOURCE_DIR}/packaging/desktop-entry.desktop.in
               ${ER_PACKAGING_OUT}/${ER_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/metainfo.xml.in
               ${ER_PACKAGING_OUT}/${ER_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/escape-room.6.in
               ${ER_PACKAGING_OUT}/${ER_PROGRAM}.6 @ONLY)
install(FILES ${ER_PACKAGING_OUT}/${ER_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ER_PACKAGING_OUT}/${ER_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages are installed compressed, reproducibly (no name or time in the gzip header).
add_custom_command(
  OUTPUT ${ER_PACKAGING_OUT}/${ER_PROGRAM}.6.gz
  COMMAND gzip -9 -n -c ${ER_PACKAGING_OUT}/${ER_PROGRAM}.6 > ${ER_PACKAGING_OUT}/${ER_PROGRAM}.6.gz
  DEPENDS ${ER_PACKAGING_OUT}/${ER_PROGRAM}.6
  VERBATIM)
set(ER_PACKAGING_OUTPUTS ${ER_PACKAGING_OUT}/${ER_PROGRAM}.6.gz)
install(FILES ${ER_PACKAGING_OUT}/${ER_PROGRAM}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES ${ER_ICON_SOURCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ER_APP_ID}.svg)
find_program(ER_RSVG_CONVERT rsvg-convert)
if(ER_RSVG_CONVERT)
  foreach(size ${ER_ICON_SIZES})
    set(png ${ER_PACKAGING_OUT}/icons/${size}x${size}/${ER_APP_ID}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ER_PACKAGING_OUT}/icons/${size}x${size}
      COMMAND ${ER_RSVG_CONVERT} -w ${size} -h ${size} ${ER_ICON_SOURCE} -o ${png}
      DEPENDS ${ER_ICON_SOURCE}
      VERBATIM)
    list(APPEND ER_PACKAGING_OUTPUTS ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "rsvg-convert not found (Debian's librsvg2-bin): only the SVG icon installs")
endif()
add_custom_target(er_packaging_files ALL DEPENDS ${ER_PACKAGING_OUTPUTS})

if(ER_TESTS AND NOT ER_SANITIZE)
  # `cmake --install` of this build into a temporary DESTDIR, and the installed game started.
  add_test(NAME installed_tree
           COMMAND ${PROJECT_SOURCE_DIR}/packaging/smoke-test --build ${CMAKE_BINARY_DIR})
  set_tests_properties(installed_tree PROPERTIES TIMEOUT 300)
endif()

# The Debian package: cpack -G DEB in the build folder (./test writes it to build/package/).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cosy-cat-cabin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Cosy Cat Cabin developers")
set(CPACK_PACKAGE_CONTACT "The Cosy Cat Cabin developers <cabin@example.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://example.com/cat-cabin)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "single-room escape game with three cats to help")
set(CPACK_PACKAGE_DESCRIPTION
    "You wake in a small log cabin high in the mountains: the front door is locked and its
brass key is hidden somewhere. Look closer at anything in the room, pick up and combine
items, solve dial, switch, lamp and sequence locks, call three neighbourhood cats, and
escape through the front door. Progress is saved as you play.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the pictures' text is set in DejaVu Sans.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
