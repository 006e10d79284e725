#pragma once

// A node that writes what happens to it into a shared journal, so tests can
// check the order of hooks, updates, draws and destruction across a tree.
#include <functional>
#include <string>
#include <vector>

#include "core/scene.h"
#include "graphics/renderer.h"

namespace loom::test {

using Journal = std::vector<std::string>;

template <typename Base>
class Journaled : public Base {
public:
    static Journaled* create(Journal* journal, std::string name) {
        return makePooled(new Journaled(journal, std::move(name)),
                          [](Journaled& n) { return n.init(); });
    }

    std::function<void()> onUpdate;

    void update(float dt) override {
        write("update");
        if (onUpdate) onUpdate();
        Base::update(dt);
    }
    void draw(Renderer&, const Transform&) override { write("draw"); }
    void onEnter() override {
        write("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        write("finish");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        write("leave");
        Base::onExitTransitionDidStart();
    }
    // Written after the children's: shows the order exits complete in.
    void onExit() override {
        Base::onExit();
        write("exit");
    }

protected:
    Journaled(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    ~Journaled() override { write("destroyed"); }

private:
    void write(const std::string& what) {
        if (journal_) journal_->push_back(name_ + " " + what);
    }
    Journal* journal_;
    std::string name_;
};

using ProbeNode = Journaled<Node>;
using ProbeScene = Journaled<Scene>;

// Lines of `journal` that end with `suffix` (" update", " draw"), in order.
inline Journal only(const Journal& journal, const std::string& suffix) {
    Journal out;
    for (const std::string& line : journal) {
        if (line.size() >= suffix.size() &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
            out.push_back(line);
        }
    }
    return out;
}

// A renderer that draws nothing and remembers frames and overlays.
class NullRenderer : public Renderer {
public:
    void beginFrame(Size) override {
        ++frames;
        overlays.clear();
    }
    void drawQuad(Texture*, const Quad&) override {}
    void fillWindow(Color4B color) override { overlays.push_back(color); }
    void endFrame() override {}
    Result<void> saveScreenshot(const std::string&) override { return {}; }
    Color4B readPixel(int, int) override { return {}; }
    int submissionsLastFrame() const override { return 0; }

    int frames = 0;
    std::vector<Color4B> overlays;  // of the last frame
};

}  // namespace loom::test
