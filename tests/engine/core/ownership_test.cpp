// Reference counts and the release pool: what keeps a node alive, and that a
// node removed from inside its own update survives to the end of the tick.
#include <gtest/gtest.h>

#include "engine_test.h"
#include "loom.h"
#include "probe.h"

namespace loom::test {
namespace {

// Checks when objects die by running whole ticks and reading the journal that probe nodes write
// into. A node fresh from create is held by the release pool alone; a parent, a RefPtr or a
// component's owner adds a claim of its own, and the end of a tick drops the pool's. Most tests
// therefore act, check that the "destroyed" line is still absent, tick, and look for it again.
// After that tick only the journal or an outside flag is read for a dead object, not its pointer.
class Ownership : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = ProbeScene::create(&journal_, "scene");
        controller().runWithScene(scene_);
    }

    // Compares the whole line, so asking for "child" is not answered by a node whose name merely
    // ends in it.
    bool destroyed(const std::string& name) const {
        for (const std::string& line : journal_) {
            if (line == name + " destroyed") return true;
        }
        return false;
    }

    // Nodes keep a raw pointer to this journal and write to it from their destructors, so it has
    // to outlive them.
    Journal journal_;
    Scene* scene_ = nullptr;
};

TEST_F(Ownership, PooledObjectDiesAtTheEndOfTheTickUnlessRetained) {
    ProbeNode* loose = ProbeNode::create(&journal_, "loose");
    ProbeNode* kept = ProbeNode::create(&journal_, "kept");
    EXPECT_EQ(loose->referenceCount(), 1u);
    scene_->addChild(kept);
    // One claim is the pool's and one the parent's. The tick drops the pool's, which leaves the 1
    // checked below.
    EXPECT_EQ(kept->referenceCount(), 2u);
    tick();
    EXPECT_TRUE(destroyed("loose"));
    EXPECT_FALSE(destroyed("kept"));
    EXPECT_EQ(kept->referenceCount(), 1u);
}

TEST_F(Ownership, FailedInitDestroysTheObjectAndReturnsNull) {
    bool gone = false;
    // Taken before the attempt, so the last check can show that a failed object leaves nothing in
    // the pool to be released later.
    const size_t pooled = ReleasePool::instance().size();
    struct Failing : Node {
        // Points to a local of the test, which can still be read once the object is gone.
        bool* gone;
        explicit Failing(bool* g) : gone(g) {}
        ~Failing() override { *gone = true; }
    };
    Node* made = makePooled(new Failing(&gone), [](Failing&) { return false; });
    EXPECT_EQ(made, nullptr);
    EXPECT_TRUE(gone);
    EXPECT_EQ(ReleasePool::instance().size(), pooled);
}

TEST_F(Ownership, RemovedNodesLiveUntilThePoolDrains) {
    // Each way of removing a child hands the parent's reference to the pool.
    struct Case {
        const char* name;
        std::function<void(Node* parent, Node* child)> remove;
    };
    const Case cases[] = {
        {"removeChild", [](Node* p, Node* c) { p->removeChild(c); }},
        {"removeChildByTag", [](Node* p, Node*) { p->removeChildByTag(7); }},
        {"removeFromParent", [](Node*, Node* c) { c->removeFromParent(); }},
        {"removeAllChildren", [](Node* p, Node*) { p->removeAllChildren(); }},
        {"without cleanup", [](Node* p, Node* c) { p->removeChild(c, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the "child destroyed" line of the previous case, which would otherwise answer for
        // this one.
        journal_.clear();
        ProbeNode* child = ProbeNode::create(&journal_, "child");
        scene_->addChild(child, 0, 7);
        // Drains the claim left from create. From here the parent holds the only reference, so the
        // child's survival below is due to the removal passing it on.
        tick();
        c.remove(scene_, child);
        EXPECT_EQ(child->getParent(), nullptr);
        EXPECT_FALSE(child->isRunning());
        EXPECT_FALSE(destroyed("child"));
        tick();
        EXPECT_TRUE(destroyed("child"));
    }
}

TEST_F(Ownership, NodeRemovingItselfAndASiblingDuringUpdateIsSafe) {
    ProbeNode* first = ProbeNode::create(&journal_, "first");
    ProbeNode* second = ProbeNode::create(&journal_, "second");
    scene_->addChild(first);
    scene_->addChild(second);
    first->scheduleUpdate();
    second->scheduleUpdate();
    // After this callback returns, the probe's update goes on to call the base update on first, so
    // first has to outlive its own removal.
    first->onUpdate = [&] {
        second->removeFromParent();
        first->removeFromParent();
        // Both still usable for the rest of the tick.
        first->setPosition(1, 2);
        second->setPosition(3, 4);
    };
    tick();
    // The second was removed (with cleanup) before its turn: it never updated.
    EXPECT_EQ(only(journal_, " update"), (Journal{"first update"}));
    EXPECT_TRUE(destroyed("first"));
    EXPECT_TRUE(destroyed("second"));
}

TEST_F(Ownership, DestroyingAParentReleasesItsChildrenButNotSharedOnes) {
    RefPtr<ProbeNode> shared = ProbeNode::create(&journal_, "shared");
    {
        Node* parent = ProbeNode::create(&journal_, "parent");
        parent->addChild(ProbeNode::create(&journal_, "child"));
        parent->addChild(shared.get());
        tick();  // parent was never retained: it goes, taking "child" with it
    }
    EXPECT_TRUE(destroyed("parent"));
    EXPECT_TRUE(destroyed("child"));
    EXPECT_FALSE(destroyed("shared"));
    // The surviving child must not keep a pointer to the dead parent.
    EXPECT_EQ(shared->getParent(), nullptr);
}

TEST_F(Ownership, ComponentsAreRetainedRunWithTheUpdateAndReleasedWithTheNode) {
    struct Counter : Component {
        int* steps;
        bool* gone;
        Counter(int* s, bool* g) : steps(s), gone(g) {}
        ~Counter() override { *gone = true; }
        void update(float) override { ++*steps; }
    };
    int steps = 0;
    bool gone = false;
    ProbeNode* owner = ProbeNode::create(&journal_, "owner");
    scene_->addChild(owner);
    auto* counter = new Counter(&steps, &gone);
    counter->setName("counter");
    // Gives the reference from new to the pool. Once the next tick drains it, the owner's
    // reference is what keeps the counter alive.
    counter->autorelease();
    ASSERT_TRUE(owner->addComponent(counter));
    EXPECT_FALSE(owner->addComponent(counter)) << "a component belongs to one node";
    EXPECT_EQ(owner->getComponent("counter"), counter);
    EXPECT_EQ(counter->getOwner(), owner);

    tick(3);
    EXPECT_EQ(steps, 0) << "components step only inside a scheduled update";
    owner->scheduleUpdate();
    tick(3);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(gone);
    // Release runs down a chain: the tick drops the node, and the node's end drops the component.
    owner->removeFromParent();
    tick();
    EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace loom::test
