/*
 * Turns touches on a menu into presses of its items. A touch that begins on an item is claimed,
 * and from then on the menu tracks the item under the finger, selecting and unselecting it as the
 * finger crosses its border. Lifting the finger over an item unselects it and then activates it,
 * which runs its callback; a cancelled touch only unselects. Image items swap pictures as these
 * states change, and toggle items pass the press on to the sub-item they show.
 */
#include "ui/menu.h"

#include "core/controller.h"
#include "input/touch.h"

namespace loom {

// --- MenuItem ---------------------------------------------------------------------

MenuItem* MenuItem::create(Callback callback) {
    return makePooled(new MenuItem(),
                      [&](MenuItem& item) { return item.initWithCallback(std::move(callback)); });
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    callback_ = std::move(callback);
    return true;
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::activate() {
    // A disabled item or one without a callback ignores the tap.
    if (!enabled_ || !callback_) return;
    // The callback may replace itself (or drop the menu): call a copy.
    const Callback callback = callback_;
    callback(this);
}

Rect MenuItem::rect() const {
    return getBoundingBox();
}

// --- ImageMenuItem -------------------------------------------------------------------

ImageMenuItem* ImageMenuItem::create(Node* normal, Node* selected, Node* disabled,
                                     Callback callback) {
    return makePooled(new ImageMenuItem(), [&](ImageMenuItem& item) {
        return item.initWithImages(normal, selected, disabled, std::move(callback));
    });
}

bool ImageMenuItem::initWithImages(Node* normal, Node* selected, Node* disabled,
                                   Callback callback) {
    // The normal picture is required: it gives the item its size and stands in for the other two.
    if (!normal || !initWithCallback(std::move(callback))) return false;
    normalImage_ = normal;
    selectedImage_ = selected;
    disabledImage_ = disabled;
    for (Node* image : {normal, selected, disabled}) {
        if (!image) continue;
        // A bottom-left anchor at the origin lines the pictures up with the item's content
        // rectangle, which starts there too.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    setContentSize(normal->getContentSize());
    showImages();
    return true;
}

void ImageMenuItem::selected() {
    // The base call has to come first, since showImages chooses the picture from the flag it sets.
    MenuItem::selected();
    showImages();
}

void ImageMenuItem::unselected() {
    MenuItem::unselected();
    showImages();
}

void ImageMenuItem::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImages();
}

void ImageMenuItem::showImages() {
    // Exactly one picture shows; a missing selected or disabled picture falls back
    // to the normal one.
    Node* shown = normalImage_;
    if (!isEnabled()) {
        if (disabledImage_) shown = disabledImage_;
    } else if (isSelected() && selectedImage_) {
        shown = selectedImage_;
    }
    for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
        if (image) image->setVisible(image == shown);
    }
}

// --- ToggleMenuItem ------------------------------------------------------------------

ToggleMenuItem* ToggleMenuItem::create(Callback callback, std::vector<MenuItem*> items) {
    return makePooled(new ToggleMenuItem(), [&](ToggleMenuItem& item) {
        return item.initWithItems(std::move(callback), std::move(items));
    });
}

bool ToggleMenuItem::initWithItems(Callback callback, std::vector<MenuItem*> items) {
    if (items.empty() || !initWithCallback(std::move(callback))) return false;
    for (MenuItem* item : items) {
        if (!item) return false;
        items_.emplace_back(item);
        addChild(item);
    }
    setSelectedIndex(0);
    return true;
}

void ToggleMenuItem::setSelectedIndex(unsigned index) {
    // An index past the end selects the first sub-item, so items_[index_] stays in range.
    index_ = index < items_.size() ? index : 0;
    layoutItems();
}

void ToggleMenuItem::layoutItems() {
    // The toggle takes the size of the sub-item it shows, which sits at its centre.
    MenuItem* shown = getSelectedItem();
    const Size size = shown->getContentSize();
    setContentSize(size);
    for (const RefPtr<MenuItem>& item : items_) {
        item->setAnchorPoint({0.5f, 0.5f});
        item->setPosition(size.width * 0.5f, size.height * 0.5f);
        item->setVisible(item.get() == shown);
    }
}

MenuItem* ToggleMenuItem::getSelectedItem() const {
    return items_.empty() ? nullptr : items_[index_].get();
}

void ToggleMenuItem::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void ToggleMenuItem::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void ToggleMenuItem::activate() {
    if (!isEnabled() || items_.empty()) return;
    const bool wasSelected = isSelected();
    // The pressed look moves from the old sub-item to the new one. Menu unselects an item before
    // activating it, so this matters when activate is called on an item that is still selected.
    if (wasSelected) getSelectedItem()->unselected();
    // The index wraps around: with three sub-items, 2 is followed by 0.
    setSelectedIndex(static_cast<unsigned>((index_ + 1) % items_.size()));
    if (wasSelected) getSelectedItem()->selected();
    // The callback runs last so that it already sees the new index. The sub-items' own callbacks
    // are not run.
    MenuItem::activate();
}

void ToggleMenuItem::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (const RefPtr<MenuItem>& item : items_) item->setEnabled(enabled);
}

