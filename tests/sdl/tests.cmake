# Tests of the desktop backend. They open real windows: under Xvfb (xvfb-run) when there is
# no display. Sound goes to SDL's dummy audio driver, which plays without a device.
if(TARGET amourette_sdl)
  file(GLOB_RECURSE SDL_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sdl/*_test.cpp)
  add_executable(sdl_tests ${SDL_TEST_SOURCES})
  target_link_libraries(sdl_tests PRIVATE amourette_sdl amourette_test_support GTest::gtest_main amourette_warnings)
  target_compile_definitions(sdl_tests PRIVATE
    AMOURETTE_SDL_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures/sdl")
  # Under the sanitizers: libraries stay loaded (see the file), and what the system's libraries
  # keep to the end is not reported as ours (lsan.supp).
  # A session bus that fails at once: without one, D-Bus starts a bus of its own for each new
  # virtual display, and under the sanitizers SDL's start then waits on it now and then for good.
  set(SDL_TEST_ENVIRONMENT "SDL_AUDIODRIVER=dummy"
    "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/amourette-test-bus")
  if(AMOURETTE_SANITIZE)
    target_sources(sdl_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/sdl/keep_libraries_loaded.cpp)
    list(APPEND SDL_TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/sdl/lsan.supp")
  endif()
  # One ctest entry per suite, each under a display of its own.
  foreach(suite SdlView SdlFramePacer SdlLoop SdlText SdlSound SdlSoundPlayers SdlDrawing SdlInput SdlScript
      SdlTextureCache SdlDamage SdlNativeScreens)
    add_test(NAME sdl.${suite}
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/sdl/with_display.sh $<TARGET_FILE:sdl_tests> --gtest_filter=${suite}.*)
    set_tests_properties(sdl.${suite} PROPERTIES LABELS sdl_tests ENVIRONMENT "${SDL_TEST_ENVIRONMENT}"
      TIMEOUT 120)
  endforeach()
endif()
