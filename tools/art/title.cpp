/*
 * Paints the title screen's pictures and returns them as a list of named frames. drawTitle gives
 * makeFrame a painter for the backdrop and the logo, and builds the buttons through labelButton
 * and iconButton. The painters use fixed coordinates that belong to the frame sizes passed beside
 * them, so a size and its painter must change together. Within a picture later shapes cover
 * earlier ones, so the order of the drawing calls is the layering.
 */
#include <cmath>

#include "families.h"
#include "heroine.h"
#include "icons.h"
#include "rng.h"
#include "scenery.h"
#include "shapes.h"
#include "text.h"
#include "ui_kit.h"

namespace art {

namespace {

// Drawn over the menus' sky: a burst of light with the heroine racing up through it. She keeps
// to the band between the logo's ribbon and the start button that every phone shape leaves
// free: on the squattest screens the picture is cut top and bottom and that band is 80 points.
void titleBackdrop(cairo_t* cr) {
    const double cx = kColumnW / 2, cy = 299;
    const double scale = 2.35;
    // Everything stays within kReach of her, so the stored picture is no larger than the glow.
    constexpr double kReach = 130;
    cairo_save(cr);
    // Sixteen wedges start 22.5 degrees apart and are about 8.2 degrees wide, so they never
    // overlap. They gather in one path and are filled together below.
    for (int i = 0; i < 16; ++i) {
        const double a0 = 2 * kPi * i / 16, a1 = a0 + kPi / 22;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + kReach * std::cos(a0), cy + kReach * std::sin(a0));
        cairo_line_to(cr, cx + kReach * std::cos(a1), cy + kReach * std::sin(a1));
        cairo_close_path(cr);
    }
    cairo_pattern_t* rays = cairo_pattern_create_radial(cx, cy, 10, cx, cy, kReach);
    addStop(rays, 0, kWhite, 0.55);
    // The light fades to nothing at kReach, which hides the straight outer edges of the wedges.
    addStop(rays, 1, kWhite, 0);
    cairo_set_source(cr, rays);
    cairo_fill(cr);
    cairo_pattern_destroy(rays);
    cairo_restore(cr);
    glow(cr, cx, cy, 120, hex(0xfff6c0), 0.6);

    // Speed streaks trailing below her.
    Rng rng(505);
    // The streaks and the sparkles further down draw from the same generator, so adding or
    // removing one call here also moves the sparkles.
    for (int i = 0; i < 14; ++i) {
        const double x = cx + rng.range(-50, 50), y = cy + rng.range(30, 70);
        const double len = rng.range(25, 55);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + len);
        strokeFlat(cr, i % 2 == 0 ? hex(0x8ff4ff) : kWhite, rng.range(1.2, 3), 0.6);
    }
    // Her shots flying ahead.
    for (double x : {-26.0, -10.0, 10.0, 26.0}) {
        for (int k = 0; k < 2; ++k) {
            // Outer shots sit further ahead: for k = 0 the pair at 10 is at y 217.8 and the pair
            // at 26 at 208.2. The second row is 40 points higher.
            const double y = cy - 32 * scale - k * 40 - std::fabs(x) * 0.6;
            cairo_save(cr);
            cairo_translate(cr, cx + x, y);
            // Stretches the round glow into a tall one. The origin was moved to the shot first, so
            // it stretches about its own centre, and the restore below keeps the white bolt
            // unstretched.
            cairo_scale(cr, 1, 3.2);
            glow(cr, 0, 0, 6, hex(0x35e6ff), 0.9);
            cairo_restore(cr);
            roundedRect(cr, cx + x - 1.6, y - 9, 3.2, 18, 1.6);
            fillFlat(cr, kWhite);
        }
    }
    cairo_save(cr);
    // The move comes before the scale, so it is in canvas points and her half width and height
    // must be multiplied by scale to centre her on (cx, cy).
    cairo_translate(cr, cx - kHeroineWidth * scale / 2, cy - kHeroineHeight * scale / 2);
    cairo_scale(cr, scale, scale);
    drawHeroine(cr, 0);
    cairo_restore(cr);
    // Sparkles around her.
    for (int i = 0; i < 12; ++i) {
        const double a = rng.range(0, 2 * kPi), d = rng.range(55, 110);
        const double r = rng.range(3, 7);
        // The factor 0.9 flattens the ring of sparkles: a distance of 110 straight down lands 99
        // below her centre.
        starPath(cr, cx + d * std::cos(a), cy + d * std::sin(a) * 0.9, r, r * 0.3, 4, 0);
        fillFlat(cr, kWhite, 0.9);
    }
}

