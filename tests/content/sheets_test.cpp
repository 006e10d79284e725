// Every sprite sheet the game loads is there with the frames the game asks it for, reads
// with the game's own sheet reader and shows a drawing in every frame; the frames drawn
// during play sit in sheets that stay loaded during play.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "data/sprite_sheet.h"
#include "loaded_sheet.h"

namespace {

namespace fs = std::filesystem;

const fs::path kImages = fs::path(BREVLIN_RESOURCES_DIR) / "images";
const fs::path kStages = fs::path(BREVLIN_RESOURCES_DIR) / "stages";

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

const char* const kAllSheets[] = {
    "main_back_all.plist",    "main_gameimage_0.plist",      "main_gameimage_1.plist",
    "main_gameimage_2.plist", "title_gameimage.plist",       "help_gameimage.plist",
    "ending_gameimage.plist", "main_gameimage_select.plist", "loading/main_gameimage_loading.plist",
};

class Sheets : public ::testing::Test {
protected:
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
          "loading_btn_2.png", "loading_gage.png", "main_logo_pause.png"}},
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

using content::LoadedSheet;
using content::Region;
using content::regionOf;

std::string loadSheet(const char* name, LoadedSheet& out) {
    return content::loadSheet(kImages / name, out);
}

// What a frame's pixels show: how many can be seen at all and how many colours they use.
struct Ink {
    int visible = 0;
    bool flat = true;  // every visible pixel the same colour
};

Ink inkOf(const LoadedSheet& loaded, const Region& r) {
    Ink ink;
    Uint32 first = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            Uint8 red = 0, green = 0, blue = 0, alpha = 0;
            SDL_GetRGBA(loaded.pixel(x, y), loaded.atlas->format, &red, &green, &blue, &alpha);
            if (alpha < 16) continue;
            if (ink.visible++ == 0) first = loaded.pixel(x, y);
            ink.flat = ink.flat && loaded.pixel(x, y) == first;
        }
    }
    return ink;
}

// Each sheet goes through the game's own sheet reader; its atlas decodes, fits a
// 2048-pixel texture, and every frame lies inside it and shows a drawing.
TEST(SheetPictures, EveryFrameIsInsideItsAtlasAndDrawn) {
    for (const char* name : kAllSheets) {
        SCOPED_TRACE(name);
        LoadedSheet loaded;
        const std::string error = loadSheet(name, loaded);
        ASSERT_EQ(error, "");
        const SDL_Surface& atlas = *loaded.atlas;
        EXPECT_LE(atlas.w, 2048);
        EXPECT_LE(atlas.h, 2048);
        EXPECT_EQ(loom::Size(static_cast<float>(atlas.w), static_cast<float>(atlas.h)),
                  loaded.sheet.textureSize)
            << "the sheet's size is not its picture's";
        for (const loom::SheetFrame& frame : loaded.sheet.frames) {
            const Region r = regionOf(frame);
            const bool inside =
                r.x >= 0 && r.y >= 0 && r.x + r.w <= atlas.w && r.y + r.h <= atlas.h;
            EXPECT_TRUE(inside) << frame.name << " reaches outside the atlas";
            if (!inside) continue;
            const Ink ink = inkOf(loaded, r);
            // Even the faintest fade-out frame leaves some of the drawing on show.
            EXPECT_GE(ink.visible * 100, r.w * r.h) << frame.name << " is blank: " << ink.visible
                                                    << " of " << r.w * r.h << " pixels show";
            EXPECT_FALSE(ink.flat) << frame.name << " is a flat block of one colour";
        }
    }
}

