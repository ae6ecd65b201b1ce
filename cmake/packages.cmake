# `cmake --install` and the Debian packages made from it by `cpack -G DEB`, one per component:
#   zta-server   the application server, its systemd unit and settings file
#   zta-screen   the screen package PKG_ZTA07300 and the libraries of its host (with ZTA_DESKTOP or ZTA_WEB)
#   zta-desktop  zta-host, the Qt window that opens the screen (with ZTA_DESKTOP)
#   zta-web      zta-web, the screen in a web browser, its page's files and its systemd unit (with ZTA_WEB)

# The packages' maintainer, "Name <address>": given with -DZTA_PACKAGE_MAINTAINER=..., or taken
# from DEBFULLNAME and DEBEMAIL as Debian's own tools take it.
if(DEFINED ENV{DEBEMAIL})
  set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  string(STRIP "${maintainer}" maintainer)
else()
  set(maintainer "ZTA07300 maintainers <zta07300@example.com>")
endif()
set(ZTA_PACKAGE_MAINTAINER "${maintainer}" CACHE STRING "Maintainer of the Debian packages: Name <address>")
if(NOT ZTA_PACKAGE_MAINTAINER MATCHES "^[^<>@]+ <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$" OR
   ZTA_PACKAGE_MAINTAINER MATCHES "@(localhost|[^>]*\\.localdomain)>")
  message(FATAL_ERROR "ZTA_PACKAGE_MAINTAINER must be \"Name <address>\" with an address off this machine, "
                      "not \"${ZTA_PACKAGE_MAINTAINER}\"")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(ZTA_PACKAGE_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})

set_target_properties(zta-server PROPERTIES INSTALL_RPATH "$ORIGIN/${ZTA_BINDIR_TO_LIBDIR}")

install(TARGETS zta-server RUNTIME COMPONENT server)
install(FILES packaging/zta-server.service DESTINATION lib/systemd/system COMPONENT server)
# The settings file is a conffile: an upgrade keeps the administrator's edits.
install(FILES packaging/server.toml DESTINATION /etc/zta-server COMPONENT server)
install(FILES docs/operations.md docs/server.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zta-server COMPONENT server)

if(ZTA_DESKTOP OR ZTA_WEB)
  set_target_properties(zta_vcl zta_host PKG_ZTA07300 PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS zta_vcl zta_host PKG_ZTA07300 LIBRARY DESTINATION ${ZTA_INSTALL_LIBDIR} COMPONENT screen)
endif()
if(ZTA_DESKTOP)
  set_target_properties(zta-host PROPERTIES INSTALL_RPATH "$ORIGIN/${ZTA_BINDIR_TO_LIBDIR}")
  install(TARGETS zta-host RUNTIME COMPONENT desktop)
  install(FILES docs/front-end.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zta-desktop COMPONENT desktop)
endif()
if(ZTA_WEB)
  set_target_properties(zta-web PROPERTIES INSTALL_RPATH "$ORIGIN/${ZTA_BINDIR_TO_LIBDIR}")
  install(TARGETS zta-web RUNTIME COMPONENT web)
  # Where the installed program looks for them (web/CMakeLists.txt).
  install(DIRECTORY web/client/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zta-web/client COMPONENT web)
  install(FILES packaging/zta-web.service DESTINATION lib/systemd/system COMPONENT web)
  install(FILES packaging/zta-web/host.conf DESTINATION /etc/zta-web COMPONENT web)
  install(FILES docs/operations.md docs/web.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zta-web COMPONENT web)
endif()

# The services' scripts that differ only by the service's name.
foreach(service zta-server zta-web)
  foreach(script prerm postrm)
    set(SERVICE ${service})
    configure_file(packaging/${script}.in packaging/${service}/${script} @ONLY)
  endforeach()
endforeach()

