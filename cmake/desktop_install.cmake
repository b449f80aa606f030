# The desktop game as a system installs it: the program, its data, the menu
# entry, icons, the software-centre description and the manual page, laid out
# under the install prefix by GNUInstallDirs (DESTDIR is honoured by CMake's
# install step). `cpack` wraps the same files into a Debian package.
#
# The build tree mirrors the installed data folder beside the program
# (share/sortie next to build/.../sortie), so the program finds its data the
# same way from either place.
include(GNUInstallDirs)

set(SORTIE_APP_ID game.sortie.Sortie)
set(desktop_src ${CMAKE_SOURCE_DIR}/data/desktop)
set(icon_svg ${CMAKE_SOURCE_DIR}/data/icons/sortie.svg)
set(staged_share ${CMAKE_BINARY_DIR}/share)

find_program(SORTIE_RSVG_CONVERT rsvg-convert)
find_program(SORTIE_PYTHON3_FOR_MAN python3)
if(NOT SORTIE_RSVG_CONVERT OR NOT SORTIE_PYTHON3_FOR_MAN)
  message(FATAL_ERROR "rsvg-convert (librsvg2-bin) and python3 make the icons and the manual page: run scripts/setup")
endif()

# Icons in the sizes desktops look for, drawn from the one scalable picture.
# The window's own icon (16, 32, 48 and 256) is read from the data folder.
set(icon_pngs)
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${staged_share}/icons/hicolor/${size}x${size}/apps/sortie.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${staged_share}/icons/hicolor/${size}x${size}/apps
    COMMAND ${SORTIE_RSVG_CONVERT} --width=${size} --height=${size} --format=png --output=${png} ${icon_svg}
    DEPENDS ${icon_svg}
    COMMENT "Drawing the ${size} px icon"
    VERBATIM)
  list(APPEND icon_pngs ${png})
  if(size EQUAL 16 OR size EQUAL 32 OR size EQUAL 48 OR size EQUAL 256)
    set(window_png ${staged_share}/sortie/icons/sortie-${size}.png)
    add_custom_command(OUTPUT ${window_png}
      COMMAND ${CMAKE_COMMAND} -E copy ${png} ${window_png}
      DEPENDS ${png}
      VERBATIM)
    list(APPEND icon_pngs ${window_png})
  endif()
endforeach()

# The manual page is what the built program's --help says.
set(man_page ${staged_share}/man/man6/sortie.6)
add_custom_command(OUTPUT ${man_page}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${staged_share}/man/man6
  COMMAND ${SORTIE_PYTHON3_FOR_MAN} ${CMAKE_SOURCE_DIR}/scripts/help-to-man $<TARGET_FILE:sortie> ${PROJECT_VERSION} ${man_page}
  DEPENDS sortie ${CMAKE_SOURCE_DIR}/scripts/help-to-man
  COMMENT "Writing the manual page from sortie --help"
  VERBATIM)

# The campaign's mission files, read by the program from share/sortie/missions.
file(GLOB mission_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/missions/*.json)
set(staged_missions)
foreach(mission ${mission_files})
  get_filename_component(mission_name ${mission} NAME)
  set(staged ${staged_share}/sortie/missions/${mission_name})
  add_custom_command(OUTPUT ${staged}
    COMMAND ${CMAKE_COMMAND} -E copy ${mission} ${staged}
    DEPENDS ${mission}
    VERBATIM)
  list(APPEND staged_missions ${staged})
endforeach()
# A file taken out of the folder leaves the staged copy too.
add_custom_target(sortie_mission_files ALL
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${staged_share}/sortie/missions -DSOURCE=${CMAKE_SOURCE_DIR}/data/missions
          -P ${CMAKE_SOURCE_DIR}/cmake/prune_missions.cmake
  DEPENDS ${staged_missions}
  VERBATIM)
add_dependencies(sortie sortie_mission_files)

add_custom_target(sortie_desktop_files ALL DEPENDS ${icon_pngs} ${man_page})

install(TARGETS sortie RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${staged_share}/sortie/ DESTINATION ${CMAKE_INSTALL_DATADIR}/sortie)
install(FILES ${desktop_src}/sortie.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_src}/${SORTIE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${staged_share}/icons/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package. Its dependencies are the libraries the program links
# and the fonts it reads from their system paths.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sortie)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Sortie developers <sortie@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade flight-combat game")
set(CPACK_PACKAGE_DESCRIPTION "Short arcade combat missions in a jet fighter over the sea: dogfights,\nground targets and warships, points that buy new aircraft.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libglfw3 (>= 3.3) | libglfw3-wayland (>= 3.3), libgles2, libegl1, libopenal1, libsqlite3-0, fonts-dejavu-core, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
