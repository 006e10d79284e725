// The snowy mountain's landmarks. A mountain ridge is one band running up and to the right
// across a staircase of tiles (crest above flank, each pair one block right and one up), so its
// tiles are cut from a single band drawn in the staircase's own coordinates; the end pieces
// narrow it to a point so a ridge never stops at a tile's edge. The frozen lake is laid from an
// inside, a shore and a corner tile, turned by the map's flip bits.
#include <cmath>
#include <functional>
#include <utility>

#include "landmark_painters.h"
#include "tile_paint.h"

namespace stagegen {

namespace {

using namespace paint;

constexpr double kTile = kLandmarkTilePixels;
constexpr double kPeriod = 2 * kTile;  // along the band: one step of the staircase

const Rgb kSnowLit{0.97, 0.98, 1.0};
const Rgb kSnowShade{0.56, 0.64, 0.8};
const Rgb kSnowLine{0.4, 0.48, 0.63};
const Rgb kRock{0.34, 0.38, 0.47};
const Rgb kRockInk{0.15, 0.17, 0.24};

// A point of the band given how far along it (`p`, x − y) and across it (`w`, 0 at the
// north-west edge of the staircase's full-width strip, 64 at the south-east one) it lies, in
// the coordinates of the crest tile.
Point along(double p, double w) {
    return {(w + kTile + p) / 2, (w + kTile - p) / 2};
}

double wave(double p, double turns, double phase) {
    return std::sin(2 * kPi * turns * p / kPeriod + phase);
}
double northEdge(double p) {
    return 5 + 3 * wave(p, 1, 0.4) + 1.5 * wave(p, 3, 1.3);
}
double crest(double p) {
    return 28 + 5 * wave(p, 2, 0.2) + 2 * wave(p, 5, 2.1);
}
double southEdge(double p) {
    return 55 + 4 * wave(p, 1, 2.5) + 1.5 * wave(p, 4, 0.9);
}

// Where a ridge ends: past `from` (along the band, in the direction `sign`) its width closes
// over kTaperLength onto one edge, so the tip stays inside the end piece's tile.
struct Taper {
    double from = 0;
    double sign = 0;  // 0: the band runs on
    bool ontoNorth = false;

    double keep(double p) const {
        if (sign == 0) return 1;
        const double past = (p - from) * sign / kTaperLength;
        if (past <= 0) return 1;
        if (past >= 1) return 0;
        return std::cos(past * kPi / 2);
    }
    bool reaches(double p) const { return keep(p) < 1; }

