# Cooks the hand-drawn SVG art in assets/art/ into pictures and picture sheets.
# What is drawn where is listed in tools/art/*.cmake; see assets/README.md for the paths.
add_executable(sheetpack ${CMAKE_CURRENT_LIST_DIR}/sheetpack.cpp)
target_include_directories(sheetpack SYSTEM PRIVATE ${STB_INCLUDE_DIRS})
target_link_libraries(sheetpack PRIVATE amourette_base amourette_warnings)

include(${CMAKE_CURRENT_LIST_DIR}/art/functions.cmake)

# Where the player rig's sprite meshes live: a mesh is the picture at this folder + part +
# variant. The rig code reads the same setting.
set(AMOURETTE_RIG_MESH_FOLDER "Art/Characters/Me/Meshes/" CACHE STRING
  "Resource folder of the player rig's sprite meshes, ending in /Me/Meshes/")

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
