# The game asks for three fonts by file name. Each is a face from a Debian font
# package: the content tools copy it into Resources/fonts for the source tree,
# and the package links to the font package's file instead of shipping a copy.
# Triples: the name the game asks for, the Debian package, the font's path.
set(BREVLIN_FONTS
  Basic.ttf fonts-dejavu-core /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  PixelMplus10-Regular.ttf fonts-dotgothic16 /usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf
  Yasashi-font.ttf fonts-motoya-l-maruberi /usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf)
