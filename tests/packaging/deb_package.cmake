# `make package`: the .deb's dependencies come from shlibdeps, lintian finds no
# error, and the program unpacked from it plays stage 1 with no --resources.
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
if(NOT depends MATCHES "libsdl2-2.0-0" OR NOT depends MATCHES "libsqlite3-0")
  message(FATAL_ERROR "${deb}: Depends lacks the libraries the program links: ${depends}")
endif()

# lintian leaves its cache files in the temporary folder: give it this test's own.
file(MAKE_DIRECTORY ${WORK}/tmp)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK}/tmp
                        lintian --tag-display-limit 0 ${deb}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE err)
if(report MATCHES "(^|\n)E: " OR NOT status EQUAL 0)
  message(FATAL_ERROR "lintian: status ${status}\n${report}\n${err}")
endif()
message("lintian:\n${report}")

expect_clean(dpkg-deb -x ${deb} ${WORK}/root)
play_installed(${WORK}/root/usr/games/brevlin ${WORK}/root/usr/share/brevlin)
