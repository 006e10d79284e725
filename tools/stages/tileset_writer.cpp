/*
 * Paints a tileset as one PNG sheet on a cairo surface, then writes the TSX description that
 * refers to it. The painter at index i fills cell i, row by row, so the order of the vector fixes
 * the tile ids. The image is written first, and if that fails the function returns before the TSX
 * is created.
 */
#include "tileset_writer.h"

#include <fstream>

namespace stagegen {

std::string writeTileset(const std::string& dir, const std::string& name, int tilePixels,
                         int columns, const std::vector<TilePainter>& painters) {
    const int count = static_cast<int>(painters.size());
    // Rounds up so a part-filled last row still gets space: 10 painters in 4 columns give (10 + 3)
    // / 4 = 3 rows. columns must be at least 1.
    const int rows = (count + columns - 1) / columns;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * tilePixels, rows * tilePixels);
    cairo_t* cr = cairo_create(surface);
    for (int i = 0; i < count; ++i) {
        cairo_save(cr);
        cairo_translate(cr, (i % columns) * tilePixels, (i / columns) * tilePixels);
        cairo_rectangle(cr, 0, 0, tilePixels, tilePixels);
        cairo_clip(cr);
        painters[static_cast<size_t>(i)](cr);
        // Drops this cell's offset and clip; otherwise the next translate would add to them.
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    const std::string png = dir + "/" + name + ".png";
    const cairo_status_t status = cairo_surface_write_to_png(surface, png.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) return png + ": " + cairo_status_to_string(status);

    const std::string tsx = dir + "/" + name + ".tsx";
    std::ofstream out(tsx);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<tileset version=\"1.10\" tiledversion=\"1.10.2\" name=\"" << name << "\" tilewidth=\""
        << tilePixels << "\" tileheight=\"" << tilePixels << "\" tilecount=\"" << count
        << "\" columns=\"" << columns << "\">\n"
        << " <image source=\"" << name << ".png\" width=\"" << columns * tilePixels
        << "\" height=\"" << rows * tilePixels << "\"/>\n"
        << "</tileset>\n";
    if (!out) return tsx + ": cannot write";
    return {};
}

}  // namespace stagegen
