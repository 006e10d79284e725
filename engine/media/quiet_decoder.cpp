#include <dlfcn.h>
#include <mpg123.h>

// SDL_mixer decodes MP3 through libmpg123, which prints a line on standard error for every
// damaged frame it meets: one bad music file floods the terminal with thousands of lines while
// it plays, and SDL_mixer gives no way to reach the decoder's handle. This definition comes
// before libmpg123's own in the dynamic linker's search (a program linking SDL_mixer exports
// it by itself; libbrevlin.so lists it in jni/exports.map), so every handle is made quiet. A
// file that cannot be decoded still gets the one warning naming it, in SdlAudio; damaged frames in
// one that can are played as the decoder mends them, without a word.
extern "C" mpg123_handle* mpg123_new(const char* decoder, int* error) {
    using New = mpg123_handle* (*)(const char*, int*);
    using Param = int (*)(mpg123_handle*, enum mpg123_parms, long, double);
    static const auto real = reinterpret_cast<New>(dlsym(RTLD_NEXT, "mpg123_new"));
    static const auto param = reinterpret_cast<Param>(dlsym(RTLD_NEXT, "mpg123_param"));
    if (!real) {
        if (error) *error = MPG123_ERR;
        return nullptr;
    }
    mpg123_handle* handle = real(decoder, error);
    if (handle && param) param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    return handle;
}
