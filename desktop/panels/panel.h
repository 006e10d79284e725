#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Screens/ModalLayer.h"
#include "Screens/ScreenSheet.h"

// A panel the desktop draws over the running screen: a heading, rows of text (each with an
// optional mark and button) and CLOSE. It takes the mouse, the keys and the pad as the
// game's own screens do; Esc or B closes it and nothing else, and the screen behind keeps
// its state.
class Panel : public ModalLayer {
public:
    struct Row {
        std::string text;
        std::string mark;    // a sprite frame drawn after the text; empty: none
        std::string button;  // the button's caption; empty: none
        std::function<void()> pressed;
    };
    // The running scene's panel has this tag; opening another replaces it.
    static constexpr int kTag = 9501;

    // Shows the panel over the running scene; null when there is none or it cannot be built.
    // The marks are frames of `sheet`, held while the panel is open.
    static Panel* open(const std::string& heading, std::vector<Row> rows,
                       const char* sheet = nullptr);
    // The panel over the running scene, if one is open.
    static Panel* shown();

    void onEnter() override;
    void onExit() override;
    void menuCloseCallBack(loom::Ref* sender) override;

private:
    Panel() = default;
    bool initWithRows(const std::string& heading, std::vector<Row> rows, const char* sheet);

    std::unique_ptr<ScreenSheet> sheet_;
};
