# The warnings our own code is built with: the target amourette_warnings, linked privately by
# every library and program of ours (never by the stb, SQLite or test framework code).
#
# Warnings are errors only when AMOURETTE_WERROR is on, as ./play.sh, ./test.sh and CI turn it:
# a player or packager with a newer compiler gets its new warnings as warnings, not a failed
# build.
option(AMOURETTE_WERROR "Treat compiler warnings in our own code as errors" OFF)

add_library(amourette_warnings INTERFACE)
target_compile_options(amourette_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(AMOURETTE_WERROR)
  target_compile_options(amourette_warnings INTERFACE -Werror)
endif()

# Known false alarms, silenced for the compiler versions that raise them and nowhere else.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 at -O3 sees std::string's own copies in operator+ and replace() (char_traits.h) as
  # memcpy calls of 2^63 bytes that "may overlap" (GCC bug 105329, gone in GCC 13). Any string
  # concatenation can raise it, in any file, so it cannot be silenced at one call site.
  target_compile_options(amourette_warnings INTERFACE -Wno-restrict)
endif()
