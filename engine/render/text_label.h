#pragma once

#include <string>

#include "core/node.h"

namespace loom {

class Texture;

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

// TrueType text (SDL2_ttf), optionally outlined. Anchor (0.5, 0.5); the content
// size is the rendered text's size in points, computed in headless runs too.
// The font is found through the search paths; a missing font gives null.
class TextLabel : public Node {
public:
    static TextLabel* create(const std::string& text, const std::string& fontFile, float fontSize,
                             Size dimensions = {}, TextHAlign hAlign = TextHAlign::Left,
                             TextVAlign vAlign = TextVAlign::Top);
    bool initWithFont(const std::string& text, const std::string& fontFile, float fontSize,
                      Size dimensions, TextHAlign hAlign, TextVAlign vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B color);
    void enableOutline(Color4B color, int widthPoints);

    void draw(Renderer& renderer, const Transform& world) override;

protected:
    TextLabel() = default;
    ~TextLabel() override;

private:
    void rebuild();

    std::string text_;
    std::string fontPath_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlign hAlign_ = TextHAlign::Left;
    TextVAlign vAlign_ = TextVAlign::Top;
    Color4B textColor_;
    Color4B outlineColor_;
    int outlineWidth_ = 0;
    RefPtr<Texture> texture_;
    Size textSize_;  // the rendered text, in points; the content size may be larger
};

}  // namespace loom
