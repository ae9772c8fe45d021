# Installing on a station like any desktop program: the program and
# kestro-admin in bin, the backup script in share/kestro (where the program
# finds it beside its bin folder), the menu entry and its icon in their
# freedesktop places. `cpack -G DEB` in the build folder makes the Debian
# package; its dependencies are the Debian packages the program loads at run
# time (the embedded engine, gbak for the backup, the Qt platform plugins and
# the Portuguese texts of Qt's own dialogs).
include(GNUInstallDirs)

install(TARGETS kestro kestro-admin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS packaging/tvKestroBKP.sh DESTINATION ${CMAKE_INSTALL_DATADIR}/kestro)
# The manual F1 opens, with its pictures.
install(DIRECTORY docs/manual/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kestro/manual FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
install(FILES packaging/org.kestro.Kestro.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/org.kestro.Kestro.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME kestro)
set(CPACK_PACKAGE_VENDOR "Kestro")
set(CPACK_PACKAGE_CONTACT "Kestro <suporte@kestro.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Custódia dos cheques recebidos em um posto de combustível")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6, libqt6gui6, libqt6widgets6, libqt6printsupport6, libqt6dbus6, libqt6charts6, qt6-qpa-plugins, qt6-translations-l10n, libfbclient2, firebird3.0-server-core, firebird3.0-utils, libsodium23, dbus")
# What the binaries link (C and C++ runtimes among them) is added by
# dpkg-shlibdeps, with the versions this build needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)
# The build keeps its debugging symbols; the package does not.
set(CPACK_STRIP_FILES ON)
include(CPack)
