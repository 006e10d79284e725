// A ship under fire blinks down to opacity 120 for a moment about ten times a second, so an
// enemy or a boss spends much of a fight half see-through. Drawn at that opacity over the
// grounds and landmark tiles of the stages it flies on, each ship must still stand out.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "loaded_sheet.h"

namespace {

namespace fs = std::filesystem;

const fs::path kImages = fs::path(BREVLIN_RESOURCES_DIR) / "images";
const fs::path kStages = fs::path(BREVLIN_RESOURCES_DIR) / "stages";

constexpr double kBlinkOpacity = 120.0 / 255.0;

struct Rgba {
    double r, g, b, a;  // sRGB channels and straight alpha, 0..1
};

// A picture as straight-alpha pixels, rows from the top.
struct Picture {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    const Rgba& at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

Rgba unpack(Uint32 p, const SDL_PixelFormat* format) {
    Uint8 c[4];
    SDL_GetRGBA(p, format, &c[0], &c[1], &c[2], &c[3]);
    return {c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, c[3] / 255.0};
}

Picture framePicture(const content::LoadedSheet& sheet, const loom::SheetFrame& frame) {
    Picture pic;
    pic.w = static_cast<int>(frame.rect.size.width);
    pic.h = static_cast<int>(frame.rect.size.height);
    for (int t = 0; t < pic.h; ++t)
        for (int u = 0; u < pic.w; ++u)
            pic.px.push_back(unpack(sheet.pictureAt(frame, u, t), sheet.atlas->format));
    return pic;
}

// The square tiles of a tileset picture, each laid over `ground` as the decor map lays it.
std::vector<Picture> tilesOver(const fs::path& file, int side, const Picture& ground,
                               std::string& error) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(file.c_str()),
                                                                    SDL_FreeSurface);
    if (!loaded) {
        error = file.string() + ": " + IMG_GetError();
        return {};
    }
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
        error = file.string() + ": " + SDL_GetError();
        return {};
    }
    std::vector<Picture> tiles;
    for (int ty = 0; ty + side <= rgba->h; ty += side) {
        for (int tx = 0; tx + side <= rgba->w; tx += side) {
            Picture tile;
            tile.w = tile.h = side;
            for (int y = 0; y < side; ++y) {
                const auto* row = static_cast<const Uint8*>(rgba->pixels) + (ty + y) * rgba->pitch;
                for (int x = 0; x < side; ++x) {
                    const Rgba top =
                        unpack(reinterpret_cast<const Uint32*>(row)[tx + x], rgba->format);
                    const Rgba& under = ground.at(x, y);
                    tile.px.push_back({top.r * top.a + under.r * (1 - top.a),
                                       top.g * top.a + under.g * (1 - top.a),
                                       top.b * top.a + under.b * (1 - top.a), 1});
                }
            }
            tiles.push_back(std::move(tile));
        }
    }
    return tiles;
}

struct Lab {
    double l, a, b;
};

// The renderer's output has 8-bit channels, so colours are looked up by their byte values.
class LabTable {
public:
    LabTable() {
        for (int i = 0; i < 256; ++i) {
            const double s = i / 255.0;
            lin[i] = s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        }
    }
    Lab operator()(double r, double g, double b) const {
        const double lr = lin[byte(r)], lg = lin[byte(g)], lb = lin[byte(b)];
        const double x = (0.4124 * lr + 0.3576 * lg + 0.1805 * lb) / 0.95047;
        const double y = 0.2126 * lr + 0.7152 * lg + 0.0722 * lb;
        const double z = (0.0193 * lr + 0.1192 * lg + 0.9505 * lb) / 1.08883;
        return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    }

private:
    static int byte(double c) {
        return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
    }
    static double f(double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; }
    double lin[256];
};

// A difference of 10 in CIELAB (ΔE*ab) is one an eye takes in at a glance, where 2.3 is the
// least it can tell apart side by side.
constexpr double kAtAGlance = 10;