# Each package's copyright file and changelog (compressed as Debian's tools do, without a time
# stamp), and a manual page for each program, made from its --help at build time.
string(TIMESTAMP ZTA_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(packaging/changelog.in packaging/changelog @ONLY)
set(packageDocs ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_command(OUTPUT ${packageDocs}
                   COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/packaging/changelog > ${packageDocs}
                   DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog VERBATIM)
set(manualPages)
set(packages server)
if(ZTA_DESKTOP OR ZTA_WEB)
  list(APPEND packages screen)
endif()
if(ZTA_DESKTOP)
  list(APPEND packages desktop)
endif()
if(ZTA_WEB)
  list(APPEND packages web)
endif()
find_program(ZTA_HELP2MAN help2man)
if(ZTA_HELP2MAN)
  set(programs server)
  if(ZTA_DESKTOP)
    list(APPEND programs host)
  endif()
  if(ZTA_WEB)
    list(APPEND programs web)
  endif()
  foreach(program ${programs})
    set(page ${PROJECT_BINARY_DIR}/packaging/zta-${program}.1)
    if(program STREQUAL server)
      set(summary "application server of the quality-control parameters screen")
      set(component server)
    elseif(program STREQUAL web)
      set(summary "the quality-control parameters screen in a web browser")
      set(component web)
    else()
      set(summary "host application of the quality-control parameters screen")
      set(component desktop)
    endif()
    add_custom_command(OUTPUT ${page}.gz
                       COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${ZTA_HELP2MAN} --no-info
                               --version-string=${PROJECT_VERSION} --name=${summary} --output=${page}
                               $<TARGET_FILE:zta-${program}>
                       COMMAND gzip -9nf ${page}
                       DEPENDS zta-${program} VERBATIM)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
    list(APPEND manualPages ${page}.gz)
  endforeach()
else()
  message(WARNING "no help2man (scripts/install-deps.sh): the packages will have no manual pages")
endif()
add_custom_target(package_docs ALL DEPENDS ${packageDocs} ${manualPages})
foreach(package ${packages})
  install(FILES packaging/copyright ${packageDocs} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zta-${package}
          COMPONENT ${package})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${packages})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZTA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# Library dependencies are read from the binaries by dpkg-shlibdeps; our own libraries are in the
# screen package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(ZTA_DESKTOP OR ZTA_WEB)
  get_target_property(vclFolder zta_vcl BINARY_DIR)
  get_target_property(hostFolder zta_host BINARY_DIR)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${vclFolder} ${hostFolder})
endif()

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME zta-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser, procps")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/conffiles ${PROJECT_SOURCE_DIR}/packaging/postinst
    ${PROJECT_BINARY_DIR}/packaging/zta-server/prerm ${PROJECT_BINARY_DIR}/packaging/zta-server/postrm)
set(CPACK_COMPONENT_SERVER_DESCRIPTION "Application server of the quality-control parameters screen
zta-server serves the remote modules of the screen ZTA07300 over HTTP on
SQLite or PostgreSQL, as the systemd service zta-server.")

# Each front end needs the screen package and the host's libraries of its own version.
set(screen "zta-screen (= ${ZTA_PACKAGE_VERSION})")

set(CPACK_DEBIAN_SCREEN_PACKAGE_NAME zta-screen)
set(CPACK_DEBIAN_SCREEN_PACKAGE_SECTION misc)
# SOCI loads its database backends by name when a session opens, out of dpkg-shlibdeps' sight.
set(CPACK_DEBIAN_SCREEN_PACKAGE_DEPENDS "libsoci-sqlite3-4.0, libsoci-postgresql4.0, libsoci-firebird4.0, libsoci-odbc4.0")
# Its files were zta-desktop's before zta-web came.
set(CPACK_DEBIAN_SCREEN_PACKAGE_REPLACES "zta-desktop (<< ${ZTA_PACKAGE_VERSION})")
set(CPACK_DEBIAN_SCREEN_PACKAGE_BREAKS "zta-desktop (<< ${ZTA_PACKAGE_VERSION})")
set(CPACK_COMPONENT_SCREEN_DESCRIPTION "Quality-control parameters screen and its host's libraries
The screen package PKG_ZTA07300, with the component library and the host
library it is built on, which zta-host and zta-web open.")

set(CPACK_DEBIAN_DESKTOP_PACKAGE_NAME zta-desktop)
set(CPACK_DEBIAN_DESKTOP_PACKAGE_SECTION x11)
# The forms' "MS Sans Serif" is drawn in Liberation Sans; Qt's own dialogs speak Portuguese from its
# translations; the toolbar's glyphs come from the Breeze icon theme, drawn by Qt's SVG icon engine.
set(CPACK_DEBIAN_DESKTOP_PACKAGE_DEPENDS
    "${screen}, fonts-liberation2, qt6-translations-l10n, breeze-icon-theme, libqt6svg6")
set(CPACK_COMPONENT_DESKTOP_DESCRIPTION "Desktop side of the quality-control parameters screen
zta-host, the host application, which opens the screen package PKG_ZTA07300.")

set(CPACK_DEBIAN_WEB_PACKAGE_NAME zta-web)
set(CPACK_DEBIAN_WEB_PACKAGE_SECTION net)
# The page shows the toolbar's pictures from the Breeze icon theme.
set(CPACK_DEBIAN_WEB_PACKAGE_DEPENDS "${screen}, breeze-icon-theme, adduser")
set(CPACK_DEBIAN_WEB_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/zta-web/conffiles ${PROJECT_SOURCE_DIR}/packaging/zta-web/postinst
    ${PROJECT_BINARY_DIR}/packaging/zta-web/prerm ${PROJECT_BINARY_DIR}/packaging/zta-web/postrm)
set(CPACK_COMPONENT_WEB_DESCRIPTION "Quality-control parameters screen in a web browser
zta-web serves the screen ZTA07300 to web browsers, each session's screen in a
process of its own, as the systemd service zta-web.")

include(CPack)
