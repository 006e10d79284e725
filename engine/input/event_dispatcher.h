#pragma once

#include <functional>
#include <string>
#include <vector>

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
    // Calls every listener of `name` in the order they were added; safe against
    // listeners added or removed while dispatching.
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);
    void clear();

private:
    struct Entry {
        ListenerId id;
        std::string name;
        Callback callback;
        Node* owner;
        bool removed = false;
    };
    void compact();

    std::vector<Entry> entries_;
    ListenerId next_ = 1;
    int dispatching_ = 0;  // nesting depth; removals are only marked while > 0
};

}  // namespace loom
