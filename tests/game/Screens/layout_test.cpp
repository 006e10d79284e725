/*
 * Builds each screen in three phone shapes and checks that its parts stay in the window and that
 * no button covers another or a label. For each shape useFrame() sets up the window, the screen is
 * started, and expectTidy() lets collect() sort the visible parts before comparing their world
 * boxes. The help and pause layers are added by hand and checked as roots of their own, so what
 * lies beneath them is not compared with them.
 */
#include <gtest/gtest.h>

#include "Screens/ClearLayer.h"
#include "Screens/HelpLayer.h"
#include "Screens/PauseLayer.h"
#include "Screens/SelectScene.h"
#include "Screens/TitleLayer.h"
#include "Utils/GameViewHelper.h"
#include "Utils/PrivateUserDefault.h"
#include "core/scene.h"
#include "render/sprite.h"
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

// A bounding box is in the parent's coordinates, so the parent's transform is applied; using the
// node's own would count its position and scale twice. A node without a parent keeps its box as it
// is.
loom::Rect worldRect(const loom::Node* node) {
    const loom::Node* parent = node->getParent();
    loom::Rect box = node->getBoundingBox();
    return parent ? parent->nodeToWorldTransform().applyToRect(box) : box;
}

// Walks up to the root, since a visible node under a hidden parent is not seen.
bool shown(const loom::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// Overlap of more than a hair: neighbours laid out edge to edge do not count.
bool overlaps(const loom::Rect& a, const loom::Rect& b) {
    // With a ending at 100, a b starting at 99.6 is a neighbour (99.6 + 0.5 is not below 100),
    // while one starting at 99 overlaps. The boxes must overlap on both axes.
    constexpr float kHair = 0.5f;
    return a.minX() + kHair < b.maxX() && b.minX() + kHair < a.maxX() &&
           a.minY() + kHair < b.maxY() && b.minY() + kHair < a.maxY();
}

bool isLabel(const loom::Node* node) {
    return dynamic_cast<const loom::TextLabel*>(node);
}

// Buttons and labels, which must not cover one another, and pictures, which
// only must not be cut off. Window-sized parts (backgrounds, dimming, the help
// overlay's close button) are meant to fill the window and are left out.
struct Parts {
    // Both lists borrow nodes from the screen's tree and hold only as long as that screen does.
    std::vector<const loom::Node*> controls;
    std::vector<const loom::Node*> pictures;
};

// Goes down only through nodes that are neither control nor picture, so whatever sits inside a
// button or a sprite is not listed on its own.
void collect(const loom::Node* node, loom::Size win, Parts& out) {
    for (const loom::Node* child : node->getChildren()) {
        if (!shown(child)) continue;
        const bool control = dynamic_cast<const loom::MenuItem*>(child) || isLabel(child);
        const bool picture = dynamic_cast<const loom::Sprite*>(child) != nullptr;
        if (!control && !picture) {
            collect(child, win, out);
            continue;
        }
        loom::Size size = child->getBoundingBox().size;
        // Reaching the window's size in one direction is enough: a strip as wide as the window is
        // left out however low it is.
        if (size.width >= win.width || size.height >= win.height) continue;
        // A button's own label and marks belong to the button.
        (control ? out.controls : out.pictures).push_back(child);
    }
}

class LayoutTest : public ScreensTest {
protected:
    // The order matters: the controller is reset first, then the sizes are set, and the background
    // rate is reset last so that none from the former frame is carried over.
    void useFrame(Frame f) {
        controller().reset();
        controller().setFrameSize({f.width, f.height});
        controller().setDesignSizeFixedWidth({320, 480});
        GameViewHelper::resetBGScaleRate();
    }

    void expectInside(const loom::Node* part, const char* kind) {
        const loom::Size win = controller().getWinSize();
        // Half a unit of slack on each side: for a width of 320 the box runs from -0.5 to 320.5,
        // hence the + 1.0 in its size.
        const loom::Rect window{-0.5f, -0.5f, win.width + 1.0f, win.height + 1.0f};
        const loom::Rect r = worldRect(part);
        // Both boxes are upright, so two opposite corners inside mean that the whole part is
        // inside.
        EXPECT_TRUE(window.contains(r.origin) && window.contains({r.maxX(), r.maxY()}))
            << kind << " (tag " << part->getTag() << ") at " << r.minX() << "," << r.minY() << " "
            << r.size.width << "x" << r.size.height << " leaves the " << win.width << "x"
            << win.height << " window";
    }

    // Nothing of `root` is cut off by the window edges, and no button covers
    // another or a label. (Label boxes include the font's line spacing, so two
    // labels stacked closely may share a little of it.)
    void expectTidy(const loom::Node* root, const char* screen) {
        SCOPED_TRACE(screen);
        ASSERT_NE(root, nullptr);
        Parts parts;
        collect(root, controller().getWinSize(), parts);
        // Without this a screen that yields no parts would pass with nothing checked.
        EXPECT_GE(parts.controls.size() + parts.pictures.size(), 1u);
        for (const loom::Node* picture : parts.pictures) expectInside(picture, "picture");
        const std::vector<const loom::Node*>& controls = parts.controls;
        for (size_t i = 0; i < controls.size(); ++i) {
            expectInside(controls[i], "control");
            // Starts after i, so each pair is compared once: four controls make six pairs.
            for (size_t j = i + 1; j < controls.size(); ++j) {
                if (isLabel(controls[i]) && isLabel(controls[j])) continue;
                EXPECT_FALSE(overlaps(worldRect(controls[i]), worldRect(controls[j])))
                    << "controls " << i << " (tag " << controls[i]->getTag() << ") and " << j
                    << " (tag " << controls[j]->getTag() << ") overlap";
            }
        }
    }
};

TEST_F(LayoutTest, EveryScreenFitsEveryPhoneShape) {
    for (Frame f : kFrames) {
        SCOPED_TRACE(testing::Message() << f.width << "x" << f.height);
        useFrame(f);

        start(TitleLayer::scene());
        expectTidy(controller().getRunningScene(), "title");
        if (HelpLayer* help = HelpLayer::create()) {
            // Added straight to the running title under the tag the title uses, without the tap
            // that normally opens it.
            controller().getRunningScene()->addChild(help, TitleLayer::kTagHelpOverlay);
            expectTidy(help, "help");
        }

        start(SelectScene::sceneFrom(false));
        expectTidy(controller().getRunningScene(), "stage select");

        // 37 lies below the best score of 100 and shows the retry button; 100 equals it and shows
        // the next-stage button.
        for (int64_t score : {37, 100}) {
            PrivateUserDefault::setCurrentStage(1);
            PrivateUserDefault::setNormalBestScore(1, 100);
            start(ClearLayer::sceneWithResult(GameModeNormal, score));
            expectTidy(controller().getRunningScene(),
                       score == 100 ? "result, next" : "result, retry");
            loom::Node* result = findInScene({ClearLayer::kTagInScene});
            const loom::Rect panel = worldRect(result->getChildByTag(ClearLayer::kTagPanel));
            // Being inside the window is not enough for these two labels: they must also lie
            // wholly on the panel.
            for (int tag : {ClearLayer::kTagScore, ClearLayer::kTagBest}) {
                const loom::Rect label = worldRect(result->getChildByTag(tag));
                EXPECT_TRUE(panel.contains(label.origin) &&
                            panel.contains({label.maxX(), label.maxY()}))
                    << "label " << tag << " leaves the panel";
            }
        }

        for (bool loading : {false, true}) {
            loom::Scene* scene = loom::Scene::create();
            start(scene);
            PauseLayer* layer = PauseLayer::create(nullptr, loading);
            scene->addChild(layer, 303, 303);
            // collect() skips hidden parts, so the overlay is made ready at once rather than after
            // its wait; otherwise PLAY would go unchecked.
            if (loading) layer->prepareDone();
            expectTidy(layer, loading ? "loading" : "pause");
        }
    }
}

}  // namespace
