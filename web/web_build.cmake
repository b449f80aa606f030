# The browser build's program, included by the top CMakeLists under emscripten.
# Out come sortie.js, sortie.wasm and sortie.data (the fonts) beside our own
# page, index.html, its manifest, icons and offline worker, in the build
# tree's page/ folder: that folder alone is
# what a web server hands out (the rest of the tree holds the build
# machine's paths), and it works from any static web server.

set(SORTIE_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set_target_properties(sortie PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${SORTIE_PAGE_DIR})

# The fonts go into the page's file system at the very paths the UI code opens,
# so the text code is the same as on the desktop. The paths are read from that
# code, so a font it changes to is packaged without an edit here.
set(font_table ${CMAKE_SOURCE_DIR}/src/platform/ui/fonts.cpp)
set(web_fonts)
if(EXISTS ${font_table})
  file(STRINGS ${font_table} font_lines REGEX "\"/usr/share/fonts/[^\"]+\"")
  foreach(line ${font_lines})
    string(REGEX MATCH "/usr/share/fonts/[^\"]+" path "${line}")
    list(APPEND web_fonts ${path})
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${font_table})
endif()
if(NOT web_fonts)
  message(WARNING "No font paths found in ${font_table}: the browser build draws no text.")
endif()
# The Japanese font is most of the download: the page gets it cut to the
# characters the game can show (scripts/subset-font scans the sources for
# them, so a new text is picked up by the next build), mounted at the path
# the UI code opens. The desktop game keeps the whole font.
find_program(SORTIE_PYTHON python3 REQUIRED)
# The missions' briefings are texts too.
file(GLOB mission_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/missions/*.json)
file(GLOB_RECURSE font_text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp
     ${CMAKE_SOURCE_DIR}/src/*.json)
set(font_options)
set(packed_fonts)
foreach(font ${web_fonts})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "Font ${font} is missing: run scripts/setup")
  endif()
  if(font MATCHES "/ipafont-gothic/")
    get_filename_component(font_name ${font} NAME)
    set(packed ${CMAKE_BINARY_DIR}/fonts/${font_name})
    add_custom_command(OUTPUT ${packed}
                       COMMAND ${SORTIE_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/subset-font ${font} ${packed} ${CMAKE_SOURCE_DIR}/src
                               ${CMAKE_SOURCE_DIR}/data/missions
                       DEPENDS ${CMAKE_SOURCE_DIR}/scripts/subset-font ${font} ${font_text_sources} ${mission_sources}
                       COMMENT "Cutting ${font_name} to the game's characters")
  else()
    set(packed ${font})
  endif()
  list(APPEND packed_fonts ${packed})
  list(APPEND font_options "SHELL:--preload-file ${packed}@${font}")
endforeach()
add_custom_target(sortie_fonts DEPENDS ${packed_fonts})

# The campaign's mission files, packed at a fixed path of the page's file
# system that the game reads its campaign from.
set(web_mission_folder /sortie/missions)
target_compile_definitions(sortie_content PRIVATE SORTIE_MISSION_FOLDER="${web_mission_folder}")
set(mission_options)
foreach(mission ${mission_sources})
  get_filename_component(mission_name ${mission} NAME)
  list(APPEND mission_options "SHELL:--preload-file ${mission}@${web_mission_folder}/${mission_name}")
endforeach()

target_link_options(sortie PRIVATE
  ${font_options}
  ${mission_options}
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString)
# Relinks when a font changes.
set_property(TARGET sortie APPEND PROPERTY LINK_DEPENDS ${packed_fonts} ${mission_sources})
add_dependencies(sortie sortie_fonts)

# Our page next to the program, with its manifest; copied on every build
# that changed them.
set(page_sources index.html manifest.webmanifest)
set(page_files)
foreach(name ${page_sources})
  add_custom_command(OUTPUT ${SORTIE_PAGE_DIR}/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${name} ${SORTIE_PAGE_DIR}/${name}
                     DEPENDS ${CMAKE_SOURCE_DIR}/web/${name}
                     COMMENT "Copying the page's ${name}")
  list(APPEND page_files ${SORTIE_PAGE_DIR}/${name})
endforeach()

# The icons a browser shows for the page (tab, home screen, app switcher),
# drawn from the game's icon at build time. Each is NAME SIZE FULL_BLEED:
# a full-bleed icon has no transparent corners (the device cuts its own
# shape out of it, a circle or a rounded square), so the picture is drawn a
# little larger on the colour of its sea, with the aircraft inside the part
# every such shape keeps.
find_program(SORTIE_RSVG_CONVERT rsvg-convert)
if(NOT SORTIE_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing (Debian librsvg2-bin): run scripts/setup")
endif()
set(game_icon ${CMAKE_SOURCE_DIR}/data/icons/sortie.svg)
set(page_icons
  "favicon-32.png 32 0"
  "sortie-192.png 192 0"
  "sortie-512.png 512 0"
  "sortie-maskable-512.png 512 1"
  "apple-touch-icon-180.png 180 1")
foreach(entry ${page_icons})
  separate_arguments(entry)
  list(GET entry 0 name)
  list(GET entry 1 size)
  list(GET entry 2 fullBleed)
  set(options -w ${size} -h ${size})
  if(fullBleed)
    math(EXPR drawn "${size} * 35 / 32")
    math(EXPR margin "(${size} - ${drawn}) / 2")
    set(options -w ${drawn} -h ${drawn} --left=${margin} --top=${margin} --page-width=${size} --page-height=${size}
        "--background-color=#0d3350")
  endif()
  add_custom_command(OUTPUT ${SORTIE_PAGE_DIR}/icons/${name}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${SORTIE_PAGE_DIR}/icons
                     COMMAND ${SORTIE_RSVG_CONVERT} ${options} -o ${SORTIE_PAGE_DIR}/icons/${name} ${game_icon}
                     DEPENDS ${game_icon}
                     COMMENT "Drawing the page's icon ${name}")
  list(APPEND page_files ${SORTIE_PAGE_DIR}/icons/${name})
endforeach()
add_custom_command(OUTPUT ${SORTIE_PAGE_DIR}/icons/sortie.svg
                   COMMAND ${CMAKE_COMMAND} -E copy ${game_icon} ${SORTIE_PAGE_DIR}/icons/sortie.svg
                   DEPENDS ${game_icon}
                   COMMENT "Copying the game's icon")
list(APPEND page_files ${SORTIE_PAGE_DIR}/icons/sortie.svg)
add_custom_target(sortie_page ALL DEPENDS ${page_files})
add_dependencies(sortie sortie_page)

# Last, once every file of the page is in place: the offline worker, which
# lists them all by hash under a build id made of those hashes. Cheap, so it
# runs on every build; it rewrites the worker only when the page changed.
add_custom_target(sortie_page_worker ALL
                  COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${SORTIE_PAGE_DIR} -P ${CMAKE_SOURCE_DIR}/web/page_version.cmake
                  DEPENDS ${CMAKE_SOURCE_DIR}/web/page_version.cmake ${CMAKE_SOURCE_DIR}/web/service-worker.js
                  COMMENT "Listing the page's files for its offline worker"
                  VERBATIM)
add_dependencies(sortie_page_worker sortie sortie_page)
