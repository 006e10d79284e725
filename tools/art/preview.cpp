/*
 * Composes preview pictures from finished frames found by name. stagePreview places frames through
 * Stage, with y down from the top, while screensPreview hands a Screen, with y up from the bottom,
 * to one function per menu screen. Both scale the context first, so that layout is written in
 * points and frames are shrunk from pixels by kContentScale. Drawing order is stacking order:
 * backgrounds come first, and a dimming layer darkens just what was drawn before it.
 */
#include "preview.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "scenery.h"
#include "shapes.h"

namespace art {

namespace {

// Keeps cairo's own direction, y down from the top, so positions pass through unflipped. The
// lookup is held by reference and must outlive the stage.
class Stage {
public:
    Stage(cairo_t* cr, const FrameLookup& find) : cr_(cr), find_(find) {}

    // Draws a frame centred on (x, y) points, turned clockwise by `degrees`.
    void put(std::string_view name, double x, double y, double degrees = 0, double scale = 1) {
        const Frame* f = find_(name);
        // A missing frame is reported and left out, and the rest of the picture is still drawn.
        if (f == nullptr) {
            std::fprintf(stderr, "brevlin-art: preview: no frame %.*s\n",
                         static_cast<int>(name.size()), name.data());
            return;
        }
        cairo_save(cr_);
        // The picture meets these steps in reverse order: centred on the origin in its own pixels,
        // scaled to points, turned about its centre, then moved to (x, y). Moving the translate
        // below the rotate would swing the position round the corner as well.
        cairo_translate(cr_, x, y);
        cairo_rotate(cr_, degrees * kPi / 180);
        cairo_scale(cr_, scale / kContentScale, scale / kContentScale);
        cairo_set_source_surface(cr_, f->surface.get(), -f->width() / 2.0, -f->height() / 2.0);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }

    // Left-middle anchored, as the gauge is placed.
    void putLeft(std::string_view name, double x, double y) {
        // The lookup here serves the width alone. A missing frame ends the call without a message,
        // because put() is not reached.
        const Frame* f = find_(name);
        if (f != nullptr) put(name, x + f->width() / kContentScale / 2, y);
    }

private:
    cairo_t* cr_;
    const FrameLookup& find_;
};

}  // namespace

Surface stagePreview(int area, const FrameLookup& find) {
    const int w = static_cast<int>(kColumnW * kContentScale);
    const int h = static_cast<int>(kColumnH * kContentScale);
    Surface s = newSurface(w, h);
    cairo_t* cr = cairo_create(s.get());
    cairo_scale(cr, kContentScale, kContentScale);
    Stage stage(cr, find);
    const std::string back = "main_back_" + std::to_string(area) + ".png";
    // Centred on the top edge, this copy shows its lower half. For a background as tall as the
    // column it ends at mid-height, and the second copy, raised by one point, overlaps it there.
    stage.put(back, kColumnW / 2, 0);
    stage.put(back, kColumnW / 2, kColumnH - 1);

    // Picks craft by area: area 1 shows large 5, medium 3 and small 2 and 1; area 2 shows large 8,
    // medium 6 and small 5 and 4.
    const int a = area * 3;
    stage.put("main_boss_" + std::to_string(area) + ".png", 160, 120);
    stage.put("main_enemy_" + std::to_string(a + 2) + "_l.png", 70, 250);
    stage.put("main_enemy_" + std::to_string(a) + "_m.png", 250, 230);
    stage.put("main_enemy_" + std::to_string(a - 1) + "_s.png", 220, 330, 0, 0.7);
    stage.put("main_enemy_" + std::to_string(a - 2) + "_s.png", 270, 310, 0, 0.7);
    stage.put("main_enemy_1_s.png", 40, 360);
    // A slanting trail that grows as it goes, from scale 1 at (120, 200) to 2.05 at (218, 263).
    for (int i = 0; i < 8; ++i) {
        stage.put("main_enemy_beam.png", 120 + i * 14, 200 + i * 9, 0, 1.0 + 0.15 * i);
    }
    // A fan of five, turned from -40 to 40 degrees in steps of 20, with the middle one upright.
    for (int i = 0; i < 5; ++i)
        stage.put("main_enemy_missle.png", 40 + i * 20, 410 - i * 10, 20.0 * (i - 2));
    stage.put("main_enemy_bullet_1.png", 250, 300, -15, 0.85);
    stage.put("main_enemy_bullet_1.png", 262, 340, -15, 0.85);
    stage.put("main_enemy_bullet_2.png", 90, 430, 40);
    stage.put("main_enemy_bullet_2.png", 200, 420, -35);
    stage.put("main_effect_explosion_3.png", 240, 270);
    stage.put("main_effect_hit_2.png", 70, 268);

    const double px = 160, py = 500;
    for (double k : {0.0, 1.0, 2.0}) {
        for (double gx : {-0.75, -0.25, 0.25, 0.75}) {
            // Outer shots start further ahead: 0.75 squared is 0.5625, giving 92 points, while
            // 0.25 squared is 0.0625, giving 62. In the first volley that puts them at y 428 and
            // 458, and each later volley is 56 points higher.
            const double gy = (gx * gx > 0.3 ? 2.3 : 1.55) * 40;
            stage.put("main_player_beam.png", px + gx * 34, py - gy + 20 - k * 56);
        }
    }
    // Drawn after the beams, so the heroine covers them where they meet.
    stage.put("main_player_1.png", px, py);
    // Both gauge pictures share one left anchor, so their left edges line up and the second lies
    // over the first.
    stage.putLeft("main_frame_distance_1.png", 9, 0.735 * 20);
    stage.putLeft("main_frame_distance_2.png", 9, 0.735 * 20);
    stage.put("main_btn_pause.png", kColumnW - 35, 0.75 * 30);
    // The context drops its own reference to the surface here, and s keeps the surface alive for
    // the caller. The flush completes pending drawing before the pixels are read directly.
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

}  // namespace art

namespace art {

namespace {

constexpr double kW = kColumnW, kH = kColumnH;

// Placement in the game's own coordinates: y up from the bottom of the screen.
class Screen {
public:
    Screen(cairo_t* cr, const FrameLookup& find, double originX)
        : cr_(cr), find_(find), originX_(originX) {}

