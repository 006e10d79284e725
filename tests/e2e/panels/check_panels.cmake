# Plays panels.txt headless and checks, in the order the output came: each panel closed by
# its key alone (the title did not quit on Esc, the pause did not end with its panel), the
# share note, and the player's words for MORE APPS with no page set.
# WATCH plays a kept best run, calls no host method meanwhile and leaves the run as it was.
# Called with -DBREVLIN=<program> -DSCRIPT=<script> -DWORK=<scratch folder> -DBEST=<a run of
# stage 1, kept as its best>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data/replays)
configure_file(${BEST} ${WORK}/data/replays/stage_1_best.brvr COPYONLY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=BREVLIN_APP_PAGE
                        ${BREVLIN} --headless --script ${SCRIPT} --log-host --seed 1
                        --data-dir ${WORK}/data
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE out TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "brevlin exited with ${status}\n${out}")
endif()

set(steps
    "host: rankingShowLeaderBoard" "panel closed" "screenshot after_escape.png"
    "host: rankingShowLeaderBoard" "panel closed"
    "host: rankingShowLeaderBoard" "panel closed"
    "Copied to the clipboard:\n女子高生"
    "host: rankingShowLeaderBoard" "watching: stage 1" "back to the title"
    "host: launchWebView\\(\"appinfo\"\\)" "There is no page of more apps" "panel closed"
    "screenshot paused.png" "host: onSceneEnter\\(0\\)")
set(rest "${out}")
foreach(step ${steps})
  string(REGEX MATCH "${step}.*" found "${rest}")
  if(NOT found)
    message(FATAL_ERROR "expected \"${step}\" next, in:\n${rest}\n\nwhole output:\n${out}")
  endif()
  string(REGEX REPLACE "^${step}" "" rest "${found}")
endforeach()
# One close per panel: no key closed two things.
string(REGEX MATCHALL "panel closed" closes "${out}")
list(LENGTH closes count)
if(NOT count EQUAL 4)
  message(FATAL_ERROR "${count} panels closed, expected 4\n${out}")
endif()
# The pause stayed up while its panel was open: the run resumed only after the panel closed.
string(REGEX MATCH "There is no page of more apps.*screenshot paused.png" open "${out}")
if(open MATCHES "onSceneEnter\\(0\\)")
  message(FATAL_ERROR "the game resumed while the MORE APPS panel was open\n${out}")
endif()
string(REGEX MATCH "watching: stage 1.*back to the title" watched "${out}")
if(watched MATCHES "host: ")
  message(FATAL_ERROR "the watched run called the host\n${watched}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${BEST}
                        ${WORK}/data/replays/stage_1_best.brvr RESULT_VARIABLE changed)
if(changed)
  message(FATAL_ERROR "the kept best run changed\n${out}")
endif()
foreach(shot ranking after_escape shared watching more_apps paused)
  if(NOT EXISTS ${WORK}/${shot}.png)
    message(FATAL_ERROR "no ${shot}.png: the run ended early\n${out}")
  endif()
endforeach()
