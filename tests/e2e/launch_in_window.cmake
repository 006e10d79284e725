# launch_in_window(ARGS...): brevlin with ARGS in a window on a private X server,
# run in WORK; sets status, out and err. Where there is no X server to be had it
# says "skipped:" and ends the calling script. Needs BREVLIN, WORK and LAUNCH; TIME_LIMIT
# (seconds, default 90) bounds the run.
macro(launch_in_window)
  if(NOT DEFINED TIME_LIMIT)
    set(TIME_LIMIT 90)
  endif()
  execute_process(COMMAND ${LAUNCH} ${BREVLIN} ${ARGN} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT ${TIME_LIMIT})
  if(status EQUAL 77)
    message("skipped: ${out}")
    return()
  endif()
endmacro()
