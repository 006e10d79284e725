# The mouse pointer in a real window: shown on the start screen, hidden once the
# stage is in play, shown again when play pauses (here: the game goes to the
# background). Called with -DBREVLIN=<program> -DWORK=<scratch folder> -DLAUNCH=<run_in_xvfb.sh>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/p.txt "1 tap 160 100\n3 background\n3.5 quit\n")
include(${CMAKE_CURRENT_LIST_DIR}/launch_in_window.cmake)
launch_in_window(--stage 1 --script p.txt --data-dir ${WORK}/data --log-level debug)
string(REGEX MATCHALL "pointer (hidden|shown)" changes "${err}")
if(NOT status EQUAL 0 OR NOT changes STREQUAL "pointer hidden;pointer shown")
  message(FATAL_ERROR "pointer: status ${status}, changes \"${changes}\", expected hidden then "
                      "shown\n${err}")
endif()
