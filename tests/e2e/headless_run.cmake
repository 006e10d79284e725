# brevlin --headless as a user runs it: a script that takes screenshots and
# quits, and the clear refusals (status 2) of bad options, scripts and content.
# Called with -DBREVLIN=<program> -DWORK=<scratch folder>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_brevlin)
  cmake_parse_arguments(RUN "" "STATUS;EXPECT_OUTPUT" "ARGS" ${ARGN})
  execute_process(COMMAND ${BREVLIN} ${RUN_ARGS} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT status STREQUAL RUN_STATUS)
    message(FATAL_ERROR "brevlin ${RUN_ARGS}: status ${status}, expected ${RUN_STATUS}\n${out}\n${err}")
  endif()
  if(RUN_EXPECT_OUTPUT)
    string(FIND "${out}${err}" "${RUN_EXPECT_OUTPUT}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "brevlin ${RUN_ARGS}: no \"${RUN_EXPECT_OUTPUT}\" in\n${out}\n${err}")
    endif()
  endif()
endfunction()

# Checks the PNG signature and the size in its header.
function(expect_png path width height)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} was not written")
  endif()
  file(READ ${path} signature LIMIT 8 HEX)
  file(READ ${path} size OFFSET 16 LIMIT 8 HEX)
  math(EXPR w "0x${width}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${size}" 0 8 seen_w)
  string(SUBSTRING "${size}" 8 8 seen_h)
  math(EXPR seen_w "0x${seen_w}")
  math(EXPR seen_h "0x${seen_h}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT seen_w EQUAL width OR NOT seen_h EQUAL height)
    message(FATAL_ERROR "${path}: not a ${width}x${height} PNG (${signature}, ${seen_w}x${seen_h})")
  endif()
endfunction()

file(WRITE ${WORK}/s.txt "# title, a tap, another shot\n0.5 shot first.png\n1 tap 160 100\n2 shot second.png\n2.5 quit\n")
run_brevlin(ARGS --headless --script s.txt --data-dir ${WORK}/data STATUS 0)
expect_png(${WORK}/first.png 640 1136)
expect_png(${WORK}/second.png 640 1136)
if(NOT EXISTS ${WORK}/data/brevlin.db)
  message(FATAL_ERROR "the store was not opened in the data folder")
endif()

# The frame size drives the shot's size.
file(WRITE ${WORK}/big.txt "0 shot big.png\n0 quit\n")
run_brevlin(ARGS --headless --frame 1080x1920 --script big.txt --data-dir ${WORK}/data STATUS 0)
expect_png(${WORK}/big.png 1080 1920)

run_brevlin(ARGS --headless --max-seconds 1 --data-dir ${WORK}/data STATUS 0)
run_brevlin(ARGS --help STATUS 0 EXPECT_OUTPUT "--verify-replay")
run_brevlin(ARGS --version STATUS 0 EXPECT_OUTPUT "brevlin ")

run_brevlin(ARGS --headless --jump STATUS 2 EXPECT_OUTPUT "unknown option \"--jump\"")
run_brevlin(ARGS --headless --frame 12 STATUS 2 EXPECT_OUTPUT "--frame \"12\"")
file(WRITE ${WORK}/bad.txt "0 tap 1 1\n1 jump\n")
run_brevlin(ARGS --headless --script bad.txt STATUS 2 EXPECT_OUTPUT "bad.txt:2: unknown command \"jump\"")
run_brevlin(ARGS --headless --script missing.txt STATUS 2 EXPECT_OUTPUT "missing.txt: file not found")
run_brevlin(ARGS --headless --resources ${WORK}/nowhere STATUS 2 EXPECT_OUTPUT "resources folder not found")

# The script's background and foreground reach the game's hooks: leaving during play
# pauses the stage behind its overlay (screen code 4), and coming back keeps it there.
file(WRITE ${WORK}/away.txt "1 tap 160 100\n3 background\n4 foreground\n6 quit\n")
execute_process(COMMAND ${BREVLIN} --headless --stage 1 --log-host --script away.txt
                        --data-dir ${WORK}/data
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err TIMEOUT 120)
string(REGEX MATCHALL "host: onSceneEnter\\([0-9]+\\)" screens "${out}")
list(JOIN screens " " screens)
if(NOT status EQUAL 0 OR NOT screens MATCHES "onSceneEnter\\(0\\) host: onSceneEnter\\(4\\)$")
  message(FATAL_ERROR "background during play: status ${status}, screens: ${screens}\n${out}\n${err}")
endif()

# Ctrl-C (SIGINT) and SIGTERM stop a headless run that has no end of its own (the game
# waits on its first tap) with a clean quit, instead of leaving it for SIGKILL.
foreach(signal INT TERM)
  execute_process(COMMAND timeout --preserve-status -s ${signal} -k 20 2
                          ${BREVLIN} --headless --stage 1 --data-dir ${WORK}/data --log-level warn
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "SIG${signal} during a run: status ${status}, expected 0\n${out}\n${err}")
  endif()
endforeach()
