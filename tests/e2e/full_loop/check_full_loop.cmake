# Plays full_loop.txt headless and checks what the host heard: the screens in
# the order a player sees them, the button events, one play counted per result,
# and not a single error line.
# Called with -DBREVLIN=<program> -DSCRIPT=<full_loop.txt> -DWORK=<scratch folder>.
include(${CMAKE_CURRENT_LIST_DIR}/../play_script.cmake)

# Keeps the host lines matching `pattern`, joined with spaces.
function(host_lines pattern result)
  string(REGEX MATCHALL "host: ${pattern}" found "${out}")
  list(JOIN found " " joined)
  set(${result} "${joined}" PARENT_SCOPE)
endfunction()

function(expect_lines pattern expected what)
  host_lines("${pattern}" seen)
  if(NOT seen STREQUAL expected)
    message(FATAL_ERROR "${what}:\n  expected ${expected}\n  seen     ${seen}\n${out}\n${err}")
  endif()
endfunction()

# title, select, loading, play, pause, back to play, result, retry, result,
# stage select, title, help, title again.
set(codes 1 5 4 0 4 0 2 0 2 5 1 3 1)
list(TRANSFORM codes PREPEND "host: onSceneEnter(")
list(TRANSFORM codes APPEND ")")
list(JOIN codes " " expected_codes)
expect_lines("onSceneEnter\\([0-9]+\\)" "${expected_codes}" "screens in order")

expect_lines("reportFlurryWithEvent\\([^)]*\\)"
             "host: reportFlurryWithEvent(\"T_GAME_START\") host: reportFlurryWithEvent(\"E_RETRY_BUTTON\") host: reportFlurryWithEvent(\"E_OTHER_BUTTON\") host: reportFlurryWithEvent(\"T_HELP\")"
             "button events")
expect_lines("reportFlurryWithGameCount\\([0-9]+\\)"
             "host: reportFlurryWithGameCount(1) host: reportFlurryWithGameCount(2)"
             "plays counted")
# Both runs are of the stage chosen in stage select.
string(REGEX MATCHALL "host: rankingReportScore\\([0-9]+, 1\\)" reports "${out}")
list(LENGTH reports report_count)
if(NOT report_count EQUAL 2)
  message(FATAL_ERROR "expected two scores reported for stage 1, saw ${report_count}\n${out}")
endif()
