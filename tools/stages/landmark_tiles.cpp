#include "landmark_tiles.h"

#include <cmath>
#include <vector>

#include "tile_paint.h"
#include "tileset_writer.h"

namespace stagegen {

namespace {

using namespace paint;

constexpr int kTile = 64;
constexpr int kColumns = 4;

void ground(cairo_t* cr, Rgb c) {
    cairo_rectangle(cr, 0, 0, kTile, kTile);
    fill(cr, c);
    cairo_fill(cr);
}

// A field seen from above: furrows across the tile in two tones, hedged by a darker edge.
void field(cairo_t* cr, Rgb body, Rgb furrow) {
    ground(cr, body);
    for (double y = 4; y < kTile; y += 8) {
        cairo_rectangle(cr, 0, y, kTile, 3);
        fill(cr, furrow);
        cairo_fill(cr);
    }
}

void house(cairo_t* cr, Rgb roof) {
    shadow(cr, 36, 54, 26);
    cairo_rectangle(cr, 10, 14, 44, 36);
    outlined(cr, {0.93, 0.88, 0.78}, {0.3, 0.22, 0.15}, 1.6);
    // The roof's two slopes and its ridge.
    cairo_move_to(cr, 6, 32);
    cairo_line_to(cr, 14, 8);
    cairo_line_to(cr, 50, 8);
    cairo_line_to(cr, 58, 32);
    cairo_close_path(cr);
    outlined(cr, roof, {0.2, 0.1, 0.08}, 1.6);
    cairo_move_to(cr, 14, 8);
    cairo_line_to(cr, 20, 32);
    cairo_move_to(cr, 50, 8);
    cairo_line_to(cr, 44, 32);
    fill(cr, {0.2, 0.1, 0.08}, 0.6);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 40, 10, 6, 8);
    outlined(cr, {0.55, 0.3, 0.25}, {0.2, 0.1, 0.08});
}

void tree(cairo_t* cr, double x, double y, double r, Rgb leaf) {
    shadow(cr, x + r * 0.3, y + r * 0.8, r);
    blob(cr, x, y, r, r);
    outlined(cr, leaf, {0.08, 0.25, 0.08}, 1.4);
    blob(cr, x - r * 0.3, y - r * 0.35, r * 0.35, r * 0.3);
    fill(cr, {1, 1, 1}, 0.25);
    cairo_fill(cr);
}

void grove(cairo_t* cr) {
    tree(cr, 18, 20, 15, {0.2, 0.5, 0.2});
    tree(cr, 46, 26, 14, {0.25, 0.58, 0.22});
    tree(cr, 28, 46, 15, {0.16, 0.44, 0.18});
}

void water(cairo_t* cr, Rgb deep) {
    ground(cr, deep);
    for (int i = 0; i < 4; ++i) {
        const double y = 10 + i * 14;
        cairo_move_to(cr, 6 + i * 9, y);
        cairo_curve_to(cr, 14 + i * 9, y - 3, 22 + i * 9, y + 3, 30 + i * 9, y);
        fill(cr, {0.85, 0.95, 1.0}, 0.7);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

void river(cairo_t* cr) {
    water(cr, {0.16, 0.5, 0.85});
}

void bridge(cairo_t* cr) {
    river(cr);
    cairo_rectangle(cr, 14, -1, 36, kTile + 2);
    outlined(cr, {0.62, 0.42, 0.24}, {0.3, 0.18, 0.1}, 1.8);
    for (double y = 6; y < kTile; y += 8) {
        cairo_move_to(cr, 14, y);
        cairo_line_to(cr, 50, y);
    }
    fill(cr, {0.3, 0.18, 0.1}, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (double x : {12.0, 52.0}) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, kTile);
    }
    fill(cr, {0.35, 0.2, 0.1});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void dune(cairo_t* cr) {
    ground(cr, {0.95, 0.8, 0.5});
    cairo_move_to(cr, 0, 40);
    cairo_curve_to(cr, 18, 12, 40, 10, 64, 34);
    cairo_line_to(cr, 64, 64);
    cairo_line_to(cr, 0, 64);
    cairo_close_path(cr);
    fill(cr, {0.72, 0.5, 0.26});
    cairo_fill(cr);
    cairo_move_to(cr, 0, 40);
    cairo_curve_to(cr, 18, 12, 40, 10, 64, 34);
    fill(cr, {1.0, 0.94, 0.75});
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
}

void oasis(cairo_t* cr) {
    ground(cr, {0.55, 0.78, 0.38});
    blob(cr, 32, 32, 27, 24);
    outlined(cr, {0.12, 0.55, 0.8}, {0.1, 0.3, 0.45}, 2);
    blob(cr, 24, 24, 9, 5);
    fill(cr, {0.8, 0.95, 1.0}, 0.6);
    cairo_fill(cr);
}

void palm(cairo_t* cr) {
    shadow(cr, 36, 50, 18);
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3 + 0.3;
        cairo_move_to(cr, 32, 32);
        cairo_curve_to(cr, 32 + std::cos(a) * 10, 32 + std::sin(a) * 10 - 6, 32 + std::cos(a) * 24,
                       32 + std::sin(a) * 24, 32 + std::cos(a) * 28, 32 + std::sin(a) * 28);
        fill(cr, {0.1, 0.35, 0.12});
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
        fill(cr, {0.3, 0.65, 0.25});
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    blob(cr, 32, 32, 5, 5);
    outlined(cr, {0.5, 0.32, 0.15}, {0.25, 0.15, 0.05});
}

void stoneBlocks(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);
    outlined(cr, {0.78, 0.66, 0.5}, {0.35, 0.25, 0.15}, 1.6);
    for (double yy = y + 8; yy < y + h; yy += 8) {
        cairo_move_to(cr, x, yy);
        cairo_line_to(cr, x + w, yy);
    }
    fill(cr, {0.35, 0.25, 0.15}, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void ruinWall(cairo_t* cr) {
    shadow(cr, 36, 56, 28);
    stoneBlocks(cr, 4, 18, 56, 30);
    cairo_move_to(cr, 4, 18);
    cairo_line_to(cr, 20, 10);
    cairo_line_to(cr, 36, 18);
    cairo_line_to(cr, 50, 12);
    cairo_line_to(cr, 60, 18);
    fill(cr, {0.62, 0.5, 0.36});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void ruinColumn(cairo_t* cr) {
    shadow(cr, 40, 52, 22);
    blob(cr, 30, 30, 18, 18);
    outlined(cr, {0.82, 0.72, 0.56}, {0.35, 0.25, 0.15}, 1.8);
    blob(cr, 30, 30, 11, 11);
    outlined(cr, {0.7, 0.58, 0.42}, {0.35, 0.25, 0.15}, 1.2);
    stoneBlocks(cr, 44, 44, 16, 16);
}

void rockFace(cairo_t* cr, Rgb body, Rgb line, Rgb light) {
    ground(cr, body);
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, 4 + i * 13, 0);
        cairo_line_to(cr, 10 + i * 12, 24);
        cairo_line_to(cr, 2 + i * 13, 44);
        cairo_line_to(cr, 8 + i * 12, 64);
    }
    fill(cr, line);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        blob(cr, 10 + i * 14, 14 + (i % 2) * 24, 5, 3);
        fill(cr, light, 0.8);
        cairo_fill(cr);
    }
}

void cliff(cairo_t* cr) {
    rockFace(cr, {0.55, 0.34, 0.2}, {0.3, 0.16, 0.08}, {0.78, 0.58, 0.4});
}

void canyon(cairo_t* cr) {
    ground(cr, {0.42, 0.24, 0.14});
    cairo_move_to(cr, 20, 0);
    cairo_curve_to(cr, 36, 20, 18, 40, 34, 64);
    fill(cr, {0.22, 0.12, 0.06});
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
}

void stone(cairo_t* cr, double x, double y, double r, Rgb body, Rgb line) {
    shadow(cr, x + 2, y + r * 0.8, r * 1.1);
    blob(cr, x, y, r, r * 0.8);
    outlined(cr, body, line, 1.6);
    blob(cr, x - r * 0.3, y - r * 0.3, r * 0.35, r * 0.22);
    fill(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
}

void rocks(cairo_t* cr) {
    stone(cr, 20, 22, 12, {0.66, 0.46, 0.3}, {0.32, 0.2, 0.1});
    stone(cr, 44, 40, 14, {0.58, 0.4, 0.26}, {0.32, 0.2, 0.1});
    stone(cr, 18, 50, 7, {0.7, 0.52, 0.36}, {0.32, 0.2, 0.1});
}

// A mountain ridge seen from above: a dark rock spine with snow on its crest.
void ridge(cairo_t* cr) {
    cairo_move_to(cr, 0, 54);
    cairo_line_to(cr, 14, 30);
    cairo_line_to(cr, 30, 12);
    cairo_line_to(cr, 48, 20);
    cairo_line_to(cr, 64, 6);
    cairo_line_to(cr, 64, 34);
    cairo_line_to(cr, 44, 46);
    cairo_line_to(cr, 26, 40);
    cairo_line_to(cr, 10, 64);
    cairo_line_to(cr, 0, 64);
    cairo_close_path(cr);
    outlined(cr, {0.38, 0.42, 0.5}, {0.16, 0.18, 0.24}, 1.8);
    cairo_move_to(cr, 2, 56);
    cairo_line_to(cr, 15, 33);
    cairo_line_to(cr, 30, 17);
    cairo_line_to(cr, 48, 24);
    cairo_line_to(cr, 63, 10);
    fill(cr, {0.98, 0.99, 1.0});
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void darkRock(cairo_t* cr) {
    rockFace(cr, {0.36, 0.4, 0.48}, {0.16, 0.18, 0.24}, {0.95, 0.97, 1.0});
}

void pineTree(cairo_t* cr, double x, double y, double r) {
    shadow(cr, x + r * 0.4, y + r * 0.9, r);
    for (int i = 0; i < 3; ++i) {
        const double top = y - r + i * r * 0.55, half = r * (0.45 + i * 0.25);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, top + r * 0.8);
        cairo_line_to(cr, x - half, top + r * 0.8);
        cairo_close_path(cr);
        outlined(cr, {0.1, 0.36, 0.26}, {0.03, 0.16, 0.1}, 1.2);
        cairo_move_to(cr, x, top + 1);
        cairo_line_to(cr, x + half * 0.4, top + r * 0.35);
        cairo_line_to(cr, x - half * 0.45, top + r * 0.4);
        cairo_close_path(cr);
        fill(cr, {0.96, 0.98, 1.0});
        cairo_fill(cr);
    }
}

void pines(cairo_t* cr) {
    pineTree(cr, 18, 22, 15);
    pineTree(cr, 46, 30, 14);
    pineTree(cr, 28, 48, 13);
}

void firs(cairo_t* cr) {
    pineTree(cr, 12, 14, 11);
    pineTree(cr, 36, 12, 12);
    pineTree(cr, 56, 20, 10);
    pineTree(cr, 22, 38, 12);
    pineTree(cr, 48, 44, 12);
    pineTree(cr, 14, 58, 9);
}

void ice(cairo_t* cr) {
    ground(cr, {0.55, 0.78, 0.92});
    for (int i = 0; i < 3; ++i) {
        blob(cr, 14 + i * 18, 16 + i * 14, 8, 3);
        fill(cr, {0.92, 0.98, 1.0}, 0.7);
        cairo_fill(cr);
    }
}

void crackedIce(cairo_t* cr) {
    ice(cr);
    cairo_move_to(cr, 0, 20);
    cairo_line_to(cr, 22, 30);
    cairo_line_to(cr, 40, 22);
    cairo_line_to(cr, 64, 40);
    cairo_move_to(cr, 22, 30);
    cairo_line_to(cr, 28, 64);
    fill(cr, {0.2, 0.4, 0.6});
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    fill(cr, {1, 1, 1}, 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

void snowCrest(cairo_t* cr) {
    cairo_move_to(cr, 0, 44);
    cairo_curve_to(cr, 16, 20, 44, 18, 64, 40);
    cairo_line_to(cr, 64, 52);
    cairo_curve_to(cr, 44, 34, 18, 36, 0, 58);
    cairo_close_path(cr);
    fill(cr, {0.55, 0.66, 0.84});
    cairo_fill(cr);
    cairo_move_to(cr, 0, 44);
    cairo_curve_to(cr, 16, 20, 44, 18, 64, 40);
    fill(cr, {1, 1, 1});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void boulder(cairo_t* cr) {
    stone(cr, 30, 32, 22, {0.5, 0.54, 0.62}, {0.18, 0.2, 0.28});
    cairo_move_to(cr, 12, 24);
    cairo_curve_to(cr, 20, 10, 38, 8, 48, 20);
    cairo_curve_to(cr, 38, 22, 24, 20, 12, 24);
    outlined(cr, {0.98, 0.99, 1.0}, {0.6, 0.7, 0.82}, 1);
}

const std::vector<TilePainter>& painters() {
    static const std::vector<TilePainter> list = {
        [](cairo_t* cr) {
            field(cr, {0.93, 0.78, 0.3}, {0.8, 0.6, 0.2});
        },
        [](cairo_t* cr) {
            field(cr, {0.3, 0.6, 0.2}, {0.18, 0.42, 0.14});
        },
        [](cairo_t* cr) {
            field(cr, {0.55, 0.38, 0.22}, {0.38, 0.24, 0.12});
        },
        [](cairo_t* cr) {
            house(cr, {0.8, 0.25, 0.18});
        },
        [](cairo_t* cr) {
            house(cr, {0.25, 0.4, 0.75});
        },
        grove,
        river,
        bridge,
        dune,
        oasis,
        palm,
        ruinWall,
        ruinColumn,
        cliff,
        canyon,
        rocks,
        ridge,
        darkRock,
        pines,
        ice,
        crackedIce,
        snowCrest,
        boulder,
        firs,
    };
    return list;
}

}  // namespace

std::string landmarkTileset(int stage) {
    return "landmarks_" + std::to_string(stage) + ".tsx";
}

std::string writeLandmarkTilesets(const std::string& dir) {
    const std::vector<TilePainter>& all = painters();
    for (int stage = 1; stage <= 3; ++stage) {
        const auto first = all.begin() + (stage - 1) * kLandmarksPerStage;
        const std::vector<TilePainter> own(first, first + kLandmarksPerStage);
        const std::string name = "landmarks_" + std::to_string(stage);
        if (std::string err = writeTileset(dir, name, kTile, kColumns, own); !err.empty())
            return err;
    }
    return {};
}

}  // namespace stagegen
