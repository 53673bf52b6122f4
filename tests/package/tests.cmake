# The game as `cmake --install` lays it out, run from a temporary prefix. (The Debian package
# is built and run the same way by ./test.sh --ci.)
if(TARGET amourette AND NOT EMSCRIPTEN)
  add_test(NAME installed_game COMMAND sh -c
    "prefix=$(mktemp -d) && trap 'rm -rf \"$prefix\"' EXIT && \
     ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix \"$prefix\" >/dev/null && \
     ${CMAKE_CURRENT_LIST_DIR}/installed_game.sh \"$prefix\"")
  set_tests_properties(installed_game PROPERTIES LABELS installed_game)
endif()
