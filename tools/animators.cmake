# Animator controllers: assets/animators/<name>.xml becomes the resource "Animators/<name>".
file(GLOB ANIMATOR_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/animators/*.xml)
set(ANIMATOR_OUTPUTS)
foreach(asset ${ANIMATOR_ASSETS})
  get_filename_component(asset_name ${asset} NAME)
  set(cooked ${AMOURETTE_RESOURCES_DIR}/Animators/${asset_name})
  add_custom_command(OUTPUT ${cooked}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${asset} ${cooked}
    DEPENDS ${asset}
    COMMENT "Animator ${asset_name}")
  list(APPEND ANIMATOR_OUTPUTS ${cooked})
endforeach()
add_custom_target(cook_animators DEPENDS ${ANIMATOR_OUTPUTS})
add_dependencies(resources cook_animators)
