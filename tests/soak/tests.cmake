# The soak test: a fixture story played hundreds of times. It carries the ctest label "soak",
# which ./test.sh leaves out; ./test.sh --ci runs it under the sanitizers.
file(GLOB SOAK_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
if(SOAK_TEST_SOURCES)
  add_executable(soak_tests ${SOAK_TEST_SOURCES})
  target_link_libraries(soak_tests PRIVATE amourette_test_support GTest::gtest_main amourette_warnings)
  # Minutes long on its own, so ctest starts it first rather than leaving it to run alone at the
  # end (a fresh clone has no timings of an earlier run to go by).
  gtest_discover_tests(soak_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS soak COST 1000)
endif()
