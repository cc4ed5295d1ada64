# The Debian package: `cmake --build build --target package` writes tarikon_<version>_amd64.deb
# from the install rules (programs, templates, examples, desktop entry, icon, MIME type, manual
# pages, bash completion). Its library dependencies are read from the programs by
# dpkg-shlibdeps; what the programs load at run time besides (Qt's
# Russian translations, the interface font) is named here. The desktop's MIME and menu caches
# are brought up to date by the system's own triggers.
set(CPACK_GENERATOR DEB)
# Packaging takes what the build made and builds nothing itself (build first): so the package
# test never rebuilds programs other tests are running.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_PACKAGE_NAME tarikon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gas volume measurement error and uncertainty calculator")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tarikon computes, for one gas metering point, the error of the gas volume\n"
    "reduced to standard conditions (GOST R 8.740-2023) or its uncertainty\n"
    "(GOST 8.611-2013), checks it against the accuracy requirements, fills the\n"
    "control-point table, saves and loads .dU files and prints a report. Gas\n"
    "properties by GOST 30319.2, GOST 30319.3 and GOST R 8.662; associated gas by\n"
    "the GERG-2008 equation in place of GSSSD MR 113-03.\n"
    "The interface is in Russian. tarikon-calc does the same from the command\n"
    "line and checks whole folders of metering points.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tarikon developers <maintainers@users.noreply.c-seed-51188dfa.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-freefont-ttf")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# /usr/share/doc/tarikon: the copyright and the changelog every Debian package carries.
include(GNUInstallDirs)
string(TIMESTAMP TARIKON_CHANGELOG_DATE "%a, %d %b %Y 00:00:00 +0000" UTC)
set(doc ${PROJECT_BINARY_DIR}/share/doc/tarikon)
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.in ${doc}/changelog @ONLY)
add_custom_command(OUTPUT ${doc}/changelog.gz
                   COMMAND gzip -9nkf ${doc}/changelog
                   DEPENDS ${doc}/changelog
                   VERBATIM)
add_custom_target(tarikon-changelog ALL DEPENDS ${doc}/changelog.gz)
install(FILES ${doc}/changelog.gz ${PROJECT_SOURCE_DIR}/data/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarikon)

include(CPack)
