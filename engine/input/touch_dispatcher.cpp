/*
 * Offers a new touch to listeners in reverse drawing order and sends its later events to those
 * that claimed it. touchBegan gets the order from the running scene and fills claimers_ with the
 * listeners whose began handler returned true; touchMoved reads that list, and finish, shared by
 * ending and cancelling, empties it. Handlers may add or remove listeners, so the delivery loops
 * walk separate lists that hold references, and look each listener up again before calling it.
 */
#include "input/touch_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "core/controller.h"
#include "core/node.h"
#include "core/scene.h"

namespace loom {
namespace {

// Numbers the visible nodes of a subtree in drawing order (children with negative
// z, the node, then the rest). Invisible nodes hide their whole subtree.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, size_t>& order,
                       size_t& next) {
    // Returning before anything is numbered leaves listener nodes in this subtree at kNotDrawn,
    // which drops them from the offer.
    if (!node->isVisible()) return;
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by z, as the loop stops at the first one that is not
    // negative. With next at 0 and visible leaf children at z -1, 0 and 2, the children get 0, 2
    // and 3 and the node itself gets 1.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(children[i], order, next);
    }
    auto it = order.find(node);
    // Nodes without a listener are not in the map; they still use up a number, which does not
    // change the relative order of the others.
    if (it != order.end()) it->second = next;
    ++next;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order, next);
}

// The largest size_t, which no count of nodes reaches. It marks listener nodes the walk did not
// visit, being hidden or outside the running scene.
constexpr size_t kNotDrawn = static_cast<size_t>(-1);

}  // namespace

TouchListener* TouchListener::create() {
    auto* listener = new TouchListener();
    listener->autorelease();
    return listener;
}

void TouchDispatcher::addListener(TouchListener* listener, Node* node) {
    // A listener has at most one entry, so one retain is matched by one release. Adding it again,
    // even for another node, changes nothing.
    if (!listener || !node || isRegistered(listener)) return;
    listener->retain();
    entries_.push_back({listener, node});
}

void TouchDispatcher::removeListener(TouchListener* listener) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.listener == listener; });
    if (it == entries_.end()) return;
    entries_.erase(it);
    std::erase_if(claimers_, [&](const RefPtr<TouchListener>& c) { return c.get() == listener; });
    // The entry's reference is given up last, so the listener stays alive while its claims are
    // erased.
    listener->release();
}

void TouchDispatcher::removeListenersFor(Node* node) {
    // Collected first, because removeListener erases from entries_ and would invalidate a loop
    // running over it.
    std::vector<TouchListener*> doomed;
    for (const Entry& e : entries_) {
        if (e.node == node) doomed.push_back(e.listener);
    }
    for (TouchListener* listener : doomed) removeListener(listener);
}

void TouchDispatcher::clear() {
    claimers_.clear();
    for (const Entry& e : entries_) e.listener->release();
    entries_.clear();
    // Later moves and the end of a touch under way are then ignored; its claimers get no cancel
    // call.
    down_ = false;
}

// The result points into entries_, so it must not be used after a listener has been added or
// removed.
const TouchDispatcher::Entry* TouchDispatcher::find(const TouchListener* listener) const {
    for (const Entry& e : entries_) {
        if (e.listener == listener) return &e;
    }
    return nullptr;
}

bool TouchDispatcher::isRegistered(const TouchListener* listener) const {
    return find(listener) != nullptr;
}

std::vector<RefPtr<TouchListener>> TouchDispatcher::ordered() const {
    const Scene* scene = Controller::instance().getRunningScene();
    if (!scene || entries_.empty()) return {};
    std::unordered_map<const Node*, size_t> order;
    for (const Entry& e : entries_) order.emplace(e.node, kNotDrawn);
    size_t next = 0;
    numberInDrawOrder(scene, order, next);

    struct Candidate {
        TouchListener* listener;
        size_t drawIndex;
    };
    std::vector<Candidate> candidates;
    for (const Entry& e : entries_) {
        const size_t index = order[e.node];
        if (index == kNotDrawn || !e.node->isRunning()) continue;
        candidates.push_back({e.listener, index});
    }
    // Drawn last is offered first; listeners of one node keep the order they were added.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& l, const Candidate& r) { return l.drawIndex > r.drawIndex; });
    std::vector<RefPtr<TouchListener>> result;
    result.reserve(candidates.size());
    for (const Candidate& c : candidates) result.emplace_back(c.listener);
    return result;
}

void TouchDispatcher::touchBegan(Vec2 location) {
    // One finger at a time: a touch that never ended is cancelled for the claimers still
    // listening before the new one begins.
    if (down_) finish(touch_.location, true);
    touch_ = Touch{++lastId_, location, location, location};
    down_ = true;
    for (const RefPtr<TouchListener>& listener : ordered()) {
        // A handler earlier in the walk may have removed this listener or its node.
        const Entry* entry = find(listener.get());
        // These checks come before onBegan runs, since entry points into entries_ and the handler
        // may change that vector.
        if (!entry || !entry->node->isRunning() || !listener->isEnabled() || !listener->onBegan) {
            continue;
        }
        if (!listener->onBegan(touch_)) continue;
        claimers_.push_back(listener);
        // Without swallowing the walk goes on, so one touch can gather several claimers.
        if (listener->isSwallowTouches()) break;
    }
}

void TouchDispatcher::touchMoved(Vec2 location) {
    if (!down_) return;
    touch_.previousLocation = touch_.location;
    touch_.location = location;
    // Walks a copy, because a handler that removes a listener or ends the touch changes claimers_.
    const std::vector<RefPtr<TouchListener>> claimers = claimers_;
    for (const RefPtr<TouchListener>& listener : claimers) {
        if (isRegistered(listener.get()) && listener->onMoved) listener->onMoved(touch_);
    }
}

void TouchDispatcher::touchEnded(Vec2 location) {
    finish(location, false);
}

void TouchDispatcher::touchCancelled(Vec2 location) {
    finish(location, true);
}

void TouchDispatcher::finish(Vec2 location, bool cancelled) {
    if (!down_) return;
    touch_.previousLocation = touch_.location;
    touch_.location = location;
    // The state is reset before any handler runs. A handler can then begin a new touch, whose
    // claimers go into the emptied claimers_, and a nested end or cancel returns at once.
    down_ = false;
    std::vector<RefPtr<TouchListener>> claimers;
    claimers.swap(claimers_);
    for (const RefPtr<TouchListener>& listener : claimers) {
        if (!isRegistered(listener.get())) continue;
        const auto& handler = cancelled ? listener->onCancelled : listener->onEnded;
        if (handler) handler(touch_);
    }
}

}  // namespace loom
