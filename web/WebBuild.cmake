# The browser build (configured with emcmake): the libraries come from the prefix that
# scripts/setup-web builds from Debian's source packages, linked by full path so that none of
# emscripten's own downloading ports is ever picked; the resources are the ones a native build
# has cooked, since the cooking tools run on this machine, not in the browser.
set(AMOURETTE_WEB_PREFIX "" CACHE PATH "Library prefix made by scripts/setup-web")
set(AMOURETTE_NATIVE_BUILD "" CACHE PATH "Native build folder whose cooked resources the page packs")
foreach(setting AMOURETTE_WEB_PREFIX AMOURETTE_NATIVE_BUILD)
  if(NOT IS_DIRECTORY "${${setting}}")
    message(FATAL_ERROR "The browser build needs -D${setting}=FOLDER (see ./play.sh --web)")
  endif()
endforeach()
if(NOT EXISTS ${AMOURETTE_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "${AMOURETTE_WEB_PREFIX} holds no libraries: run scripts/setup-web")
endif()

set(AMOURETTE_RESOURCES_DIR ${AMOURETTE_NATIVE_BUILD}/resources)
load_cache(${AMOURETTE_NATIVE_BUILD} READ_WITH_PREFIX NATIVE_ AMOURETTE_RIG_MESH_FOLDER
  STB_INCLUDE_DIRS)
set(AMOURETTE_RIG_MESH_FOLDER "${NATIVE_AMOURETTE_RIG_MESH_FOLDER}")
# stb is only headers: the page uses the ones the native build found.
set(STB_INCLUDE_DIRS "${NATIVE_STB_INCLUDE_DIRS}")

# The game reports faults by exceptions; every part of it is compiled to catch them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
include(${CMAKE_CURRENT_LIST_DIR}/NodeTests.cmake)
# clang sees fields our desktop compiler does not warn about, and warns of the experimental
# coroutines that this compiler's library offers (engine/base/Compat.h): not errors here.
target_compile_options(amourette_warnings INTERFACE -Wno-unused-private-field
  -Wno-deprecated-experimental-coroutine)

function(amourette_prefix_library target)
  set(libraries "")
  foreach(name ${ARGN})
    list(APPEND libraries ${AMOURETTE_WEB_PREFIX}/lib/lib${name}.a)
  endforeach()
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libraries}")
endfunction()

set(web_include ${AMOURETTE_WEB_PREFIX}/include)
amourette_prefix_library(pugixml::pugixml pugixml)
amourette_prefix_library(SQLite::SQLite3 sqlite3)
amourette_prefix_library(PkgConfig::FRIBIDI fribidi)
amourette_prefix_library(SDL2::SDL2 SDL2)
amourette_prefix_library(PkgConfig::SDL2_EXTRA SDL2_ttf SDL2_mixer SDL2_image harfbuzz freetype)
amourette_prefix_library(PkgConfig::PIXMAN pixman-1)
amourette_prefix_library(ZLIB::ZLIB z)
add_library(Threads::Threads INTERFACE IMPORTED)
target_include_directories(pugixml::pugixml INTERFACE ${web_include})
target_include_directories(SQLite::SQLite3 INTERFACE ${web_include})
target_include_directories(PkgConfig::FRIBIDI INTERFACE ${web_include}/fribidi)
target_include_directories(SDL2::SDL2 INTERFACE ${web_include}/SDL2)
target_include_directories(PkgConfig::PIXMAN INTERFACE ${web_include}/pixman-1)
target_include_directories(ZLIB::ZLIB INTERFACE ${web_include})
# SDL's audio resumes the browser's sound on the first touch through these two helpers.
# (The list is read from a file: its names begin with a dollar, which no shell must see.)
target_link_options(SDL2::SDL2 INTERFACE
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/sdl-library-functions.json")

# GoogleTest from Debian's source copy, for the tests that run under node.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# Its own build names the targets GTest::gtest, GTest::gtest_main and GTest::gmock.
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
