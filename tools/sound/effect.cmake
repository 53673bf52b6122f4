# Runs a sound effect recipe (assets/sound/effects/*.sox) and writes the result as a 16-bit
# mono wav file.
#
#   cmake -DRECIPE=x.sox -DOUT=x.wav -DWORK=dir -DSOX=sox -P effect.cmake
#
# Every line that is not empty or a "#" comment holds the arguments of one sox run. In them
# @OUT@ is the finished sound and @T1@ … @T9@ are scratch files; lines run in order, so later
# lines can mix what earlier ones made.
cmake_minimum_required(VERSION 3.25)
foreach(var RECIPE OUT WORK SOX)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "effect: ${var} is not set")
  endif()
endforeach()

file(MAKE_DIRECTORY "${WORK}")
set(raw "${WORK}/out.wav")
file(REMOVE "${raw}")
file(STRINGS "${RECIPE}" lines)
set(ran 0)
foreach(line ${lines})
  string(REGEX REPLACE "^[ \t]*#.*$" "" line "${line}")
  separate_arguments(args UNIX_COMMAND "${line}")
  list(LENGTH args count)
  if(count EQUAL 0)
    continue()
  endif()
  list(TRANSFORM args REPLACE "@OUT@" "${raw}")
  foreach(i RANGE 1 9)
    list(TRANSFORM args REPLACE "@T${i}@" "${WORK}/t${i}.wav")
  endforeach()
  execute_process(COMMAND ${SOX} -V1 ${args} RESULT_VARIABLE rc ERROR_VARIABLE errors)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${RECIPE}: sox failed on \"${line}\"\n${errors}")
  endif()
  set(ran 1)
endforeach()
if(NOT ran OR NOT EXISTS "${raw}")
  message(FATAL_ERROR "${RECIPE}: no line wrote @OUT@")
endif()
execute_process(COMMAND ${SOX} -V1 "${raw}" -r 44100 -c 1 -b 16 "${WORK}/final.wav" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${RECIPE}: sox could not write the result")
endif()
file(RENAME "${WORK}/final.wav" "${OUT}")
