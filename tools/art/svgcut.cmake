# Writes one SVG that shows a single element of one or more source SVGs inside a fixed box.
# Every source's content goes into <defs>, so only the element <use>d at the end is drawn;
# many pictures can thus share the shapes of one hand-drawn source.
#
# USE names the elements to draw, back to front, separated by "|"; a name written "~name" is
# drawn mirrored about the figure's centre line x = 300, which gives every left-hand part from
# its right-hand drawing.
#
#   cmake -DSOURCES="a.svg|b.svg" -DUSE="body|face" -DBOX="x y w h" -DOUT=out.svg -P svgcut.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var SOURCES USE BOX OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "svgcut: ${var} is not set")
  endif()
endforeach()
string(REPLACE " " ";" box "${BOX}")
list(LENGTH box boxLength)
if(NOT boxLength EQUAL 4)
  message(FATAL_ERROR "svgcut: BOX must be \"x y width height\", not \"${BOX}\"")
endif()
list(GET box 2 width)
list(GET box 3 height)

set(defs "")
string(REPLACE "|" ";" sources "${SOURCES}")
foreach(source ${sources})
  file(READ "${source}" text)
  # Keep what lies between the root's opening tag and its closing tag.
  string(FIND "${text}" "<svg" rootStart)
  if(rootStart LESS 0)
    message(FATAL_ERROR "svgcut: ${source} has no <svg> root")
  endif()
  string(SUBSTRING "${text}" ${rootStart} -1 text)
  string(FIND "${text}" ">" openEnd)
  math(EXPR openEnd "${openEnd} + 1")
  string(SUBSTRING "${text}" ${openEnd} -1 text)
  string(FIND "${text}" "</svg>" closeStart REVERSE)
  if(closeStart LESS 0)
    message(FATAL_ERROR "svgcut: ${source} has no </svg>")
  endif()
  string(SUBSTRING "${text}" 0 ${closeStart} text)
  string(APPEND defs "${text}\n")
endforeach()

set(uses "")
string(REPLACE "|" ";" ids "${USE}")
foreach(id ${ids})
  set(transform "")
  if(id MATCHES "^~(.*)")
    set(id ${CMAKE_MATCH_1})
    set(transform " transform=\"translate(600 0) scale(-1 1)\"")
  endif()
  string(FIND "${defs}" "id=\"${id}\"" found)
  if(found LESS 0)
    message(FATAL_ERROR "svgcut: no element with id \"${id}\" in ${SOURCES}")
  endif()
  string(APPEND uses "<use href=\"#${id}\"${transform}/>\n")
endforeach()

file(WRITE "${OUT}"
  "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
  "width=\"${width}\" height=\"${height}\" viewBox=\"${BOX}\">\n"
  "<defs>\n${defs}</defs>\n${uses}</svg>\n")
