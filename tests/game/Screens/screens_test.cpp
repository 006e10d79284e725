/*
 * Prepares the engine for the screen tests and gives them helpers to run scenes, step time, find
 * nodes and tap them. Time advances only through ticks, so a helper that starts a fade also has to
 * tick it to its end. A failed ASSERT inside a helper returns from that helper only, and the
 * calling test carries on.
 */
#include "screens_test.h"

#include "GameProcess.h"
#include "Utils/GameViewHelper.h"
#include "Utils/RandomHelper.h"
#include "Utils/SoundManager.h"
#include "core/controller.h"
#include "core/scene.h"
#include "graphics/frame_cache.h"

namespace {

constexpr const char* kStartUpSheets[] = {"main_back_all.plist", "main_gameimage_0.plist",
                                          "main_gameimage_1.plist", "main_gameimage_2.plist",
                                          "help_gameimage.plist"};

}  // namespace

void ScreensTest::SetUp() {
    EngineTest::SetUp();
    // The scale is computed once and then kept, so a value from an earlier test would carry over.
    GameViewHelper::resetBGScaleRate();
    // A fixed seed gives each test the same random sequence.
    RandomHelper::seed(7);
    SoundManager::getInstance()->loadState();
    for (const char* sheet : kStartUpSheets) {
        // A failure here ends SetUp, and the test body is then not run.
        ASSERT_TRUE(controller().getFrameCache().addSheet(sheet).ok()) << sheet;
    }
    host.install();
}

void ScreensTest::TearDown() {
    EngineTest::TearDown();
    resetGameProcessState();
}

void ScreensTest::start(loom::Scene* scene) {
    ASSERT_NE(scene, nullptr);
    controller().runWithScene(scene);
    tick();
}

void ScreensTest::fadeTo(loom::Scene* scene, float seconds) {
    ASSERT_NE(scene, nullptr);
    controller().replaceScene(scene, seconds);
    finishFade();
}

void ScreensTest::finishFade(int limit) {
    // The limit keeps a fade that never ends from hanging the test; the assertion below reports it
    // instead.
    for (int i = 0; i < limit && controller().isInTransition(); ++i) tick();
    ASSERT_FALSE(controller().isInTransition());
}

loom::Vec2 ScreensTest::worldCenter(const loom::Node* node) {
    loom::Size size = node->getContentSize();
    // Half the content size is the centre in the node's own space; the conversion takes it to
    // world coordinates.
    return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

void ScreensTest::tapOn(const loom::Node* node) {
    ASSERT_NE(node, nullptr);
    loom::Vec2 at = worldCenter(node);
    tap(at.x, at.y);
}

loom::Node* ScreensTest::find(loom::Node* from, std::initializer_list<int> tags) {
    loom::Node* node = from;
    for (int tag : tags) {
        // A missing link ends the search with null. An empty tag list gives back the start node.
        if (!node) return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

loom::Node* ScreensTest::findInScene(std::initializer_list<int> tags) {
    return find(controller().getRunningScene(), tags);
}
