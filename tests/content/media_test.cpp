// Every sound, font and map the game names is there and loads with the libraries the game
// itself uses.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kResources = BREVLIN_RESOURCE_DIR;
constexpr int kRate = 44100;

class Sounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, 0) << Mix_GetError();
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
};

struct SoundFile {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

// Music loops for 30–90 s; effects are short, the shot (ten a second) shortest of all.
const SoundFile kSoundFiles[] = {
    {"BGM_Title.mp3", 30, 90},  {"BGM_InGame.mp3", 30, 90},  {"BGM_Result.mp3", 30, 90},
    {"SE_Enter.mp3", 0.05, 1},  {"SE_Clear.mp3", 0.5, 4},    {"SE_ExploL.mp3", 0.2, 3},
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
