# Story text: the book, the scene files of every language and the interface language files.
# assets/story mirrors the resource folder "XML/" (assets/story/3/_usa/scene_12.xml is the
# resource "XML/3/_usa/scene_12", assets/story/Language/Language_fr.xml is
# "XML/Language/Language_fr"). Each file is checked for well-formedness and copied as it is.
set(STORY_SOURCE_DIR ${CMAKE_SOURCE_DIR}/assets/story)
file(GLOB_RECURSE STORY_FILES CONFIGURE_DEPENDS RELATIVE ${STORY_SOURCE_DIR}
  ${STORY_SOURCE_DIR}/*.xml)

set(STORY_OUTPUTS)
foreach(file ${STORY_FILES})
  set(source ${STORY_SOURCE_DIR}/${file})
  set(output ${AMOURETTE_RESOURCES_DIR}/XML/${file})
  get_filename_component(outputDir ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND xmlcheck ${source}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${outputDir}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
    DEPENDS ${source} xmlcheck
    COMMENT "Story text XML/${file}"
    VERBATIM)
  list(APPEND STORY_OUTPUTS ${output})
endforeach()

add_custom_target(story_text DEPENDS ${STORY_OUTPUTS})
add_dependencies(resources story_text)
