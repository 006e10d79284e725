# Plays a keyboard-only or pad-only script headless and checks the screens the
# player passed through, the run's result line, and that the run the keys flew
# replays digest for digest.
# Called with -DBREVLIN=<program> -DSCRIPT=<script> -DWORK=<scratch folder>.
include(${CMAKE_CURRENT_LIST_DIR}/../play_script.cmake)

# title, select, loading, play, pause, back to play, result, title.
string(REGEX MATCHALL "host: onSceneEnter\\([0-9]+\\)" seen "${out}")
list(JOIN seen " " seen)
set(codes 1 5 4 0 4 0 2 1)
list(TRANSFORM codes PREPEND "host: onSceneEnter(")
list(TRANSFORM codes APPEND ")")
list(JOIN codes " " expected)
if(NOT seen STREQUAL expected)
  message(FATAL_ERROR "screens in order:\n  expected ${expected}\n  seen     ${seen}\n${out}\n${err}")
endif()
if(NOT out MATCHES "result: stage=1 score=[0-9]+ outcome=died")
  message(FATAL_ERROR "no result line for a lost run of stage 1\n${out}\n${err}")
endif()

execute_process(COMMAND ${BREVLIN} --headless --verify-replay
                        ${WORK}/data/replays/stage_1_last.brvr
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT status EQUAL 0 OR NOT out MATCHES "digests match")
  message(FATAL_ERROR "the run does not replay (${status})\n${out}\n${err}")
endif()
