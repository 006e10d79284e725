# `make package`: the .deb depends on the font packages and what shlibdeps finds, its
# long description is well formed, lintian finds no error or warning, and the program
# unpacked from it plays stage 1 with no --resources.
# Called with -DBUILD=<build dir> -DWORK=<scratch folder>.
include(${CMAKE_CURRENT_LIST_DIR}/play_installed.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND cpack -G DEB --config ${BUILD}/CPackConfig.cmake -B ${WORK}/out
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB deb ${WORK}/out/brevlin_*.deb)
if(NOT status EQUAL 0 OR NOT deb)
  message(FATAL_ERROR "cpack: status ${status}, no .deb\n${out}\n${err}")
endif()

execute_process(COMMAND dpkg-deb -f ${deb} Depends OUTPUT_VARIABLE depends)
foreach(package libsdl2-2.0-0 libsqlite3-0 fonts-dejavu-core fonts-dotgothic16
                fonts-motoya-l-maruberi)
  if(NOT depends MATCHES "(^|, )${package}( |,|$)")
    message(FATAL_ERROR "${deb}: Depends lacks ${package}: ${depends}")
  endif()
endforeach()

# The long description: each line after the synopsis is a space and text, or " ." for a
# blank line, up to the next field. A CMake list set as the description comes out
# with its lines joined by ';'.
execute_process(COMMAND dpkg-deb --info ${deb} control OUTPUT_VARIABLE control)
string(REGEX MATCH "\nDescription: [^\n]+\n((( [^\n]*)\n)*)([^\n]*)" field "\n${control}\n")
set(long_description "${CMAKE_MATCH_1}")
set(after "${CMAKE_MATCH_4}")
if(NOT field OR long_description STREQUAL "" OR long_description MATCHES "(^|\n) ;"
   OR long_description MATCHES "(^|\n) *\n" OR NOT after MATCHES "^([A-Za-z0-9-]+:.*)?$")
  message(FATAL_ERROR "${deb}: malformed Description in its control file:\n${control}")
endif()

# lintian leaves its cache files in the temporary folder: give it this test's own.
file(MAKE_DIRECTORY ${WORK}/tmp)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK}/tmp
                        lintian --tag-display-limit 0 ${deb}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE err)
if(report MATCHES "(^|\n)[EW]: " OR NOT status EQUAL 0)
  message(FATAL_ERROR "lintian: status ${status}\n${report}\n${err}")
endif()
message("lintian:\n${report}")

expect_clean(dpkg-deb -x ${deb} ${WORK}/root)
# The fonts are links into the font packages, which an installed system has.
file(CREATE_LINK /usr/share/fonts ${WORK}/root/usr/share/fonts SYMBOLIC)
play_installed(${WORK}/root/usr/games/brevlin ${WORK}/root/usr/share/brevlin)