// --- Menu ----------------------------------------------------------------------------

Menu* Menu::create(std::vector<MenuItem*> items) {
    return makePooled(new Menu(), [&](Menu& menu) { return menu.initWithItems(std::move(items)); });
}

bool Menu::initWithItems(std::vector<MenuItem*> items) {
    if (!Layer::init()) return false;
    const Size win = Controller::instance().getWinSize();
    setPosition(win.width * 0.5f, win.height * 0.5f);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    for (MenuItem* item : items) {
        // Null entries are skipped, so callers may leave gaps in the list.
        if (item) addChild(item);
    }
    setTouchEnabled(true);
    return true;
}

std::vector<MenuItem*> Menu::items() const {
    // Items are collected from the children on each call, in child order; children that are not
    // menu items are left out.
    std::vector<MenuItem*> result;
    for (Node* child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) result.push_back(item);
    }
    return result;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    // Item rectangles are in the menu's space, so the touch is converted once and tested against
    // all of them.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const std::vector<MenuItem*> all = items();
    // The item drawn on top wins where items overlap.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        MenuItem* item = *it;
        // A hidden or disabled item does not block the touch, which can still reach an item
        // beneath it.
        if (item->isVisible() && item->isEnabled() && item->rect().contains(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(const Touch& touch) {
    if (!enabled_) return false;
    // The walk goes up to the root because a menu under a hidden ancestor must not take touches
    // either.
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    if (holdsFinger_) return false;  // one finger works the menu at a time
    MenuItem* item = itemAt(touch.getLocation());
    if (!item) return false;
    // This flag is kept apart from tracked_, which becomes null when the finger slides off the
    // items while it is still down.
    holdsFinger_ = true;
    tracked_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(const Touch& touch) {
    MenuItem* item = itemAt(touch.getLocation());
    // Moves within the same item, or outside them all, change nothing, so an item is notified only
    // when the finger crosses its border.
    if (item == tracked_.get()) return;
    if (tracked_) tracked_->unselected();
    tracked_ = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(const Touch&) {
    // The press state is cleared before the callback can run. If the callback takes the menu off
    // the scene, onExit then finds nothing left to cancel, and the local reference keeps the item
    // alive until activate returns.
    RefPtr<MenuItem> item = std::move(tracked_);
    tracked_ = RefPtr<MenuItem>();
    holdsFinger_ = false;
    if (!item) return;
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled(const Touch&) {
    RefPtr<MenuItem> item = std::move(tracked_);
    tracked_ = RefPtr<MenuItem>();
    holdsFinger_ = false;
    if (item) item->unselected();
}

void Menu::onExit() {
    // Leaving in the middle of a press must release it: with holdsFinger_ still set, the menu
    // would refuse later touches when shown again.
    onTouchCancelled(Touch{});
    Layer::onExit();
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<MenuItem*> all = items();
    // Starting at -padding cancels the one padding too many that the loop adds. Widths 40 and 60
    // with padding 10 give 110, so the row runs from -55 to 55 and the items are centred at -35
    // and 25.
    float width = all.empty() ? 0.0f : -padding;
    for (const MenuItem* item : all)
        width += item->getContentSize().width * item->getScaleX() + padding;
    float x = -width * 0.5f;
    for (MenuItem* item : all) {
        const float w = item->getContentSize().width * item->getScaleX();
        // Half the scaled width is added because items are anchored at their centre.
        item->setPosition(x + w * 0.5f, 0.0f);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<MenuItem*> all = items();
    float height = all.empty() ? 0.0f : -padding;
    for (const MenuItem* item : all) {
        height += item->getContentSize().height * item->getScaleY() + padding;
    }
    // First item on top.
    float y = height * 0.5f;
    for (MenuItem* item : all) {
        const float h = item->getContentSize().height * item->getScaleY();
        // Here y is the top edge of the item being placed and moves down. Heights 20 and 40 with
        // padding 10 total 70, so y starts at 35 and the centres land at 25 and -15.
        item->setPosition(0.0f, y - h * 0.5f);
        y -= h + padding;
    }
}

}  // namespace loom
