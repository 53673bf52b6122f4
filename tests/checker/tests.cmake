# The story checker: its library's tests, and the checker run on the bundled story.
file(GLOB_RECURSE CHECKER_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
if(CHECKER_TEST_SOURCES AND TARGET amourette_checker)
  add_executable(checker_tests ${CHECKER_TEST_SOURCES})
  target_link_libraries(checker_tests PRIVATE amourette_checker amourette_test_support
    GTest::gtest_main amourette_warnings)
  gtest_discover_tests(checker_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS checker_tests)
endif()

# The bundled story, as the build cooked it, must pass the checker.
if(TARGET amourette)
  add_test(NAME bundled_story_check COMMAND amourette check)
endif()
