# The scrolling ground in a real window at a scale that is not a whole number of
# pixels per texel: 120 frames of stage 1 read back from the window must show no
# dark seam where the stacked ground pictures meet.
# Called with -DBREVLIN=<program> -DCHECK=<ground_seam_check> -DWINDOW=<WxH>
# -DWORK=<scratch folder> -DLAUNCH=<run_in_xvfb.sh>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(script "")
set(shots "")
foreach(i RANGE 119)
  math(EXPR centi "200 + ${i} * 5")
  math(EXPR whole "${centi} / 100")
  math(EXPR part "${centi} % 100")
  string(LENGTH "${part}" digits)
  if(digits EQUAL 1)
    set(part "0${part}")
  endif()
  string(APPEND script "${whole}.${part} shot f${i}.png\n")
  list(APPEND shots ${WORK}/f${i}.png)
endforeach()
string(APPEND script "8.2 quit\n")
file(WRITE ${WORK}/shots.txt "${script}")
include(${CMAKE_CURRENT_LIST_DIR}/launch_in_window.cmake)
launch_in_window(--window ${WINDOW} --stage 1 --autoplay --invincible --script shots.txt
                 --data-dir ${WORK}/data)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "brevlin --window ${WINDOW}: status ${status}\n${out}\n${err}")
endif()
execute_process(COMMAND ${CHECK} ${shots} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ground seam at ${WINDOW}:\n${out}${err}")
endif()
message("${WINDOW}: ${out}")
