# Helpers that turn hand-drawn SVG into cooked pictures. Included by tools/art.cmake.
#
# A picture is either a whole SVG file, or one element (by id) of one or more "source" SVGs
# cut out in a fixed box; the second way lets many pictures share one drawing (every emotion
# of an actor, every outfit of the player's figure). Pictures go either straight into the
# resources as "<path>.png", or into a picture sheet packed by the sheetpack tool.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(ART_SOURCE_DIR ${CMAKE_SOURCE_DIR}/assets/art)
set(ART_WORK_DIR ${CMAKE_BINARY_DIR}/art)
set(ART_SVGCUT ${CMAKE_CURRENT_LIST_DIR}/svgcut.cmake)
set_property(GLOBAL PROPERTY ART_OUTPUTS "")
set_property(GLOBAL PROPERTY ART_SHEETS "")

# Renders one picture into the png file `out`.
#   FILE svg                         render a whole file
#   USE id… BOX "x y w h" SOURCES svg…  draw the elements `id`… of the sources in the box
#   ZOOM z                           scale the result (default 1)
function(_art_render out)
  cmake_parse_arguments(ART "" "FILE;BOX;ZOOM" "USE;SOURCES" ${ARGN})
  if(NOT ART_ZOOM)
    set(ART_ZOOM 1)
  endif()
  get_filename_component(outDir ${out} DIRECTORY)
  if(ART_FILE)
    set(svg ${ART_SOURCE_DIR}/${ART_FILE})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${outDir}
      COMMAND ${RSVG_CONVERT} --zoom ${ART_ZOOM} -o ${out} ${svg}
      DEPENDS ${svg}
      COMMENT "Drawing ${ART_FILE}" VERBATIM)
    return()
  endif()
  if(NOT ART_USE OR NOT ART_BOX OR NOT ART_SOURCES)
    message(FATAL_ERROR "art: ${out} needs FILE, or USE, BOX and SOURCES")
  endif()
  set(sources "")
  foreach(source ${ART_SOURCES})
    list(APPEND sources ${ART_SOURCE_DIR}/${source})
  endforeach()
  string(REPLACE ";" "|" sourceArg "${sources}")
  string(REPLACE ";" "|" useArg "${ART_USE}")
  file(RELATIVE_PATH cutName ${CMAKE_BINARY_DIR} ${out})
  string(MAKE_C_IDENTIFIER "${cutName}" cutName)
  set(cut ${ART_WORK_DIR}/cut/${cutName}.svg)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${outDir} ${ART_WORK_DIR}/cut
    COMMAND ${CMAKE_COMMAND} -DSOURCES=${sourceArg} -DUSE=${useArg} -DBOX=${ART_BOX}
            -DOUT=${cut} -P ${ART_SVGCUT}
    COMMAND ${RSVG_CONVERT} --zoom ${ART_ZOOM} -o ${out} ${cut}
    DEPENDS ${sources} ${ART_SVGCUT}
    BYPRODUCTS ${cut}
    COMMENT "Drawing ${out}" VERBATIM)
endfunction()

# art_picture(<resource path> …): a single picture, "<resource path>.png" in the resources.
function(art_picture path)
  set(out ${AMOURETTE_RESOURCES_DIR}/${path}.png)
  _art_render(${out} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY ART_OUTPUTS ${out})
endfunction()

# art_sheet_picture(<sheet path> <name> …): one sub-picture of a picture sheet.
function(art_sheet_picture sheet name)
  string(MAKE_C_IDENTIFIER "${sheet}" key)
  set(out ${ART_WORK_DIR}/${sheet}/${name}.png)
  _art_render(${out} ${ARGN})
  get_property(known GLOBAL PROPERTY ART_SHEETS)
  if(NOT sheet IN_LIST known)
    set_property(GLOBAL APPEND PROPERTY ART_SHEETS ${sheet})
  endif()
  set_property(GLOBAL APPEND PROPERTY ART_SHEET_${key} "${name}=${out}")
  set_property(GLOBAL APPEND PROPERTY ART_SHEET_FILES_${key} ${out})
endfunction()

# Packs every sheet that art_sheet_picture filled, and ties all pictures to `target`.
function(art_finish target)
  get_property(sheets GLOBAL PROPERTY ART_SHEETS)
  get_property(outputs GLOBAL PROPERTY ART_OUTPUTS)
  foreach(sheet ${sheets})
    string(MAKE_C_IDENTIFIER "${sheet}" key)
    get_property(members GLOBAL PROPERTY ART_SHEET_${key})
    get_property(files GLOBAL PROPERTY ART_SHEET_FILES_${key})
    set(base ${AMOURETTE_RESOURCES_DIR}/${sheet})
    get_filename_component(baseDir ${base} DIRECTORY)
    add_custom_command(OUTPUT ${base}.png ${base}.sheet
      COMMAND ${CMAKE_COMMAND} -E make_directory ${baseDir}
      COMMAND sheetpack ${base} ${members}
      DEPENDS sheetpack ${files}
      COMMENT "Packing ${sheet}" VERBATIM)
    list(APPEND outputs ${base}.png ${base}.sheet)
  endforeach()
  add_custom_target(${target} DEPENDS ${outputs})
endfunction()

# art_sheet_list(<sheet path> SOURCES svg… PICTURES "Name width height"…): sub-pictures that
# are each drawn from the origin of their own box, as the interface pieces are.
function(art_sheet_list sheet)
  cmake_parse_arguments(ART "" "ZOOM" "SOURCES;PICTURES" ${ARGN})
  if(NOT ART_ZOOM)
    set(ART_ZOOM 1)
  endif()
  foreach(entry ${ART_PICTURES})
    string(REPLACE " " ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 width)
    list(GET entry 2 height)
    art_sheet_picture(${sheet} ${name} USE ${name} BOX "0 0 ${width} ${height}"
      ZOOM ${ART_ZOOM} SOURCES ${ART_SOURCES})
  endforeach()
endfunction()
