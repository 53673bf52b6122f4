# What the author commands share: their command line.
file(GLOB_RECURSE AUTHOR_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
if(AUTHOR_TEST_SOURCES AND TARGET amourette_author)
  add_executable(author_tests ${AUTHOR_TEST_SOURCES})
  target_link_libraries(author_tests PRIVATE amourette_author GTest::gtest_main amourette_warnings)
  gtest_discover_tests(author_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS author_tests)
endif()
