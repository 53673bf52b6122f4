# Checks on the cooked story, art and sound, and on the sheet packer that cooks them. They read
# the built resource folder, so they build after it; the story is read by the story checker.
file(GLOB CONTENT_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
if(CONTENT_TEST_SOURCES AND TARGET sheetpack AND TARGET amourette_checker)
  add_executable(content_tests ${CONTENT_TEST_SOURCES})
  target_link_libraries(content_tests PRIVATE amourette_checker amourette_test_support
    GTest::gtest_main amourette_warnings)
  target_compile_definitions(content_tests PRIVATE
    SHEETPACK_BINARY="$<TARGET_FILE:sheetpack>"
    CMAKE_BINARY="${CMAKE_COMMAND}"
    SOX_BINARY="${SOX_PROGRAM}"
    SOUND_SCRIPTS_DIR="${CMAKE_SOURCE_DIR}/tools/sound"
    AMOURETTE_RIG_MESH_FOLDER="${AMOURETTE_RIG_MESH_FOLDER}")
  add_dependencies(content_tests resources sheetpack)
  gtest_discover_tests(content_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS content_tests)
endif()
