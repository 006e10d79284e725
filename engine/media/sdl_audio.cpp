/*
 * Plays effects and music through SDL_mixer. create opens the device and sizes channelIds_ to the
 * channels granted; music and chunk load a file on first use and cache the outcome, failures
 * included. playEffect writes a fresh id against the channel it started on, and later calls for
 * that effect go from id back to channel through channelOf. The destructor stops playback, frees
 * the cached files and then closes the device.
 */
#include "media/sdl_audio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "data/search_paths.h"
#include "platform/log.h"

namespace loom {

namespace {

constexpr const char* kTag = "audio";
constexpr int kChannels = 32;

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::create(const SearchPaths& paths) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine(LogLevel::Warn, kTag, "no audio device (%s); playing silent", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logLine(LogLevel::Warn, kTag, "cannot open the audio device (%s); playing silent",
                Mix_GetError());
        // Undoes the earlier steps here, since no SdlAudio exists yet whose destructor would do
        // it.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const int channels = Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudio> audio(new SdlAudio(paths));
    // One slot for each channel granted, which may differ from the number asked for. Zero means no
    // effect has been started there.
    audio->channelIds_.assign(static_cast<size_t>(std::max(channels, 0)), 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    // Playback stops before the chunks and music it reads are freed, and both are freed while the
    // mixer is still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    for (auto& [path, music] : music_) {
        if (music) Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::locate(const std::string& file) {
    std::string path = paths_.fullPath(file);
    if (path.empty()) {
        logLine(LogLevel::Warn, kTag, "%s: sound not found in the search paths", file.c_str());
    }
    return path;
}

Mix_Music* SdlAudio::music(const std::string& file) {
    // The key is the name as asked for, not the full path, so two spellings of one file are loaded
    // separately and a cached name is not searched for again.
    if (auto found = music_.find(file); found != music_.end()) return found->second;
    Mix_Music* loaded = nullptr;
    if (const std::string path = locate(file); !path.empty()) {
        loaded = Mix_LoadMUS(path.c_str());
        if (!loaded) {
            logLine(LogLevel::Warn, kTag, "%s: cannot decode music: %s", path.c_str(),
                    Mix_GetError());
        }
    }
    // A missing or broken file is kept as nothing, so it is neither sought nor decoded again.
    music_.emplace(file, loaded);
    return loaded;
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    if (auto found = chunks_.find(file); found != chunks_.end()) return found->second;
    Mix_Chunk* loaded = nullptr;
    if (const std::string path = locate(file); !path.empty()) {
        loaded = Mix_LoadWAV(path.c_str());
        if (!loaded) {
            logLine(LogLevel::Warn, kTag, "%s: cannot decode effect: %s", path.c_str(),
                    Mix_GetError());
        }
    }
    chunks_.emplace(file, loaded);
    return loaded;
}

void SdlAudio::preloadMusic(const std::string& file) {
    music(file);
}

void SdlAudio::playMusic(const std::string& file, bool loop) {
    Mix_Music* m = music(file);
    if (!m) return;
    // The music call counts plays, so 1 means once, while Mix_PlayChannel in playEffect counts
    // repeats after the first, so 0 means once. In both, -1 loops without end.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
        logLine(LogLevel::Warn, kTag, "%s: cannot play music: %s", file.c_str(), Mix_GetError());
    }
}

void SdlAudio::stopMusic() {
    Mix_HaltMusic();
}

void SdlAudio::pauseMusic() {
    Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    Mix_ResumeMusic();
}

bool SdlAudio::isMusicPlaying() const {
    // The mixer still reports paused music as playing, hence the second test.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudio::preloadEffect(const std::string& file) {
    chunk(file);
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan,
                              float gain) {
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // A channel beyond the table has no slot for an id, so the effect could not be stopped later;
    // it is halted at once and reported as not playing.
    if (channel < 0 || static_cast<size_t>(channel) >= channelIds_.size()) {
        if (channel >= 0) Mix_HaltChannel(channel);
        return 0;  // every channel busy: the effect is dropped, as a phone's mixer would
    }
    // A channel keeps the volume of the effect before it, so it is set on every start. A gain of
    // 0.5 gives 64 of the mixer's 128.
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Pan -1 is all left, 1 all right; 0 leaves both sides at full volume.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto side = [](float v) { return static_cast<Uint8>(std::lround(255.0f * v)); };
    // Panning lowers the far side and leaves the near one full: pan 0.5 gives left 128 and right
    // 255.
    Mix_SetPanning(channel, side(p > 0 ? 1.0f - p : 1.0f), side(p < 0 ? 1.0f + p : 1.0f));
    const unsigned id = nextId_++;
    // After the counter wraps, 0 is skipped because it tells the caller that nothing plays.
    if (nextId_ == 0) nextId_ = 1;
    channelIds_[static_cast<size_t>(channel)] = id;
    return id;
}

int SdlAudio::channelOf(unsigned id) const {
    // Without this, id 0 would match the first channel that has not been used yet.
    if (id == 0) return -1;
    for (size_t i = 0; i < channelIds_.size(); ++i) {
        // An id stays in its slot after the effect ends, until the channel is reused. A match
        // therefore does not prove the effect still sounds, but an old id cannot reach the newer
        // effect that replaced it.
        if (channelIds_[i] == id) return static_cast<int>(i);
    }
    return -1;
}

void SdlAudio::stopEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

// Leaves each channel's own gain alone, as the mixer multiplies the two: gain 0.5 under a master
// volume of 0.5 plays at a quarter.
void SdlAudio::setMasterVolume(float volume) {
    const int level =
        static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // The mixer's master level reaches the effects' channels only; the music has its own.
    Mix_MasterVolume(level);
    Mix_VolumeMusic(level);
}

bool SdlAudio::isEffectPlaying(unsigned id) const {
    const int channel = channelOf(id);
    // Mix_Playing counts a paused channel as playing, so the pause is tested separately.
    return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

void SdlAudio::pauseAllEffects() {
    // Channel -1 stands for every effect channel; the music stream is not touched.
    Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    Mix_Resume(-1);
}

void SdlAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
}

}  // namespace loom
