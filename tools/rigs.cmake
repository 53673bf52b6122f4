# The player's rig prefab names its sprite meshes by the rig mesh folder of the build, so it is
# cooked from a template: assets/prefabs/Rig_Me.prefab.in becomes "Prefabs/Rig_Me" with
# @RIG_MESH_FOLDER@ replaced. (Plain .prefab files are copied by scenes.cmake.)
set(RIG_MESH_FOLDER ${AMOURETTE_RIG_MESH_FOLDER})
set(RIG_TEMPLATE ${CMAKE_SOURCE_DIR}/assets/prefabs/Rig_Me.prefab.in)
set(RIG_CONFIGURED ${CMAKE_CURRENT_BINARY_DIR}/rigs/Rig_Me.prefab)
configure_file(${RIG_TEMPLATE} ${RIG_CONFIGURED} @ONLY)
set(RIG_COOKED ${AMOURETTE_RESOURCES_DIR}/Prefabs/Rig_Me.prefab)
add_custom_command(OUTPUT ${RIG_COOKED}
  COMMAND ${CMAKE_COMMAND} -E copy ${RIG_CONFIGURED} ${RIG_COOKED}
  DEPENDS ${RIG_CONFIGURED}
  COMMENT "Copying Prefabs/Rig_Me.prefab" VERBATIM)
add_custom_target(cook_rigs DEPENDS ${RIG_COOKED})
add_dependencies(resources cook_rigs)
