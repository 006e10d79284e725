// brevlin --headless as a player runs it, on a copy of the content with one thing broken:
// a missing sheet, frame, map, sound or font, or a cut-short picture, sound or map. Each
// is named in a line of the output, nothing crashes or trips a sanitizer, no line
// repeats (a broken file is reported, not reported at every use), and the game goes on:
// the stage is played to its end, or, when it cannot be built, the player is back on
// the title.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

using Breakage = std::function<void(const fs::path& resources)>;

// What the player is left with after the fault.
enum class Then { StageCleared, BackOnTitle };

struct Fault {
    const char* name;
    Breakage breakage;
    const char* message;  // part of the line that names the broken file; "" for none
    Then then;
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

// A file the game reads can sit behind a few loaders; more lines than this for one
// fault means it is reported at every use.
constexpr int kMostRepeats = 3;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Breakage removed(const char* file) {
    return [file](const fs::path& resources) {
        ASSERT_TRUE(fs::remove(resources / file)) << file << " is not in the content";
    };
}

// Keeps the first `bytes` bytes; 0 keeps half the file.
Breakage cutShort(const char* file, uintmax_t bytes = 0) {
    return [file, bytes](const fs::path& resources) {
        const fs::path path = resources / file;
        ASSERT_TRUE(fs::exists(path)) << file << " is not in the content";
        const uintmax_t size = fs::file_size(path);
        const uintmax_t kept = bytes ? bytes : size / 2;
        ASSERT_LT(kept, size) << file;
        fs::resize_file(path, kept);
    };
}

// Overwrites bytes of the file with noise, from `from` on, one in `every` (1: all of them).
Breakage noisy(const char* file, size_t from, uint32_t every) {
    return [file, from, every](const fs::path& resources) {
        const fs::path path = resources / file;
        ASSERT_TRUE(fs::exists(path)) << file << " is not in the content";
        std::string bytes = readFile(path);
        uint32_t state = 12345;
        for (size_t i = from; i < bytes.size(); ++i) {
            state = state * 1664525u + 1013904223u;
            if ((state >> 8) % every == 0) bytes[i] = static_cast<char>(state >> 24);
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    };
}

// The sheet keeps its picture but no longer lists the frame.
Breakage frameDropped(const char* sheet, const char* frame) {
    return [sheet, frame](const fs::path& resources) {
        const fs::path path = resources / sheet;
        std::string text = readFile(path);
        const std::string key = std::string("<key>") + frame + "</key>";
        const size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << frame << " is not in " << sheet;
        text.replace(at, key.size(), std::string("<key>") + frame + ".dropped</key>");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    };
}

// The tileset names another file as its picture.
Breakage pictureMovedTo(const char* tileset, const std::string& picture) {
    return [tileset, picture](const fs::path& resources) {
        const fs::path path = resources / tileset;
        std::string text = readFile(path);
        const std::regex source("source=\"[^\"]*\"");
        ASSERT_TRUE(std::regex_search(text, source)) << tileset << " names no picture";
        text = std::regex_replace(text, source, "source=\"" + picture + "\"",
                                  std::regex_constants::format_first_only);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    };
}

const Fault kFaults[] = {
    {"MissingSheet", removed("images/main_gameimage_0.plist"),
     "main_gameimage_0.plist: sprite sheet not found", Then::BackOnTitle},
    {"MissingResultSheet", removed("images/ending_gameimage.plist"),
     "ending_gameimage.plist: sprite sheet not found", Then::StageCleared},
    {"MissingFrame", frameDropped("images/main_gameimage_0.plist", "main_enemy_beam.png"),
     "no sprite frame \"main_enemy_beam.png\"", Then::StageCleared},
    {"MissingFrameOfTheShip", frameDropped("images/main_gameimage_0.plist", "main_player_1.png"),
     "no picture \"main_player_1.png\"", Then::BackOnTitle},
    {"MissingMap", removed("stages/stage_1.tmx"), "stage_1.tmx: stage file not found",
     Then::BackOnTitle},
    {"MissingTileset", removed("stages/decor.tsx"), "decor.tsx: file not found", Then::BackOnTitle},
    {"MissingSound", removed("sounds/SE_Shot.mp3"), "SE_Shot.mp3: sound not found",
     Then::StageCleared},
    {"MissingFont", removed("fonts/PixelMplus10-Regular.ttf"),
     "PixelMplus10-Regular.ttf: font not found", Then::StageCleared},
    {"TruncatedPng", cutShort("images/main_gameimage_0.png"),
     "main_gameimage_0.png: cannot decode picture", Then::BackOnTitle},
    {"TruncatedMp3Effect", cutShort("sounds/SE_Shot.mp3", 500), "SE_Shot.mp3: cannot decode effect",
     Then::StageCleared},
    {"TruncatedMp3Music", cutShort("sounds/BGM_InGame.mp3", 500),
     "BGM_InGame.mp3: cannot decode music", Then::StageCleared},
    {"GarbledMp3Effect", noisy("sounds/SE_ExploS.mp3", 0, 1), "SE_ExploS.mp3: cannot decode effect",
     Then::StageCleared},
    {"GarbledMp3Music", noisy("sounds/BGM_InGame.mp3", 0, 1), "BGM_InGame.mp3: cannot decode music",
     Then::StageCleared},
    // Damaged frames inside a file that still decodes: it plays what it can, without a word.
    {"DamagedFramesInMp3Effect", noisy("sounds/SE_ExploL.mp3", 1000, 32), "", Then::StageCleared},
    {"TruncatedTmx", cutShort("stages/stage_1.tmx"), "stage_1.tmx: XML error", Then::BackOnTitle},
    // A stage map's tileset picture, as a sheet's picture: the stage is not played without it.
    {"MissingTilesetPicture", removed("stages/decor.png"),
     "stage_1.tmx: tileset \"decor\": ", Then::BackOnTitle},
    {"TruncatedTilesetPicture", cutShort("stages/decor.png"), "decor.png: cannot decode picture",
     Then::BackOnTitle},
    {"GarbledTilesetPicture", noisy("stages/decor.png", 0, 1), "decor.png: cannot decode picture",
     Then::BackOnTitle},
    {"TilesetPictureIsADevice", pictureMovedTo("stages/decor.tsx", "/dev/zero"),
     "/dev/zero: not a file", Then::BackOnTitle},
    // The decor map's picture, as the decor map itself: the stage is played without the decor.
    {"TruncatedDecorPicture", cutShort("stages/landmarks_1.png"),
     "landmarks_1.png: cannot decode picture", Then::StageCleared},
    {"TruncatedDecorTmx", cutShort("stages/stage_1_bg.tmx"), "stage_1_bg.tmx: XML error",
     Then::StageCleared},
};

loom::test::ProgramRun runBrevlin(const std::vector<std::string>& args) {
    return loom::test::runProgram(BREVLIN_PROGRAM, args, loom::test::ErrorStream::MergedIntoOut);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The screens the host was told of, in order ("1 5 4 0 2").
std::string sceneCodes(const std::string& output) {
    static const std::regex code("host: onSceneEnter\\((\\d+)\\)");
    std::string codes;
    for (std::sregex_iterator it(output.begin(), output.end(), code), end; it != end; ++it) {
        codes += (codes.empty() ? "" : " ") + (*it)[1].str();
    }
    return codes;
}

class ContentFault : public ::testing::TestWithParam<Fault> {
protected:
    static void SetUpTestSuite() {
        // The real mixer with no sound card, so every sound file is decoded.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void SetUp() override {
        fs::copy(BREVLIN_RESOURCES_DIR, resources(), fs::copy_options::recursive);
    }

    fs::path resources() const { return scratch() / "resources"; }
    loom::test::ProgramRun play(Then then) const {
        // A stage that cannot start leaves the player on the title: no need to wait there.
        const char* limit = then == Then::BackOnTitle ? "15" : "300";
        return runBrevlin({"--headless", "--resources", resources().string(), "--data-dir",
                           (scratch() / "data").string(), "--script", TO_STAGE_1_SCRIPT,
                           "--autoplay", "--invincible", "--seed", "1", "--log-host",
                           "--max-seconds", limit});
    }

private:
    fs::path scratch() const { return scratch_.path(); }
    loom::test::TempFolder scratch_;
};

TEST_P(ContentFault, IsNamedOnceAndTheGameGoesOn) {
    const Fault& fault = GetParam();
    fault.breakage(resources());
    if (HasFatalFailure()) return;

    const loom::test::ProgramRun run = play(fault.then);
    const std::string& out = run.out;
    ASSERT_EQ(run.status, 0) << out;
    EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
    EXPECT_EQ(out.find("runtime error:"), std::string::npos) << out;
    EXPECT_NE(out.find(fault.message), std::string::npos) << "no \"" << fault.message << "\"\n"
                                                          << out;

    // A library may add a line of its own, but no running commentary on the broken file
    // (the MP3 decoder would print one for each damaged frame).
    static const std::regex ours("(\\[(debug|info|warn|error)\\] |host: |result: |brevlin: ).*|");
    std::string foreign;
    int foreignLines = 0;
    std::map<std::string, int> repeats;
    for (const std::string& line : linesOf(out)) {
        if (!std::regex_match(line, ours)) foreign += line + "\n", ++foreignLines;
        if (line.rfind("host: ", 0) != 0) ++repeats[line];
    }
    for (const auto& [line, count] : repeats) {
        EXPECT_LE(count, kMostRepeats) << count << " times: " << line;
    }
    EXPECT_LE(foreignLines, kMostRepeats) << "lines not the game's:\n" << foreign;

    if (fault.then == Then::StageCleared) {
        EXPECT_NE(out.find("result: stage=1 score=100 outcome=cleared"), std::string::npos) << out;
    } else {
        // Title, stage select, the loading overlay, and the title again: never the game.
        EXPECT_EQ(sceneCodes(out), "1 5 4 1") << out;
        EXPECT_EQ(out.find("result: "), std::string::npos) << out;
    }
}

// Started at a stage with --stage, as a sheet whose picture cannot be read does.
TEST_F(ContentFault, AStageWhoseTilesetPictureCannotBeReadDoesNotStart) {
    cutShort("stages/decor.png")(resources());
    if (HasFatalFailure()) return;
    const loom::test::ProgramRun run =
        runBrevlin({"--headless", "--resources", resources().string(), "--data-dir",
                    (resources().parent_path() / "data").string(), "--stage", "1", "--autoplay",
                    "--invincible", "--seed", "1"});
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("brevlin: stage 1 cannot start: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("decor.png: cannot decode picture"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Sanitizer"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Content, ContentFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& fault) {
                             return std::string(fault.param.name);
                         });

}  // namespace
