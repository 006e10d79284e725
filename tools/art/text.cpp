/*
 * Measures and paints single lines of text through Cairo, using one bold face that is loaded on
 * first use and kept. drawText asks textWidth for the width at the wanted size, scales the size
 * down if that is too wide, then paints the shadow, outline and gradient fill in that order. Both
 * go through selectFace, so a line is measured with the same font and hinting settings it is drawn
 * with.
 */
#include "text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace art {

namespace {

// Loaded by file so the pictures never depend on what fontconfig happens to pick.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The static local runs its loader once, on the first call. A failed load ends the program with
// status 1, so callers need no error path.
cairo_font_face_t* boldFace() {
    static cairo_font_face_t* face = [] {
        FT_Library library = nullptr;
        FT_Face ftFace = nullptr;
        if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kFontFile, 0, &ftFace) != 0) {
            std::fprintf(stderr, "brevlin-art: cannot load font %s (install fonts-dejavu-core)\n",
                         kFontFile);
            std::exit(1);
        }
        // The face lives for the whole run; FreeType and Cairo keep it until exit.
        return cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    }();
    return face;
}

void selectFace(cairo_t* cr, double size) {
    cairo_set_font_face(cr, boldFace());
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    // Outlines are scaled with the picture; hinting would snap them to the wrong grid.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

double textWidth(cairo_t* cr, std::string_view text, double size) {
    // Cairo takes a null-terminated string, which a string_view need not be, hence the copy.
    const std::string s(text);
    cairo_save(cr);
    selectFace(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    cairo_restore(cr);
    return ext.x_advance;
}

void drawText(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style) {
    const std::string s(text);
    double size = style.size;
    if (style.maxWidth > 0) {
        // The stroke is centred on the glyph edges, so half its width sticks out at each end. With
        // an advance of 98 and an outline of 2, w is 100, and a maxWidth of 80 turns size 20 into
        // 16.
        const double w = textWidth(cr, text, size) + style.outlineWidth;
        if (w > style.maxWidth) size *= style.maxWidth / w;
    }
    cairo_save(cr);
    selectFace(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    // Centre on the capital height so mixed-case labels sit where all-caps ones do.
    const double capHeight = size * 0.729;
    const double x = style.fromLeft ? cx : cx - ext.x_advance / 2;
    // Cairo places text by its baseline and y grows downwards. At size 20 the capitals are 14.58
    // high, so the baseline goes 7.29 below cy.
    const double y = cy + capHeight / 2;

    if (style.shadow > 0) {
        cairo_move_to(cr, x + style.shadow * 0.4, y + style.shadow);
        cairo_text_path(cr, s.c_str());
        setColour(cr, kInk, 0.45);
        if (style.outlineWidth > 0) {
            cairo_set_line_width(cr, style.outlineWidth);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    if (style.outlineWidth > 0) {
        setColour(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The path is kept for the fill, which then covers the inner half of the stroke and leaves
        // only the outer half showing.
        cairo_stroke_preserve(cr);
    }
    // The gradient runs from the top of the capitals to the baseline; descenders below it keep the
    // bottom colour.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - capHeight, 0, y);
    addStop(p, 0, style.top);
    addStop(p, 1, style.bottom);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

}  // namespace art
