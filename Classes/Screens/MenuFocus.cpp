#include "Screens/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Screens/DesktopKeys.h"
#include "Screens/ModalLayer.h"
#include "core/controller.h"
#include "core/scene.h"
#include "render/color_rect.h"
#include "ui/menu.h"

namespace {

using MenuFocus::kOutlineTag;

constexpr const char* kFirstChoice = "first_choice";
// The outline sits above every overlay of the scene.
constexpr int kOutlineZ = 10000;
constexpr float kOutlineGap = 2.0f;
constexpr float kOutlineWidth = 2.0f;
// A light line with a dark rim shows on the bright and the dark pictures alike.
constexpr loom::Color4B kOutlineLight{255, 232, 64, 255};
constexpr loom::Color4B kOutlineDark{40, 24, 0, 200};
// Sideways distance counts this much more than distance along the way moved,
// so a move prefers the button straight ahead.
constexpr float kSidewaysWeight = 2.0f;

struct FocusState {
    // Held, not only pointed at: a button freed while remembered would let the next
    // screen's button take its address and inherit the focus (a pause's BACK TO GAME
    // came back as the next pause's MORE APPS). Compared with live buttons only.
    loom::RefPtr<loom::MenuItem> focused;
    // Set by the first move or press and cleared by reset. hide leaves it set, so a later refresh
    // brings the outline back.
    bool shown = false;
};

// Never destroyed: a button still held at exit must not be released after the engine is gone.
FocusState& state() {
    static FocusState* s = new FocusState;
    return *s;
}

// Walks depth first, so the list follows the order of getChildren. A hidden node takes its whole
// subtree out. With buttons A and B on the scene and a later overlay holding C, the list grows to
// A, B, is emptied at the overlay and ends as C alone.
void collect(loom::Node* node, std::vector<loom::MenuItem*>& out) {
    if (!node->isVisible()) return;
    // An overlay claims the touches under it: only buttons drawn after it are reachable.
    if (dynamic_cast<ModalLayer*>(node)) out.clear();
    if (auto* item = dynamic_cast<loom::MenuItem*>(node)) {
        auto* menu = dynamic_cast<loom::Menu*>(item->getParent());
        // Both the item and its menu have to be enabled; an item whose parent is not a Menu is
        // left out.
        if (item->isEnabled() && menu && menu->isEnabled()) out.push_back(item);
        return;  // a toggle's own pictures are items too, but not buttons of the screen
    }
    for (loom::Node* child : node->getChildren()) collect(child, out);
}

// The corners are sorted because a negative scale on the button or a parent can swap them, and the
// box needs its lower left corner and a positive size.
loom::Rect worldBox(const loom::MenuItem* item) {
    const loom::Size size = item->getContentSize();
    const loom::Vec2 a = item->convertToWorldSpace({0, 0});
    const loom::Vec2 b = item->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

loom::Vec2 centreOf(const loom::MenuItem* item) {
    const loom::Rect box = worldBox(item);
    return {box.midX(), box.midY()};
}

// The first marked item wins if several carry the mark. Without a mark it is the first in drawing
// order, and an empty list gives null.
loom::MenuItem* firstChoice(const std::vector<loom::MenuItem*>& items) {
    for (loom::MenuItem* item : items) {
        if (item->getName() == kFirstChoice) return item;
    }
    return items.empty() ? nullptr : items.front();
}

loom::MenuItem* focusAmong(const std::vector<loom::MenuItem*>& items) {
    auto found = std::find(items.begin(), items.end(), state().focused.get());
    loom::MenuItem* item = found != items.end() ? *found : firstChoice(items);
    state().focused = item;
    return item;
}

loom::Vec2 unitOf(MenuFocus::Direction direction) {
    switch (direction) {
        case MenuFocus::Direction::Up:
            return {0, 1};
        case MenuFocus::Direction::Down:
            return {0, -1};
        case MenuFocus::Direction::Left:
            return {-1, 0};
        case MenuFocus::Direction::Right:
            return {1, 0};
    }
    return {};
}

// Splits the offset to each button into the distance along the way (dot product) and across it
// (cross product), and takes the lowest score. A button 100 ahead and 30 aside scores 100 + 2 * 30
// = 160 and loses to one 150 straight ahead. Null means nothing lies that way.
loom::MenuItem* nearestToward(const std::vector<loom::MenuItem*>& items, loom::MenuItem* from,
                              loom::Vec2 way) {
    const loom::Vec2 start = centreOf(from);
    loom::MenuItem* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (loom::MenuItem* item : items) {
        if (item == from) continue;
        const loom::Vec2 offset = centreOf(item) - start;
        const float along = offset.x * way.x + offset.y * way.y;
        // Drops buttons beside or behind the start; the half point keeps rounding in the positions
        // from making a level button count as ahead.
        if (along <= 0.5f) continue;
        const float sideways = std::abs(offset.x * way.y - offset.y * way.x);
        const float score = along + kSidewaysWeight * sideways;
        // Strictly less, so on a tie the button drawn earlier stays the choice.
        if (score < bestScore) {
            bestScore = score;
            best = item;
        }
    }
    return best;
}

// A frame around a button's box, remembering the box it was drawn for.
class FocusOutline : public loom::Node {
public:
    static FocusOutline* create(const loom::Rect& box) {
        return loom::makePooled(new FocusOutline(), [&](FocusOutline& o) { return o.init(box); });
    }
    const loom::Rect& getBox() const { return box_; }

private:
    FocusOutline() = default;

    bool init(const loom::Rect& box) {
        if (!Node::init()) return false;
        box_ = box;
        // A dark rim one point wider on each side, then the light line on it.
        frame(-1.0f, kOutlineWidth + 2.0f, kOutlineDark);
        frame(0.0f, kOutlineWidth, kOutlineLight);
        return true;
    }

    // The four bars of a frame `inset` inside the outline's outer edge.
    void frame(float inset, float width, loom::Color4B colour) {
        // The light frame starts 4 points outside the box and is 2 wide, so it covers 4 down to 2.
        // The dark one has inset -1: it starts 5 outside, is 4 wide and covers 5 down to 1, which
        // leaves one dark point on either side of the light line.
        const float margin = kOutlineGap + kOutlineWidth - inset;
        const float x = box_.minX() - margin;
        const float y = box_.minY() - margin;
        const float w = box_.size.width + 2 * margin;
        const float h = box_.size.height + 2 * margin;
        const loom::Rect bars[] = {{x, y, w, width},
                                   {x, y + h - width, w, width},
                                   {x, y, width, h},
                                   {x + w - width, y, width, h}};
        for (const loom::Rect& bar : bars) {
            if (auto* rect = loom::ColorRect::create(colour, bar.size.width, bar.size.height)) {
                rect->setPosition(bar.origin.x, bar.origin.y);
                addChild(rect);
            }
        }
    }

    loom::Rect box_;
};

}  // namespace

namespace MenuFocus {

void markFirstChoice(loom::MenuItem* item) {
    if (item) item->setName(kFirstChoice);
}

std::vector<loom::MenuItem*> reachableItems(loom::Scene* scene) {
    std::vector<loom::MenuItem*> items;
    if (scene) collect(scene, items);
    return items;
}

loom::MenuItem* focusedItem() {
    return focusAmong(reachableItems(loom::Controller::instance().getRunningScene()));
}

void move(Direction direction) {
    const std::vector<loom::MenuItem*> items =
        reachableItems(loom::Controller::instance().getRunningScene());
    loom::MenuItem* from = focusAmong(items);
    if (from && state().shown) {
        // With no button that way the focus stays put; it does not wrap round to the far side.
        if (loom::MenuItem* next = nearestToward(items, from, unitOf(direction))) {
            state().focused = next;
        }
    }
    state().shown = true;
    refresh();
}

void press() {
    state().shown = true;
    DesktopKeys::tapItem(focusedItem());
}

void refresh() {
    loom::Controller& controller = loom::Controller::instance();
    loom::Scene* scene = controller.getRunningScene();
    // During a transition the outline is neither built nor hidden; the first refresh afterwards
    // catches up.
    if (!scene || controller.isInTransition()) return;
    auto* outline = dynamic_cast<FocusOutline*>(scene->getChildByTag(kOutlineTag));
    loom::MenuItem* item = state().shown ? focusAmong(reachableItems(scene)) : nullptr;
    if (!item) {
        if (outline) outline->setVisible(false);
        return;
    }
    const loom::Rect box = worldBox(item);
    // The bars are fixed when the outline is made, so a button that moved or changed size needs a
    // new one. An equal box reuses the node instead of rebuilding it on each tick.
    if (outline && outline->getBox() == box) {
        outline->setVisible(true);
        return;
    }
    if (outline) scene->removeChildByTag(kOutlineTag, true);
    if (FocusOutline* made = FocusOutline::create(box))
        scene->addChild(made, kOutlineZ, kOutlineTag);
}

// Touches the node alone and not the state, so a refresh after it in the same tick would undo it.
void hide() {
    loom::Scene* scene = loom::Controller::instance().getRunningScene();
    if (loom::Node* outline = scene ? scene->getChildByTag(kOutlineTag) : nullptr) {
        outline->setVisible(false);
    }
}

void reset() {
    state() = FocusState{};
}

}  // namespace MenuFocus
