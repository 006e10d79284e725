# brevlin with no display at all must say so and stop, not run unseen on a
# driver that draws nowhere. Called with -DBREVLIN=<program> -DWORK=<scratch folder>.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        --unset=SDL_VIDEODRIVER ${BREVLIN} --data-dir ${WORK}/data
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
if(NOT status EQUAL 2 OR NOT err MATCHES "brevlin: no display: set DISPLAY or use --headless\n")
  message(FATAL_ERROR "brevlin without a display: status ${status}, stderr:\n${err}")
endif()
