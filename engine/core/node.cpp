/*
 * Keeps a tree of nodes with their geometry, colour, lifecycle and drawing, and passes actions,
 * timers and listeners on to the services of the Controller. A parent holds a reference to each
 * child, and enter, exit and cleanup calls travel down the tree from it. Matrices and child order
 * are marked stale on change and rebuilt when next asked for, while displayed colour and opacity
 * are pushed down at once. Entering a node resumes its timers and actions and exiting pauses them,
 * so work queued on a node outside a running tree waits until it enters.
 */
#include "core/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/action.h"
#include "core/action_manager.h"
#include "core/component.h"
#include "core/controller.h"
#include "core/scene.h"
#include "core/scheduler.h"
#include "core/touch_dispatcher.h"
#include "input/event_dispatcher.h"
#include "platform/log.h"

namespace loom {
namespace {

// Shared by every node so that re-adding or re-ordering puts a node after all its
// current siblings of the same z.
uint64_t gArrivalCounter = 0;

// Multiplies two 0..255 factors and rounds to the nearest step, so 255 leaves the other value
// unchanged: 128 with 128 is (16384 + 127) / 255 = 64, and 128 with 255 stays 128.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

Color3B multiply(Color3B a, Color3B b) {
    return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)};
}

Scheduler& scheduler() {
    return Controller::instance().getScheduler();
}
ActionManager& actions() {
    return Controller::instance().getActionManager();
}

}  // namespace

Node* Node::create() {
    return makePooled(new Node(), [](Node& n) { return n.init(); });
}

bool Node::init() {
    return true;
}

Node::Node() = default;

Node::~Node() {
    // A child that someone else still retains outlives this node, so its parent pointer is cleared
    // before the release.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    for (Component* component : components_) {
        component->owner_ = nullptr;
        component->release();
    }
    // A node destroyed without cleanup (removed with cleanup=false, or never added)
    // must not leave entries that would later point at freed memory.
    if (Controller::exists()) {
        Controller& c = Controller::instance();
        c.getScheduler().unscheduleAll(this);
        // Resuming drops the paused mark, which is keyed by address and would otherwise apply to a
        // new node created at the same place.
        c.getScheduler().resumeTarget(this);
        c.getActionManager().removeAllActionsFromTarget(this);
        c.getActionManager().resumeTarget(this);
        c.getTouchDispatcher().removeListenersFor(this);
        c.getEventDispatcher().removeListenersFor(this);
    }
}

