# Test binaries of the browser build run under node, reading the source tree and the cooked
# resources straight from this machine's files. A test that cannot run there (it starts a
# child process, say) is listed in web/node-skips.txt with the reason.
find_program(NODE_PROGRAM NAMES node nodejs REQUIRED)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/node-skips.txt NODE_SKIP_LINES REGEX "^[A-Za-z]")
set(NODE_SKIPS "")
foreach(line ${NODE_SKIP_LINES})
  string(REGEX MATCH "^[^ ]+" pattern "${line}")
  list(APPEND NODE_SKIPS ${pattern})
endforeach()
list(JOIN NODE_SKIPS ":" NODE_SKIP_FILTER)

function(amourette_node_test target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1)
  set(filter "")
  if(NODE_SKIP_FILTER)
    set(filter "--gtest_filter=-${NODE_SKIP_FILTER}")
  endif()
  # node's own fetch would be taken for the way to read the .wasm file, which it is not.
  add_test(NAME web.${target}
    COMMAND ${NODE_PROGRAM} --no-experimental-fetch $<TARGET_FILE:${target}> ${filter})
  set_tests_properties(web.${target} PROPERTIES LABELS web TIMEOUT 900)
endfunction()
