#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "stage_check.h"

namespace {

const std::string kStages = std::string(BREVLIN_RESOURCE_DIR) + "/stages/";
const std::string kFixtures = CONTENT_FIXTURES "/";

struct ShippedStage {
    int number;
    int paths;
    int bossPath;
};

constexpr ShippedStage kShippedStages[] = {{1, 19, 12}, {2, 39, 16}, {3, 38, 31}};

std::string shippedFile(const ShippedStage& s) {
    return kStages + "stage_" + std::to_string(s.number) + ".tmx";
}

TEST(StageCheck, ShippedStagesPass) {
    for (const ShippedStage& s : kShippedStages) {
        const std::string file = shippedFile(s);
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

// A ship as the stage file places it, with the keys that pick its behaviour.
struct PlacedShip {
    int name = 0;
    std::string type;
    int path = 0;
    int gun = 1;
    double drift = 0;
};

std::vector<PlacedShip> shipsOf(const std::string& file) {
    pugi::xml_document doc;
    std::vector<PlacedShip> ships;
    if (!doc.load_file(file.c_str())) return ships;
    for (pugi::xml_node group : doc.child("map").children("objectgroup")) {
        if (std::string(group.attribute("name").value()).rfind("Group", 0) != 0) continue;
        for (pugi::xml_node o : group.children("object")) {
            PlacedShip ship{o.attribute("name").as_int(), o.attribute("type").value()};
            for (pugi::xml_node p : o.child("properties").children("property")) {
                const std::string key = p.attribute("name").value();
                if (key == "movepoint") ship.path = p.attribute("value").as_int();
                if (key == "guntype") ship.gun = p.attribute("value").as_int();
                if (key == "movedirection") ship.drift = p.attribute("value").as_double();
            }
            ships.push_back(ship);
        }
    }
    return ships;
}

// The firing behaviour a ship's number, size and gun type give it in the game.
std::string behaviourOf(const PlacedShip& ship) {
    if (ship.name > 100) {
        return ship.gun == 4   ? "boss cycle 4"
               : ship.gun == 5 ? "boss cycle 5"
                               : "boss cycle default";
    }
    if (ship.type == "s") return "small";
    if (ship.type == "m") return ship.name == 2 || ship.name > 5 ? "medium V" : "medium one-sided";
    if (ship.name == 12) return "large circle from the side point";
    if (ship.name == 13) return "large sun";
    if (ship.name == 15) return "large growing sun";
    if (ship.name == 14 || (ship.name < 15 && ship.name % 5 == 0)) return "large 16-missile ring";
    return "large fan";
}

// Across the three stages the player meets every behaviour the game has, each boss on
// its stage's boss path, and each stage brings more ships than the one before.
TEST(StageDesign, ShippedStagesShowEveryBehaviourAndGrowHarder) {
    std::set<std::string> seen;
    size_t shipsBefore = 0;
    for (const ShippedStage& s : kShippedStages) {
        SCOPED_TRACE(s.number);
        const std::vector<PlacedShip> ships = shipsOf(shippedFile(s));
        ASSERT_FALSE(ships.empty());
        int bosses = 0;
        for (const PlacedShip& ship : ships) {
            seen.insert(behaviourOf(ship));
            if (ship.drift != 0) seen.insert("drift");
            if (ship.name <= 100) continue;
            ++bosses;
            EXPECT_EQ(ship.name, 100 + s.number);
            EXPECT_EQ(ship.path, s.bossPath) << "the boss is not on the boss path";
        }
        EXPECT_EQ(bosses, 1);
        EXPECT_GT(ships.size(), shipsBefore) << "no more ships than the stage before";
        shipsBefore = ships.size();
    }
    for (const char* behaviour :
         {"small", "medium one-sided", "medium V", "large fan", "large 16-missile ring",
          "large circle from the side point", "large sun", "large growing sun", "drift",
          "boss cycle 4", "boss cycle 5", "boss cycle default"}) {
        EXPECT_TRUE(seen.count(behaviour)) << "no stage shows " << behaviour;
    }
}

}  // namespace
