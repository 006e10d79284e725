// Every sound, font and map the game names is there and loads with the libraries the game
// itself uses; effects are levelled and the music loops cleanly.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "decoded_sound.h"
#include "loudness.h"
#include "spectrum.h"

namespace {

namespace fs = std::filesystem;

const fs::path kResources = BREVLIN_RESOURCES_DIR;
constexpr int kRate = 44100;

class Sounds : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        decoder = std::make_unique<loom::test::SoundDecoder>();
        ASSERT_TRUE(decoder->isOpen()) << SDL_GetError();
    }
    static void TearDownTestSuite() { decoder.reset(); }

    // Every sample of both channels, interleaved, as the mixer hands them out.
    static std::vector<double> interleaved(const loom::test::DecodedSound& sound) {
        std::vector<double> out;
        out.reserve(2 * sound.frames());
        for (size_t i = 0; i < sound.frames(); ++i) {
            out.push_back(sound.left[i]);
            out.push_back(sound.right[i]);
        }
        return out;
    }

    static inline std::unique_ptr<loom::test::SoundDecoder> decoder;
};

struct SoundFile {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

// Music loops for 30–90 s; effects are short, the shot (ten a second) shortest of all. The
// clear rings on until the result screen's change stops it, 4.55 s after it starts.
const SoundFile kSoundFiles[] = {
    {"BGM_Title.mp3", 30, 90},  {"BGM_InGame.mp3", 30, 90},  {"BGM_Result.mp3", 30, 90},
    {"SE_Enter.mp3", 0.05, 1},  {"SE_Clear.mp3", 4.55, 5},   {"SE_ExploL.mp3", 0.2, 3},
    {"SE_ExploM.mp3", 0.1, 2},  {"SE_ExploS.mp3", 0.05, 1},  {"SE_Shot.mp3", 0.01, 0.1},
    {"SE_Warning.mp3", 0.5, 2}, {"SE_GameOver.mp3", 0.5, 4},
};

TEST_F(Sounds, EveryNamedSoundDecodesWithASensibleLength) {
    for (const SoundFile& s : kSoundFiles) {
        const fs::path file = kResources / "sounds" / s.name;
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_GT(fs::file_size(file), 0u) << file;
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        ASSERT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
        const double seconds = chunk->alen / (kRate * 2.0 * 2.0);
        EXPECT_GE(seconds, s.minSeconds) << file;
        // The decoder may pad the last MP3 frame: allow one frame of 1152 samples.
        EXPECT_LE(seconds, s.maxSeconds + 1152.0 / kRate) << file;
        Mix_FreeChunk(chunk);
    }
}

// Samples of a decoded sound as the game's mixer hands them out (interleaved stereo).
struct Decoded {
    loom::test::DecodedSound sound;
    std::vector<double> samples;  // -1 .. 1
    double peak = 0;
    double rms = 0;
};

Decoded decode(const fs::path& file) {
    Decoded d;
    d.sound = Sounds::decoder->decode(file);
    d.samples = Sounds::interleaved(d.sound);
    double squares = 0;
    for (double v : d.samples) {
        d.peak = std::max(d.peak, std::abs(v));
        squares += v * v;
    }
    if (!d.samples.empty()) d.rms = std::sqrt(squares / static_cast<double>(d.samples.size()));
    return d;
}

// Effects share one loudness so none jumps out, nothing clips, and the shot — heard ten
// times a second — stays the quietest.
TEST_F(Sounds, EffectsAreLevelledAndNothingClips) {
    const double shot = decode(kResources / "sounds" / "SE_Shot.mp3").rms;
    for (const SoundFile& s : kSoundFiles) {
        const Decoded d = decode(kResources / "sounds" / s.name);
        ASSERT_FALSE(d.samples.empty()) << s.name;
        EXPECT_LT(d.peak, 0.98) << s.name << " clips";
        if (std::string(s.name).rfind("SE_", 0) != 0) continue;
        if (std::string(s.name) != "SE_Shot.mp3") {
            EXPECT_GT(d.rms, 0.08) << s.name << " is much quieter than the others";
            EXPECT_LT(d.rms, 0.2) << s.name << " is much louder than the others";
            EXPECT_LT(shot, d.rms) << "the shot is louder than " << s.name;
        }
    }
}

// What the mixer adds up must carry no constant offset (it eats headroom and thumps when a
// sound starts or stops), the music plays at one loudness, and the shot, heard ten times a
// second for minutes, sits far enough under the music not to tire the ear.
TEST_F(Sounds, MixLevels) {
    const Decoded music = decode(kResources / "sounds" / "BGM_InGame.mp3");
    const Decoded shot = decode(kResources / "sounds" / "SE_Shot.mp3");
    ASSERT_FALSE(music.samples.empty());
    ASSERT_FALSE(shot.samples.empty());
    EXPECT_LE(levels::toDb(shot.rms), levels::toDb(music.rms) - 12)
        << "the shot is too loud against the in-game music";
    for (const SoundFile& s : kSoundFiles) {
        const Decoded d = decode(kResources / "sounds" / s.name);
        ASSERT_FALSE(d.samples.empty()) << s.name;
        EXPECT_LE(std::abs(levels::dcOffset(d.sound.left, d.sound.right)), 0.002)
            << s.name << " carries a DC offset";
        if (std::string(s.name).rfind("BGM_", 0) != 0) continue;
        EXPECT_NEAR(levels::integratedLoudness(d.sound.left, d.sound.right, kRate), -16.0, 1.0)
            << s.name << ": loudness in LUFS";
    }
}

// The measure itself: a steady tone stands far out of its band, noise shaped like a shot's
// (white through a soft low-pass) does not.
TEST(TonalPeak, FindsASteadyToneAndPassesNoise) {
    const size_t frames = kRate / 10;
    std::vector<float> tone(frames), noise(frames);
    uint32_t state = 12345;
    float low = 0;
    for (size_t i = 0; i < frames; ++i) {
        tone[i] = static_cast<float>(
            0.3 * std::sin(2 * 3.141592653589793 * 1000.0 * static_cast<double>(i) / kRate));
        state = state * 1664525u + 1013904223u;
        low += 0.3f * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f - low);
        noise[i] = low;
    }
    const levels::Prominence steady = levels::tonalPeak(tone, kRate, 250, 12500);
    EXPECT_NEAR(steady.centre, 1000, 1);
    EXPECT_GT(steady.db, 15);
    EXPECT_LT(levels::tonalPeak(noise, kRate, 250, 12500).db, 6);
}

