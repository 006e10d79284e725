#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/audio.h"

namespace loom::test {

// An audio engine that plays nothing and remembers every call, stamped with the
// controller's tick count, so tests can ask which sounds a scene played and when.
class RecordingAudio : public Audio {
public:
    struct Call {
        uint64_t tick = 0;
        std::string name;  // the method: "playEffect", "playMusic", "stopMusic", ...
        std::string file;  // empty for calls without one
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        unsigned id = 0;  // effect id returned by playEffect, or the id passed to stopEffect
    };

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    // Started and neither stopped nor paused.
    bool isMusicPlaying() const override;

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    // Recorded with the volume as its gain.
    void setMasterVolume(float volume) override;

    const std::vector<Call>& calls() const { return calls_; }
    // Calls of one method ("stopMusic"), in order.
    std::vector<Call> callsOf(const std::string& name) const;
    size_t countCalls(const std::string& name) const { return callsOf(name).size(); }
    // playEffect calls for `file` ("SE_Shot.mp3") and the ticks they came at.
    size_t countEffect(const std::string& file) const;
    std::vector<uint64_t> effectTicks(const std::string& file) const;

    // Music state as the calls left it.
    const std::string& currentMusic() const { return music_; }
    bool isMusicLooping() const { return musicLoop_; }
    bool isMusicPaused() const { return musicPaused_; }
    bool isMusicStarted() const { return musicStarted_; }

    void clear();

private:
    Call& record(std::string name, std::string file = {});

    std::vector<Call> calls_;
    std::string music_;
    bool musicLoop_ = false;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
    unsigned nextEffectId_ = 1;
};

}  // namespace loom::test
