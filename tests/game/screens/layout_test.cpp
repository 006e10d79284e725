/*
 * Lays out each screen in three phone shapes and checks the boxes of its buttons and labels.
 * useFrame() sets the window first, because the screens are built for the size in force at that
 * time. expectTidy() then has collect() gather the visible parts, turns each box into world
 * coordinates and compares it with the window and with the parts after it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Screens/ClearLayer.h"
#include "Screens/PauseLayer.h"
#include "Screens/SelectScene.h"
#include "Screens/TitleLayer.h"
#include "Utils/GameViewHelper.h"
#include "Utils/PrivateUserDefault.h"
#include "core/scene.h"
#include "render/text_label.h"
#include "screens_test.h"
#include "ui/menu.h"

namespace {

struct Frame {
    float width;
    float height;
};

// The phone shapes the layouts must fit: tall, wide (3:4) and 4s-class (2:3).
constexpr Frame kFrames[] = {{640, 1136}, {768, 1024}, {640, 960}};

// A bounding box is given in the parent's space, so the parent's transform, not the node's own,
// takes it to the world. A root has no parent and its box is used as it is.
loom::Rect worldRect(const loom::Node* node) {
    const loom::Node* parent = node->getParent();
    loom::Rect box = node->getBoundingBox();
    return parent ? parent->nodeToWorldTransform().applyToRect(box) : box;
}

// Each node holds only its own flag, so a visible node under a hidden ancestor still counts as
// hidden.
bool shown(const loom::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// Overlap of more than a hair: neighbours laid out edge to edge do not count.
bool overlaps(const loom::Rect& a, const loom::Rect& b) {
    // With `a` ending at x = 100, a neighbour from 99.6 passes (99.6 + 0.5 is past 100), but one
    // from 99 overlaps if the y ranges meet too.
    constexpr float kHair = 0.5f;
    return a.minX() + kHair < b.maxX() && b.minX() + kHair < a.maxX() &&
           a.minY() + kHair < b.maxY() && b.minY() + kHair < a.maxY();
}

// Walks the tree depth first and never adds the starting node itself. A hidden child is left out
// with all that is below it.
void collect(const loom::Node* node, std::vector<const loom::Node*>& out) {
    for (const loom::Node* child : node->getChildren()) {
        if (!shown(child)) continue;
        if (dynamic_cast<const loom::MenuItem*>(child) ||
            dynamic_cast<const loom::TextLabel*>(child)) {
            out.push_back(child);
            // A button's own label belongs to the button.
            continue;
        }
        collect(child, out);
    }
}

class LayoutTest : public ScreensTest {
protected:
    void useFrame(Frame f) {
        // The reset comes first so that no screen of the last shape remains. The width is fixed at
        // 320 points and the height follows the frame: 768 × 1024 gives 320 × 426.7, and 640 × 960
        // gives 320 × 480.
        controller().reset();
        controller().setFrameSize({f.width, f.height});
        controller().setDesignSizeFixedWidth({320, 480});
        GameViewHelper::resetBGScaleRate();
    }

    // Every button and label of `root` lies inside the window, and no button
    // covers another or a label. (Label boxes include the font's line spacing,
    // so two labels stacked closely may share a little of it.)
    void expectTidy(const loom::Node* root, const char* screen) {
        SCOPED_TRACE(screen);
        ASSERT_NE(root, nullptr);
        std::vector<const loom::Node*> parts;
        collect(root, parts);
        // Without this a screen with nothing on it would pass, as the loops below would have
        // nothing to check.
        EXPECT_GE(parts.size(), 1u);
        const loom::Size win = controller().getWinSize();
        // Half a point of slack on each side: a 320 wide window accepts x from -0.5 to 320.5.
        const loom::Rect window{-0.5f, -0.5f, win.width + 1.0f, win.height + 1.0f};
        for (size_t i = 0; i < parts.size(); ++i) {
            const loom::Rect r = worldRect(parts[i]);
            EXPECT_TRUE(window.contains(r.origin) && window.contains({r.maxX(), r.maxY()}))
                << "part " << i << " (tag " << parts[i]->getTag() << ") at " << r.minX() << ","
                << r.minY() << " " << r.size.width << "x" << r.size.height << " leaves the "
                << win.width << "x" << win.height << " window";
            // Starting after i compares each pair once and never a part with itself.
            for (size_t j = i + 1; j < parts.size(); ++j) {
                if (isLabel(parts[i]) && isLabel(parts[j])) continue;
                EXPECT_FALSE(overlaps(r, worldRect(parts[j])))
                    << "parts " << i << " (tag " << parts[i]->getTag() << ") and " << j << " (tag "
                    << parts[j]->getTag() << ") overlap";
            }
        }
    }

    static bool isLabel(const loom::Node* node) {
        return dynamic_cast<const loom::TextLabel*>(node) != nullptr;
    }
};

TEST_F(LayoutTest, EveryScreenFitsEveryPhoneShape) {
    for (Frame f : kFrames) {
        SCOPED_TRACE(testing::Message() << f.width << "x" << f.height);
        useFrame(f);

        start(TitleLayer::scene());
        expectTidy(controller().getRunningScene(), "title");

        start(SelectScene::sceneFrom(false));
        expectTidy(controller().getRunningScene(), "stage select");

        // The stored best is 100, so 37 falls short of it and 100 equals it, which brings up the
        // two forms of the result screen.
        for (int64_t score : {37, 100}) {
            PrivateUserDefault::setCurrentStage(1);
            PrivateUserDefault::setNormalBestScore(1, 100);
            start(ClearLayer::sceneWithResult(GameModeNormal, score));
            expectTidy(controller().getRunningScene(),
                       score == 100 ? "result, next" : "result, retry");
        }

        for (bool loading : {false, true}) {
            loom::Scene* scene = loom::Scene::create();
            start(scene);
            PauseLayer* layer = PauseLayer::create(nullptr, loading);
            scene->addChild(layer, 303, 303);
            // The loading form is measured in the state it has once preparation is done.
            if (loading) layer->prepareDone();
            expectTidy(layer, loading ? "loading" : "pause");
        }
    }
}

}  // namespace
