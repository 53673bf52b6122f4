# Cooks the hand-drawn SVG art in assets/art/ into pictures and picture sheets.
# What is drawn where is listed in tools/art/*.cmake; see assets/README.md for the paths.
include(${CMAKE_CURRENT_LIST_DIR}/art/functions.cmake)

# Names that several lists below share.
set(EMOTIONS Neutral Joy Surprise Contempt Sadness Anger)
set(OUTFITS Default Romantic Emo Casual Summer Goth Vintage Sporty Hipsta Wedding)
set(HAIRSTYLES Loose Braid Curls Ponytail Hipsta Bun Ombre Straight)
set(RIG_SOURCES characters/faces.svg characters/bodies.svg)
file(GLOB ART_LISTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/art/pictures_*.cmake)
foreach(list ${ART_LISTS})
  include(${list})
endforeach()
art_finish(art)
add_dependencies(resources art)
