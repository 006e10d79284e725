#pragma once

#include <functional>
#include <vector>

#include "core/scene.h"

namespace loom {

class Sprite;

// A tappable node inside a Menu. Anchor (0.5, 0.5); colour and opacity cascade to
// its pictures.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback);
    bool initWithCallback(Callback callback);

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // The touch went down on the item or moved back onto it.
    virtual void selected();
    // The touch lifted or moved off the item.
    virtual void unselected();
    // A tap completed on the item: calls the callback with the item as sender.
    virtual void activate();

    // The item's rectangle in its parent's (the menu's) space.
    Rect rect() const;

protected:
    MenuItem() = default;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// A menu item drawn with a normal, an optional selected and an optional disabled image.
class ImageMenuItem : public MenuItem {
public:
    static ImageMenuItem* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    bool initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);

    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabledImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    ImageMenuItem() = default;

private:
    void showImages();
    // Children of the item (the item's references keep them).
    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

// Cycles through its sub-items on each tap, then calls its callback.
class ToggleMenuItem : public MenuItem {
public:
    static ToggleMenuItem* create(Callback callback, std::vector<MenuItem*> items);
    bool initWithItems(Callback callback, std::vector<MenuItem*> items);

    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return index_; }
    MenuItem* getSelectedItem() const;

    void selected() override;
    void unselected() override;
    void activate() override;
    void setEnabled(bool enabled) override;

protected:
    ToggleMenuItem() = default;

private:
    void layoutItems();
    std::vector<RefPtr<MenuItem>> items_;
    unsigned index_ = 0;
};

// Holds menu items and turns touches into item presses. Positioned at the window
// centre by default; its items are placed relative to it. Swallows the touches it claims.
class Menu : public Layer {
public:
    static Menu* create(std::vector<MenuItem*> items);
    bool initWithItems(std::vector<MenuItem*> items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Lays the items out in a centred row (or column) with `padding` points between them.
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void onExit() override;

protected:
    Menu() = default;

private:
    MenuItem* itemAt(Vec2 worldPoint) const;
    std::vector<MenuItem*> items() const;
    bool enabled_ = true;
    RefPtr<MenuItem> tracked_;
    bool holdsFinger_ = false;  // a finger came down on an item and is still down
};

}  // namespace loom
