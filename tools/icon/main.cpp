// brevlin-icon ICONS_DIR
// Draws the launcher icon, the heroine on a round patch of sky, at every size the
// desktop's hicolor theme looks for: ICONS_DIR/NxN/apps/brevlin.png.
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "colour.h"
#include "heroine.h"
#include "shapes.h"

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256, 512};
// Drawn on a 64-point canvas, then scaled to each size.
constexpr double kCanvas = 64;
constexpr art::Rgb kSkyTop = art::hex(0x3d7bff);
constexpr art::Rgb kSkyLow = art::hex(0x9fe4ff);

void drawIcon(cairo_t* cr) {
    art::roundedRect(cr, 2, 2, kCanvas - 4, kCanvas - 4, 14);
    art::shade(cr, art::mix(kSkyTop, kSkyLow, 0.5), 2, kCanvas - 2, 2.0);
    art::glow(cr, kCanvas / 2, kCanvas * 0.55, 26, art::kWhite, 0.45);
    // She fills most of the patch, so she still reads at 16 pixels.
    const double scale = 1.25;
    cairo_save(cr);
    cairo_translate(cr, (kCanvas - art::kHeroineWidth * scale) / 2,
                    (kCanvas - art::kHeroineHeight * scale) / 2);
    cairo_scale(cr, scale, scale);
    art::drawHeroine(cr, 0);
    cairo_restore(cr);
}

bool writeIcon(const std::filesystem::path& dir, int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size / kCanvas, size / kCanvas);
    drawIcon(cr);
    cairo_destroy(cr);
    const std::string side = std::to_string(size);
    const std::filesystem::path folder = dir / (side + "x" + side) / "apps";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "brevlin.png").string();
    const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written) std::fprintf(stderr, "brevlin-icon: cannot write %s\n", file.c_str());
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brevlin-icon ICONS_DIR\n");
        return 2;
    }
    for (int size : kSizes) {
        if (!writeIcon(argv[1], size)) return 1;
    }
    return 0;
}
