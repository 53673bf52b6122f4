# The story map: the picture read back box by box and arrow by arrow.
file(GLOB_RECURSE MAP_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
if(MAP_TEST_SOURCES AND TARGET amourette_map)
  add_executable(map_tests ${MAP_TEST_SOURCES})
  target_link_libraries(map_tests PRIVATE amourette_map amourette_test_support pugixml::pugixml
    GTest::gtest_main amourette_warnings)
  gtest_discover_tests(map_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS map_tests)
endif()
