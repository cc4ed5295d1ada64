# The Debian packages: `cmake --build build --target package` writes, from the install rules,
#   tarikon-calc       the command line with the data every program reads (report templates,
#                      examples, guide): no display, no Qt, so a server that checks a fleet of
#                      metering points installs nothing graphical;
#   tarikon-calc-draw  the drawing program tarikon-calc hands PDF reports and charts to (Qt's
#                      painter, Qt Charts: the graphics libraries), recommended by tarikon-calc;
#   tarikon            the window, with its menu entry, icon, MIME type and AppStream data.
# Their library dependencies are read from the programs by dpkg-shlibdeps; what the programs load
# at run time besides (Qt's Russian translations, the interface and report font) is named here.
# The desktop's MIME and menu caches are brought up to date by the system's own triggers.
set(CPACK_GENERATOR DEB)
# Packaging takes what the build made and builds nothing itself (build first): so the package
# test never rebuilds programs other tests are running.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_PACKAGE_NAME tarikon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(TARIKON_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tarikon developers <maintainers@users.noreply.c-seed-51188dfa.example>")
set(CPACK_DEBIAN_PACKAGE_SOURCE tarikon)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_COMPONENTS_ALL calc draw window)
set(tarikon_what
    " It computes, for one gas metering point, the error of the gas volume\n"
    " reduced to standard conditions (GOST R 8.740-2023) or its uncertainty\n"
    " (GOST 8.611-2013), checks it against the accuracy requirements, fills the\n"
    " control-point table, saves and loads .dU files and writes a report. Gas\n"
    " properties by GOST 30319.2, GOST 30319.3 and GOST R 8.662; associated gas by\n"
    " the GERG-2008 equation in place of GSSSD MR 113-03. All texts are Russian.\n")

set(CPACK_DEBIAN_CALC_PACKAGE_NAME tarikon-calc)
set(CPACK_DEBIAN_CALC_PACKAGE_SECTION science)
set(CPACK_DEBIAN_CALC_PACKAGE_RECOMMENDS tarikon-calc-draw)
set(CPACK_DEBIAN_CALC_DESCRIPTION
    "gas volume measurement error calculator (command line)\n"
    "Tarikon is a calculator for gas-metering engineers.\n"
    ${tarikon_what}
    ".\n"
    "This package holds tarikon-calc, which does it from the command line and\n"
    "checks whole folders of metering points, without a display and without\n"
    "graphics libraries, and the data every Tarikon program reads. Reports as\n"
    "PDF and charts need the package tarikon-calc-draw.")

set(CPACK_DEBIAN_DRAW_PACKAGE_NAME tarikon-calc-draw)
set(CPACK_DEBIAN_DRAW_PACKAGE_SECTION science)
set(CPACK_DEBIAN_DRAW_PACKAGE_DEPENDS "tarikon-calc (= ${TARIKON_DEB_VERSION}), fonts-freefont-ttf")
set(CPACK_DEBIAN_DRAW_PACKAGE_ENHANCES tarikon-calc)
set(CPACK_DEBIAN_DRAW_DESCRIPTION
    "gas volume measurement error calculator (PDF reports and charts)\n"
    "Tarikon is a calculator for gas-metering engineers.\n"
    ${tarikon_what}
    ".\n"
    "This package lets tarikon-calc write reports as PDF and draw charts\n"
    "(tarikon-calc report -o X.pdf, tarikon-calc plot) with Qt, without a display.")

set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME tarikon)
set(CPACK_DEBIAN_WINDOW_PACKAGE_SECTION science)
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS
    "tarikon-calc (= ${TARIKON_DEB_VERSION}), qt6-translations-l10n, fonts-freefont-ttf")
set(CPACK_DEBIAN_WINDOW_DESCRIPTION
    "gas volume measurement error calculator (desktop program)\n"
    "Tarikon is a calculator for gas-metering engineers.\n"
    ${tarikon_what}
    ".\n"
    "This package holds the desktop program: the results follow every edit, a\n"
    "double-click opens a .dU file, and the report is previewed and printed.")
foreach(c CALC DRAW WINDOW)
  string(REPLACE ";" "" CPACK_DEBIAN_${c}_DESCRIPTION "${CPACK_DEBIAN_${c}_DESCRIPTION}")
endforeach()

# /usr/share/doc/PACKAGE: the copyright (every licence built into the programs) and the
# changelog every Debian package carries; a package's lintian overrides, each with its reason.
include(GNUInstallDirs)
set(doc ${PROJECT_BINARY_DIR}/share/doc/tarikon)
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.in ${doc}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${doc}/changelog.Debian.gz
                   COMMAND gzip -9nkf ${doc}/changelog.Debian
                   DEPENDS ${doc}/changelog.Debian
                   VERBATIM)
add_custom_target(tarikon-changelog ALL DEPENDS ${doc}/changelog.Debian.gz)
foreach(c calc draw window)
  string(TOUPPER ${c} C)
  set(name ${CPACK_DEBIAN_${C}_PACKAGE_NAME})
  install(FILES ${doc}/changelog.Debian.gz ${PROJECT_SOURCE_DIR}/data/copyright
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${name} COMPONENT ${c})
  if(EXISTS ${PROJECT_SOURCE_DIR}/data/lintian/${name})
    install(FILES ${PROJECT_SOURCE_DIR}/data/lintian/${name} DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
            COMPONENT ${c})
  endif()
endforeach()

include(CPack)
