# Shared by the install and package checks: the installed program, with no
# --resources, must find the installed content and fly stage 1 to its end, within
# TIME_LIMIT seconds.
function(play_installed program content)
  execute_process(COMMAND ${program} --headless --stage 1 --autoplay --invincible
                          --data-dir ${WORK}/data --log-level debug
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT ${TIME_LIMIT})
  if(NOT status EQUAL 0 OR NOT out MATCHES "result: stage=1 score=100 outcome=cleared")
    message(FATAL_ERROR "${program}: status ${status}, no cleared stage 1\n${out}\n${err}")
  endif()
  string(FIND "${err}" "content from ${content}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${program} did not take its content from ${content}:\n${err}")
  endif()
endfunction()

# Runs a validator; any complaint fails the check.
function(expect_clean)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}: status ${status}\n${out}\n${err}")
  endif()
endfunction()
