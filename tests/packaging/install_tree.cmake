# `make install` into a temporary DESTDIR: every file a desktop looks for is in
# place and clean under its validator, the man page names every option --help
# names, the metainfo's screenshots are pictures in docs/, and the installed
# program plays stage 1 with no --resources.
# Called with -DBUILD=<build dir> -DSOURCE=<source dir> -DWORK=<scratch folder>.
include(${CMAKE_CURRENT_LIST_DIR}/play_installed.cmake)
file(REMOVE_RECURSE ${WORK})
set(root ${WORK}/dest/usr/local)
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${WORK}/dest
                        ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr/local
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install: status ${status}\n${out}\n${err}")
endif()

set(expected games/brevlin share/brevlin/stages/stage_1.tmx share/applications/brevlin.desktop
    share/metainfo/jp.orvaldi.Brevlin.metainfo.xml share/man/man6/brevlin.6.gz
    share/doc/brevlin/copyright)
foreach(size 16 32 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/brevlin.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS ${root}/${file})
    message(FATAL_ERROR "make install left out ${file}")
  endif()
endforeach()

expect_clean(desktop-file-validate ${root}/share/applications/brevlin.desktop)
expect_clean(appstreamcli validate --no-net ${root}/share/metainfo/jp.orvaldi.Brevlin.metainfo.xml)

file(STRINGS ${root}/share/metainfo/jp.orvaldi.Brevlin.metainfo.xml images REGEX "<image>")
foreach(line ${images})
  string(REGEX MATCH "docs/[^<]+" picture "${line}")
  if(NOT picture OR NOT EXISTS ${SOURCE}/${picture})
    message(FATAL_ERROR "metainfo screenshot is not a picture in docs/: ${line}")
  endif()
endforeach()

execute_process(COMMAND ${root}/games/brevlin --help OUTPUT_VARIABLE help)
string(REGEX MATCHALL "--[a-z-]+" options "${help}")
list(REMOVE_DUPLICATES options)
file(READ ${SOURCE}/packaging/brevlin.6 man)
string(REPLACE "\\-" "-" man "${man}")
foreach(option ${options})
  string(FIND "${man}" "${option}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "brevlin.6 does not describe ${option}, which --help names")
  endif()
endforeach()

play_installed(${root}/games/brevlin ${root}/share/brevlin)
