#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage_check.h"

namespace {

const std::string kStages = std::string(BREVLIN_RESOURCE_DIR) + "/stages/";
const std::string kFixtures = CONTENT_FIXTURES "/";

struct ShippedStage {
    int number;
    int paths;
};

TEST(StageCheck, ShippedStagesPass) {
    for (const ShippedStage s : {ShippedStage{1, 19}, ShippedStage{2, 39}, ShippedStage{3, 38}}) {
        const std::string file = kStages + "stage_" + std::to_string(s.number) + ".tmx";
        EXPECT_EQ(stagecheck::checkStageFile(file, s.paths), std::vector<std::string>{}) << file;
    }
}

TEST(StageCheck, BrokenStageReportsEveryRuleWithFileAndObject) {
    const std::vector<std::string> expected = {
        "broken_stage.tmx: object group Group1: object 7 has no \"movepoint\"",
        "broken_stage.tmx: object group Group1: object 8 uses path 9; the stage has paths 1 to 3",
        "broken_stage.tmx: object group Group1: object 9 has no \"name\"",
        "broken_stage.tmx: no object group \"Group3\"",
        "broken_stage.tmx: object group points1: \"duration\" must be a positive number of "
        "seconds, not \"0\"",
        "broken_stage.tmx: no object group \"points2\"",
        "broken_stage.tmx: object group points3: 1 point(s); a path needs at least two",
        "broken_stage.tmx: object group points3 has no \"duration\"",
        "broken_stage.tmx: no boss (an object whose \"name\" is above 100)",
        "broken_stage.tmx: no large ship whose \"name\" is divisible by 5 (it sets the stage "
        "length)",
        "broken_stage.tmx: 1 large ship(s); the boss warning needs at least five",
    };
    EXPECT_EQ(stagecheck::checkStageFile(kFixtures + "broken_stage.tmx", 3), expected);
}

TEST(StageCheck, UnreadableFilesAreReportedNotCrashedOn) {
    struct Case {
        std::string file;
        std::string start;  // the single message begins with this
    };
    const Case cases[] = {
        {kFixtures + "truncated_stage.tmx", "truncated_stage.tmx: not readable as XML: "},
        {kFixtures + "no_such_stage.tmx", "no_such_stage.tmx: cannot be opened"},
    };
    for (const Case& c : cases) {
        const auto problems = stagecheck::checkStageFile(c.file, 19);
        ASSERT_EQ(problems.size(), 1u) << c.file;
        EXPECT_EQ(problems[0].rfind(c.start, 0), 0u) << problems[0];
    }
}

TEST(StageCheck, PathNumbersAreCheckedAgainstTheStagesPathCount) {
    // Stage 1's file read as if the stage had fewer paths: its ships on higher paths show up.
    const auto problems = stagecheck::checkStageFile(kStages + "stage_1.tmx", 18);
    ASSERT_FALSE(problems.empty());
    for (const std::string& p : problems) {
        EXPECT_NE(p.find("uses path 19; the stage has paths 1 to 18"), std::string::npos) << p;
    }
}

}  // namespace
