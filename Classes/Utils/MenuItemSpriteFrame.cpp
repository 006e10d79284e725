#include "Utils/MenuItemSpriteFrame.h"

#include "actions/actions.h"
#include "render/sprite.h"

namespace {

// Null for an empty name. A frame the cache does not know leaves an empty sprite
// (the cache has warned), so the button still exists and its menu stays usable.
loom::Node* pictureFor(const std::string& frameName, bool required) {
    if (frameName.empty()) return nullptr;
    loom::Sprite* sprite = loom::Sprite::createWithSpriteFrameName(frameName);
    if (!sprite && required) sprite = loom::Sprite::create();
    return sprite;
}

}  // namespace

MenuItemSpriteFrame* MenuItemSpriteFrame::create(const std::string& normal,
                                                 const std::string& selected, Callback callback) {
    return create(normal, selected, std::string(), std::move(callback));
}

MenuItemSpriteFrame* MenuItemSpriteFrame::create(const std::string& normal,
                                                 const std::string& selected,
                                                 const std::string& disabled) {
    return create(normal, selected, disabled, Callback());
}

MenuItemSpriteFrame* MenuItemSpriteFrame::create(const std::string& normal,
                                                 const std::string& selected,
                                                 const std::string& disabled, Callback callback) {
    return loom::makePooled(new MenuItemSpriteFrame(), [&](MenuItemSpriteFrame& item) {
        return item.initWithImages(pictureFor(normal, true), pictureFor(selected, false),
                                   pictureFor(disabled, false), std::move(callback));
    });
}

void MenuItemSpriteFrame::selected() {
    ImageMenuItem::selected();
    if (!isEnabled()) return;
    if (getActionByTag(kPressActionTag)) {
        // A press during the release animation: the look recorded at the first
        // press is still the resting one; recording now would creep.
        stopActionByTag(kPressActionTag);
    } else {
        restingScale = {getScaleX(), getScaleY()};
        restingColor = getColor();
    }
    loom::Action* press = loom::act::scaleTo(kPressSeconds, restingScale.x * selectedScaleRatio,
                                             restingScale.y * selectedScaleRatio);
    press->setTag(kPressActionTag);
    runAction(press);
    setColor(selectedColor);
}

void MenuItemSpriteFrame::unselected() {
    ImageMenuItem::unselected();
    if (!isEnabled()) return;
    stopActionByTag(kPressActionTag);
    loom::Action* release = loom::act::scaleTo(kPressSeconds, restingScale.x, restingScale.y);
    release->setTag(kPressActionTag);
    runAction(release);
    setColor(restingColor);
}

void MenuItemSpriteFrame::activate() {
    if (!isEnabled()) return;
    // Back to the resting look first: the callback may replace the scene or
    // disable the button, and must not leave a half-finished press behind.
    stopActionByTag(kPressActionTag);
    setScaleX(restingScale.x);
    setScaleY(restingScale.y);
    setColor(restingColor);
    ImageMenuItem::activate();
}
