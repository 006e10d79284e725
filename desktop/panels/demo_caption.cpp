/*
 * Looks the caption up by its tag in the running scene on each call and builds it when the scene
 * has none, so no pointer is kept here that a scene change could leave stale.
 */
#include "panels/demo_caption.h"

#include "core/controller.h"
#include "core/scene.h"
#include "panels/panel_parts.h"
#include "panels/panel_style.h"
#include "render/text_label.h"

namespace {

constexpr int kTag = 9903;
constexpr float kSize = 28.0f;
constexpr float kHeightShare = 0.62f;
// Shown two thirds of each second.
constexpr uint64_t kBlinkTicks = 20;

}  // namespace

void showDemoCaption(uint64_t tick) {
    loom::Scene* scene = loom::Controller::instance().getRunningScene();
    if (!scene) return;
    loom::Node* caption = scene->getChildByTag(kTag);
    if (!caption) {
        loom::TextLabel* label = PanelParts::text("DEMO", kSize);
        if (!label) return;
        label->enableOutline({0, 0, 0, 255}, 2);
        const loom::Size win = loom::Controller::instance().getWinSize();
        label->setPosition(win.width * 0.5f, win.height * kHeightShare);
        scene->addChild(label, PanelStyle::kNoticeZ, kTag);
        caption = label;
    }
    // The division and remainder run 0, 1, 2 over 60 ticks: ticks 0 to 39 show the caption, 40 to
    // 59 hide it.
    caption->setVisible(tick / kBlinkTicks % 3 != 2);
}
