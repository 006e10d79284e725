#pragma once

#include <string>

#include "base/geometry.h"
#include "ui/menu.h"

// The game's image button: pictures by sprite-frame name, and a press look (tint
// plus scale, animated) that always settles back to the resting look before the
// tap callback runs.
class MenuItemSpriteFrame : public loom::ImageMenuItem {
public:
    // Tag of the press animation; at most one runs on a button.
    static constexpr int kPressActionTag = static_cast<int>(0xc0c05002u);
    static constexpr float kPressSeconds = 0.1f;
    // The pressed tint the screens use.
    static constexpr loom::Color3B kPressedGrey{166, 166, 166};

    template <typename T>
    using Selector = void (T::*)(loom::Ref* sender);

    // An empty name means no picture for that state.
    static MenuItemSpriteFrame* create(const std::string& normal, const std::string& selected,
                                       Callback callback);
    static MenuItemSpriteFrame* create(const std::string& normal, const std::string& selected,
                                       const std::string& disabled);
    template <typename T>
    static MenuItemSpriteFrame* create(const std::string& normal, const std::string& selected,
                                       T* target, Selector<T> selector) {
        return create(normal, selected, std::string(), target, selector);
    }
    template <typename T>
    static MenuItemSpriteFrame* create(const std::string& normal, const std::string& selected,
                                       const std::string& disabled, T* target,
                                       Selector<T> selector) {
        return create(normal, selected, disabled, Callback([target, selector](loom::Ref* sender) {
                          (target->*selector)(sender);
                      }));
    }
    static MenuItemSpriteFrame* create(const std::string& normal, const std::string& selected,
                                       const std::string& disabled, Callback callback);

    void setSelectedScaleRatio(float ratio) { selectedScaleRatio = ratio; }
    void setSelectedColor(loom::Color3B color) { selectedColor = color; }
    loom::Vec2 getRestingScale() const { return restingScale; }
    loom::Color3B getRestingColor() const { return restingColor; }

    void selected() override;
    void unselected() override;
    void activate() override;

protected:
    MenuItemSpriteFrame() = default;

private:
    float selectedScaleRatio = 1.0f;
    loom::Vec2 restingScale{1.0f, 1.0f};
    loom::Color3B restingColor = loom::Color3B::white();
    loom::Color3B selectedColor = loom::Color3B::white();
};
