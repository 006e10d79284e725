// Node geometry: transforms with anchor, scale and clockwise rotation, bounding
// boxes, space conversion, and colour/opacity cascade.
#include <gtest/gtest.h>

#include "engine_test.h"
#include "loom.h"

namespace loom::test {
namespace {

// Compares node geometry and inherited colour with values worked out by hand. The two expectNear
// overloads take rectangles and points and allow 0.001, since rotation goes through sines and
// cosines and leaves rounding errors. The tests build small trees outside a scene, set properties
// and read the results without a tick, so boxes, conversions and cascades must be up to date as
// soon as they are asked for.
void expectNear(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-3f);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-3f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

using Geometry = EngineTest;

TEST_F(Geometry, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect expected;
    };
    // Diagonal of a 10 × 10 square, for the eighth turn: 40 × 0.25 by 20 × 0.5 is such a square,
    // and turned about its bottom-left corner it reaches d to the right and d / 2 up and down.
    const float d = 10.0f * std::sqrt(2.0f);
    // A 40 × 20 node placed at (100, 50).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, 1, 1, 0, {80, 40, 40, 20}},
        {"bottom-left anchor", {0, 0}, 1, 1, 0, {100, 50, 40, 20}},
        {"scaled", {0.5f, 0.5f}, 2, 2, 0, {60, 30, 80, 40}},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, {90, 30, 20, 40}},
        {"stretched then turned", {0.5f, 0.5f}, 2, 1, 90, {90, 10, 20, 80}},
        {"turned about the corner", {0, 0}, 1, 1, 90, {100, 10, 20, 40}},
        {"eighth turn", {0, 0}, 0.25f, 0.5f, 45, {100, 50 - d / 2, d, d}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setContentSize({40, 20});
        node->setPosition(100, 50);
        node->setAnchorPoint(c.anchor);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        // Scale applies before rotation, whatever the order of the setters: 40 × 20 stretched to
        // 80 × 20 and then turned is 20 × 80. Turning first would give 40 × 40.
        node->setRotation(c.rotation);
        expectNear(node->getBoundingBox(), c.expected);
    }
}

TEST_F(Geometry, RotationIsClockwiseAndSpacesConvertBothWays) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 0);
    child->setRotation(90);
    parent->addChild(child);

    // (5, 0) turned a quarter clockwise points down: (0, -5), then (10, -5) in the
    // parent, doubled and moved: (120, 90).
    expectNear(child->convertToWorldSpace({5, 0}), {120, 90});
    expectNear(child->convertToNodeSpace({120, 90}), {5, 0});
    // The round trip must hold for points outside the node as well, negative ones included.
    for (const Vec2 p : {Vec2{0, 0}, Vec2{-3, 7}, Vec2{250, -40}}) {
        expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p);
    }
}

TEST_F(Geometry, InverseOfAFlattenedTransformMapsEverythingToTheOrigin) {
    Transform t;
    // With no extent along x the determinant is 0, and dividing by it would give infinities or
    // NaN. The offset in tx must not show up in the result either.
    t.a = 0;
    t.tx = 5;
    expectNear(t.inverse().apply({3, 4}), {0, 0});
}

TEST_F(Geometry, ColourAndOpacityCascadeOnlyWhereEnabled) {
    // Inherited values are products over 255: red 255 × 128 / 255 = 128, blue 255 × 0 = 0, opacity
    // 128 × 128 / 255 = 64.25, kept as 64.
    struct Case {
        const char* name;
        bool cascadeColor, cascadeOpacity;
        Color3B childColor;
        uint8_t childOpacity;
    };
    // Parent (128, 255, 0) at opacity 128; child (255, 128, 255) at opacity 128.
    const Case cases[] = {
        {"no cascade", false, false, {255, 128, 255}, 128},
        {"colour only", true, false, {128, 128, 0}, 128},
        {"opacity only", false, true, {255, 128, 255}, 64},
        {"both", true, true, {128, 128, 0}, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        Node* child = Node::create();
        child->setColor({255, 128, 255});
        child->setOpacity(128);
        parent->addChild(child);
        parent->setColor({128, 255, 0});
        parent->setOpacity(128);
        // Switched on after the colours were set: the subtree follows at once.
        parent->setCascadeColorEnabled(c.cascadeColor);
        parent->setCascadeOpacityEnabled(c.cascadeOpacity);
        EXPECT_EQ(child->getDisplayedColor(), c.childColor);
        EXPECT_EQ(child->getDisplayedOpacity(), c.childOpacity);
        EXPECT_EQ(child->getColor(), (Color3B{255, 128, 255})) << "own colour is kept";

        // Leaving the parent drops the inherited part.
        child->removeFromParent();
        // The displayed values fall back to the child's own, which the cascade must not have
        // overwritten.
        EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 128, 255}));
        EXPECT_EQ(child->getDisplayedOpacity(), 128);
    }
}

TEST_F(Geometry, CascadeStopsAtANodeThatDoesNotPassItOn) {
    Node* top = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    top->setCascadeOpacityEnabled(true);
    top->addChild(middle);
    middle->addChild(leaf);
    top->setOpacity(0);
    // The flag governs what a node hands down, not what it takes in: middle turns transparent
    // through top's flag, while leaf stays at 255 because middle's is off.
    EXPECT_EQ(middle->getDisplayedOpacity(), 0);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);
    middle->setCascadeOpacityEnabled(true);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 0);
}

}  // namespace
}  // namespace loom::test
