/*
 * Builds a modal panel from rows of text and adds it to the running scene, where it is found again
 * by its tag. Layout runs downwards and first collects each piece with its depth below the box's
 * top, because the box's height, and so its place on the screen, is known only after the last row.
 * Entering claims the keys and listens for Back, leaving undoes both, and CLOSE and Back end in
 * the same callback.
 */
#include "panels/panel.h"

#include <algorithm>

#include "Screens/DesktopKeys.h"
#include "Screens/MenuFocus.h"
#include "core/controller.h"
#include "input/event_dispatcher.h"
#include "panels/panel_parts.h"
#include "panels/panel_style.h"
#include "platform/log.h"
#include "render/color_rect.h"
#include "render/sprite.h"
#include "render/text_label.h"
#include "ui/menu.h"

namespace {

constexpr float kWidthShare = 0.9f;
constexpr float kRowGap = 8.0f;
constexpr float kRowButtonWidth = 72.0f;
constexpr float kCloseWidth = 110.0f;
constexpr float kButtonHeight = 30.0f;
constexpr float kMarkGap = 6.0f;

}  // namespace

Panel* Panel::open(const std::string& heading, std::vector<Row> rows, const char* sheet) {
    loom::Scene* scene = loom::Controller::instance().getRunningScene();
    if (!scene) return nullptr;
    // The new panel is complete before the old one is removed below, so a failed build leaves an
    // open panel in place.
    Panel* panel = loom::makePooled(
        new Panel(), [&](Panel& p) { return p.initWithRows(heading, std::move(rows), sheet); });
    if (!panel) {
        loom::logLine(loom::LogLevel::Warn, "desktop", "the %s panel cannot be drawn",
                      heading.c_str());
        return nullptr;
    }
    scene->removeChildByTag(kTag, true);
    scene->addChild(panel, PanelStyle::kPanelZ, kTag);
    return panel;
}

Panel* Panel::shown() {
    loom::Scene* scene = loom::Controller::instance().getRunningScene();
    // The cast also gives null when the scene has no child with this tag.
    return scene ? dynamic_cast<Panel*>(scene->getChildByTag(kTag)) : nullptr;
}

bool Panel::initWithRows(const std::string& heading, std::vector<Row> rows, const char* sheet) {
    if (!ModalLayer::init()) return false;
    if (sheet) sheet_ = std::make_unique<ScreenSheet>(sheet);
    const loom::Size win = loom::Controller::instance().getWinSize();
    const float width = win.width * kWidthShare;
    const float pad = PanelStyle::kPadding;
    if (auto* dim = loom::ColorRect::create(PanelStyle::kDim, win.width, win.height)) addChild(dim);

    // Laid out from the top down in panel points, then the whole box is centred.
    loom::TextLabel* title = PanelParts::text(heading, PanelStyle::kTitleSize);
    if (!title) return false;
    struct Placed {
        loom::Node* node;
        float y;  // its centre's distance below the box's top
        float x;  // its left edge, or its centre for buttons and the heading
    };
    std::vector<Placed> placed;
    std::vector<loom::MenuItem*> items;
    // The running distance below the box's top. It stops at each piece's centre to place it, then
    // moves on past its lower half and a gap.
    float depth = pad + title->getContentSize().height * 0.5f;
    placed.push_back({title, depth, width * 0.5f});
    depth += title->getContentSize().height * 0.5f + kRowGap;

    for (Row& row : rows) {
        const bool hasButton = !row.button.empty();
        const float textWidth = width - 2 * pad - (hasButton ? kRowButtonWidth + pad : 0);
        // A row with a button or a mark gets wrap width 0 and stays on one line, so the mark can
        // follow directly after the text; only plain rows wrap.
        loom::TextLabel* text = PanelParts::text(
            row.text, PanelStyle::kTextSize, hasButton || !row.mark.empty() ? 0 : textWidth, true);
        if (!text) return false;
        text->setAnchorPoint({0, 0.5f});
        // At least a button's height, so the buttons of neighbouring rows cannot overlap even when
        // the text is lower.
        const float height = std::max(text->getContentSize().height, kButtonHeight);
        const float y = depth + height * 0.5f;
        placed.push_back({text, y, pad});
        if (!row.mark.empty()) {
            // A mark that cannot be made is left out and the row stays, while a missing text fails
            // the whole panel.
            if (auto* mark = loom::Sprite::createWithSpriteFrameName(row.mark)) {
                mark->setAnchorPoint({0, 0.5f});
                placed.push_back({mark, y, pad + text->getContentSize().width + kMarkGap});
            }
        }
        if (hasButton) {
            if (loom::MenuItem* button =
                    PanelParts::button(row.button, kRowButtonWidth, std::move(row.pressed))) {
                placed.push_back({button, y, width - pad - kRowButtonWidth * 0.5f});
                items.push_back(button);
            }
        }
        depth += height + kRowGap;
    }
    loom::MenuItem* close =
        PanelParts::button("CLOSE", kCloseWidth, [this] { menuCloseCallBack(nullptr); });
    if (!close) return false;
    MenuFocus::markFirstChoice(close);
    depth += kButtonHeight * 0.5f;
    placed.push_back({close, depth, width * 0.5f});
    items.push_back(close);
    depth += kButtonHeight * 0.5f + pad;

    const loom::Size size{width, depth};
    const loom::Vec2 origin{(win.width - width) * 0.5f, (win.height - depth) * 0.5f};
    // Added before the texts and the menu, so that it lies behind them.
    loom::Node* box = PanelParts::box(size, PanelStyle::kBox);
    if (!box) return false;
    box->setPosition(origin);
    addChild(box);
    loom::Menu* menu = loom::Menu::create({});
    if (!menu) return false;
    // At the origin, so buttons inside the menu and texts added straight to the panel share the
    // same coordinates.
    menu->setPosition(0, 0);
    for (const Placed& p : placed) {
        // Turns depth below the top into a height above the bottom: with origin.y 300 and a box
        // 200 high, a piece at depth 19 lands at 300 + 200 - 19 = 481.
        p.node->setPosition(origin.x + p.x, origin.y + depth - p.y);
        auto* item = dynamic_cast<loom::MenuItem*>(p.node);
        if (item) {
            menu->addChild(item);
        } else {
            addChild(p.node);
        }
    }
    // The buttons are drawn last, so the focus and the touches reach them.
    addChild(menu);
    return true;
}

void Panel::onEnter() {
    ModalLayer::onEnter();
    DesktopKeys::claimKeys(this);
    DesktopKeys::listen(this, {DesktopKeys::kBack}, [this] { menuCloseCallBack(nullptr); });
}

void Panel::onExit() {
    // The Back listener captured `this`, so it is removed here, before the panel can go away; the
    // steps undo onEnter in reverse, base class last.
    loom::Controller::instance().getEventDispatcher().removeListenersFor(this);
    DesktopKeys::releaseKeys(this);
    ModalLayer::onExit();
}

void Panel::menuCloseCallBack(loom::Ref* sender) {
    loom::logLine(loom::LogLevel::Info, "desktop", "panel closed");
    ModalLayer::menuCloseCallBack(sender);
}
