#pragma once

#include <functional>
#include <string>

#include "base/walked_list.h"

namespace loom {

class Node;

// Custom events by name. A listener may belong to a node (removed with it on cleanup).
class EventDispatcher {
public:
    using Callback = std::function<void(void* userData)>;
    using ListenerId = unsigned;

    ListenerId addCustomListener(const std::string& name, Callback callback, Node* owner = nullptr);
    void removeListener(ListenerId id);
    void removeListenersFor(Node* owner);
    // Calls every listener of `name` in the order they were added. A listener added while
    // dispatching hears from the next event on; one removed meanwhile hears no more.
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);
    void clear();

private:
    struct Entry {
        ListenerId id;
        std::string name;
        Callback callback;
        Node* owner;
    };

    WalkedList<Entry> entries_;
    ListenerId next_ = 1;
};

}  // namespace loom
