# Mirrors a game folder and its generated assets into one playable folder:
#   cmake -DSOURCE=<game> -DGENERATED=<assets made by assetgen> -DDESTINATION=<folder> -P AssembleGame.cmake
# Files are copied only when they differ; files in DESTINATION that neither source
# holds are removed. A generated asset whose path a file of the game also takes is an
# error: one of the two would silently win.
cmake_minimum_required(VERSION 3.22)

foreach(var SOURCE GENERATED DESTINATION)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "AssembleGame.cmake needs -D${var}=...")
  endif()
endforeach()

file(GLOB_RECURSE game_files LIST_DIRECTORIES false RELATIVE "${SOURCE}" "${SOURCE}/*")
file(GLOB_RECURSE generated_files LIST_DIRECTORIES false RELATIVE "${GENERATED}" "${GENERATED}/*")

set(wanted "")
foreach(file IN LISTS game_files)
  list(APPEND wanted "${file}")
endforeach()
foreach(file IN LISTS generated_files)
  if("assets/${file}" IN_LIST game_files)
    message(FATAL_ERROR "game/assets/${file} is also a generated asset; rename one of them")
  endif()
  list(APPEND wanted "assets/${file}")
endforeach()

function(copy_into from to)
  get_filename_component(folder "${to}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${from}" "${to}" ONLY_IF_DIFFERENT)
endfunction()

foreach(file IN LISTS game_files)
  copy_into("${SOURCE}/${file}" "${DESTINATION}/${file}")
endforeach()
foreach(file IN LISTS generated_files)
  copy_into("${GENERATED}/${file}" "${DESTINATION}/assets/${file}")
endforeach()

file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE "${DESTINATION}" "${DESTINATION}/*")
foreach(file IN LISTS present)
  if(NOT "${file}" IN_LIST wanted)
    file(REMOVE "${DESTINATION}/${file}")
  endif()
endforeach()

# Folders left empty by the removals go too, deepest first.
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${DESTINATION}/*")
list(SORT entries ORDER DESCENDING)
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${entry}")
    file(GLOB children "${entry}/*")
    if(NOT children)
      file(REMOVE_RECURSE "${entry}")
    endif()
  endif()
endforeach()
