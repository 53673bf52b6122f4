# Copies the two system fonts the interface uses into the resources: DejaVu Sans, which also
# covers the Arabic presentation forms, and Nanum Gothic for Korean. Fonts are never committed.
set(FONT_SOURCES
  "DejaVuSans|/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "DejaVuSans-Bold|/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
  "NanumGothic|/usr/share/fonts/truetype/nanum/NanumGothic.ttf")
set(FONT_OUTPUTS "")
foreach(entry ${FONT_SOURCES})
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 source)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "Font ${source} is missing: run scripts/setup (fonts-dejavu-core, fonts-nanum)")
  endif()
  set(out ${AMOURETTE_RESOURCES_DIR}/Fonts/${name}.ttf)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${out}
    DEPENDS ${source}
    COMMENT "Font ${name}" VERBATIM)
  list(APPEND FONT_OUTPUTS ${out})
endforeach()
add_custom_target(fonts DEPENDS ${FONT_OUTPUTS})
add_dependencies(resources fonts)
