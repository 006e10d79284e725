#include "input/event_dispatcher.h"

#include <algorithm>

namespace loom {

EventDispatcher::ListenerId EventDispatcher::addCustomListener(const std::string& name,
                                                               Callback callback, Node* owner) {
    const ListenerId id = next_++;
    entries_.push_back({id, name, std::move(callback), owner, false});
    return id;
}

void EventDispatcher::removeListener(ListenerId id) {
    for (Entry& e : entries_) {
        if (e.id == id) e.removed = true;
    }
    compact();
}

void EventDispatcher::removeListenersFor(Node* owner) {
    if (!owner) return;
    for (Entry& e : entries_) {
        if (e.owner == owner) e.removed = true;
    }
    compact();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    ++dispatching_;
    // Listeners added by a callback sit past `count` and wait for the next event.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].name != name) continue;
        // A copy: the callback may add listeners, which can move the vector.
        const Callback callback = entries_[i].callback;
        if (callback) callback(userData);
    }
    --dispatching_;
    compact();
}

void EventDispatcher::clear() {
    for (Entry& e : entries_) e.removed = true;
    compact();
}

void EventDispatcher::compact() {
    if (dispatching_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

}  // namespace loom
