// The whole-stage mix: the effects a stage plays, at the ticks it plays them, added to its
// music the way the game's mixer adds them, never come near full scale, and the clear
// carries on into the result music.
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

struct Mixed {
    std::vector<float> left, right;

    // The largest magnitude the sum reaches.
    double peak() const {
        double peak = 0;
        for (size_t i = 0; i < left.size(); ++i)
            peak = std::max({peak, std::fabs(static_cast<double>(left[i])),
                             std::fabs(static_cast<double>(right[i]))});
        return peak;
    }

    // Seconds of the longest stretch from tick `from` to tick `to` in which every 10 ms of
    // both channels stays below `db` dBFS.
    double longestQuiet(uint64_t from, uint64_t to, double db) const {
        const size_t window = SoundDecoder::kRate / 100;
        size_t quiet = 0, longest = 0;
        const size_t end = std::min(static_cast<size_t>(to) * kFramesPerTick, left.size());
        for (size_t at = static_cast<size_t>(from) * kFramesPerTick; at + window <= end;
             at += window) {
            double l = 0, r = 0;
            for (size_t i = at; i < at + window; ++i) {
                const auto a = static_cast<double>(left[i]), b = static_cast<double>(right[i]);
                l += a * a;
                r += b * b;
            }
            const double level = levels::toDb(std::sqrt(std::max(l, r) / window));
            quiet = level < db ? quiet + 1 : 0;
            longest = std::max(longest, quiet);
        }
        return static_cast<double>(longest) / 100;
    }
};

// Adds up the recorded calls as the mixer would play them, without its clamp.
class OfflineMix {
public:
    explicit OfflineMix(const SoundDecoder& decoder) : decoder_(decoder) {}

    Mixed mix(const std::vector<RecordingAudio::Call>& calls, uint64_t endTick) {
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
        return {std::move(left), std::move(right)};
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

// The first call of `name` for `file`.
const RecordingAudio::Call* firstCall(const std::vector<RecordingAudio::Call>& calls,
                                      const std::string& name, const std::string& file) {
    for (const RecordingAudio::Call& call : calls)
        if (call.name == name && call.file == file) return &call;
    return nullptr;
}

// The clear plays 1.75 s after the boss falls, the change to the result screen stops every
// effect and the result music starts when its fade is over: the clear has to ring on so that
// the player never waits half a second in silence between them.
TEST_P(StageMix, PeaksAtOrBelowMinusOneDecibelAndTheClearCarriesIntoTheResultMusic) {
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
    const auto& calls = audio().calls();
    ASSERT_GT(tickUntil([&] { return firstCall(calls, "playMusic", "BGM_Result.mp3"); }, 120), 0)
        << "no result music";
    tickUntil([] { return false; }, 30);
    const Mixed mixed = OfflineMix(decoder).mix(calls, calls.back().tick + 30);
    const double peak = mixed.peak();
    std::printf("stage %d: the mix peaks at %.2f dBFS\n", GetParam(), levels::toDb(peak));
    EXPECT_LE(levels::toDb(peak), -1.0) << "stage " << GetParam() << " mix peak";
    EXPECT_GT(audio().countEffect("SE_Shot.mp3"), 100u);

    const RecordingAudio::Call* clear = firstCall(calls, "playEffect", "SE_Clear.mp3");
    ASSERT_NE(clear, nullptr) << "no clear sound";
    const uint64_t music = firstCall(calls, "playMusic", "BGM_Result.mp3")->tick;
    const double silence = mixed.longestQuiet(clear->tick, music + 6, -50);
    std::printf("stage %d: %.2f s below -50 dBFS between the clear and the result music\n",
                GetParam(), silence);
    EXPECT_LE(silence, 0.5) << "stage " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(EveryStage, StageMix, ::testing::Values(1, 2, 3));

}  // namespace