// --- geometry -------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    // The geometry setters only mark the matrix stale, so several changes in a row cost one
    // rebuild.
    position_ = p;
    transformDirty_ = true;
}
void Node::setPositionX(float x) {
    position_.x = x;
    transformDirty_ = true;
}
void Node::setPositionY(float y) {
    position_.y = y;
    transformDirty_ = true;
}
void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}
void Node::setContentSize(Size size) {
    // The anchor is a fraction of this size, so a resize shifts the matrix even when the position
    // stays.
    contentSize_ = size;
    transformDirty_ = true;
}
void Node::setScaleX(float s) {
    scaleX_ = s;
    transformDirty_ = true;
}
void Node::setScaleY(float s) {
    scaleY_ = s;
    transformDirty_ = true;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

Transform Node::nodeToParentTransform() const {
    // Asked for by every hit test and every drawn frame, and most nodes have not moved since.
    if (!transformDirty_) return transform_;
    const float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Clockwise rotation in a y-up space: x' = x cos + y sin, y' = -x sin + y cos.
    Transform t;
    // Scale applies before rotation. At 90 degrees and scale 1, a is 0 and b is -1, so the local x
    // axis points down, which is a clockwise turn.
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    const Vec2 anchorPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // Places the anchor point exactly on position_. For a 100 x 50 node with anchor (0.5, 0.5),
    // scale 2 and position (200, 100), the anchor is at (50, 25) and the translation is (200 -
    // 100, 100 - 50) = (100, 50).
    t.tx = position_.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
    t.ty = position_.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
    transform_ = t;
    transformDirty_ = false;
    return t;
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so a local point passes through the node's own
    // matrix first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Transform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return worldToNodeTransform().apply(world);
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's space and covers this node's own content size; children that
    // reach outside it do not count.
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// --- look -------------------------------------------------------------------

void Node::setColor(Color3B c) {
    color_ = c;
    // A parent that does not cascade counts as white, which leaves the node's own colour
    // unchanged.
    const bool inherit = parent_ && parent_->cascadeColor_;
    updateDisplayedColor(inherit ? parent_->displayedColor_ : Color3B::white());
}

void Node::setOpacity(uint8_t o) {
    opacity_ = o;
    const bool inherit = parent_ && parent_->cascadeOpacity_;
    updateDisplayedOpacity(inherit ? parent_->displayedOpacity_ : uint8_t{255});
}

void Node::updateDisplayedColor(Color3B parentColor) {
    displayedColor_ = multiply(color_, parentColor);
    const Color3B passed = cascadeColor_ ? displayedColor_ : Color3B::white();
    for (Node* child : children_) child->updateDisplayedColor(passed);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // With cascading on, opacity 128 under a displayed 128 gives 64, and a child at 255 below it
    // also shows 64. With cascading off here, children start again from 255.
    displayedOpacity_ = multiply(opacity_, parentOpacity);
    const uint8_t passed = cascadeOpacity_ ? displayedOpacity_ : uint8_t{255};
    for (Node* child : children_) child->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool on) {
    cascadeColor_ = on;
    // Setting the same colour again reruns the walk, so the children gain or lose this node's
    // colour at once.
    setColor(color_);
}

void Node::setCascadeOpacityEnabled(bool on) {
    cascadeOpacity_ = on;
    setOpacity(opacity_);
}

// --- tree -------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->tag_);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        logLine(LogLevel::Error, "loom", "addChild: null child (tag %d)", tag);
        return;
    }
    // A node has at most one parent: to move it, remove it from the old one first.
    if (child->parent_) {
        logLine(LogLevel::Error, "loom", "addChild: node (tag %d) already has a parent", tag);
        return;
    }
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = ++gArrivalCounter;
    children_.push_back(child);
    // Only marks the list; the sort waits for the next getChildren, so adding many children costs
    // one sort.
    childrenDirty_ = true;
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : uint8_t{255});
    // Runs last, when the child is fully linked, because its hooks may use the parent or change
    // the tree. While a transition is still going, the second call is left to this node's own
    // onEnterTransitionDidFinish.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // The exit hooks and cleanup run while the child is still attached, so they can still reach
    // the parent and the scene.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup a child that was running keeps its timers and actions, paused by onExit, and
    // they go on when it is added to a running node again.
    if (cleanup) child->cleanup();
    // The hooks above may have moved the child already.
    if (child->parent_ != this) return;
    // Looked up only now, because the hooks can reorder the list. Erasing keeps the order, so no
    // new sort is needed.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->parent_ = nullptr;
    child->updateDisplayedColor(Color3B::white());
    child->updateDisplayedOpacity(255);
    // The parent's reference goes to the pool, so a node removed from inside its own
    // handler lives until the end of the tick.
    ReleasePool::instance().add(child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->parent_ == this) detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) detachChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Hooks may change children_ during the loop. removeChild checks the parent again, so a child
    // that a hook has already removed is skipped, and one that a hook adds stays.
    const std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) removeChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Searches direct children only, in drawing order: if two share a tag, the lower z wins, then
    // the earlier arrival.
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    // Arrival numbers differ between siblings, so there are no ties and an unstable sort still
    // gives one fixed order.
    std::sort(children_.begin(), children_.end(), [](const Node* l, const Node* r) {
        if (l->zOrder_ != r->zOrder_) return l->zOrder_ < r->zOrder_;
        return l->arrival_ < r->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    // This is the live list, not a copy: a caller that runs hooks while looping must copy it
    // first.
    return children_;
}

Scene* Node::getScene() const {
    // The search starts at the node itself, so a scene returns itself.
    for (const Node* n = this; n; n = n->parent_) {
        if (auto* scene = dynamic_cast<const Scene*>(n)) return const_cast<Scene*>(scene);
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    zOrder_ = z;
    // Setting the same z again still moves the node behind its equals in the list: with A, B, C
    // all at 0, setting A to 0 gives B, C, A, and A is drawn last.
    arrival_ = ++gArrivalCounter;
    if (parent_) parent_->childrenDirty_ = true;
}

// --- lifecycle ----------------------------------------------------------------
// Each walk copies the child list first: a hook may add or remove siblings.

void Node::onEnter() {
    // Set before the children are walked, so a child that a hook adds is entered by addChild at
    // once. The running_ test below keeps one that was removed and added again from entering
    // twice.
    running_ = true;
    resume();
    const std::vector<Node*> snapshot = getChildren();
    for (Node* child : snapshot) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    // Set first, so that addChild also makes this call for a child added by one of the hooks
    // below.
    transitionFinished_ = true;
    const std::vector<Node*> snapshot = getChildren();
    for (Node* child : snapshot) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    transitionFinished_ = false;
    const std::vector<Node*> snapshot = getChildren();
    for (Node* child : snapshot) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // Children exit before this node pauses and stops running, the reverse of onEnter.
    const std::vector<Node*> snapshot = getChildren();
    for (Node* child : snapshot) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    pause();
    running_ = false;
    transitionFinished_ = false;
}

void Node::cleanup() {
    Controller& c = Controller::instance();
    // Drops what the four services hold for this node, then does the same for its children. The
    // tree and the components stay as they are.
    c.getActionManager().removeAllActionsFromTarget(this);
    c.getScheduler().unscheduleAll(this);
    c.getTouchDispatcher().removeListenersFor(this);
    c.getEventDispatcher().removeListenersFor(this);
    const std::vector<Node*> snapshot = getChildren();
    for (Node* child : snapshot) {
        if (child->parent_ == this) child->cleanup();
    }
}

// --- actions --------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // The scheduler's mark is asked because stopAllActions erases the action manager's own. A
    // paused node therefore stays paused for an action it runs after that.
    actions().addAction(action, this, !running_ || scheduler().isTargetPaused(this));
    return action;
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action) actions().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

// --- scheduling -------------------------------------------------------------------
// A node that is not running schedules paused; onEnter thaws it.

void Node::scheduleUpdate() {
    // Paused before the entry is made, so that nothing scheduled here runs before the node enters.
    if (!running_) scheduler().pauseTarget(this);
    scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

bool Node::isUpdateScheduled() const {
    return scheduler().isUpdateScheduled(this);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval) {
    if (!running_) scheduler().pauseTarget(this);
    scheduler().schedule(this, std::move(callback), key, interval, false);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    if (!running_) scheduler().pauseTarget(this);
    // Uses the same scheduler call as schedule(): the delay takes the interval's place and the
    // last argument tells the two apart.
    scheduler().schedule(this, std::move(callback), key, delay, true);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAll(this);
}

void Node::update(float dt) {
    // A component may remove itself (or another) while updating: walk a copy and
    // skip the ones no longer attached. Removed components live until the pool drains.
    const std::vector<Component*> snapshot = components_;
    for (Component* component : snapshot) {
        if (component->owner_ == this) component->update(dt);
    }
}

void Node::pause() {
    // Affects this node only, not its children. Both services are marked together, since runAction
    // reads the scheduler's mark to decide for actions.
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resume() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

// --- components ---------------------------------------------------------------------

bool Node::addComponent(Component* component) {
    // Refuses a component that already has an owner and a name already in use on this node,
    // because lookup and removal go by name.
    if (!component || component->owner_ || getComponent(component->getName())) return false;
    component->retain();
    component->owner_ = this;
    components_.push_back(component);
    // Called last, so the component can already reach its owner and be found by name.
    component->onAdd();
    return true;
}

Component* Node::getComponent(const std::string& name) const {
    for (Component* component : components_) {
        if (component->getName() == name) return component;
    }
    return nullptr;
}

bool Node::removeComponent(const std::string& name) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const Component* c) { return c->getName() == name; });
    if (it == components_.end()) return false;
    Component* component = *it;
    // Taken off the list before onRemove, so a lookup from that hook no longer finds it, while its
    // owner is still set for the hook to use.
    components_.erase(it);
    component->onRemove();
    component->owner_ = nullptr;
    ReleasePool::instance().add(component);
    return true;
}

// --- drawing --------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Transform& parent) {
    // Hides the whole subtree, since the children are only reached from here.
    if (!visible_) return;
    const Transform world = parent * nodeToParentTransform();
    // A reference to the live list, so drawing must not add, remove or reorder children.
    const std::vector<Node*>& children = getChildren();
    size_t i = 0;
    // Children below zero go behind the node: with z of -1, 0 and 2 the order is -1, the node
    // itself, 0, 2.
    for (; i < children.size() && children[i]->zOrder_ < 0; ++i)
        children[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children.size(); ++i) children[i]->visit(renderer, world);
}

// A plain node draws nothing of its own but still places its children.
void Node::draw(Renderer&, const Transform&) {}

Color4B displayedColor4B(const Node& node) {
    const Color3B c = node.getDisplayedColor();
    return Color4B{c.r, c.g, c.b, node.getDisplayedOpacity()};
}

}  // namespace loom