    const Frame* frame(std::string_view name) const { return find_(name); }
    // Gives 0 for a missing frame without a message; the layout then closes up round it, and put()
    // reports the name when it is drawn.
    double heightOf(std::string_view name) const {
        const Frame* f = find_(name);
        return f ? f->height() / kContentScale : 0;
    }
    double widthOf(std::string_view name) const {
        const Frame* f = find_(name);
        return f ? f->width() / kContentScale : 0;
    }

    void put(std::string_view name, double x, double y) {
        const Frame* f = find_(name);
        if (f == nullptr) {
            std::fprintf(stderr, "brevlin-art: preview: no frame %.*s\n",
                         static_cast<int>(name.size()), name.data());
            return;
        }
        cairo_save(cr_);
        // Flips y: with kH 568, a frame at y 60 is centred 508 points below the top.
        cairo_translate(cr_, originX_ + x, kH - y);
        cairo_scale(cr_, 1 / kContentScale, 1 / kContentScale);
        cairo_set_source_surface(cr_, f->surface.get(), -f->width() / 2.0, -f->height() / 2.0);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }

    void dim(double alpha) {
        cairo_rectangle(cr_, originX_, 0, kW, kH);
        setColour(cr_, hex(0x000000), alpha);
        cairo_fill(cr_);
    }

private:
    cairo_t* cr_;
    const FrameLookup& find_;
    double originX_;
};

void titleScreen(Screen& s) {
    s.put("main_back_all.png", kW / 2, kH / 2);
    s.put("title_back_2.png", kW / 2, kH / 2);
    const double startH = s.heightOf("title_btn_start.png"),
                 helpH = s.heightOf("title_btn_help.png");
    // The two buttons and their 17-point gap form a block centred on menuY. With heights 40 and 30
    // the span is 87, so around 137.5 the centres fall at 161 and 109, leaving 17 between 141 and
    // 124.
    const double menuY = kH * 137.5 / 568, span = startH + 17 + helpH;
    s.put("title_btn_start.png", kW / 2, menuY + span / 2 - startH / 2);
    s.put("title_btn_help.png", kW / 2, menuY - span / 2 + helpH / 2);
    const double toggleH = s.heightOf("title_btn_sound_on.png");
    const double barY = kH - toggleH * 0.5 - 60;
    const double w1 = s.widthOf("title_btn_sound_on.png"),
                 w2 = s.widthOf("title_btn_worldranking.png"),
                 w3 = s.widthOf("title_btn_twitter.png");
    // The 60 is two gaps of 30 between the three buttons, which centres the row.
    const double left = kW / 2 - (w1 + w2 + w3 + 60) / 2;
    s.put("title_btn_sound_on.png", left + w1 / 2, barY);
    s.put("title_btn_worldranking.png", left + w1 + 30 + w2 / 2, barY);
    s.put("title_btn_twitter.png", left + w1 + w2 + 60 + w3 / 2, barY);
    // Sits 0.4 of a toggle's height below the toggle's lower edge, since barY is its centre.
    const double logoTop = barY - toggleH * 0.9;
    s.put("title_title.png", kW / 2, logoTop - s.heightOf("title_title.png") / 2);
}

void selectScreen(Screen& s) {
    s.put("main_back_all.png", kW / 2, kH / 2);
    const double frameY = kH * 315 / 568;
    s.put("main_select_frame.png", kW / 2, frameY);
    const double frameMin = frameY - s.heightOf("main_select_frame.png") / 2;
    const double h1 = s.heightOf("main_select_btn_area_1.png");
    const double bw = s.widthOf("main_select_btn_area_1.png");
    const double menuY = frameY - h1 * 0.25;
    for (int area = 1; area <= 3; ++area) {
        // Area 1 goes on top, area 2 at menuY and area 3 below, with 12 points between neighbours.
        const double cy = menuY + (2 - area) * (h1 + 12);
        s.put("main_select_btn_area_" + std::to_string(area) + ".png", kW / 2, cy);
        // The button's lower left corner; the marks below are placed as fractions of its size from
        // here, so they follow the button if its picture is resized.
        const double bx = kW / 2 - bw / 2, by = cy - h1 / 2;
        if (area == 1) s.put("main_select_clear.png", bx + bw * 510 / 602, by + h1 * 260 / 310);
        // Stand-in for the best label the game writes.
        s.put("help_point.png", bx + bw * 382.5 / 602, by + h1 * 74 / 310);
    }
    const double hb = s.heightOf("main_select_btn_back.png");
    // Straddles the frame's lower edge, with 0.3 of the button's height hanging below it.
    s.put("main_select_btn_back.png", kW / 2, frameMin + hb * 0.2);
}

void resultScreen(Screen& s) {
    s.put("main_back_all.png", kW / 2, kH / 2);
    const double rowY = kH * 320 / 568;
    const double shareH = s.heightOf("ending_btn_twitter.png");
    const char* row[] = {"ending_btn_twitter.png", "ending_btn_retry.png",
                         "ending_btn_stageselect.png"};
    // Starts with the two 8-point gaps between the three buttons; the widths are added next.
    double width = 16;
    for (const char* name : row) width += s.widthOf(name);
    double x = kW / 2 - width / 2;
    for (const char* name : row) {
        const double w = s.widthOf(name);
        // Adding half the height stands each button on rowY, so buttons of unequal height share a
        // lower edge.
        s.put(name, x + w / 2, rowY + s.heightOf(name) / 2);
        x += w + 8;
    }
    const double panelH = s.heightOf("ending_detailback.png");
    const double panelY = rowY + shareH * 1.65 + panelH * 0.5;
    s.put("ending_detailback.png", kW / 2, panelY);
    const double captionW = s.widthOf("ending_best.png");
    s.put("ending_best.png", kW / 2 - captionW / 2 - 5, panelY - panelH / 2 + 24);
    const double titleH = s.heightOf("ending_btn_title.png");
    // Leaves 0.35 of this button's height between its top and the row above.
    s.put("ending_btn_title.png", kW / 2, rowY - titleH * 1.35 + titleH / 2);
}

void pauseScreen(Screen& s) {
    s.put("main_back_1.png", kW / 2, kH / 2);
    s.dim(0.5);
    const double w4 = s.widthOf("main_btn_backgame.png"), w5 = s.widthOf("main_btn_backtitle.png");
    const double y = kH * 0.3;
    const double left = kW / 2 - (w4 + w5 + 15) / 2;
    s.put("main_btn_backgame.png", left + w4 / 2, y);
    s.put("main_btn_backtitle.png", left + w4 + 15 + w5 / 2, y);
    s.put("main_btn.png", kW / 2, y - s.heightOf("main_btn.png") - 10);
}

void loadingScreen(Screen& s) {
    selectScreen(s);
    // Covers the complete select screen at about 0.82 opacity; the loading pictures follow, so
    // they stay bright.
    s.dim(208.0 / 255);
    const double y = kH * 0.3;
    s.put("loading_btn_1.png", kW / 2, y);
    s.put("loading_gage.png", kW / 2 - 125 + 2 * s.widthOf("loading_gage.png"), y);
}

void startScreen(Screen& s) {
    s.put("main_back_1.png", kW / 2, kH / 2);
    s.put("main_player_1.png", kW / 2, 8 * 40);
    s.dim(0.5);
    s.put("help_help.png", kW / 2, kH / 2);
    // The upper edge of the help picture, on which the start prompt then stands.
    const double top = kH / 2 + s.heightOf("help_help.png") / 2;
    s.put("main_taptostart.png", kW / 2, top + s.heightOf("main_taptostart.png") / 2);
    s.put("main_btn_pause.png", kW - 35, kH - 0.75 * s.heightOf("main_btn_pause.png"));
}

}  // namespace

Surface screensPreview(const FrameLookup& find) {
    void (*screens[])(Screen&) = {titleScreen, selectScreen,  resultScreen,
                                  pauseScreen, loadingScreen, startScreen};
    const int count = static_cast<int>(std::size(screens));
    const double gap = 10;
    // Six columns and five gaps make 1970 points at a width of 320, stored at half the content
    // scale.
    Surface s = newSurface(static_cast<int>((kW * count + gap * (count - 1)) * kContentScale / 2),
                           static_cast<int>(kH * kContentScale / 2));
    cairo_t* cr = cairo_create(s.get());
    // Half scale: the six screens side by side stay a readable review picture.
    cairo_scale(cr, kContentScale / 2, kContentScale / 2);
    for (int i = 0; i < count; ++i) {
        Screen screen(cr, find, i * (kW + gap));
        cairo_save(cr);
        // Clipping keeps wide backgrounds out of the gaps and neighbouring screens. A cairo clip
        // can only shrink, so the restore is needed before the next column can be drawn.
        cairo_rectangle(cr, i * (kW + gap), 0, kW, kH);
        cairo_clip(cr);
        screens[i](screen);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

}  // namespace art
