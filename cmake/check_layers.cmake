# Fails when a library's source includes a header of a library above it, or
# of one beside it on the same layer: the layers, bottom up, each linking
# only those below it. Run by CTest as
#   cmake -DSOURCE_DIR=<repo> -P cmake/check_layers.cmake
#
# Layer of each folder below src/ (and of app/); a file may include headers
# of its own folder and of folders on lower layers only.
set(layer_base 0)
set(layer_console 1)
set(layer_console/window 2)
set(layer_console/web 2)
set(layer_time 1)
set(layer_zones 3)
set(layer_geometry 3)
set(layer_ephemeris 4)
set(layer_sky 4)
set(layer_moons 5)
set(layer_optics 5)
set(layer_stars 5)
set(layer_scene 6)
set(layer_render 7)
set(layer_chart 7)
set(layer_controller 8)
set(layer_observer 8)
set(layer_command_line 9)
set(layer_app 10)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/src/*.hpp ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/app/*.cpp)
set(faults "")
foreach(source ${sources})
  get_filename_component(folder ${source} DIRECTORY)
  string(REGEX REPLACE "^src/" "" folder ${folder})
  if(NOT DEFINED layer_${folder})
    string(APPEND faults "  ${source}: folder ${folder} has no layer in cmake/check_layers.cmake\n")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include \"[^\"]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header ${line})
    get_filename_component(target ${header} DIRECTORY)
    if(target STREQUAL folder OR NOT DEFINED layer_${target})
      continue()
    endif()
    if(NOT layer_${target} LESS layer_${folder})
      string(APPEND faults "  ${source} (${folder}, layer ${layer_${folder}}) includes ${header} "
                           "(${target}, layer ${layer_${target}})\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "A library reaches up or sideways:\n${faults}")
endif()
