#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "media/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace loom {

class SearchPaths;

// The audio engine over SDL2_mixer: effects on mixer channels, one music
// stream. Decoded files stay cached by path for the engine's lifetime, so
// stopping the music or an effect never unloads it; a file that is missing or
// cannot be decoded is reported once and then plays nothing. Pitch is not
// supported by the mixer and is ignored.
class SdlAudio : public Audio {
public:
    // Opens the audio device (44.1 kHz stereo). Null, after one warning, when
    // there is no device; the caller then keeps the silent engine.
    // Files are found through `paths`, which must outlive the engine.
    static std::unique_ptr<SdlAudio> create(const SearchPaths& paths);
    ~SdlAudio() override;

    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setMasterVolume(float volume) override;

    // Whether the effect with this id is still sounding (tests).
    bool isEffectPlaying(unsigned id) const;

private:
    explicit SdlAudio(const SearchPaths& paths) : paths_(paths) {}
    Mix_Music* music(const std::string& file);
    Mix_Chunk* chunk(const std::string& file);
    // Full path through the search paths; empty (with a warning) when missing.
    std::string locate(const std::string& file);
    int channelOf(unsigned id) const;

    const SearchPaths& paths_;
    std::map<std::string, Mix_Music*> music_;   // null: missing or undecodable
    std::map<std::string, Mix_Chunk*> chunks_;  // null: missing or undecodable
    std::vector<unsigned> channelIds_;          // effect id last started on each channel
    unsigned nextId_ = 1;
};

}  // namespace loom