// Mean difference per channel between two lines of pixels of a frame: line i of a
// picture is its i-th row from the top (a column of the atlas when the frame is turned).
double lineDifference(const LoadedSheet& loaded, const Region& r, bool turned, int a, int b) {
    const int length = turned ? r.h : r.w;
    double sum = 0;
    for (int i = 0; i < length; ++i) {
        const Uint32 p = turned ? loaded.pixel(r.x + a, r.y + i) : loaded.pixel(r.x + i, r.y + a);
        const Uint32 q = turned ? loaded.pixel(r.x + b, r.y + i) : loaded.pixel(r.x + i, r.y + b);
        Uint8 c[2][4];
        SDL_GetRGBA(p, loaded.atlas->format, &c[0][0], &c[0][1], &c[0][2], &c[0][3]);
        SDL_GetRGBA(q, loaded.atlas->format, &c[1][0], &c[1][1], &c[1][2], &c[1][3]);
        for (int k = 0; k < 3; ++k) sum += std::abs(c[0][k] - c[1][k]);
    }
    return sum / (3.0 * length);
}

// The stage grounds scroll as a column of three copies: each one's bottom row must run on
// into its top row as smoothly as neighbouring rows run into each other, and three copies
// less their one-point overlaps must cover the tallest window (568 points) however they lie.
TEST(SheetPictures, StageGroundsStackWithoutASeam) {
    for (int area = 1; area <= 3; ++area) {
        const std::string name = "main_back_" + std::to_string(area) + ".png";
        LoadedSheet loaded;
        const loom::SheetFrame* frame = nullptr;
        for (const char* sheet : {"main_back_all.plist", "main_gameimage_2.plist"}) {
            ASSERT_EQ(loadSheet(sheet, loaded), "");
            frame = loaded.find(name);
            if (frame) break;
        }
        ASSERT_NE(frame, nullptr) << name;
        const Region r = regionOf(*frame);
        const int lines = frame->rotated ? r.w : r.h;
        EXPECT_EQ(frame->sourceSize.width, 640) << name << ": 320 points wide";
        EXPECT_EQ(frame->rect.size, frame->sourceSize) << name << ": a ground has no clear border";
        // The lowest copy moves up once its top has left the window, so the column's top lies at
        // least two heights less the overlaps above the window's bottom.
        const float points = frame->sourceSize.height / 2;
        EXPECT_GE(2 * points - 2, 568) << name << ": too short to cover the window";
        double neighbours = 0;
        for (int i = 0; i + 1 < lines; ++i)
            neighbours += lineDifference(loaded, r, frame->rotated, i, i + 1);
        neighbours /= lines - 1;
        const double seam = lineDifference(loaded, r, frame->rotated, lines - 1, 0);
        EXPECT_LE(seam, 3 * neighbours + 2)
            << name << ": seam " << seam << " against " << neighbours << " between rows";
    }
}

// A shot's glow fades out inside its frame: a glow cut off by the frame's edge shows as a
// square halo around the shot. The anti-aliased rim of a beam's body may touch the edge.
TEST(SheetPictures, ShotGlowsFadeOutInsideTheirFrames) {
    LoadedSheet loaded;
    ASSERT_EQ(loadSheet("main_gameimage_0.plist", loaded), "");
    for (const char* name : {"main_player_beam.png", "main_enemy_beam.png", "main_enemy_missle.png",
                             "main_enemy_bullet_1.png", "main_enemy_bullet_2.png"}) {
        const loom::SheetFrame* frame = loaded.find(name);
        ASSERT_NE(frame, nullptr) << name;
        const auto w = static_cast<int>(frame->rect.size.width);
        const auto h = static_cast<int>(frame->rect.size.height);
        const auto sourceW = static_cast<int>(frame->sourceSize.width);
        const auto sourceH = static_cast<int>(frame->sourceSize.height);
        // The stored picture is cut to its visible pixels; the offset runs from the frame's
        // centre to the picture's, y up.
        const int left = (sourceW - w) / 2 + static_cast<int>(frame->offset.x);
        const int top = (sourceH - h) / 2 - static_cast<int>(frame->offset.y);
        int edgeAlpha = 0;
        for (int t = 0; t < h; ++t) {
            for (int u = 0; u < w; ++u) {
                const int x = left + u, y = top + t;
                if (x > 0 && y > 0 && x < sourceW - 1 && y < sourceH - 1) continue;
                Uint8 r = 0, g = 0, b = 0, a = 0;
                SDL_GetRGBA(loaded.pictureAt(*frame, u, t), loaded.atlas->format, &r, &g, &b, &a);
                edgeAlpha = std::max(edgeAlpha, static_cast<int>(a));
            }
        }
        EXPECT_LE(edgeAlpha, 24) << name << ": the glow reaches the frame's edge";
    }
}