    static constexpr double kTaperLength = 40;
};

// The band's line at across-position `across(p)`, closed onto an edge where it tapers.
std::vector<Point> bandLine(double (*across)(double), const Taper& taper, double from, double to) {
    std::vector<Point> line;
    for (double p = from; p <= to; p += 2) {
        const double onto = taper.ontoNorth ? northEdge(p) : southEdge(p);
        line.push_back(along(p, onto + (across(p) - onto) * taper.keep(p)));
    }
    return line;
}

void traceArea(cairo_t* cr, const std::vector<Point>& first, const std::vector<Point>& second) {
    cairo_move_to(cr, first.front().x, first.front().y);
    for (const Point& q : first) cairo_line_to(cr, q.x, q.y);
    for (auto q = second.rbegin(); q != second.rend(); ++q) cairo_line_to(cr, q->x, q->y);
    cairo_close_path(cr);
}

// A side ridge leaving the band at `p`, its tip `reach` across from the edge it leaves.
void spur(cairo_t* cr, double p, double base, double reach, Rgb lit, Rgb shade) {
    const Point left = along(p - 20, base), right = along(p + 20, base);
    const Point root = along(p + 2, base), tip = along(p + 6, reach);
    cairo_move_to(cr, left.x, left.y);
    cairo_curve_to(cr, left.x, left.y, tip.x - 4, tip.y + 2, tip.x, tip.y);
    cairo_curve_to(cr, tip.x + 2, tip.y + 3, right.x, right.y, right.x, right.y);
    cairo_close_path(cr);
    outlined(cr, lit, kSnowLine, 1.4);
    cairo_move_to(cr, root.x, root.y);
    cairo_line_to(cr, tip.x, tip.y);
    cairo_line_to(cr, left.x, left.y);
    cairo_close_path(cr);
    fill(cr, shade);
    cairo_fill(cr);
}

// Dark rock breaking through the snow on the shaded side of the crest, `size` its length.
void outcrop(cairo_t* cr, double p, double size) {
    const double c = crest(p);
    const Point corners[] = {along(p - size, c + 1),       along(p - size * 0.4, c - 1),
                             along(p + size * 0.3, c + 1), along(p + size, c + 3),
                             along(p + size * 0.5, c + 9), along(p - size * 0.2, c + 13),
                             along(p - size * 0.7, c + 7)};
    cairo_move_to(cr, corners[0].x, corners[0].y);
    for (const Point& q : corners) cairo_line_to(cr, q.x, q.y);
    cairo_close_path(cr);
    outlined(cr, kRock, kRockInk, 1.3);
    const Point cleft[] = {along(p - size * 0.4, c), along(p - size * 0.1, c + 10)};
    cairo_move_to(cr, cleft[0].x, cleft[0].y);
    cairo_line_to(cr, cleft[1].x, cleft[1].y);
    fill(cr, kRockInk, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The ridge as the crest tile sees it, shifted by (dx, dy) for the tile it is cut into.
void ridgeBand(cairo_t* cr, double dx, double dy, const Taper& taper) {
    cairo_save(cr);
    cairo_translate(cr, -dx, -dy);
    // The band runs on for a few periods each way, or stops at its tip.
    const double from = taper.sign < 0 ? taper.from - Taper::kTaperLength : -4 * kPeriod;
    const double to = taper.sign > 0 ? taper.from + Taper::kTaperLength : 4 * kPeriod;
    const std::vector<Point> north = bandLine(northEdge, taper, from, to);
    const std::vector<Point> top = bandLine(crest, taper, from, to);
    const std::vector<Point> south = bandLine(southEdge, taper, from, to);
    const auto untapered = [&](double p) {
        return !taper.reaches(p - 16) && !taper.reaches(p + 16);
    };

    cairo_save(cr);
    cairo_translate(cr, 3, 4);
    traceArea(cr, north, south);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
    cairo_fill(cr);
    cairo_restore(cr);

    for (double p = from; p <= to; p += kPeriod) {
        if (untapered(p)) spur(cr, p, northEdge(p) + 3, -32, kSnowLit, {0.8, 0.86, 0.95});
        if (untapered(p + kTile))
            spur(cr, p + kTile, southEdge(p + kTile) - 3, 94, kSnowShade, {0.52, 0.6, 0.76});
    }
    traceArea(cr, north, south);
    outlined(cr, kSnowLit, kSnowLine, 1.6);
    traceArea(cr, top, south);
    fill(cr, kSnowShade);
    cairo_fill(cr);
    for (double p = from; p <= to; p += kPeriod)
        for (auto [at, size] : {std::pair{p + 34, 18.0}, std::pair{p + 96, 10.0}})
            if (untapered(at)) outcrop(cr, at, size);
    cairo_move_to(cr, top.front().x, top.front().y);
    for (const Point& q : top) cairo_line_to(cr, q.x, q.y);
    fill(cr, kSnowLine);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    traceArea(cr, north, south);
    fill(cr, kSnowLine);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void ridgeCrest(cairo_t* cr) {
    ridgeBand(cr, 0, 0, {});
}
void ridgeFlank(cairo_t* cr) {
    ridgeBand(cr, 0, kTile, {});
}
// Left of the lowest flank the band leaves through the tile's bottom, so it closes up onto
// its north edge; right of the highest crest it leaves through the top and closes onto its
// south edge. Each starts closing where the last of the band has crossed into the end tile.
void ridgeEndWest(cairo_t* cr) {
    ridgeBand(cr, -kTile, kTile, {-kTile - 60.5, -1, true});
}
void ridgeEndEast(cairo_t* cr) {
    ridgeBand(cr, kTile, 0, {kTile - 0.5, 1, false});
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

// A loose stand of pines of mixed sizes, the farther (higher) ones drawn first; spread over the
// whole tile so a forest of them shows no rows.
void pines(cairo_t* cr) {
    pineTree(cr, 42, 13, 12);
    pineTree(cr, 14, 16, 11);
    pineTree(cr, 28, 36, 12);
    pineTree(cr, 50, 42, 10);
    pineTree(cr, 12, 50, 9);
}

const Rgb kIce{0.56, 0.78, 0.92};
const Rgb kIceInk{0.3, 0.46, 0.64};

// Pale streaks of wind-polished ice, kept inside the tile so turned copies still meet.
void iceStreaks(cairo_t* cr, double fromY) {
    const Point streaks[] = {{18, 42}, {44, 24}};
    for (const Point& s : streaks) {
        if (s.y < fromY + 8) continue;
        blob(cr, s.x, s.y, 11, 2.2);
        fill(cr, {0.9, 0.97, 1.0}, 0.55);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 20, 50);
    cairo_line_to(cr, 28, 46);
    cairo_line_to(cr, 33, 50);
    cairo_move_to(cr, 28, 46);
    cairo_line_to(cr, 30, 38);
    fill(cr, kIceInk, 0.55);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void iceInside(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kTile, kTile);
    fill(cr, kIce);
    cairo_fill(cr);
    iceStreaks(cr, 0);
}

// The lake's northern shore; its ends sit at the same depth so shores and corners join.
double shoreDepth(double x) {
    return 22 + 3 * std::sin(2 * kPi * x / kTile) + 1.2 * std::sin(4 * kPi * x / kTile + 0.7);
}

void shorePath(cairo_t* cr) {
    cairo_move_to(cr, 0, shoreDepth(0));
    for (double x = 2; x <= kTile; x += 2) cairo_line_to(cr, x, shoreDepth(x));
}

// Ice under the line just traced, closed along the tile's bottom, a light rim on the line.
void iceBelowShore(cairo_t* cr, const std::function<void()>& trace) {
    trace();
    cairo_line_to(cr, kTile, kTile + 2);
    cairo_line_to(cr, 0, kTile + 2);
    cairo_close_path(cr);
    fill(cr, kIce);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    trace();
    fill(cr, {0.86, 0.95, 1.0});
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_restore(cr);
    trace();
    inkedStroke(cr, {1, 1, 1}, 4, kIceInk, 1.6);
}

void iceShore(cairo_t* cr) {
    iceBelowShore(cr, [cr] { shorePath(cr); });
    iceStreaks(cr, shoreDepth(0));
}

// The north-west corner: a quarter circle from the west shore's end to the north shore's.
void iceCorner(cairo_t* cr) {
    const double r = kTile - shoreDepth(0);
    iceBelowShore(cr, [cr, r] {
        cairo_move_to(cr, kTile - r, kTile + 2);
        cairo_arc(cr, kTile, kTile, r, kPi, 1.5 * kPi);
        cairo_line_to(cr, kTile, kTile - r);
    });
}

}  // namespace

std::vector<TilePainter> mountainLandmarks() {
    return {ridgeCrest, ridgeFlank, ridgeEndWest, ridgeEndEast,
            pines,      iceInside,  iceShore,     iceCorner};
}

}  // namespace stagegen
