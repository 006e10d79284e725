// The stage paths scroll by shifting their shared point lists while ships fly
// them, and ships drift sideways on top of their curve: both must carry through.
#include <gtest/gtest.h>

#include "engine_test.h"
#include "loom.h"

namespace loom {
namespace {

class SplineMove : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        Controller::instance().runWithScene(scene_);
        ship_ = Node::create();
        ship_->setPosition(-500, -500);
        scene_->addChild(ship_);
        path_ = PointList::create();
        path_->points() = {{0, 600}, {0, 400}, {0, 200}, {0, 0}};
    }

    Scene* scene_ = nullptr;
    Node* ship_ = nullptr;
    PointList* path_ = nullptr;
};

TEST_F(SplineMove, JumpsToTheFirstPointAndPassesEveryPoint) {
    ship_->runAction(act::splineTo(3.0f, path_, 0.0f));
    tick(1);
    EXPECT_NEAR(ship_->getPositionY(), 600.0f, 2.0f);
    EXPECT_NEAR(ship_->getPositionX(), 0.0f, 1e-4);
    tick(59);  // one third: the second point
    EXPECT_NEAR(ship_->getPositionY(), 400.0f, 1e-2);
    tick(60);
    EXPECT_NEAR(ship_->getPositionY(), 200.0f, 1e-2);
    tick(60);
    EXPECT_FLOAT_EQ(ship_->getPositionY(), 0.0f);
}

TEST_F(SplineMove, FollowsThePointListWhenItIsShiftedMidway) {
    ship_->runAction(act::splineTo(3.0f, path_, 0.0f));
    tick(60);
    for (Vec2& p : path_->points()) p.y -= 50;
    tick(1);
    const float expected = 400.0f - 50.0f - 200.0f / 60.0f;
    EXPECT_NEAR(ship_->getPositionY(), expected, 1.0f);
    tick(119);
    EXPECT_FLOAT_EQ(ship_->getPositionY(), -50.0f);
}

TEST_F(SplineMove, SidewaysMovesMadeMeanwhileAddUp) {
    ship_->runAction(act::splineTo(3.0f, path_, 0.0f));
    tick(1);
    for (int i = 0; i < 60; ++i) {
        ship_->setPositionX(ship_->getPositionX() + 2.0f);
        tick(1);
    }
    EXPECT_NEAR(ship_->getPositionX(), 120.0f, 1e-3);
    EXPECT_NEAR(ship_->getPositionY(), 400.0f - 200.0f / 60.0f, 1.0f);
}

TEST_F(SplineMove, CardinalCurveBowsBetweenPoints) {
    path_->points() = {{0, 0}, {100, 100}, {200, 0}};
    ship_->runAction(act::splineTo(2.0f, path_, 0.0f));
    tick(30);  // middle of the first segment
    // Catmull–Rom: (p0·b1 + p1·b2 + p2·b3 + p3·b4) with p0 = p1 at the start.
    EXPECT_NEAR(ship_->getPositionX(), 43.75f, 0.01f);
    EXPECT_NEAR(ship_->getPositionY(), 56.25f, 0.01f);
}

}  // namespace
}  // namespace loom
