// Every sprite sheet the game loads is there with the frames the game asks it for, and
// the frames drawn during play sit in sheets that stay loaded during play.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kImages = fs::path(BREVLIN_RESOURCE_DIR) / "images";
const fs::path kStages = fs::path(BREVLIN_RESOURCE_DIR) / "stages";

std::vector<std::string> numbered(const char* format, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) {
        char name[96];
        std::snprintf(name, sizeof name, format, i);
        names.push_back(name);
    }
    return names;
}

// The frame names of a sheet in the property-list format; empty when it cannot be read.
std::set<std::string> framesOf(const fs::path& plist, std::string* texture = nullptr) {
    pugi::xml_document doc;
    if (!doc.load_file(plist.c_str())) return {};
    std::set<std::string> frames;
    const pugi::xml_node root = doc.child("plist").child("dict");
    for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        if (std::string(key.text().get()) == "frames") {
            for (pugi::xml_node k = value.child("key"); k; k = k.next_sibling("key"))
                frames.insert(k.text().get());
        } else if (std::string(key.text().get()) == "metadata" && texture) {
            for (pugi::xml_node k = value.child("key"); k; k = k.next_sibling("key"))
                if (std::string(k.text().get()) == "textureFileName")
                    *texture = k.next_sibling().text().get();
        }
    }
    return frames;
}

class Sheets : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kImages / "main_back_all.plist"))
            GTEST_SKIP() << "no sprite sheets under " << kImages << " yet";
    }

    // Frames of the sheets that stay loaded while a stage is played.
    static std::set<std::string> inPlayFrames() {
        std::set<std::string> all;
        for (const char* sheet :
             {"main_back_all.plist", "main_gameimage_0.plist", "main_gameimage_1.plist",
              "main_gameimage_2.plist", "help_gameimage.plist"}) {
            const auto frames = framesOf(kImages / sheet);
            all.insert(frames.begin(), frames.end());
        }
        return all;
    }
};

TEST_F(Sheets, EverySheetHasItsFramesAndItsTexture) {
    struct Sheet {
        const char* file;
        std::vector<std::string> frames;
    };
    const Sheet sheets[] = {
        {"main_back_all.plist", {}},
        {"main_gameimage_0.plist", {}},
        {"main_gameimage_1.plist", {}},
        {"main_gameimage_2.plist", {}},
        {"loading/main_gameimage_loading.plist",
         {"main_btn_backgame.png", "main_btn_backtitle.png", "main_btn.png", "loading_btn_1.png",
          "loading_btn_2.png", "loading_gage.png"}},
        {"ending_gameimage.plist",
         {"ending_btn_retry.png", "ending_btn_nextstage.png", "ending_btn_twitter.png",
          "ending_btn_stageselect.png", "ending_btn_title.png", "ending_detailback.png",
          "ending_best.png"}},
        {"title_gameimage.plist",
         {"title_back_2.png", "title_title.png", "title_btn_start.png", "title_btn_help.png",
          "title_btn_sound_on.png", "title_btn_sound_off.png", "title_btn_worldranking.png",
          "title_btn_twitter.png"}},
        {"main_gameimage_select.plist",
         {"main_select_frame.png", "main_select_btn_area_1.png", "main_select_btn_area_2.png",
          "main_select_btn_area_3.png", "main_select_clear.png", "main_select_btn_back.png"}},
        {"help_gameimage.plist",
         {"help_back.png", "help_help.png", "help_btn_left.png", "help_btn_right.png",
          "help_point.png"}},
    };
    for (const Sheet& s : sheets) {
        const fs::path plist = kImages / s.file;
        std::string texture;
        const auto frames = framesOf(plist, &texture);
        EXPECT_FALSE(frames.empty()) << plist << ": missing, unreadable or without frames";
        EXPECT_TRUE(!texture.empty() && fs::exists(plist.parent_path() / texture))
            << plist << ": texture \"" << texture << "\" missing";
        for (const std::string& f : s.frames)
            EXPECT_TRUE(frames.count(f)) << s.file << " lacks " << f;
    }
}

TEST_F(Sheets, FramesDrawnDuringPlayStayLoaded) {
    std::vector<std::string> needed = {
        "main_back_all.png",     "main_btn_pause.png",        "main_taptostart.png",
        "help_help.png",         "main_frame_distance_1.png", "main_frame_distance_2.png",
        "main_logo_clear.png",   "main_player_beam.png",      "main_enemy_beam.png",
        "main_enemy_missle.png", "main_enemy_bullet_1.png",   "main_enemy_bullet_2.png",
        "main_enemy_1_s.png",    "main_player_1.png",         "main_player_2.png",
    };
    for (const auto& run :
         {numbered("main_back_%d.png", 1, 3), numbered("main_warning_%d.png", 1, 3),
          numbered("main_effect_hit_%d.png", 1, 4), numbered("main_effect_explosion_%d.png", 1, 6),
          numbered("main_effect_explosion_boss_%d.png", 1, 19),
          numbered("main_effect_%d.png", 1, 9)})
        needed.insert(needed.end(), run.begin(), run.end());

    const auto frames = inPlayFrames();
    for (const std::string& f : needed) EXPECT_TRUE(frames.count(f)) << f;
}

TEST_F(Sheets, EveryShipTheStagesPlaceHasItsPicture) {
    const auto frames = inPlayFrames();
    for (int stage = 1; stage <= 3; ++stage) {
        const fs::path file = kStages / ("stage_" + std::to_string(stage) + ".tmx");
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(file.c_str())) << file;
        for (pugi::xml_node group : doc.child("map").children("objectgroup")) {
            if (std::string(group.attribute("name").value()).rfind("Group", 0) != 0) continue;
            for (pugi::xml_node ship : group.children("object")) {
                const int name = ship.attribute("name").as_int();
                const std::string type = ship.attribute("type").value();
                const std::string suffix = type == "s" || type == "m" ? type : "l";
                const std::string frame =
                    name > 100 ? "main_boss_" + std::to_string(name - 100) + ".png"
                               : "main_enemy_" + std::to_string(name) + "_" + suffix + ".png";
                EXPECT_TRUE(frames.count(frame)) << file.filename() << " places " << frame;
            }
        }
    }
}

}  // namespace
