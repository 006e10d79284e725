# The game's three fonts, copied under the names the game asks for, with their licences.
set(font_dir ${CMAKE_SOURCE_DIR}/Resources/fonts)
set(font_copies
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf Basic.ttf
  /usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf PixelMplus10-Regular.ttf
  /usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf Yasashi-font.ttf
  /usr/share/doc/fonts-dejavu-core/copyright LICENSE-DejaVu.txt
  /usr/share/doc/fonts-dotgothic16/copyright LICENSE-DotGothic16.txt
  /usr/share/doc/fonts-motoya-l-maruberi/copyright LICENSE-MotoyaLMaruberi.txt
  /usr/share/common-licenses/Apache-2.0 LICENSE-Apache-2.0.txt)

set(copy_commands)
while(font_copies)
  list(POP_FRONT font_copies from to)
  if(NOT EXISTS ${from})
    message(WARNING "${from} is missing: run scripts/deps.sh to install the font packages")
  endif()
  list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E copy ${from} ${font_dir}/${to})
endwhile()

add_custom_target(content-fonts
  COMMAND ${CMAKE_COMMAND} -E make_directory ${font_dir}
  ${copy_commands}
  COMMENT "Copying fonts and their licences"
  VERBATIM)
