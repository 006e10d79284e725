/*
 * Keeps custom event listeners in one list and calls those whose name matches a dispatched event.
 * Removal by id, by owner or of everything ends with a sweep of that list, and a callback may
 * remove listeners while a dispatch is walking it.
 */
#include "input/event_dispatcher.h"

namespace loom {

EventDispatcher::ListenerId EventDispatcher::addCustomListener(const std::string& name,
                                                               Callback callback, Node* owner) {
    const ListenerId id = next_++;
    entries_.add({id, name, std::move(callback), owner});
    return id;
}

void EventDispatcher::removeListener(ListenerId id) {
    entries_.removeIf([id](const Entry& e) { return e.id == id; });
    entries_.sweep();
}

void EventDispatcher::removeListenersFor(Node* owner) {
    // Listeners added without an owner store null, so without this check a null argument would
    // remove them all.
    if (!owner) return;
    entries_.removeIf([owner](const Entry& e) { return e.owner == owner; });
    entries_.sweep();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    entries_.walk([&](WalkedList<Entry>::Handle listener) {
        // The entry stays in place until the walk ends, even if the call removes it.
        if (listener->name == name && listener->callback) listener->callback(userData);
    });
}

void EventDispatcher::clear() {
    entries_.clear();
    entries_.sweep();
}

}  // namespace loom
