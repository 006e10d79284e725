// brevlin-stage-check as a stage designer runs it: every finding says whether the game
// refuses the file (it cannot read it, or a tileset's picture) or plays it anyway (a
// broken design rule, a warning), and the last line sums the verdict up.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kStages = std::string(BREVLIN_RESOURCE_DIR) + "/stages/";

loom::test::ProgramRun check(const std::string& file) {
    return loom::test::runProgram(BREVLIN_STAGE_CHECK, {file, "1"}, loom::test::ErrorStream::Apart);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool startsWith(const std::string& line, const std::string& start) {
    return line.rfind(start, 0) == 0;
}

TEST(StageChecker, AShippedStageIsOk) {
    const loom::test::ProgramRun run = check(kStages + "stage_1.tmx");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, kStages + "stage_1.tmx: ok\n");
    EXPECT_EQ(run.err, "");
}

// The shipped stage 1 with its files beside it, in a folder of the test's own.
void copyStage1(const loom::test::TempFolder& folder) {
    for (const char* name : {"stage_1.tmx", "decor.tsx", "decor.png"})
        fs::copy_file(kStages + name, folder.file(name));
}

TEST(StageChecker, BrokenDesignRulesAreMarkedAsPlayedAnyway) {
    const loom::test::TempFolder folder;
    copyStage1(folder);
    // The boss named as a large ship: the stage reads, but has no boss.
    std::string map = folder.read("stage_1.tmx");
    const std::string bossName = "name=\"101\"";
    const size_t boss = map.find(bossName);
    ASSERT_NE(boss, std::string::npos);
    map.replace(boss, bossName.size(), "name=\"99\"");
    folder.write("stage_1.tmx", map);
    const std::string file = folder.file("stage_1.tmx");

    const loom::test::ProgramRun run = check(file);
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> findings = linesOf(run.err);
    ASSERT_FALSE(findings.empty());
    for (const std::string& line : findings) {
        EXPECT_TRUE(startsWith(line, "design rule broken, played anyway: " + file) ||
                    startsWith(line, "warning, played anyway: " + file))
            << line;
    }
    EXPECT_NE(run.err.find("design rule broken, played anyway: " + file + ": no boss"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, file + ": " + std::to_string(findings.size()) +
                           " design rule(s) broken; the game plays it anyway\n")
        << run.err;
}

// What the game refuses to play: a stage file it cannot read, and one whose tileset
// picture is missing or damaged, as a sprite sheet's picture is.
TEST(StageChecker, WhatTheGameRefusesIsMarkedRefused) {
    const loom::test::TempFolder folder;
    copyStage1(folder);
    const struct {
        const char* what;
        std::string file;
        std::function<void()> breakIt;
        std::string reason;
    } cases[] = {
        {"a cut-short stage file", std::string(CONTENT_FIXTURES) + "/truncated_stage.tmx", [] {},
         "XML error"},
        {"a ship without its path number", std::string(CONTENT_FIXTURES) + "/broken_stage.tmx",
         [] {}, "\"movepoint\" is missing"},
        {"a cut-short tileset picture", folder.file("stage_1.tmx"),
         [&] { fs::resize_file(folder.file("decor.png"), 100); },
         folder.file("decor.png") + ": cannot decode picture"},
        {"a missing tileset picture", folder.file("stage_1.tmx"),
         [&] { fs::remove(folder.file("decor.png")); },
         folder.file("decor.png") + ": file not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.breakIt();
        const loom::test::ProgramRun run = check(c.file);
        EXPECT_EQ(run.status, 1);
        // The picture decoder may add a line of its own before ours.
        const size_t refusal = run.err.find("refused by the game: " + c.file);
        ASSERT_NE(refusal, std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason, refusal), std::string::npos) << run.err;
        EXPECT_EQ(run.out, c.file + ": the game refuses to play it\n");
    }
}

}  // namespace
