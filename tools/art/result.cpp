#include "families.h"
#include "shapes.h"
#include "text.h"
#include "ui_kit.h"

namespace art {

namespace {

constexpr double kPanelW = 260, kPanelH = 110;

// The score is written over the middle and the best over the bottom strip by the game; the
// picture only frames them. The score's digits reach down to just above the strip, so nothing
// else is drawn between the two.
void detailPanel(cairo_t* cr) {
    panel(cr, 0, 0, kPanelW, kPanelH, 14);
    roundedRect(cr, 70, -0.5, 120, 22, 10);
    shade(cr, kButtonOrange, 0, 22, 1.4);
    drawText(cr, "SCORE", kPanelW / 2, 11,
             {.size = 13,
              .top = kWhite,
              .bottom = hex(0xfff0d8),
              .outline = kInk,
              .outlineWidth = 2.6,
              .maxWidth = 110});
    roundedRect(cr, 14, kPanelH - 36, kPanelW - 28, 28, 12);
    setColour(cr, hex(0x243e72), 0.18);
    cairo_fill(cr);
}

void bestCaption(cairo_t* cr) {
    roundedRect(cr, 1, 1, 54, 20, 10);
    shade(cr, hex(0x3a5fc8), 1, 21, 1.2);
    drawText(cr, "BEST", 28, 11,
             {.size = 12,
              .top = kWhite,
              .bottom = hex(0xdfe9ff),
              .outline = kInk,
              .outlineWidth = 2.2,
              .maxWidth = 48});
}

}  // namespace

FrameList drawResult() {
    FrameList frames;
    frames.push_back(labelButton("ending_btn_retry.png", 94, 50, kButtonPink, {"RETRY"}, 17));
    frames.push_back(
        labelButton("ending_btn_nextstage.png", 94, 50, kButtonGreen, {"NEXT", "STAGE"}, 15));
    frames.push_back(labelButton("ending_btn_twitter.png", 94, 50, kButtonTeal, {"SHARE"}, 17));
    frames.push_back(
        labelButton("ending_btn_stageselect.png", 94, 50, kButtonPurple, {"STAGE", "SELECT"}, 15));
    frames.push_back(labelButton("ending_btn_title.png", 150, 40, kButtonBlue, {"TITLE"}, 18));
    frames.push_back(makeFrame("ending_detailback.png", kPanelW, kPanelH, detailPanel));
    frames.push_back(makeFrame("ending_best.png", 56, 22, bestCaption));
    return frames;
}

}  // namespace art
