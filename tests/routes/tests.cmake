# The route player on the bundled story, once in each language the story has a language file
# for: every branch must play cleanly.
if(TARGET amourette)
  file(GLOB ROUTE_LANGUAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/story/Language/Language_*.xml)
  foreach(file ${ROUTE_LANGUAGE_FILES})
    get_filename_component(name ${file} NAME_WE)
    string(REPLACE "Language" "" code ${name})
    add_test(NAME routes.bundled_story${code} COMMAND amourette routes --language ${code})
    set_tests_properties(routes.bundled_story${code} PROPERTIES LABELS routes TIMEOUT 300)
  endforeach()
endif()
