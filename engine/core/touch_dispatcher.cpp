#include "core/touch_dispatcher.h"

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
    if (!node->isVisible()) return;
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(children[i], order, next);
    }
    auto it = order.find(node);
    if (it != order.end()) it->second = next;
    ++next;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order, next);
}

constexpr size_t kNotDrawn = static_cast<size_t>(-1);

// Picks out the held touch of one finger.
struct OfFinger {
    int finger;
    template <typename Held>
    bool operator()(const Held& h) const {
        return h.touch.finger == finger;
    }
};

}  // namespace

TouchListener* TouchListener::create() {
    auto* listener = new TouchListener();
    listener->autorelease();
    return listener;
}

void TouchDispatcher::addListener(TouchListener* listener, Node* node) {
    if (!listener || !node || isRegistered(listener)) return;
    listener->retain();
    entries_.push_back({listener, node});
}

void TouchDispatcher::removeListener(TouchListener* listener) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.listener == listener; });
    if (it == entries_.end()) return;
    entries_.erase(it);
    for (Held& h : down_) {
        std::erase_if(h.claimers,
                      [&](const RefPtr<TouchListener>& c) { return c.get() == listener; });
    }
    listener->release();
}

void TouchDispatcher::removeListenersFor(Node* node) {
    std::vector<TouchListener*> doomed;
    for (const Entry& e : entries_) {
        if (e.node == node) doomed.push_back(e.listener);
    }
    for (TouchListener* listener : doomed) removeListener(listener);
}

void TouchDispatcher::clear() {
    down_.clear();
    for (const Entry& e : entries_) e.listener->release();
    entries_.clear();
}

std::vector<TouchDispatcher::Held>::iterator TouchDispatcher::held(int finger) {
    return std::find_if(down_.begin(), down_.end(), OfFinger{finger});
}

std::vector<Touch> TouchDispatcher::touchesDown() const {
    std::vector<Touch> touches;
    touches.reserve(down_.size());
    for (const Held& h : down_) touches.push_back(h.touch);
    return touches;
}

bool TouchDispatcher::isUnderWay(int touchId) const {
    return std::any_of(down_.begin(), down_.end(),
                       [touchId](const Held& h) { return h.touch.id == touchId; });
}

const Touch* TouchDispatcher::newestTouch() const {
    return down_.empty() ? nullptr : &down_.back().touch;
}

int TouchDispatcher::freeFinger() const {
    int finger = 0;
    while (finger < kMaxFingers && std::any_of(down_.begin(), down_.end(), OfFinger{finger})) {
        ++finger;
    }
    return finger;
}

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

void TouchDispatcher::touchBegan(Vec2 location, int finger) {
    // A finger that never ended is cancelled for the claimers still listening before
    // its new touch begins.
    if (auto old = held(finger); old != down_.end()) finish(old->touch.location, finger, true);
    const Touch touch{++lastId_, finger, location, location, location};
    std::vector<RefPtr<TouchListener>> claimers;
    for (const RefPtr<TouchListener>& listener : ordered()) {
        // A handler earlier in the walk may have removed this listener or its node.
        const Entry* entry = find(listener.get());
        if (!entry || !entry->node->isRunning() || !listener->isEnabled() || !listener->onBegan) {
            continue;
        }
        if (!listener->onBegan(touch)) continue;
        claimers.push_back(listener);
        if (listener->isSwallowTouches()) break;
    }
    // Held from here on: a began handler does not see its own touch among those down.
    down_.push_back({touch, std::move(claimers)});
}

void TouchDispatcher::touchMoved(Vec2 location, int finger) {
    auto h = held(finger);
    if (h == down_.end()) return;
    h->touch.previousLocation = h->touch.location;
    h->touch.location = location;
    const Touch touch = h->touch;
    const std::vector<RefPtr<TouchListener>> claimers = h->claimers;
    for (const RefPtr<TouchListener>& listener : claimers) {
        if (isRegistered(listener.get()) && listener->onMoved) listener->onMoved(touch);
    }
}

void TouchDispatcher::touchEnded(Vec2 location, int finger) {
    finish(location, finger, false);
}

void TouchDispatcher::touchCancelled(Vec2 location, int finger) {
    finish(location, finger, true);
}

void TouchDispatcher::forget(int finger) {
    std::erase_if(down_, OfFinger{finger});
}

void TouchDispatcher::finish(Vec2 location, int finger, bool cancelled) {
    auto it = held(finger);
    if (it == down_.end()) return;
    Held ending = std::move(*it);
    down_.erase(it);
    ending.touch.previousLocation = ending.touch.location;
    ending.touch.location = location;
    for (const RefPtr<TouchListener>& listener : ending.claimers) {
        if (!isRegistered(listener.get())) continue;
        const auto& handler = cancelled ? listener->onCancelled : listener->onEnded;
        if (handler) handler(ending.touch);
    }
}

}  // namespace loom
