# Runs a content generator into a scratch folder and fails unless every file it makes is
# byte for byte the one committed under Resources/. Called by ctest with:
#   -DKIND=stages|sounds -DGENERATOR=<tool> -DSCRATCH=<dir> -DCOMMITTED=<dir>
# and for sounds -DLAME=<lame> -DENCODER=<tools/sound/encode.cmake>.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${GENERATOR} ${SCRATCH} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${rc}")
endif()

if(KIND STREQUAL "sounds")
  set(WAV_DIR ${SCRATCH})
  set(MP3_DIR ${SCRATCH})
  include(${ENCODER})
  file(GLOB made ${SCRATCH}/*.mp3)
else()
  file(GLOB made ${SCRATCH}/*)
endif()

list(LENGTH made count)
if(count EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} made nothing")
endif()
foreach(file ${made})
  get_filename_component(name ${file} NAME)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${file} ${COMMITTED}/${name}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(SEND_ERROR "${COMMITTED}/${name} differs from what the generator makes now")
  endif()
endforeach()
