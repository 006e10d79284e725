/*
 * Builds the small node trees that panels and notes are put together from. A box is two stacked
 * rectangles, a button face is a box with a label on it, and a button is two such faces, one for
 * each look. A missing text or face comes back as null, which callers have to check.
 */
#include "panels/panel_parts.h"

#include "core/node.h"
#include "panels/panel_style.h"
#include "render/color_rect.h"
#include "render/text_label.h"
#include "ui/menu.h"

namespace {

constexpr float kRim = 1.0f;
constexpr float kButtonHeight = 30.0f;

// A rectangle that cannot be created is skipped, so the box comes out without it instead of
// failing.
void addRect(loom::Node* parent, loom::Color4B colour, loom::Rect at) {
    if (auto* rect = loom::ColorRect::create(colour, at.size.width, at.size.height)) {
        rect->setPosition(at.origin.x, at.origin.y);
        parent->addChild(rect);
    }
}

// A box with the caption centred on it.
loom::Node* captioned(const std::string& caption, loom::Size size, loom::Color4B fill) {
    loom::Node* face = PanelParts::box(size, fill);
    loom::TextLabel* label = PanelParts::text(caption, PanelStyle::kTextSize);
    if (!face || !label) return nullptr;
    label->setPosition(size.width * 0.5f, size.height * 0.5f);
    face->addChild(label);
    return face;
}

}  // namespace

namespace PanelParts {

loom::Node* box(loom::Size size, loom::Color4B fill) {
    loom::Node* node = loom::Node::create();
    if (!node) return nullptr;
    node->setContentSize(size);
    // Lets an opacity set on the box reach its rectangles and label; the fading of notes relies on
    // it.
    node->setCascadeOpacityEnabled(true);
    addRect(node, PanelStyle::kRim, {0, 0, size.width, size.height});
    // The rim is what the fill leaves uncovered: a box of 100 x 30 gets a fill of 98 x 28 at (1,
    // 1).
    addRect(node, fill, {kRim, kRim, size.width - 2 * kRim, size.height - 2 * kRim});
    return node;
}

loom::TextLabel* text(const std::string& line, float fontSize, float wrapWidth, bool leftAligned) {
    loom::TextLabel* label =
        loom::TextLabel::create(line, PanelStyle::kFont, fontSize, {wrapWidth, 0},
                                leftAligned ? loom::TextHAlign::Left : loom::TextHAlign::Center);
    if (label) label->setTextColor(PanelStyle::kText);
    return label;
}

loom::MenuItem* button(const std::string& caption, float width, std::function<void()> pressed) {
    const loom::Size size{width, kButtonHeight};
    loom::Node* normal = captioned(caption, size, PanelStyle::kButton);
    loom::Node* selected = captioned(caption, size, PanelStyle::kButtonPressed);
    if (!normal || !selected) return nullptr;
    // `pressed` must hold a function, as calling an empty std::function throws.
    return loom::ImageMenuItem::create(normal, selected, nullptr,
                                       [pressed = std::move(pressed)](loom::Ref*) { pressed(); });
}

}  // namespace PanelParts
