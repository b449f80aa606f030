# Removes staged mission files whose source file is gone, so the build tree's
# campaign is the folder's as it stands.
file(GLOB staged ${FOLDER}/*.json)
foreach(file ${staged})
  get_filename_component(name ${file} NAME)
  if(NOT EXISTS ${SOURCE}/${name})
    file(REMOVE ${file})
  endif()
endforeach()
