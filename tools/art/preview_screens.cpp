/*
 * Lays out six menu screens side by side in one picture. screensPreview gives each column its own
 * Mockup, whose origin shifts the drawing sideways, and calls one layout function for it. These
 * functions measure frames, derive centres in points with y up, and put the pictures from back to
 * front. Sizes are asked of the frames themselves, so a redrawn picture of another size moves its
 * neighbours too.
 */
#include <iterator>
#include <string>

#include "mockup.h"
#include "preview.h"
#include "scenery.h"

namespace art {

namespace {

constexpr double kW = kColumnW, kH = kColumnH;

void titleScreen(Mockup& s) {
    s.put("main_back_all.png", kW / 2, kH / 2);
    s.put("title_back_2.png", kW / 2, kH / 2);
    const double startH = s.heightOf("title_btn_start.png"),
                 helpH = s.heightOf("title_btn_help.png");
    // span covers both buttons and the gap, so the start button's top and the help button's bottom
    // lie equally far from menuY.
    const double menuY = kH * 137.5 / 568, span = startH + 17 + helpH;
    s.put("title_btn_start.png", kW / 2, menuY + span / 2 - startH / 2);
    s.put("title_btn_help.png", kW / 2, menuY - span / 2 + helpH / 2);
    const double toggleH = s.heightOf("title_btn_sound_on.png");
    // Leaves 60 points between the top of the screen and the toggle's upper edge.
    const double barY = kH - toggleH * 0.5 - 60;
    const double w1 = s.widthOf("title_btn_sound_on.png"),
                 w2 = s.widthOf("title_btn_worldranking.png"),
                 w3 = s.widthOf("title_btn_twitter.png");
    const double left = kW / 2 - (w1 + w2 + w3 + 60) / 2;
    s.put("title_btn_sound_on.png", left + w1 / 2, barY);
    s.put("title_btn_worldranking.png", left + w1 + 30 + w2 / 2, barY);
    s.put("title_btn_twitter.png", left + w1 + w2 + 60 + w3 / 2, barY);
    const double logoTop = barY - toggleH * 0.9;
    s.put("title_title.png", kW / 2, logoTop - s.heightOf("title_title.png") / 2);
}

void selectScreen(Mockup& s) {
    s.put("main_back_all.png", kW / 2, kH / 2);
    const double frameY = kH * 315 / 568;
    s.put("main_select_frame.png", kW / 2, frameY);
    const double frameMin = frameY - s.heightOf("main_select_frame.png") / 2;
    const double h1 = s.heightOf("main_select_btn_area_1.png");
    const double bw = s.widthOf("main_select_btn_area_1.png");
    // The middle button sits a quarter of its height below the frame's centre, and the other two
    // are spaced evenly round it.
    const double menuY = frameY - h1 * 0.25;
    for (int area = 1; area <= 3; ++area) {
        const double cy = menuY + (2 - area) * (h1 + 12);
        s.put("main_select_btn_area_" + std::to_string(area) + ".png", kW / 2, cy);
        const double bx = kW / 2 - bw / 2, by = cy - h1 / 2;
        // The clear mark appears on area 1 alone, about 0.85 across and 0.84 up the button.
        if (area == 1) s.put("main_select_clear.png", bx + bw * 510 / 602, by + h1 * 260 / 310);
        // Stand-in for the best label the game writes.
        s.put("help_point.png", bx + bw * 382.5 / 602, by + h1 * 74 / 310);
    }
    const double hb = s.heightOf("main_select_btn_back.png");
    s.put("main_select_btn_back.png", kW / 2, frameMin + hb * 0.2);
}

void resultScreen(Mockup& s) {
    s.put("main_back_all.png", kW / 2, kH / 2);
    const double rowY = kH * 320 / 568;
    const double shareH = s.heightOf("ending_btn_twitter.png");
    const char* row[] = {"ending_btn_twitter.png", "ending_btn_retry.png",
                         "ending_btn_stageselect.png"};
    double width = 16;
    for (const char* name : row) width += s.widthOf(name);
    double x = kW / 2 - width / 2;
    for (const char* name : row) {
        const double w = s.widthOf(name);
        s.put(name, x + w / 2, rowY + s.heightOf(name) / 2);
        // The step after the last button adds a gap that nothing uses; width counted just the two
        // inner ones.
        x += w + 8;
    }
    const double panelH = s.heightOf("ending_detailback.png");
    // The panel's lower edge is 1.65 share-button heights above rowY, which leaves 0.65 of one
    // clear above that button.
    const double panelY = rowY + shareH * 1.65 + panelH * 0.5;
    s.put("ending_detailback.png", kW / 2, panelY);
    const double captionW = s.widthOf("ending_best.png");
    // The caption's right edge ends 5 points left of the middle, and its centre is 24 points above
    // the panel's lower edge.
    s.put("ending_best.png", kW / 2 - captionW / 2 - 5, panelY - panelH / 2 + 24);
    const double titleH = s.heightOf("ending_btn_title.png");
    s.put("ending_btn_title.png", kW / 2, rowY - titleH * 1.35 + titleH / 2);
}

// The stage 1 ground is shorter than the window: stacked as the game stacks it, a point apart.
void stageGround(Mockup& s) {
    const double h = s.heightOf("main_back_1.png");
    // Stacks from the bottom until a copy would start at or above the top, each overlapping the
    // last by a point. With h 300 and kH 568 the centres are 150 and 449; the next, 748, would
    // start at 598 and ends the loop.
    for (double y = h / 2; y - h / 2 < kH; y += h - 1) s.put("main_back_1.png", kW / 2, y);
}

void pauseScreen(Mockup& s) {
    stageGround(s);
    // Must come between the ground and the buttons, or the buttons would be darkened as well.
    s.dim(0.5, kW);
    const double w4 = s.widthOf("main_btn_backgame.png"), w5 = s.widthOf("main_btn_backtitle.png");
    const double y = kH * 0.3;
    const double left = kW / 2 - (w4 + w5 + 15) / 2;
    s.put("main_btn_backgame.png", left + w4 / 2, y);
    s.put("main_btn_backtitle.png", left + w4 + 15 + w5 / 2, y);
    s.put("main_btn.png", kW / 2, y - s.heightOf("main_btn.png") - 10);
    // Stands 24 points above the upper edge of the back-to-game button, whose centre is y.
    s.put("main_logo_pause.png", kW / 2,
          y + s.heightOf("main_btn_backgame.png") / 2 + 24 + s.heightOf("main_logo_pause.png") / 2);
}

void loadingScreen(Mockup& s) {
    selectScreen(s);
    s.dim(208.0 / 255, kW);
    const double y = kH * 0.3;
    s.put("loading_btn_1.png", kW / 2, y);
    // Centred two gauge widths to the right of a point 125 left of the middle.
    s.put("loading_gage.png", kW / 2 - 125 + 2 * s.widthOf("loading_gage.png"), y);
}

void startScreen(Mockup& s) {
    stageGround(s);
    // Placed before the dimming, so the heroine is darkened with the ground while the help picture
    // stays bright.
    s.put("main_player_1.png", kW / 2, 8 * 40);
    s.dim(0.5, kW);
    s.put("help_help.png", kW / 2, kH / 2);
    const double top = kH / 2 + s.heightOf("help_help.png") / 2;
    s.put("main_taptostart.png", kW / 2, top + s.heightOf("main_taptostart.png") / 2);
    s.put("main_btn_pause.png", kW - 35, kH - 0.75 * s.heightOf("main_btn_pause.png"));
}

}  // namespace

Surface screensPreview(const FrameLookup& find) {
    void (*screens[])(Mockup&) = {titleScreen, selectScreen,  resultScreen,
                                  pauseScreen, loadingScreen, startScreen};
    const int count = static_cast<int>(std::size(screens));
    const double gap = 10;
    Surface s = newSurface(static_cast<int>((kW * count + gap * (count - 1)) * kContentScale / 2),
                           static_cast<int>(kH * kContentScale / 2));
    cairo_t* cr = cairo_create(s.get());
    // Half scale: the six screens side by side stay a readable review picture.
    cairo_scale(cr, kContentScale / 2, kContentScale / 2);
    for (int i = 0; i < count; ++i) {
        // Columns start 330 points apart at a width of 320: 0, 330, 660 and so on.
        Mockup screen(cr, find, i * (kW + gap), kH);
        // The clip set below lasts until the restore; without the pair, the next column would be
        // cut to its overlap with this one, which is empty.
        cairo_save(cr);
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
