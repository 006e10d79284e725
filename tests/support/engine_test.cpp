/*
 * Brings the one shared controller into a known state before a test, and lets tests tick it, run a
 * scene and send it touches. TearDown resets it and takes out the audio and store that SetUp put
 * in.
 */
#include "engine_test.h"

#include <memory>

#include "core/scene.h"
#include "data/search_paths.h"
#include "data/store.h"

namespace loom::test {

void EngineTest::SetUp() {
    Controller& c = controller();
    c.reset();
    c.setFrameSize({640, 1136});
    c.setDesignSizeFixedWidth({320, 480});
    c.setContentScaleFactor(2.0f);
    c.setRenderer(nullptr);
    c.getSearchPaths().setRoot(BREVLIN_RESOURCES_DIR);
    c.getSearchPaths().setFolders({"particle", "images", "stages", "fonts", "sounds"});
    c.setStore(Store::openInMemory());
    auto audio = std::make_unique<RecordingAudio>();
    // The address is taken before the move empties the unique_ptr; audio() uses it while the
    // controller owns the object.
    audio_ = audio.get();
    c.setAudio(std::move(audio));
}

void EngineTest::TearDown() {
    Controller& c = controller();
    c.reset();
    c.setRenderer(nullptr);
    c.setAudio(nullptr);
    c.setStore(nullptr);
    audio_ = nullptr;
}

void EngineTest::tick(int n) {
    for (int i = 0; i < n; ++i) controller().tick();
}

Scene* EngineTest::runEmptyScene() {
    Scene* scene = Scene::create();
    controller().runWithScene(scene);
    return scene;
}

void EngineTest::tap(float x, float y) {
    down(x, y);
    up(x, y);
}

void EngineTest::touch(TouchPhase phase, float x, float y) {
    controller().deliverTouch(phase, {x, y});
}

}  // namespace loom::test