// Heard ten times a second for minutes, a shot with a pitch becomes a steady beep: between
// 250 Hz and 12.5 kHz no third-octave band of it stands 6 dB above its neighbours, as none of
// an explosion's does.
TEST_F(Sounds, TheShotHasNoTonalPeak) {
    for (const char* name : {"SE_Shot.mp3", "SE_ExploS.mp3", "SE_ExploM.mp3", "SE_ExploL.mp3"}) {
        const Decoded d = decode(kResources / "sounds" / name);
        ASSERT_FALSE(d.samples.empty()) << name;
        const levels::Prominence peak = levels::tonalPeak(d.sound.left, kRate, 250, 12500);
        std::printf("%s: the band at %.0f Hz stands %.1f dB above its neighbours\n", name,
                    peak.centre, peak.db);
        EXPECT_LE(peak.db, 6) << name << ": a tone at " << peak.centre << " Hz";
    }
}

// Loudness of `count` samples from `first` on.
double rmsOf(const std::vector<double>& samples, size_t first, size_t count) {
    double squares = 0;
    for (size_t i = first; i < first + count; ++i) squares += samples[i] * samples[i];
    return std::sqrt(squares / static_cast<double>(count));
}

// Music loops: no stretch of silence at either end (an encoder's padding would be a
// gap), and the jump from the last sample back to the first is no bigger than the steps
// the music takes anyway, so the loop does not click.
TEST_F(Sounds, MusicLoopsWithoutAClick) {
    for (const char* name : {"BGM_Title.mp3", "BGM_InGame.mp3", "BGM_Result.mp3"}) {
        const Decoded d = decode(kResources / "sounds" / name);
        ASSERT_GT(d.samples.size(), 4u) << name;
        const size_t n = d.samples.size();
        double steps = 0;
        for (size_t i = 2; i < n; ++i) steps += std::abs(d.samples[i] - d.samples[i - 2]);
        const double step = steps / static_cast<double>(n - 2);
        const size_t tenMs = 2 * kRate / 100;
        EXPECT_GT(rmsOf(d.samples, 0, tenMs), 0.05 * d.rms) << name << " starts with a gap";
        EXPECT_GT(rmsOf(d.samples, n - tenMs, tenMs), 0.05 * d.rms) << name << " ends with a gap";
        for (size_t channel = 0; channel < 2; ++channel) {
            const double jump = std::abs(d.samples[channel] - d.samples[n - 2 + channel]);
            EXPECT_LE(jump, 4 * step + 0.01) << name << " channel " << channel << ": loop jumps by "
                                             << jump << ", a step is " << step;
        }
    }
}

TEST(Fonts, EveryNamedFontOpensAndDrawsTheGaugeText) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    for (const char* name : {"Basic.ttf", "PixelMplus10-Regular.ttf", "Yasashi-font.ttf"}) {
        const fs::path file = kResources / "fonts" / name;
        ASSERT_TRUE(fs::exists(file)) << file;
        TTF_Font* font = TTF_OpenFont(file.c_str(), 20);
        ASSERT_NE(font, nullptr) << file << ": " << TTF_GetError();
        for (char c : std::string("0123456789%"))
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
                << name << " lacks '" << c << "'";
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, "100%", SDL_Color{104, 226, 13, 255});
        ASSERT_NE(text, nullptr) << name << ": " << TTF_GetError();
        EXPECT_GT(text->w, 20) << name;
        SDL_FreeSurface(text);
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

TEST(Maps, EveryNamedMapIsAnOrthogonalMapWithItsTileset) {
    for (const char* name : {"stage_1.tmx", "stage_2.tmx", "stage_3.tmx", "stage_1_bg.tmx",
                             "stage_2_bg.tmx", "stage_3_bg.tmx"}) {
        const fs::path file = kResources / "stages" / name;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(file.c_str())) << file;
        const pugi::xml_node map = doc.child("map");
        EXPECT_STREQ(map.attribute("orientation").value(), "orthogonal") << name;
        EXPECT_EQ(map.attribute("width").as_int(), 20) << name << ": 320 points wide";
        EXPECT_EQ(map.attribute("tilewidth").as_int(), 32) << name;
        EXPECT_TRUE(map.child("layer").child("data")) << name << ": no tile layer";

        const fs::path tsx = file.parent_path() / map.child("tileset").attribute("source").value();
        pugi::xml_document tileset;
        ASSERT_TRUE(tileset.load_file(tsx.c_str())) << name << ": tileset " << tsx;
        const fs::path image =
            tsx.parent_path() / tileset.child("tileset").child("image").attribute("source").value();
        EXPECT_TRUE(fs::exists(image) && fs::file_size(image) > 0) << name << ": " << image;
    }
}

}  // namespace
