# Where `cmake --install` puts things (GNUInstallDirs): the programs in bin/, the libraries they
# share and the screen package in a folder of their own under lib/, found through RPATHs relative
# to the files themselves, so an installed tree works wherever its prefix is.
include(GNUInstallDirs)
set(ZTA_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/zta07300)
file(RELATIVE_PATH ZTA_BINDIR_TO_LIBDIR /${CMAKE_INSTALL_BINDIR} /${ZTA_INSTALL_LIBDIR})
