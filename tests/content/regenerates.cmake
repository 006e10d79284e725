# Runs a content generator into a scratch folder and fails unless every file it makes is
# byte for byte the one committed. Called by ctest with:
#   -DKIND=stages|sounds|pictures -DGENERATOR=<tool> -DSCRATCH=<dir> -DCOMMITTED=<dir>
# for sounds also -DLAME=<lame> -DENCODER=<tools/sound/encode.cmake>, and for pictures
# -DCOMMITTED_SHEETS=<dir> (the review sheets the picture tool writes beside the atlases).
file(REMOVE_RECURSE ${SCRATCH})
if(KIND STREQUAL "pictures")
  set(outputs ${SCRATCH}/images ${SCRATCH}/sheets)
  set(committed ${COMMITTED} ${COMMITTED_SHEETS})
else()
  set(outputs ${SCRATCH})
  set(committed ${COMMITTED})
endif()
file(MAKE_DIRECTORY ${outputs})
execute_process(COMMAND ${GENERATOR} ${outputs} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${rc}")
endif()

if(KIND STREQUAL "sounds")
  set(WAV_DIR ${SCRATCH})
  set(MP3_DIR ${SCRATCH})
  include(${ENCODER})
  set(pattern *.mp3)
else()
  set(pattern *)
endif()

foreach(out ${outputs})
  list(POP_FRONT committed into)
  file(GLOB_RECURSE made RELATIVE ${out} ${out}/${pattern})
  list(LENGTH made count)
  if(count EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} made nothing in ${out}")
  endif()
  foreach(name ${made})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${out}/${name} ${into}/${name}
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      message(SEND_ERROR "${into}/${name} differs from what the generator makes now")
    endif()
  endforeach()
endforeach()
