# One reference replay through brevlin --headless --verify-replay: it matches; with
# one touch moved it desyncs at the first check after that touch; cut short or with
# a flipped byte it is refused with the reason.
# Called with -DBREVLIN=<program> -DTAMPER=<replay_tamper> -DREPLAY=<file> -DWORK=<folder>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(verify file expected_status expected_text)
  execute_process(COMMAND ${BREVLIN} --headless --verify-replay ${file} --log-level warn
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
  if(NOT status STREQUAL expected_status)
    message(FATAL_ERROR "${file}: status ${status}, expected ${expected_status}\n${out}\n${err}")
  endif()
  string(FIND "${out}${err}" "${expected_text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file}: no \"${expected_text}\" in\n${out}\n${err}")
  endif()
  message(STATUS "${file}: ${out}${err}")
endfunction()

function(tamper mode out)
  execute_process(COMMAND ${TAMPER} ${mode} ${REPLAY} ${out} RESULT_VARIABLE status
                  OUTPUT_VARIABLE printed OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "replay_tamper ${mode} failed on ${REPLAY}")
  endif()
  set(tampered "${printed}" PARENT_SCOPE)
endfunction()

verify(${REPLAY} 0 "digests match")

tamper(move ${WORK}/moved.brvr)
# Digests are taken every 300 ticks; the first after the moved touch is the first
# that can differ, and moving the ship three points must change it.
math(EXPR check_tick "(${tampered} / 300 + 1) * 300")
verify(${WORK}/moved.brvr 1 "desync at tick ${check_tick} ")

tamper(cut ${WORK}/cut.brvr)
verify(${WORK}/cut.brvr 2 "cut.brvr: truncated")
tamper(flip ${WORK}/flipped.brvr)
verify(${WORK}/flipped.brvr 2 "flipped.brvr: checksum mismatch")
