/*
 * Keeps one note at a time: showing builds a box around a label, adds it to the running scene and
 * starts a countdown, which each step lowers and turns into the note's opacity.
 */
#include "panels/notice_board.h"

#include <algorithm>

#include "core/controller.h"
#include "core/scene.h"
#include "panels/panel_parts.h"
#include "panels/panel_style.h"
#include "render/text_label.h"

namespace {

constexpr float kWidthShare = 0.8f;
// Over the middle of the screen, clear of the title's top bar and the HUD.
constexpr float kHeightShare = 0.45f;

}  // namespace

void NoticeBoard::show(const std::string& text) {
    // Comes before the scene check, so a show that fails still takes the old note away.
    clear();
    loom::Scene* scene = loom::Controller::instance().getRunningScene();
    if (!scene) return;
    const loom::Size win = loom::Controller::instance().getWinSize();
    const float width = win.width * kWidthShare;
    loom::TextLabel* label =
        PanelParts::text(text, PanelStyle::kTextSize, width - 2 * PanelStyle::kPadding);
    if (!label) return;
    const loom::Size textSize = label->getContentSize();
    const loom::Size size{width, textSize.height + 2 * PanelStyle::kPadding};
    loom::Node* note = PanelParts::box(size, PanelStyle::kBox);
    if (!note) return;
    label->setPosition(size.width * 0.5f, size.height * 0.5f);
    note->addChild(label);
    // The box is anchored bottom-left: x centres it by halving the space left over, while y places
    // its lower edge.
    note->setPosition((win.width - size.width) * 0.5f, win.height * kHeightShare);
    scene->addChild(note, PanelStyle::kNoticeZ);
    note_ = note;
    ticksLeft_ = kTicksShown + kTicksFading;
}

void NoticeBoard::step() {
    if (!note_) return;
    // A new screen came up meanwhile: the note went with the old one.
    if (note_->getParent() != loom::Controller::instance().getRunningScene()) {
        clear();
        return;
    }
    if (--ticksLeft_ <= 0) {
        clear();
        return;
    }
    // Full opacity until fewer than 30 ticks are left; with 15 left it is 255 * 15 / 30 = 127.
    const int fading = std::min(ticksLeft_, kTicksFading);
    note_->setOpacity(static_cast<uint8_t>(255 * fading / kTicksFading));
}

void NoticeBoard::clear() {
    if (note_ && note_->getParent()) note_->removeFromParent(true);
    note_ = nullptr;
}
