# Writes the page's offline worker (service-worker.js) into the page folder:
# the worker of web/ with the build id and every file of the page, each with
# its SHA-256. The build id is a hash of those and of the worker's code, so
# it changes with any of them and with nothing else. Run after everything else of the page
# is in place:
#   cmake -DPAGE_DIR=build-web/page -P web/page_version.cmake
# The worker is rewritten only when it changes, so a build that changed
# nothing leaves the browser nothing new to install.
cmake_minimum_required(VERSION 3.21)
if(NOT PAGE_DIR OR NOT IS_DIRECTORY "${PAGE_DIR}")
  message(FATAL_ERROR "page_version.cmake: PAGE_DIR '${PAGE_DIR}' is no folder")
endif()
set(worker_name service-worker.js)
set(template ${CMAKE_CURRENT_LIST_DIR}/${worker_name})

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${PAGE_DIR} ${PAGE_DIR}/*)
list(REMOVE_ITEM files ${worker_name})
list(SORT files)
if(NOT "index.html" IN_LIST files)
  message(FATAL_ERROR "page_version.cmake: ${PAGE_DIR} has no index.html")
endif()

set(entries)
set(summary)
foreach(file ${files})
  file(SHA256 ${PAGE_DIR}/${file} hash)
  list(APPEND entries "  [\"${file}\", \"${hash}\"]")
  string(APPEND summary "${file} ${hash}\n")
endforeach()
# The worker's own code counts too: a new worker is a new build, with a cache
# of its own, so a failed install never touches the copy in use.
file(SHA256 ${template} template_hash)
string(APPEND summary "${worker_name} ${template_hash}\n")
string(SHA256 build_hash "${summary}")
string(SUBSTRING ${build_hash} 0 16 SORTIE_BUILD_ID)
list(JOIN entries ",\n" joined)
set(SORTIE_PAGE_FILES "[\n${joined}\n]")

file(READ ${template} text)
string(REPLACE "@SORTIE_BUILD_ID@" "${SORTIE_BUILD_ID}" text "${text}")
string(REPLACE "@SORTIE_PAGE_FILES@" "${SORTIE_PAGE_FILES}" text "${text}")
set(worker ${PAGE_DIR}/${worker_name})
set(previous "")
if(EXISTS ${worker})
  file(READ ${worker} previous)
endif()
if(NOT previous STREQUAL text)
  file(WRITE ${worker} "${text}")
endif()
message(STATUS "Page build ${SORTIE_BUILD_ID}")
