# The soak: stories played over and over by random players. Its tests carry the ctest label
# "soak", which ./test.sh leaves out; ./test.sh --ci runs them under the sanitizers.
add_library(amourette_soak STATIC ${CMAKE_CURRENT_LIST_DIR}/SoakPlayer.cpp)
target_link_libraries(amourette_soak PUBLIC amourette_test_support PRIVATE amourette_warnings)

file(GLOB SOAK_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
if(SOAK_TEST_SOURCES)
  add_executable(soak_tests ${SOAK_TEST_SOURCES})
  target_link_libraries(soak_tests PRIVATE amourette_soak GTest::gtest_main amourette_warnings)
  # Minutes long on its own, so ctest starts it first rather than leaving it to run alone at the
  # end (a fresh clone has no timings of an earlier run to go by).
  gtest_discover_tests(soak_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS soak COST 1000)
endif()

# The long soak, run by hand (scripts/soak): as many players as asked, side by side.
add_executable(story_soak ${CMAKE_CURRENT_LIST_DIR}/story_soak_main.cpp)
target_link_libraries(story_soak PRIVATE amourette_soak amourette_warnings)
add_dependencies(story_soak resources)
