/*
 * Renders text into a texture with SDL_ttf and draws it as one quad inside the node's content box.
 * Init resolves the font path and stores the settings, then rebuild makes the texture from them;
 * changing the text, colour or outline runs rebuild again. Fonts come from a shared cache keyed by
 * path and pixel size, so rebuild sets the font state it depends on before rendering. Drawing only
 * aligns the finished picture and does no text work.
 */
#include "render/text_label.h"

#include <algorithm>
#include <cmath>

#include <SDL_ttf.h>

#include "core/controller.h"
#include "data/search_paths.h"
#include "graphics/font_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/texture.h"
#include "platform/log.h"

namespace loom {

namespace {

constexpr const char* kTag = "text";

SDL_Color toSdl(Color4B c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

int wrappedAlign(TextHAlign align) {
    switch (align) {
        case TextHAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextHAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextHAlign::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// Returns a new RGBA32 surface that the caller owns, or null if rendering or conversion fails. The
// intermediate surface is freed here either way.
SDL_Surface* renderLines(TTF_Font* font, const std::string& text, Color4B color, Uint32 wrapPx) {
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), toSdl(color), wrapPx);
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
}

}  // namespace

TextLabel* TextLabel::create(const std::string& text, const std::string& fontFile, float fontSize,
                             Size dimensions, TextHAlign hAlign, TextVAlign vAlign) {
    return makePooled(new TextLabel(), [&](TextLabel& l) {
        return l.initWithFont(text, fontFile, fontSize, dimensions, hAlign, vAlign);
    });
}

TextLabel::~TextLabel() = default;

bool TextLabel::initWithFont(const std::string& text, const std::string& fontFile, float fontSize,
                             Size dimensions, TextHAlign hAlign, TextVAlign vAlign) {
    if (!Node::init()) return false;
    fontPath_ = Controller::instance().getSearchPaths().fullPath(fontFile);
    if (fontPath_.empty()) {
        logLine(LogLevel::Warn, kTag, "%s: font not found in the search paths", fontFile.c_str());
        return false;
    }
    // Fonts are opened in pixels, so a size of 12 points at a content scale of 1.5 asks for 18.
    // The lower bound of 1 below keeps tiny sizes from rounding to zero.
    const int pixels =
        static_cast<int>(std::lround(fontSize * Controller::instance().getContentScaleFactor()));
    if (!FontCache::instance().get(fontPath_, std::max(pixels, 1))) return false;
    text_ = text;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    setAnchorPoint({0.5f, 0.5f});
    // Must come after the assignments above, since rebuild reads its settings from the fields.
    rebuild();
    return true;
}

void TextLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void TextLabel::setTextColor(Color4B color) {
    if (color == textColor_) return;
    textColor_ = color;
    rebuild();
}

void TextLabel::enableOutline(Color4B color, int widthPoints) {
    outlineColor_ = color;
    // A negative width counts as zero, which turns the outline off.
    outlineWidth_ = std::max(widthPoints, 0);
    rebuild();
}

void TextLabel::rebuild() {
    const float scale = Controller::instance().getContentScaleFactor();
    const int pixels = std::max(static_cast<int>(std::lround(fontSize_ * scale)), 1);
    TTF_Font* font = FontCache::instance().get(fontPath_, pixels);
    // The old picture is dropped first, so a missing font or a failed render leaves the label
    // blank instead of showing stale text.
    texture_ = nullptr;
    if (!font) return;

    // Empty text keeps this size: no width, but the height of one line.
    Size textSize(0, static_cast<float>(TTF_FontHeight(font)) / scale);
    if (!text_.empty()) {
        // A wrap width of 0 makes SDL_ttf break lines only at newlines in the text.
        const Uint32 wrapPx =
            dimensions_.width > 0 ? static_cast<Uint32>(std::lround(dimensions_.width * scale)) : 0;
        TTF_SetFontWrappedAlign(font, wrappedAlign(hAlign_));
        SDL_Surface* surface = nullptr;
        const int outline =
            static_cast<int>(std::lround(static_cast<float>(outlineWidth_) * scale));
        if (outline > 0) {
            // The outline is the glyphs drawn fat in the outline colour; the plain
            // glyphs go on top, shifted by the outline width.
            TTF_SetFontOutline(font, outline);
            surface = renderLines(font, text_, outlineColor_, wrapPx);
            // The outline setting stays on the font, so it is cleared before the plain glyphs are
            // rendered and before others use the cached font.
            TTF_SetFontOutline(font, 0);
            SDL_Surface* glyphs = renderLines(font, text_, textColor_, wrapPx);
            if (surface && glyphs) {
                SDL_Rect at{outline, outline, glyphs->w, glyphs->h};
                // Blending lets the transparent pixels around the glyphs keep the outline beneath
                // them.
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(glyphs, nullptr, surface, &at);
            }
            SDL_FreeSurface(glyphs);
        } else {
            surface = renderLines(font, text_, textColor_, wrapPx);
        }
        if (!surface) {
            logLine(LogLevel::Warn, kTag, "%s: cannot render \"%s\": %s", fontPath_.c_str(),
                    text_.c_str(), TTF_GetError());
        } else {
            textSize = Size(static_cast<float>(surface->w) / scale,
                            static_cast<float>(surface->h) / scale);
            texture_ = Texture::fromSurface(surface, "text \"" + text_ + "\"");
        }
    }
    textSize_ = textSize;
    // The requested box applies only when both sides are set. A width alone still wraps the text,
    // but the node takes the size of the result.
    setContentSize(dimensions_.width > 0 && dimensions_.height > 0 ? dimensions_ : textSize);
}

void TextLabel::draw(Renderer& renderer, const Transform& world) {
    if (!texture_ || getDisplayedOpacity() == 0) return;
    // The text is placed within the box by the spare space: in a box 200 wide, text 120 wide
    // starts at 40 when centred and at 80 when right-aligned. Node y grows upwards, so top
    // alignment takes the full spare height and bottom alignment takes none.
    const Size box = getContentSize();
    float x = 0;
    if (hAlign_ == TextHAlign::Center) x = (box.width - textSize_.width) * 0.5f;
    if (hAlign_ == TextHAlign::Right) x = box.width - textSize_.width;
    float y = 0;
    if (vAlign_ == TextVAlign::Top) y = box.height - textSize_.height;
    if (vAlign_ == TextVAlign::Center) y = (box.height - textSize_.height) * 0.5f;
    // The picture's rows run downwards while y runs upwards, so the bottom corners take v = 1.
    static constexpr Vec2 kWhole[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    renderer.drawQuad(texture_.get(), makeQuad(world, Rect(x, y, textSize_.width, textSize_.height),
                                               kWhole, displayedColor4B(*this)));
}

}  // namespace loom
