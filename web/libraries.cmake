# The libraries of the browser build, under the names the native build's find modules give
# them, from the prefix scripts/web-deps.sh fills. Each is linked by its full path: emcc
# would take a plain -lSDL2_mixer for one of its own ports, which it cannot download.
set(BREVLIN_WEB_PREFIX "" CACHE PATH "Where scripts/web-deps.sh installed the libraries")
if(NOT EXISTS "${BREVLIN_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "BREVLIN_WEB_PREFIX (${BREVLIN_WEB_PREFIX}) holds no libraries: "
                      "run scripts/web-deps.sh (make web does)")
endif()

# brevlin_web_library(TARGET INCLUDE_DIR ARCHIVE...)
function(brevlin_web_library target include)
  add_library(${target} INTERFACE IMPORTED)
  set(archives)
  foreach(name ${ARGN})
    list(APPEND archives ${BREVLIN_WEB_PREFIX}/lib/lib${name}.a)
  endforeach()
  target_link_libraries(${target} INTERFACE ${archives})
  target_include_directories(${target} INTERFACE ${BREVLIN_WEB_PREFIX}/${include})
endfunction()

brevlin_web_library(ZLIB::ZLIB include z)
brevlin_web_library(SQLite::SQLite3 include sqlite3)
brevlin_web_library(PkgConfig::PUGIXML include pugixml)
brevlin_web_library(SDL2::SDL2 include/SDL2 SDL2)
# As -I, ahead of the old SDL headers emcc puts on the system path.
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_NO_SYSTEM TRUE)
brevlin_web_library(SDL2_image::SDL2_image include/SDL2 SDL2_image png16 z)
brevlin_web_library(PkgConfig::SDL2_TTF include/SDL2 SDL2_ttf harfbuzz freetype z)
brevlin_web_library(PkgConfig::SDL2_MIXER include/SDL2 SDL2_mixer mpg123)
# GL ES 2 is the browser's WebGL, and there are no threads to link.
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)
# The engine's layer checks link a whole archive; wasm-ld spells it as GNU ld does.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>"
    "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
# emcc is clang, whose -Wall and -Wconversion take in more than GCC's, which the native
# build's list is written for: signed/unsigned changes (GCC leaves them to
# -Wsign-conversion), and a node's init(ARGS) hiding Node::init(), as every factory's does.
target_compile_options(brevlin_warnings INTERFACE -Wno-sign-conversion -Wno-overloaded-virtual)
