# brevlin in a real window on a private X server: a scripted run that drags
# a touch, takes a screenshot through the window's renderer and quits; then
# screenshots with F12, before and after the window is resized, and a clean
# quit on the event a closed window sends.
# Called with -DBREVLIN=<program> -DWORK=<scratch folder> -DLAUNCH=<run_in_xvfb.sh>.
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("skipped: no xvfb-run")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/w.txt "0.5 down 160 100\n0.6 move 170 120\n0.7 up 170 120\n1 shot window.png\n1.5 quit\n")
include(${CMAKE_CURRENT_LIST_DIR}/launch_in_window.cmake)
launch_in_window(--window 540x960 --script w.txt --data-dir ${WORK}/data)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "brevlin in a window: status ${status}\n${out}\n${err}")
endif()
# The shot is the frame: the whole 540 × 960 drawable of a portrait window.
file(READ ${WORK}/window.png size OFFSET 16 LIMIT 8 HEX)
if(NOT size STREQUAL "0000021c000003c0")
  message(FATAL_ERROR "window.png: expected a 540x960 picture, header says ${size}")
endif()

# Two F12 presses keep two shots of the window's 540 × 960 frame;
# in the window made 800 × 1136 the frame keeps its shape at full height, so the
# third shot is 639 × 1136. No script quits this run: the quit event does, with status 0.
execute_process(COMMAND ${LAUNCH} ${CMAKE_CURRENT_LIST_DIR}/press_keys.sh ${WORK}/keys ${BREVLIN}
                        --window 540x960 --data-dir ${WORK}/keys
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "brevlin with F12, a resize and a quit: status ${status}\n${out}\n${err}")
endif()
file(GLOB shots ${WORK}/keys/brevlin-*.png)
set(sizes "")
foreach(shot ${shots})
  file(READ ${shot} size OFFSET 16 LIMIT 8 HEX)
  list(APPEND sizes ${size})
endforeach()
list(SORT sizes)
if(NOT sizes STREQUAL "0000021c000003c0;0000021c000003c0;0000027f00000470")
  message(FATAL_ERROR "F12, F12, resize, F12: expected two 540x960 shots and one 639x1136, "
                      "found ${shots} with headers ${sizes}\n${err}")
endif()
