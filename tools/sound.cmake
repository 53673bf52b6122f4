# Makes the game's sounds from the sox recipes in assets/sound/: effects become
# "Audio/Effects/<name>.wav", music becomes "Audio/<name>.ogg" (see assets/README.md).
set(SOUND_SOURCE_DIR ${CMAKE_SOURCE_DIR}/assets/sound)
set(SOUND_WORK_DIR ${CMAKE_BINARY_DIR}/sound)
file(GLOB SOUND_EFFECT_RECIPES CONFIGURE_DEPENDS ${SOUND_SOURCE_DIR}/effects/*.sox)
file(GLOB SOUND_MUSIC_RECIPES CONFIGURE_DEPENDS ${SOUND_SOURCE_DIR}/music/*.music)

set(SOUND_OUTPUTS "")
foreach(recipe ${SOUND_EFFECT_RECIPES})
  get_filename_component(name ${recipe} NAME_WE)
  set(out ${AMOURETTE_RESOURCES_DIR}/Audio/Effects/${name}.wav)
  string(MAKE_C_IDENTIFIER "${name}" work)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${AMOURETTE_RESOURCES_DIR}/Audio/Effects
    COMMAND ${CMAKE_COMMAND} -DRECIPE=${recipe} -DOUT=${out} -DWORK=${SOUND_WORK_DIR}/effect_${work}
            -DSOX=${SOX_PROGRAM} -P ${CMAKE_CURRENT_LIST_DIR}/sound/effect.cmake
    DEPENDS ${recipe} ${CMAKE_CURRENT_LIST_DIR}/sound/effect.cmake
    COMMENT "Sound ${name}" VERBATIM)
  list(APPEND SOUND_OUTPUTS ${out})
endforeach()
foreach(recipe ${SOUND_MUSIC_RECIPES})
  get_filename_component(name ${recipe} NAME_WE)
  set(out ${AMOURETTE_RESOURCES_DIR}/Audio/${name}.ogg)
  string(MAKE_C_IDENTIFIER "${name}" work)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${AMOURETTE_RESOURCES_DIR}/Audio
    COMMAND ${CMAKE_COMMAND} -DRECIPE=${recipe} -DOUT=${out} -DWORK=${SOUND_WORK_DIR}/music_${work}
            -DSOX=${SOX_PROGRAM} -P ${CMAKE_CURRENT_LIST_DIR}/sound/music.cmake
    DEPENDS ${recipe} ${CMAKE_CURRENT_LIST_DIR}/sound/music.cmake
    COMMENT "Music ${name}" VERBATIM)
  list(APPEND SOUND_OUTPUTS ${out})
endforeach()
add_custom_target(sound DEPENDS ${SOUND_OUTPUTS})
add_dependencies(resources sound)
