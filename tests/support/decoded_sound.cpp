/*
 * Turns a sound file into two float channels through SDL_mixer. The constructor starts audio and
 * mixer and notes success in open_; without it decode returns an empty sound.
 */
#include "decoded_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

namespace loom::test {

SoundDecoder::SoundDecoder() {
    // The last argument 0 keeps a driver already named in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    Mix_Init(MIX_INIT_MP3);
    open_ = Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0;
}

SoundDecoder::~SoundDecoder() {
    if (open_) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

DecodedSound SoundDecoder::decode(const std::filesystem::path& file) const {
    DecodedSound sound;
    if (!open_) return sound;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return sound;
    const auto* raw = reinterpret_cast<const Sint16*>(chunk->abuf);
    // One frame is four bytes, a 16-bit left and right sample, so 400 bytes give 100 frames.
    const size_t frames = chunk->alen / 4;
    sound.left.resize(frames);
    sound.right.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        sound.left[i] = static_cast<float>(raw[2 * i] / 32768.0);
        sound.right[i] = static_cast<float>(raw[2 * i + 1] / 32768.0);
    }
    Mix_FreeChunk(chunk);
    return sound;
}

}  // namespace loom::test
