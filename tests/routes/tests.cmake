# The route player on the bundled story, once in each language the story has a language file
# for: every branch must play cleanly. The sanitizer build, many times slower, plays English
# alone; the other languages run the same code.
if(TARGET amourette)
  file(GLOB ROUTE_LANGUAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/story/Language/Language_*.xml)
  foreach(file ${ROUTE_LANGUAGE_FILES})
    get_filename_component(name ${file} NAME_WE)
    string(REPLACE "Language" "" code ${name})
    if(AMOURETTE_SANITIZE AND NOT code STREQUAL "_usa")
      continue()
    endif()
    add_test(NAME routes.bundled_story${code} COMMAND amourette routes --language ${code})
    set_tests_properties(routes.bundled_story${code} PROPERTIES LABELS routes TIMEOUT 900)
  endforeach()
endif()
