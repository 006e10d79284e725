/*
 * Draws the frame figures as a label in the running scene. frameShown collects intervals and marks
 * the text as due; beforeDraw acts on that mark and looks the label up by tag, so no label pointer
 * is kept across a scene change.
 */
#include "frame_stats_view.h"

#include "Utils/FontList.h"
#include "core/controller.h"
#include "core/scene.h"
#include "platform/log.h"
#include "render/text_label.h"

namespace {

// Above the menu focus outline (10000) and every overlay.
constexpr int kZ = 10002;
constexpr int kTag = 9902;
constexpr float kFontSize = 9.0f;
constexpr float kMargin = 3.0f;
constexpr double kTextSeconds = 0.5;

loom::TextLabel* makeLabel(loom::Scene* scene) {
    loom::TextLabel* label = loom::TextLabel::create("", kFontList[0], kFontSize);
    if (!label) return nullptr;
    label->setAnchorPoint({0, 0});
    label->setPosition(kMargin, kMargin);
    label->enableOutline({0, 0, 0, 255}, 1);
    scene->addChild(label, kZ, kTag);
    return label;
}

}  // namespace

void FrameStatsView::toggle() {
    shown_ = !shown_;
    // Lets the first beforeDraw after showing write the text without waiting out the interval.
    textDue_ = true;
    loom::logLine(loom::LogLevel::Info, "window", "frame stats %s", shown_ ? "shown" : "hidden");
    // Showing needs nothing more, since beforeDraw makes the label.
    if (shown_) return;
    if (loom::Scene* scene = loom::Controller::instance().getRunningScene())
        scene->removeChildByTag(kTag, true);
}

void FrameStatsView::beforeDraw() {
    loom::Scene* scene = loom::Controller::instance().getRunningScene();
    if (!shown_ || !scene) return;
    // A missing child and one of another type both give null here.
    auto* label = dynamic_cast<loom::TextLabel*>(scene->getChildByTag(kTag));
    // A new screen came up: the label goes on it at once, with the text as it stands.
    if (!label) {
        label = makeLabel(scene);
        textDue_ = true;
    }
    if (!label || !textDue_) return;
    textDue_ = false;
    const std::string text = stats_.text();
    label->setString(text);
    loom::logLine(loom::LogLevel::Debug, "window", "frames: %s", text.c_str());
}

void FrameStatsView::frameShown(double seconds) {
    stats_.frameShown(seconds);
    // Counts while hidden too, so the figures are ready when shown. At 0.2 s a frame, the text
    // falls due on the third.
    sinceText_ += seconds;
    if (sinceText_ >= kTextSeconds) {
        sinceText_ = 0;
        textDue_ = true;
    }
}
