# The end-to-end tests run the real game binary.
if(TARGET e2e_tests AND TARGET amourette)
  add_dependencies(e2e_tests amourette)
  target_compile_definitions(e2e_tests PRIVATE AMOURETTE_BINARY="$<TARGET_FILE:amourette>")
endif()
