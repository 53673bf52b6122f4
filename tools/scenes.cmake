# Copies the scene files, the build list and the prefabs into the resources:
# assets/scenes/* -> Scenes/, assets/prefabs/* -> Prefabs/ (see assets/README.md).
file(GLOB SCENE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/scenes/*.scene ${CMAKE_SOURCE_DIR}/assets/scenes/BuildList.txt)
file(GLOB PREFAB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/prefabs/*.prefab)
set(SCENE_OUTPUTS)
foreach(pair IN ITEMS "Scenes;${SCENE_SOURCES}" "Prefabs;${PREFAB_SOURCES}")
  list(POP_FRONT pair folder)
  foreach(src ${pair})
    get_filename_component(file_name ${src} NAME)
    set(out ${AMOURETTE_RESOURCES_DIR}/${folder}/${file_name})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
      DEPENDS ${src}
      COMMENT "Copying ${folder}/${file_name}" VERBATIM)
    list(APPEND SCENE_OUTPUTS ${out})
  endforeach()
endforeach()
add_custom_target(scenes DEPENDS ${SCENE_OUTPUTS})
add_dependencies(resources scenes)
