// The tree: drawing order, tags, lifecycle hooks and what cleanup stops.
#include <gtest/gtest.h>

#include "engine_test.h"
#include "loom.h"
#include "probe.h"

namespace loom::test {
namespace {

// Builds small trees of probe nodes that log to journal_ and compares the entries with the
// expected order. draws() visits a tree directly, without a scene, and returns the draw entries.
// The lifecycle tests put a tree into a running scene, where joining and leaving write the
// entries. The last test ticks the scene to see what survives a removal with and without cleanup.
// Tests clear the journal between steps, so that old entries do not mix with new ones.
class NodeTree : public EngineTest {
protected:
    Journal draws(Node* root) {
        journal_.clear();
        NullRenderer renderer;
        root->visit(renderer, Transform::identity());
        return only(journal_, " draw");
    }

    Journal journal_;
};

TEST_F(NodeTree, ChildrenDrawByZThenByArrival) {
    ProbeNode* root = ProbeNode::create(&journal_, "P");
    struct Child {
        const char* name;
        int z;
    };
    const Child children[] = {{"a", 0}, {"b", -1}, {"c", 2}, {"d", 0}, {"e", -1}};
    ProbeNode* a = nullptr;
    for (const Child& c : children) {
        ProbeNode* n = ProbeNode::create(&journal_, c.name);
        if (!a) a = n;
        // Children below 0 are drawn before the parent, the rest after it, and equal z keeps the
        // order of arrival: b and e, then P, then a and d, then c.
        root->addChild(n, c.z);
    }
    EXPECT_EQ(draws(root), (Journal{"b draw", "e draw", "P draw", "a draw", "d draw", "c draw"}));

    // Setting the same z again moves a node behind its equals.
    a->setLocalZOrder(0);
    EXPECT_EQ(draws(root), (Journal{"b draw", "e draw", "P draw", "d draw", "a draw", "c draw"}));

    // An invisible node hides its subtree, itself included.
    a->addChild(ProbeNode::create(&journal_, "a1"));
    a->setVisible(false);
    EXPECT_EQ(draws(root), (Journal{"b draw", "e draw", "P draw", "d draw", "c draw"}));
}

TEST_F(NodeTree, ChildrenAreFoundAndRemovedByTag) {
    Node* root = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    // The arguments after the child are z and tag, so first has z 3 and tag 10.
    root->addChild(first, 3, 10);
    root->addChild(second, 1, 20);
    EXPECT_EQ(root->getChildByTag(10), first);
    EXPECT_EQ(root->getChildByTag(20), second);
    EXPECT_EQ(root->getChildByTag(30), nullptr);
    EXPECT_EQ(first->getLocalZOrder(), 3);
    EXPECT_EQ(first->getParent(), root);

    root->removeChildByTag(10);
    EXPECT_EQ(root->getChildByTag(10), nullptr);
    EXPECT_EQ(root->getChildren(), (std::vector<Node*>{second}));
    root->removeChildByTag(99);  // no such child: nothing happens
    EXPECT_EQ(root->getChildren().size(), 1u);
}

TEST_F(NodeTree, AChildWithAParentIsNotAddedTwice) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_TRUE(b->getChildren().empty());
    // One reference is held by a, the other by the release pool, which has not drained because no
    // tick has run. A third would mean the refused addChild had kept one.
    EXPECT_EQ(child->referenceCount(), 2u);
}

TEST_F(NodeTree, EnterAndExitWalkTheTreeInOrder) {
    ProbeScene* scene = ProbeScene::create(&journal_, "scene");
    ProbeNode* parent = ProbeNode::create(&journal_, "parent");
    parent->addChild(ProbeNode::create(&journal_, "child"));
    scene->addChild(parent);
    controller().runWithScene(scene);
    // Entering takes two passes over the tree, parents first: finish starts once the whole tree
    // has entered.
    EXPECT_EQ(journal_, (Journal{"scene enter", "parent enter", "child enter", "scene finish",
                                 "parent finish", "child finish"}));
    EXPECT_TRUE(parent->isRunning());
    EXPECT_EQ(parent->getChildren()[0]->getScene(), scene);

    // Joining a running scene enters at once (and the transition is long finished).
    journal_.clear();
    parent->addChild(ProbeNode::create(&journal_, "late"));
    EXPECT_EQ(journal_, (Journal{"late enter", "late finish"}));

    journal_.clear();
    parent->removeFromParent();
    // Leave runs from the parent down, exit from the children up, so a parent exits after its
    // whole subtree.
    EXPECT_EQ(journal_, (Journal{"parent leave", "child leave", "late leave", "child exit",
                                 "late exit", "parent exit"}));
    EXPECT_FALSE(parent->isRunning());
    EXPECT_EQ(parent->getScene(), nullptr);
}

TEST_F(NodeTree, CleanupStopsActionsAndCallbacksOfTheSubtree) {
    Scene* scene = runEmptyScene();
    for (const bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup ? "with cleanup" : "without cleanup");
        // The RefPtr keeps the subtree alive while it is out of the scene and ticks go by.
        RefPtr<ProbeNode> parent = ProbeNode::create(&journal_, "parent");
        ProbeNode* child = ProbeNode::create(&journal_, "child");
        parent->addChild(child);
        scene->addChild(parent.get());
        child->scheduleUpdate();
        int timer = 0;
        // Scheduled without an interval, the callback runs once a tick, hence 2 after two ticks.
        parent->schedule([&](float) { ++timer; }, "timer");
        child->runAction(act::repeatForever(act::moveBy(1.0f, {60, 0})));
        tick(2);
        ASSERT_EQ(timer, 2);

        parent->removeFromParent(cleanup);
        tick(5);
        EXPECT_EQ(timer, 2) << "a removed node never ticks";
        // Without cleanup the action stays on the child but stands still until the node is back.
        EXPECT_EQ(child->getNumberOfRunningActions(), cleanup ? 0u : 1u);
        EXPECT_EQ(child->isUpdateScheduled(), !cleanup);

        // Back in the scene: without cleanup everything picks up where it stopped.
        journal_.clear();
        const float x = child->getPositionX();
        scene->addChild(parent.get());
        tick(1);
        EXPECT_EQ(timer, cleanup ? 2 : 3);
        EXPECT_EQ(only(journal_, " update").size(), cleanup ? 0u : 1u);
        // The move makes one unit per tick, so a single tick is enough to tell a resumed action
        // from a stopped one.
        EXPECT_EQ(child->getPositionX() > x, !cleanup);
        // Leaves the scene empty for the next round, and stops the callback from ticking before
        // timer goes out of scope.
        parent->removeFromParent();
    }
}

}  // namespace
}  // namespace loom::test
