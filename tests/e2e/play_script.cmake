# Plays ${SCRIPT} headless with the host's calls logged, seed 1 and a fresh save
# folder under ${WORK}; fails on a non-zero exit or any error line. Leaves the
# program's output in `out` and `err`.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${BREVLIN} --headless --script ${SCRIPT} --log-host --seed 1
                        --data-dir ${WORK}/data
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "brevlin exited with ${status}\n${out}\n${err}")
endif()
string(REGEX MATCH "\\[error\\][^\n]*" error_line "${out}${err}")
if(error_line)
  message(FATAL_ERROR "an error line: ${error_line}\n${out}\n${err}")
endif()
