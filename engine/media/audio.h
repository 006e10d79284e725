#pragma once

#include <string>

namespace loom {

// The audio engine: effects with ids and one music channel. Names are found
// through the search paths. A missing file plays nothing and warns once.
class Audio {
public:
    virtual ~Audio() = default;

    virtual void preloadMusic(const std::string& file) = 0;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    // Stops the music; the decoded data stays loaded.
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    // Returns an id for the other effect calls, 0 when nothing plays.
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;

    // Scales everything played, music and effects, from 0 (silent) to 1 (as mixed); the
    // effects' own gains and the game's sound switches apply beneath it.
    virtual void setMasterVolume(float volume) = 0;
};

// Plays nothing, answers "not playing"; installed until a real engine is.
class SilentAudio : public Audio {
public:
    void preloadMusic(const std::string&) override {}
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void preloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void stopEffect(unsigned) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void setMasterVolume(float) override {}
};

}  // namespace loom
