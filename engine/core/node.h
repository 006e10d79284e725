#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/ref.h"

namespace loom {

class Action;
class Component;
class Renderer;
class Scene;

// A node in the scene graph. Parents retain children; children are drawn and
// visited by z-order, then by insertion order.
//
// Removing a child hands the parent's reference to the release pool instead of
// dropping it, so a node that removes itself (or a sibling) from inside its own
// update, action or touch handler stays valid until the end of the tick.
class Node : public Ref {
public:
    static Node* create();
    virtual bool init();

    // --- geometry -------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x);
    void setPositionY(float y);
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Normalised anchor: (0, 0) bottom-left, (0.5, 0.5) centre. Position places the anchor.
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }

    void setScale(float s) {
        setScaleX(s);
        setScaleY(s);
    }
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Content rectangle mapped into the parent's space (axis-aligned, with scale and rotation).
    Rect getBoundingBox() const;
    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Transform worldToNodeTransform() const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 convertToNodeSpace(Vec2 world) const;

    // --- look -----------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setColor(Color3B c);
    Color3B getColor() const { return color_; }
    virtual void setOpacity(uint8_t o);
    uint8_t getOpacity() const { return opacity_; }
    // Colour and opacity as drawn: multiplied down from cascading ancestors.
    Color3B getDisplayedColor() const { return displayedColor_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeColorEnabled(bool on);
    void setCascadeOpacityEnabled(bool on);

    // --- tree -----------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    // Removes the child; with cleanup its actions, scheduled callbacks and listeners stop.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    // Children in drawing order (z, then insertion).
    const std::vector<Node*>& getChildren() const;
    Node* getParent() const { return parent_; }
    // The scene this node is attached to, or null.
    Scene* getScene() const;
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

    // --- lifecycle hooks ------------------------------------------------
    // Called when the node becomes part of the running scene (children first entered after self).
    virtual void onEnter();
    // Called when the scene's entering transition has finished.
    virtual void onEnterTransitionDidFinish();
    // Called when the scene's leaving transition starts.
    virtual void onExitTransitionDidStart();
    // Called when the node leaves the running scene.
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and scheduled callbacks of this node and its subtree, removes its listeners.
    virtual void cleanup();

    // --- actions ----------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling -------------------------------------------------------
    // Calls update(dt) every tick while the node is running and the engine is not paused.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    // Per-node callback under `key`; interval 0 means every tick.
    void schedule(std::function<void(float)> callback, const std::string& key,
                  float interval = 0.0f);
    // One-shot timer under `key`.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    // The per-tick step. The default runs the node's components.
    virtual void update(float dt);
    // Freezes or thaws this node's actions and callbacks (used on exit/enter and by transitions).
    void pause();
    void resume();

    // --- components -------------------------------------------------------
    // Retains the component and calls its onAdd. Names are unique per node.
    bool addComponent(Component* component);
    Component* getComponent(const std::string& name) const;
    bool removeComponent(const std::string& name);

    // --- drawing ----------------------------------------------------------
    // Draws this node and its subtree. `parent` is the parent's node-to-world transform.
    virtual void visit(Renderer& renderer, const Transform& parent);
    // Draws this node alone with its node-to-world transform. Nodes without a look draw nothing.
    virtual void draw(Renderer& renderer, const Transform& world);

protected:
    Node();
    ~Node() override;

    // Re-propagates displayed colour/opacity into the subtree.
    void updateDisplayedColor(Color3B parentColor);
    void updateDisplayedOpacity(uint8_t parentOpacity);

private:
    void sortChildrenIfNeeded() const;
    void detachChild(Node* child, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    // The last nodeToParentTransform, kept until a setter above changes its inputs.
    mutable Transform transform_;
    mutable bool transformDirty_ = true;
    bool visible_ = true;
    Color3B color_;
    Color3B displayedColor_;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = false;
    int zOrder_ = 0;
    int tag_ = -1;
    std::string name_;
    uint64_t arrival_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    std::vector<Component*> components_;  // retained
    bool running_ = false;
    bool transitionFinished_ = false;
};

// Colour and opacity of a node as drawn.
Color4B displayedColor4B(const Node& node);

// Cast helper for "the parent cast to X, or null".
template <typename T>
T* nodeCast(Node* node) {
    return dynamic_cast<T*>(node);
}

}  // namespace loom
