# A run played through brevlin --headless is kept in the save folder as the stage's
# last run, even when the program quits in the middle of it, and plays back the same.
# Called with -DBREVLIN=<program> -DWORK=<folder>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${BREVLIN} --headless --stage 2 --autoplay --seed 7 --max-seconds 40
                        --data-dir ${WORK} --log-level warn
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "recording run: status ${status}\n${out}\n${err}")
endif()
set(kept ${WORK}/replays/stage_2_last.brvr)
if(NOT EXISTS ${kept})
  message(FATAL_ERROR "no replay kept at ${kept}\n${out}\n${err}")
endif()
execute_process(COMMAND ${BREVLIN} --headless --verify-replay ${kept} --log-level warn
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT out MATCHES "digests match")
  message(FATAL_ERROR "verifying ${kept}: status ${status}\n${out}\n${err}")
endif()
message(STATUS "${out}")
