// Custom events by name, with listeners that come and go during a dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test.h"
#include "loom.h"

namespace loom::test {
namespace {

using Events = EngineTest;

TEST_F(Events, ListenersOfTheNameRunInOrderWithTheData) {
    EventDispatcher& events = controller().getEventDispatcher();
    std::vector<std::string> heard;
    int payload = 42;
    // The dispatcher hands on the bare pointer without its type, so a listener has to cast to
    // exactly what the sender passed, here an int. The payload can be a local because the
    // listeners run before dispatchCustomEvent returns.
    events.addCustomListener("Ping", [&](void* data) {
        heard.push_back("first " + std::to_string(*static_cast<int*>(data)));
    });
    events.addCustomListener("Other", [&](void*) { heard.push_back("other"); });
    events.addCustomListener("Ping", [&](void*) { heard.push_back("second"); });
    events.dispatchCustomEvent("Ping", &payload);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 42", "second"}));
}

TEST_F(Events, ChangesDuringADispatchApplyFromTheNextOne) {
    EventDispatcher& events = controller().getEventDispatcher();
    std::vector<std::string> heard;
    // Declared ahead and captured by reference, because the id is known only once the second
    // listener has been added, after this callback is written.
    EventDispatcher::ListenerId second = 0;
    events.addCustomListener("Ping", [&](void*) {
        heard.push_back("first");
        events.removeListener(second);
        // Many additions: the list may grow under the running callback.
        for (int i = 0; i < 50; ++i) {
            events.addCustomListener("Ping", [&](void*) { heard.push_back("added"); });
        }
    });
    second = events.addCustomListener("Ping", [&](void*) { heard.push_back("second"); });
    events.dispatchCustomEvent("Ping");
    // The removed listener is already silent in the running dispatch, though its turn had not come
    // yet, and the 50 new ones are not called in it either.
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

TEST_F(Events, NodeListenersGoWithTheNodesCleanup) {
    Scene* scene = runEmptyScene();
    Node* owner = Node::create();
    scene->addChild(owner);
    int heard = 0;
    // The last argument ties this listener to the node; the next one has no owner and outlives it.
    // Two calls from the first dispatch plus one from the second make 3.
    controller().getEventDispatcher().addCustomListener(
        "Ping", [&](void*) { ++heard; }, owner);
    controller().getEventDispatcher().addCustomListener("Ping", [&](void*) { ++heard; });
    controller().getEventDispatcher().dispatchCustomEvent("Ping");
    EXPECT_EQ(heard, 2);
    owner->removeFromParent();
    controller().getEventDispatcher().dispatchCustomEvent("Ping");
    EXPECT_EQ(heard, 3);
}

}  // namespace
}  // namespace loom::test
