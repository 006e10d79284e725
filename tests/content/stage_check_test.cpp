/*
 * Holds the shipped stages, and a small hand-built one, against the rules of StageRules and
 * compares the findings word for word. Real stage files go through StageReader and must give no
 * errors or warnings. The hand-built stage from smallestStage() is spoilt in one way per case and
 * must give just the finding this causes. The remaining tests look at which group starts the boss
 * path and whether the stages together show a full list of behaviours.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Game/StageReader.h"
#include "Game/StageRules.h"

namespace {

const std::string kStages = std::string(BREVLIN_RESOURCES_DIR) + "/stages/";

std::string shippedFile(int stage) {
    return kStages + "stage_" + std::to_string(stage) + ".tmx";
}

StageData readShipped(int stage) {
    auto data = StageReader::read(shippedFile(stage), StageRules::forStage(stage).pathCount());
    // EXPECT, because gtest's ASSERT macros return without a value and do not fit here. After a
    // failed read the caller goes on with an empty stage.
    EXPECT_TRUE(data.ok()) << data.error();
    return data.ok() ? std::move(data.value()) : StageData{};
}

TEST(StageCheck, ShippedStagesKeepEveryRule) {
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const StageFindings found = StageRules::forStage(stage).check(readShipped(stage));
        // Comparing with an empty vector, instead of asking empty(), makes gtest print the
        // findings when a rule is broken.
        EXPECT_EQ(found.errors, std::vector<std::string>{}) << "stage " << stage;
        EXPECT_EQ(found.warnings, std::vector<std::string>{}) << "stage " << stage;
    }
}

// The least a stage 1 file needs: a drone on the first path, five large carriers (the
// last sets the length) and the boss on its path, all clear of the fly-in.
StageData smallestStage() {
    StageData data;
    data.fileName = "stage_1.tmx";
    data.groups[0].push_back({100, 600, 1, "s", 1});
    for (int name : {1, 2, 3, 4, 5})
        data.groups[0].push_back({160, 900.0f * static_cast<float>(name), name, "l"});
    data.groups[4].push_back({160, 6000, 101, "l", 12, 4});
    // Path numbers count from 1, so path 1 is paths[0] and the numbers end at 19.
    data.paths.resize(19);
    return data;
}

TEST(StageCheck, EachBrokenRuleIsAnErrorNamingFileAndShip) {
    struct Case {
        const char* what;
        std::function<void(StageData&)> breakIt;
        std::string error;
        std::string warning{};  // none unless given
    };
    // groups[0][0] is the drone, so carrier n is at index n. Each case trips one rule: renaming
    // carrier 5 to 6 loses the length ship but keeps five large ships, while making carrier 1 an
    // "m" leaves four and keeps the length ship. The boss is "l" too but is not counted.
    const std::vector<Case> cases = {
        {"none", [](StageData&) {}, ""},
        {"no boss", [](StageData& d) { d.groups[4][0].name = 9; },
         "stage_1.tmx: no boss (a ship whose name is above 100)"},
        {"boss off its path", [](StageData& d) { d.groups[4][0].movePoint = 7; },
         "stage_1.tmx: object group Group5: object 1 (\"101\") is the boss but flies path 7, not "
         "the boss path 12"},
        {"no length ship", [](StageData& d) { d.groups[0][5].name = 6; },
         "stage_1.tmx: no large ship whose name is divisible by 5 (it sets the length)"},
        {"too few large ships", [](StageData& d) { d.groups[0][1].type = "m"; },
         "stage_1.tmx: 4 large ship(s); the boss warning needs 5"},
        {"waits on a later group's path", [](StageData& d) { d.groups[0][0].movePoint = 16; },
         "stage_1.tmx: object group Group1: object 1 (\"1\") waits on path 16, which group 2 "
         "starts"},
        {"a pass through the fly-in",
         [](StageData& d) {
             d.paths[0].points = {{160, 700}, {160, -90}};
         },
         "stage_1.tmx: object group Group1: object 1 (\"1\") flies path 1 through the fly-in at "
         "(160, 636)"},
        {"a gunship on screen before control",
         [](StageData& d) {
             d.groups[0][0].type = "m";
             d.paths[0].points = {{40, 700}, {40, -90}};
         },
         "stage_1.tmx: object group Group1: object 1 (\"1\") flies path 1 on screen before the "
         "ship can steer, at (40, 636) (only small ships without a drift may, beside the fly-in)"},
        {"a ship without a path on screen before control",
         [](StageData& d) { d.groups[0][1].y = 600; },
         "stage_1.tmx: object group Group1: object 2 (\"1\") is on screen before the ship can "
         "steer (bottom at (160, 600))"},
        // The carriers stand with their left edge at 160: their centres at 220.
        {"a large ship drifting out at a side",
         [](StageData& d) { d.groups[0][2].moveDirection = 0.5f; }, "",
         "stage_1.tmx: object group Group1: object 3 (\"2\") drifts out at the right side "
         "after 320 frames, before it has scrolled out below (1033): a large ship should scroll "
         "out below or stay until shot"},
        {"a slow drift that scrolls out below first",
         [](StageData& d) { d.groups[0][2].moveDirection = -0.2f; }, ""},
        {"a large ship drifting out during its pass",
         [](StageData& d) {
             // The drift cases above race the drift against the scroll: at 0.5 a frame the left
             // edge goes from 160 to 320 in 320 frames, before 1033; at 0.2 the right edge at 280
             // would need 1400, so the ship scrolls out first. This ship goes into group 2, which
             // starts path 16; in group 1 it would also break the waiting rule.
             d.groups[1].push_back({140, 2000, 6, "l", 16, 1, -1});
             d.paths[15] = {{{200, 2000}, {200, -200}}, 8, 0};
         },
         "",
         "stage_1.tmx: object group Group2: object 1 (\"6\") drifts out at the left side "
         "during its pass of path 16: a large ship should scroll out below or stay until shot"},
        {"a ship on a path that never starts",
         [](StageData& d) {
             // One past the 19 paths. The check passes on the text stored with the unstarted ship,
             // word for word.
             d.groups[0][0].movePoint = 20;
             d.groups[0][0].y = 700;
             d.unstartedShips.push_back({1, 0, "stage_1.tmx: the reader's warning"});
         },
         "", "stage_1.tmx: the reader's warning"},
    };
    for (const Case& c : cases) {
        StageData data = smallestStage();
        c.breakIt(data);
        const StageFindings found = StageRules::forStage(1).check(data);
        std::vector<std::string> expected;
        if (!c.error.empty()) expected.push_back(c.error);
        // Whole lists are compared, so an extra finding fails the case as much as a missing one.
        EXPECT_EQ(found.errors, expected) << c.what;
        std::vector<std::string> warnings;
        if (!c.warning.empty()) warnings.push_back(c.warning);
        EXPECT_EQ(found.warnings, warnings) << c.what;
    }
}

TEST(StageRules, TheBossPathStartsWithTheLastGroupAndStagesOutsideAreClamped) {
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const StageRules& rules = StageRules::forStage(stage);
        EXPECT_EQ(rules.groupStartingPath(rules.bossPath()), StageData::kGroupCount);
    }
    // Addresses are compared: a stage number out of range must get the very same rules object as
    // the nearest stage.
    EXPECT_EQ(&StageRules::forStage(0), &StageRules::forStage(1));
    EXPECT_EQ(&StageRules::forStage(7), &StageRules::forStage(3));
}

// The firing behaviour a ship's number, size and gun type give it in the game.
std::string behaviourOf(const StageShip& ship) {
    // Bosses are sorted out first: by size alone, an "l" boss would pass for a large ship.
    if (ship.name > 100) {
        return ship.gunType == 4   ? "boss cycle 4"
               : ship.gunType == 5 ? "boss cycle 5"
                                   : "boss cycle default";
    }
    if (ship.type == "s") return "small";
    if (ship.type == "m") return ship.name == 2 || ship.name > 5 ? "medium V" : "medium one-sided";
    if (ship.name == 12) return "large circle from the side point";
    if (ship.name == 13) return "large sun";
    if (ship.name == 15) return "large growing sun";
    // Names 5, 10 and 14 end here; 20 is not below 15 and becomes a fan.
    if (ship.name == 14 || (ship.name < 15 && ship.name % 5 == 0)) return "large 16-missile ring";
    return "large fan";
}

// Across the three stages the player meets every behaviour the game has, each boss on
// its stage's boss path, and each stage brings more ships than the one before.
TEST(StageDesign, ShippedStagesShowEveryBehaviourAndGrowHarder) {
    std::set<std::string> seen;
    size_t shipsBefore = 0;
    for (int stage = 1; stage <= kStageCount; ++stage) {
        SCOPED_TRACE(stage);
        const StageData data = readShipped(stage);
        size_t ships = 0;
        int bosses = 0;
        for (const auto& group : data.groups) {
            for (const StageShip& ship : group) {
                ++ships;
                seen.insert(behaviourOf(ship));
                // Kept beside the firing behaviour, since one ship can show both.
                if (ship.moveDirection != 0) seen.insert("drift");
                if (ship.name <= 100) continue;
                ++bosses;
                EXPECT_EQ(ship.name, 100 + stage);
            }
        }
        EXPECT_EQ(bosses, 1);
        EXPECT_GT(ships, shipsBefore) << "no more ships than the stage before";
        shipsBefore = ships;
    }
    // Apart from "drift", these must match the strings of behaviourOf() letter for letter.
    for (const char* behaviour :
         {"small", "medium one-sided", "medium V", "large fan", "large 16-missile ring",
          "large circle from the side point", "large sun", "large growing sun", "drift",
          "boss cycle 4", "boss cycle 5", "boss cycle default"}) {
        EXPECT_TRUE(seen.count(behaviour)) << "no stage shows " << behaviour;
    }
}

}  // namespace