// A drawing GL driver keeps its own copy of every sheet, so what they hold counts twice
// towards a drawn stage's memory.
TEST(SheetPictures, SheetsHoldAtMost32MBOfPixels) {
    double bytes = 0;
    for (const char* name : kAllSheets) {
        LoadedSheet loaded;
        ASSERT_EQ(loadSheet(name, loaded), "") << name;
        bytes += 4.0 * loaded.atlas->w * loaded.atlas->h;
    }
    EXPECT_LE(bytes / 1e6, 32.0) << "MB of RGBA in the sheets";
}

// Share of a picture's pixels that change from one frame to the next (any channel by
// more than a trace); frames of different sizes differ everywhere.
double changedShare(const LoadedSheet& loaded, const loom::SheetFrame& a,
                    const loom::SheetFrame& b) {
    if (a.rect.size != b.rect.size) return 1;
    const auto w = static_cast<int>(a.rect.size.width);
    const auto h = static_cast<int>(a.rect.size.height);
    int changed = 0;
    for (int t = 0; t < h; ++t) {
        for (int u = 0; u < w; ++u) {
            Uint8 c[2][4];
            SDL_GetRGBA(loaded.pictureAt(a, u, t), loaded.atlas->format, &c[0][0], &c[0][1],
                        &c[0][2], &c[0][3]);
            SDL_GetRGBA(loaded.pictureAt(b, u, t), loaded.atlas->format, &c[1][0], &c[1][1],
                        &c[1][2], &c[1][3]);
            bool differs = false;
            for (int k = 0; k < 4; ++k) differs = differs || std::abs(c[0][k] - c[1][k]) > 8;
            changed += differs ? 1 : 0;
        }
    }
    return static_cast<double>(changed) / (w * h);
}

// Every frame of an animation the game plays moves the picture on: no frame repeats the
// one before it (a repeat would be a stall, or a flutter that does not flutter).
TEST(SheetPictures, AnimationFramesEachMoveThePictureOn) {
    struct Animation {
        const char* sheet;
        const char* format;
        int last;
    };
    const Animation animations[] = {
        {"main_gameimage_0.plist", "main_player_%d.png", 2},
        {"main_gameimage_2.plist", "main_warning_%d.png", 2},
        {"main_gameimage_0.plist", "main_effect_hit_%d.png", 4},
        {"main_gameimage_0.plist", "main_effect_explosion_%d.png", 6},
        {"main_gameimage_0.plist", "main_effect_explosion_boss_%d.png", 19},
        {"main_gameimage_0.plist", "main_effect_%d.png", 9},
    };
    for (const Animation& animation : animations) {
        LoadedSheet loaded;
        ASSERT_EQ(loadSheet(animation.sheet, loaded), "");
        const std::vector<std::string> names = numbered(animation.format, 1, animation.last);
        for (size_t i = 1; i < names.size(); ++i) {
            const loom::SheetFrame* before = loaded.find(names[i - 1]);
            const loom::SheetFrame* frame = loaded.find(names[i]);
            ASSERT_TRUE(before && frame) << names[i - 1] << ", " << names[i];
            const double share = changedShare(loaded, *before, *frame);
            EXPECT_GE(share, 0.05) << names[i] << " hardly differs from " << names[i - 1];
        }
    }
}

}  // namespace
