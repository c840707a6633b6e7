# Installation and the Debian package: both programs in bin/, the picture module they load in
# lib/rfcalc/ (where they look for it, from their own folder), and a man page for each in
# share/man/man1/ (compressed, as Debian keeps them). `cmake --install <build> --prefix <dir>`
# installs; `cpack --config <build>/CPackConfig.cmake` builds the .deb.
include(GNUInstallDirs)

set(rfcalc_programs mixchart loopcalc)
set(rfcalc_man_pages)
foreach(program IN LISTS rfcalc_programs)
  if(NOT TARGET ${program})
    message(FATAL_ERROR "packaging: the program ${program} is not built")
  endif()
  set(page ${CMAKE_CURRENT_SOURCE_DIR}/man/${program}.1)
  set(packed ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
  # -n: no name or time stamp inside, so the same page always gives the same bytes.
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9nc ${page} > ${packed}
    DEPENDS ${page} VERBATIM)
  list(APPEND rfcalc_man_pages ${packed})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${rfcalc_man_pages})

install(TARGETS ${rfcalc_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS rfcalc_pictures LIBRARY DESTINATION ${RFCALC_PICTURE_MODULE_DIR})
install(FILES ${rfcalc_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rfcalc)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "RF design calculators: mixer spur chart (mixchart) and PLL loop filter analysis (loopcalc)")
set(CPACK_PACKAGE_DESCRIPTION
    "mixchart lists and charts the spurious responses of a frequency mixer; loopcalc designs a \
phase-locked loop's active filter and sweeps its stability. Both run as 80x25 text-screen \
programs in a terminal, and as plain-text filters in pipes and scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "rfcalc developers <rfcalc@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library dependencies are read from the binaries: libc, libstdc++, ncursesw and libpng from
# the programs, cairo and libsixel from the picture module.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