void titleLogo(cairo_t* cr) {
    const double w = 280, cx = w / 2;
    glowEllipse(cr, cx, 55, 138, 54, kWhite, 0.4);
    // A ribbon behind the name.
    polygonPath(cr, {{18, 70}, {262, 70}, {250, 92}, {262, 104}, {18, 104}, {30, 92}});
    shade(cr, hex(0xff4f9a), 70, 104, 1.8);
    // The ribbon is 220 points wide between its notches, at 30 and 250, so a limit of 200 keeps 10
    // points clear on each side.
    drawText(cr, "BULLET STORM GIRL", cx, 88,
             {.size = 14,
              .top = kWhite,
              .bottom = hex(0xffe0ef),
              .outline = hex(0x7a0a3a),
              .outlineWidth = 2.5,
              .maxWidth = 200});
    // Painted after the ribbon so the name lies over its upper edge. The limit of 268 leaves 6
    // points on each side of the 280-point frame.
    drawText(cr, "Brevlin", cx, 40,
             {.size = 66,
              .top = hex(0xfff6a8),
              .bottom = hex(0xff8a1f),
              .outline = kInk,
              .outlineWidth = 8,
              .maxWidth = 268,
              .shadow = 3});
    for (Pt p : {Pt{20, 14}, Pt{258, 20}, Pt{244, 64}}) {
        starPath(cr, p.x, p.y, 9, 3, 4, 0);
        setColour(cr, kWhite);
        cairo_fill(cr);
    }
}

// The icon is a plain function pointer taking a centre and a size, so only functions with that
// signature or lambdas without captures can be passed. The painter captures by reference and must
// therefore run before this function returns.
Frame iconButton(const char* name, Rgb colour, void (*icon)(cairo_t*, double, double, double),
                 const char* label) {
    return makeFrame(name, 64, 44, [&](cairo_t* cr) {
        buttonPlate(cr, 0, 0, 64, 44, colour);
        icon(cr, 32, 16, 18);
        drawText(cr, label, 32, 32.5,
                 {.size = 9,
                  .top = kWhite,
                  .bottom = kWhite,
                  .outline = kInk,
                  .outlineWidth = 2.2,
                  .maxWidth = 56});
    });
}

}  // namespace

FrameList drawTitle() {
    FrameList frames;
    frames.push_back(makeFrame("title_back_2.png", kColumnW, kColumnH, titleBackdrop));
    frames.push_back(makeFrame("title_title.png", 280, 110, titleLogo));
    frames.push_back(labelButton("title_btn_start.png", 200, 54, kButtonPink, {"START"}, 24));
    frames.push_back(labelButton("title_btn_help.png", 200, 54, kButtonBlue, {"HELP"}, 24));
    // speakerIcon takes a fifth argument for its on or off state, so a small lambda fixes that
    // argument to fit the pointer type of iconButton.
    frames.push_back(iconButton(
        "title_btn_sound_on.png", kButtonGreen,
        [](cairo_t* cr, double x, double y, double s) { speakerIcon(cr, x, y, s, true); },
        "SOUND ON"));
    frames.push_back(iconButton(
        "title_btn_sound_off.png", hex(0x8a93a8),
        [](cairo_t* cr, double x, double y, double s) { speakerIcon(cr, x, y, s, false); },
        "SOUND OFF"));
    frames.push_back(iconButton("title_btn_worldranking.png", kButtonOrange, crownIcon, "RANKING"));
    frames.push_back(iconButton("title_btn_twitter.png", kButtonTeal, shareIcon, "SHARE"));
    return frames;
}

}  // namespace art
