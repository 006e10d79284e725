/*
 * Encodes a surface as PNG into a byte vector through a hand-made SDL stream, then gives the
 * finished bytes to replaceFile. The stream holds only a pointer to the vector on savePng's stack,
 * so it must be closed before savePng returns.
 */
#include "graphics/png_write.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "data/file_replace.h"

namespace loom {

namespace {

// An SDL stream that only appends to a byte vector; SDL's own memory streams are fixed.
Sint64 sizeOf(SDL_RWops* stream) {
    return static_cast<Sint64>(
        static_cast<std::vector<unsigned char>*>(stream->hidden.unknown.data1)->size());
}

Sint64 seekNowhere(SDL_RWops* stream, Sint64 offset, int whence) {
    // Only "where am I" (the end) is answered; PNG encoders write straight through.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return sizeOf(stream);
    return SDL_SetError("memory PNG stream cannot seek");
}

// SDL counts writes in objects, not bytes: size * count bytes are appended and count is returned,
// which tells the encoder that nothing was cut short.
size_t append(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(stream->hidden.unknown.data1);
    const auto* from = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), from, from + size * count);
    return count;
}

size_t readNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

int closeStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

Result<void> savePng(SDL_Surface* surface, const std::string& path) {
    std::vector<unsigned char> bytes;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return Result<void>::failure(path + ": cannot encode PNG: " + SDL_GetError());
    stream->size = sizeOf;
    stream->seek = seekNowhere;
    stream->read = readNothing;
    stream->write = append;
    stream->close = closeStream;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    // The 1 hands the stream over to SDL_image, which closes it through closeStream; it must not
    // be touched or freed after this call.
    if (IMG_SavePNG_RW(surface, stream, 1) != 0)
        return Result<void>::failure(path + ": cannot encode PNG: " + IMG_GetError());
    return replaceFile(path, bytes.data(), bytes.size());
}

}  // namespace loom
