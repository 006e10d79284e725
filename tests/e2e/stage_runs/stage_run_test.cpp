// brevlin --headless --stage N as a user runs it: a run, cleared or lost, ends in one printed
// result line that agrees with the score reported to the leaderboard and the best kept on disk;
// a broken stage file is refused with its fault and status 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "data/store.h"
#include "program_run.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

loom::test::ProgramRun runBrevlin(const std::vector<std::string>& args) {
    return loom::test::runProgram(BREVLIN_PROGRAM, args, loom::test::ErrorStream::Apart);
}

long long countOf(const std::string& text, const std::string& part) {
    long long n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The stage's best in the store on disk, -1 when none was kept.
long long storedBest(const fs::path& dataDir, int stage) {
    auto store = loom::Store::open((dataDir / "brevlin.db").string());
    if (!store) return -1;
    return store.value()->getInt("Brevlin_BestScore_Point_" + std::to_string(stage), -1);
}

struct RunCase {
    const char* name;
    int stage;
    std::vector<std::string> flying;  // options that fly the ship
    const char* script;               // --script text, or null
    const char* outcome;
};

const RunCase kRuns[] = {
    {"stage_1_cleared_by_the_autopilot", 1, {"--autoplay", "--invincible"}, nullptr, "cleared"},
    // A player who starts the run and never steers is soon shot down.
    {"stage_3_lost_by_an_idle_ship", 3, {}, "0.5 tap 160 100\n", "died"},
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class StageRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(StageRun, PrintsTheScoreItReportedAndStored) {
    const RunCase& c = GetParam();
    const loom::test::TempFolder scratch;
    const fs::path data = fs::path(scratch.path()) / "data";
    std::vector<std::string> args = {"--headless", "--stage",    std::to_string(c.stage),
                                     "--seed",     "1",          "--log-host",
                                     "--data-dir", data.string()};
    args.insert(args.end(), c.flying.begin(), c.flying.end());
    if (c.script) {
        const fs::path script = fs::path(scratch.path()) / "script.txt";
        std::ofstream(script) << c.script;
        args.insert(args.end(), {"--script", script.string()});
    }
    const loom::test::ProgramRun run = runBrevlin(args);
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    EXPECT_EQ(countOf(run.out, "result: "), 1) << run.out;
    std::smatch result;
    ASSERT_TRUE(std::regex_search(
        run.out, result, std::regex("result: stage=(\\d) score=(\\d+) outcome=(cleared|died)\n")))
        << run.out;
    EXPECT_EQ(std::stoi(result[1]), c.stage);
    EXPECT_EQ(result[3], c.outcome);
    const int score = std::stoi(result[2]);
    if (result[3] == "cleared") {
        EXPECT_EQ(score, 100);
    } else {
        // Above 0, so the empty save folder takes it as a new best.
        EXPECT_GT(score, 0);
        EXPECT_LT(score, 100);
    }
    EXPECT_EQ(countOf(run.out, "host: rankingReportScore("), 1) << run.out;
    EXPECT_EQ(countOf(run.out, "host: rankingReportScore(" + std::to_string(score) + ", " +
                                   std::to_string(c.stage) + ")"),
              1)
        << run.out;
    EXPECT_EQ(storedBest(data, c.stage), score);
}

INSTANTIATE_TEST_SUITE_P(Runs, StageRun, ::testing::ValuesIn(kRuns),
                         [](const auto& param) { return std::string(param.param.name); });

// The shipped content, with stage 1 replaced by `stageFile`.
fs::path resourcesWithStage1(const fs::path& root, const fs::path& stageFile) {
    const fs::path resources = root / "resources";
    fs::create_directories(resources / "stages");
    for (const auto& entry : fs::directory_iterator(BREVLIN_RESOURCES_DIR)) {
        if (entry.path().filename() == "stages") continue;
        fs::create_directory_symlink(entry.path(), resources / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(fs::path(BREVLIN_RESOURCES_DIR) / "stages")) {
        if (entry.path().filename() == "stage_1.tmx") continue;
        fs::create_symlink(entry.path(), resources / "stages" / entry.path().filename());
    }
    fs::copy_file(stageFile, resources / "stages" / "stage_1.tmx");
    return resources;
}

// Every fault's message is the stage reader's (its own tests); here the program's way out.
TEST(BrokenStageRun, IsRefusedWithItsFaultAndStatus2) {
    const loom::test::TempFolder scratch;
    const fs::path resources =
        resourcesWithStage1(scratch.path(), fs::path(PLAY_FIXTURES_DIR) / "missing_points7.tmx");
    const loom::test::ProgramRun run =
        runBrevlin({"--headless", "--stage", "1", "--autoplay", "--resources", resources.string(),
                    "--data-dir", (fs::path(scratch.path()) / "data").string()});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(countOf(run.err,
                      "brevlin: stage 1 cannot start: stage_1.tmx: object group points7 is "
                      "missing\n"),
              1)
        << run.err;
    EXPECT_EQ(countOf(run.out, "result: "), 0) << run.out;
}

}  // namespace