// The share of a ship's body (its pixels at least half opaque) that, blinked to opacity 120
// and drawn as the renderer blends, differs from the backdrop beneath it at a glance. The
// ship is laid with its top-left at (ox, oy) of the backdrop, which repeats. One pixel in
// four is looked at: at the content scale of 2 that is one per point.
double visibleShare(const LabTable& lab, const Picture& ship, const Picture& backdrop, int ox,
                    int oy) {
    int body = 0, seen = 0;
    for (int y = 0; y < ship.h; y += 2) {
        for (int x = 0; x < ship.w; x += 2) {
            const Rgba& s = ship.at(x, y);
            if (s.a < 0.5) continue;
            const Rgba& d = backdrop.at((ox + x) % backdrop.w, (oy + y) % backdrop.h);
            const double k = s.a * kBlinkOpacity;
            const Lab shown =
                lab(s.r * k + d.r * (1 - k), s.g * k + d.g * (1 - k), s.b * k + d.b * (1 - k));
            const Lab under = lab(d.r, d.g, d.b);
            const double de = std::hypot(shown.l - under.l, shown.a - under.a, shown.b - under.b);
            ++body;
            seen += de >= kAtAGlance ? 1 : 0;
        }
    }
    return body ? static_cast<double>(seen) / body : 0;
}

struct Stage {
    int number;
    Picture ground;
    std::vector<Picture> landmarks;  // each tile over the ground
};

TEST(FlashVisibility, ShipsBlinkedUnderFireStillStandOutOnTheirStages) {
    content::LoadedSheet grounds, laterGround, enemies;
    ASSERT_EQ(content::loadSheet(kImages / "main_back_all.plist", grounds), "");
    ASSERT_EQ(content::loadSheet(kImages / "main_gameimage_2.plist", laterGround), "");
    ASSERT_EQ(content::loadSheet(kImages / "main_gameimage_1.plist", enemies), "");

    std::vector<Stage> stages;
    for (int n = 1; n <= 3; ++n) {
        const std::string name = "main_back_" + std::to_string(n) + ".png";
        const content::LoadedSheet& sheet = grounds.find(name) ? grounds : laterGround;
        const loom::SheetFrame* frame = sheet.find(name);
        ASSERT_NE(frame, nullptr) << name;
        Stage stage{n, framePicture(sheet, *frame), {}};
        std::string error;
        stage.landmarks = tilesOver(kStages / ("landmarks_" + std::to_string(n) + ".png"), 64,
                                    stage.ground, error);
        ASSERT_EQ(error, "");
        ASSERT_FALSE(stage.landmarks.empty());
        stages.push_back(std::move(stage));
    }

    // Every stage may place any enemy; a boss flies on its own stage only.
    struct Ship {
        std::string name;
        Picture picture;
        std::vector<const Stage*> flies;
    };
    std::vector<Ship> ships;
    for (const loom::SheetFrame& frame : enemies.sheet.frames) {
        if (frame.name.rfind("main_enemy_", 0) != 0) continue;
        ships.push_back({frame.name, framePicture(enemies, frame), {}});
        for (const Stage& s : stages) ships.back().flies.push_back(&s);
    }
    for (const Stage& s : stages) {
        const std::string name = "main_boss_" + std::to_string(s.number) + ".png";
        const loom::SheetFrame* frame = laterGround.find(name);
        ASSERT_NE(frame, nullptr) << name;
        ships.push_back({name, framePicture(laterGround, *frame), {&s}});
    }
    ASSERT_GT(ships.size(), 30u);

    // Three quarters of the body standing out leaves only the ink and the darkest details to
    // merge with a ground of their own darkness; pastel hulls keep under half on snow.
    constexpr double kLeast = 0.75;
    const LabTable lab;
    double lowest = 1;
    std::string lowestWhere;
    for (const Ship& ship : ships) {
        for (const Stage* stage : ship.flies) {
            std::vector<const Picture*> backdrops = {&stage->ground};
            for (const Picture& tile : stage->landmarks) backdrops.push_back(&tile);
            for (std::size_t b = 0; b < backdrops.size(); ++b) {
                // A few places over the backdrop, so one lucky patch does not carry a ship.
                double share = 1;
                for (int place = 0; place < 4; ++place)
                    share = std::min(share, visibleShare(lab, ship.picture, *backdrops[b],
                                                         place * 37, place * 53));
                const std::string where =
                    ship.name + " on stage " + std::to_string(stage->number) +
                    (b == 0 ? " ground" : " landmark tile " + std::to_string(b - 1));
                EXPECT_GE(share, kLeast) << where;
                if (share < lowest) {
                    lowest = share;
                    lowestWhere = where;
                }
            }
        }
    }
    std::printf("lowest share of a ship's body seen at a glance at opacity 120: %.1f %% (%s)\n",
                100 * lowest, lowestWhere.c_str());
}

}  // namespace
