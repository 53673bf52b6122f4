# The desktop's native side: notifications kept for the next start, analytics lines, the
# rewarded-video stand-in, the dialogs and sharing. Headless; the window's part is in sdl/.
file(GLOB_RECURSE DESKTOP_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/desktop/*_test.cpp)
if(DESKTOP_TEST_SOURCES)
  add_executable(desktop_tests ${DESKTOP_TEST_SOURCES})
  target_link_libraries(desktop_tests PRIVATE amourette_test_support GTest::gtest_main amourette_warnings)
  gtest_discover_tests(desktop_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS desktop_tests)
endif()
