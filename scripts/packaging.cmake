# The Debian package of the three programs (CPack's DEB generator, run by scripts/package.sh).
# The shared libraries come from dpkg-shlibdeps; the fonts the graphics read at run time come
# from packages of their own and are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvane-helper)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zorvane Helper developers")
set(CPACK_PACKAGE_CONTACT "Zorvane Helper developers <dev@zorvane-helper.local>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "helper for playing the Zorvane space-trading door game")
# CPack puts the summary first and indents these lines as the control file wants them.
set(CPACK_PACKAGE_DESCRIPTION
  "Zorvane Helper is what a player of the Zorvane door game runs instead of a
plain terminal program. It drives the link to the BBS (a serial line, telnet
or SSH), shows the game's ANSI screens, records the universe in a data file
per BBS, answers slash commands with analyses and automation that plays the
game, and offers a graphics window with button panels and a sector map.

The package holds zvhelp (the helper), zvhsetup (its configuration editor)
and zvgame (a practice game to try it without a BBS).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "console-data, console-setup-linux, hershey-fonts-data")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
