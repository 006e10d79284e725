// The whole-stage mix: the effects a stage plays, at the ticks it plays them, added to its
// music the way the game's mixer adds them, never come near full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "Game/AutoPilot.h"
#include "Game/PlayControls.h"
#include "decoded_sound.h"
#include "loudness.h"
#include "play_test.h"

namespace {

using loom::test::DecodedSound;
using loom::test::RecordingAudio;
using loom::test::SoundDecoder;

constexpr size_t kFramesPerTick = SoundDecoder::kRate / 60;
constexpr size_t kMixerChannels = 32;  // as the game's audio engine allocates

// Adds up the recorded calls as the mixer would play them, without its clamp, and returns the
// largest magnitude the sum reaches.
class OfflineMix {
public:
    explicit OfflineMix(const SoundDecoder& decoder) : decoder_(decoder) {}

    double peak(const std::vector<RecordingAudio::Call>& calls, uint64_t endTick) {
        const size_t frames = static_cast<size_t>(endTick) * kFramesPerTick;
        std::vector<float> left(frames, 0.0f), right(frames, 0.0f);
        struct Voice {
            const DecodedSound* sound;
            size_t start;
            size_t end;
            unsigned id;
        };
        std::vector<Voice> voices;
        auto finish = [&](Voice& v, size_t at) { v.end = std::min(v.end, at); };
        for (const RecordingAudio::Call& call : calls) {
            const size_t at = static_cast<size_t>(call.tick) * kFramesPerTick;
            if (call.name == "playMusic") {
                for (Voice& v : voices) {
                    if (v.id == 0) finish(v, at);
                }
                const DecodedSound* music = sound(call.file);
                voices.push_back({music, at, call.loop ? frames : at + music->frames(), 0});
            } else if (call.name == "stopMusic") {
                for (Voice& v : voices) {
                    if (v.id == 0) finish(v, at);
                }
            } else if (call.name == "playEffect" && call.id != 0) {
                const size_t busy = static_cast<size_t>(std::count_if(
                    voices.begin(), voices.end(),
                    [at](const Voice& v) { return v.id != 0 && v.start <= at && at < v.end; }));
                if (busy >= kMixerChannels) continue;
                const DecodedSound* effect = sound(call.file);
                voices.push_back({effect, at, at + effect->frames(), call.id});
                mixGain_[call.id] = {call.gain, call.pan};
            } else if (call.name == "stopEffect" || call.name == "stopAllEffects") {
                for (Voice& v : voices) {
                    if (v.id != 0 && (call.name == "stopAllEffects" || v.id == call.id))
                        finish(v, at);
                }
            }
        }
        for (const Voice& v : voices)
            add(v.sound, v.start, std::min(v.end, frames), v.id, left, right);
        double peak = 0;
        for (size_t i = 0; i < frames; ++i)
            peak = std::max({peak, std::fabs(static_cast<double>(left[i])),
                             std::fabs(static_cast<double>(right[i]))});
        return peak;
    }

private:
    const DecodedSound* sound(const std::string& file) {
        auto it = sounds_.find(file);
        if (it == sounds_.end())
            it = sounds_
                     .emplace(file, decoder_.decode(std::filesystem::path(BREVLIN_RESOURCES_DIR) /
                                                    "sounds" / file))
                     .first;
        return &it->second;
    }

    // Volume and panning as the audio engine sets them: gain in 1/128 steps, the far side of a
    // pan scaled in 1/255 steps.
    void add(const DecodedSound* s, size_t start, size_t end, unsigned id, std::vector<float>& left,
             std::vector<float>& right) const {
        if (s->empty()) return;
        double gl = 1, gr = 1;
        if (id != 0) {
            const auto [gain, pan] = mixGain_.at(id);
            const double volume =
                static_cast<double>(std::round(std::clamp(gain, 0.0f, 1.0f) * 128)) / 128.0;
            const double p = std::clamp(static_cast<double>(pan), -1.0, 1.0);
            gl = volume * std::round(255 * (p > 0 ? 1 - p : 1.0)) / 255.0;
            gr = volume * std::round(255 * (p < 0 ? 1 + p : 1.0)) / 255.0;
        }
        for (size_t i = start; i < end; ++i) {
            const size_t k = (i - start) % s->frames();  // music loops
            left[i] += static_cast<float>(static_cast<double>(s->left[k]) * gl);
            right[i] += static_cast<float>(static_cast<double>(s->right[k]) * gr);
        }
    }

    const SoundDecoder& decoder_;
    std::map<std::string, DecodedSound> sounds_;
    std::map<unsigned, std::pair<float, float>> mixGain_;
};

class StageMix : public PlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(StageMix, PeaksAtOrBelowMinusOneDecibel) {
    if (!hasPictures()) GTEST_SKIP() << "pictures not committed yet";
    SoundDecoder decoder;
    ASSERT_TRUE(decoder.isOpen());
    PlayControls::setInvincible(true);
    ASSERT_NE(runStage(GetParam()), nullptr);
    AutoPilot pilot;
    const int ticks = tickUntil(
        [&] {
            pilot.step();
            return !runEnds.empty();
        },
        6 * 60 * 60);
    ASSERT_GT(ticks, 0) << "the stage did not end";
    tickUntil([] { return false; }, 120);  // the clear's sounds ring out
    const double peak =
        OfflineMix(decoder).peak(audio().calls(), audio().calls().back().tick + 120);
    std::printf("stage %d: the mix peaks at %.2f dBFS\n", GetParam(), levels::toDb(peak));
    EXPECT_LE(levels::toDb(peak), -1.0) << "stage " << GetParam() << " mix peak";
    EXPECT_GT(audio().countEffect("SE_Shot.mp3"), 100u);
}

INSTANTIATE_TEST_SUITE_P(EveryStage, StageMix, ::testing::Values(1, 2, 3));

}  // namespace
