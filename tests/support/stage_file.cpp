/*
 * Turns a stage description held in memory into TMX map text and writes it to disk. The text holds
 * up to five ship groups followed by the numbered paths, with object ids running on through both.
 * Positions come in as points measured from the bottom-left and go out as pixels measured from the
 * top, so each y is doubled and subtracted from the map height of 12800 pixels.
 */
#include "stage_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr float kScale = 2.0f;
constexpr int kTile = 32;
constexpr int kMapTiles = 400;  // 6400 points high
constexpr float kMapHeightPx = kMapTiles * kTile;
constexpr float kShipBoxPx = 40;

std::string number(float v) {
    char text[32];
    // Six significant digits, without trailing zeros: 800 prints as "800" and 0.5 as "0.5".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

std::string StageFile::text() const {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" "
           "width=\"10\""
        << " height=\"" << kMapTiles << "\" tilewidth=\"" << kTile << "\" tileheight=\"" << kTile
        << "\" infinite=\"0\">\n";
    int id = 1;
    for (int g = 1; g <= 5; ++g) {
        // A missing group is left out entirely, unlike an empty one, which still gets its
        // objectgroup element.
        if (missingGroups.count(g)) continue;
        out << " <objectgroup name=\"Group" << g << "\">\n";
        for (const Ship& s : groups[static_cast<size_t>(g - 1)]) {
            // TMX places a box by its top edge while a ship's y is its bottom edge, so the box
            // height comes off too: y = 100 gives 12800 - 200 - 40 = 12560.
            float yPx = kMapHeightPx - s.y * kScale - kShipBoxPx;
            out << "  <object id=\"" << id++ << "\" name=\"" << s.name << "\" type=\"" << s.type
                << "\" x=\"" << number(s.x * kScale) << "\" y=\"" << number(yPx) << "\" width=\""
                << kShipBoxPx << "\" height=\"" << kShipBoxPx << "\">\n"
                << "   <properties>\n";
            if (s.movepoint) {
                out << "    <property name=\"movepoint\" type=\"int\" value=\"" << *s.movepoint
                    << "\"/>\n";
            }
            if (s.guntype) {
                out << "    <property name=\"guntype\" type=\"int\" value=\"" << *s.guntype
                    << "\"/>\n";
            }
            if (s.movedirection) {
                out << "    <property name=\"movedirection\" type=\"float\" value=\""
                    << number(*s.movedirection) << "\"/>\n";
            }
            out << "   </properties>\n  </object>\n";
        }
        out << " </objectgroup>\n";
    }
    for (int p = 1; p <= pathCount; ++p) {
        if (missingPaths.count(p)) continue;
        auto given = paths.find(p);
        Path path = given != paths.end() ? given->second : Path{{{-400, 6000}}, 10.0f, 0.0f};
        out << " <objectgroup name=\"points" << p << "\">\n";
        // These test whether a value is present, not whether it is nonzero, so a delay of 0 is
        // still written.
        if (path.duration || path.delay) {
            out << "  <properties>\n";
            if (path.delay) {
                out << "   <property name=\"delay\" type=\"float\" value=\"" << number(*path.delay)
                    << "\"/>\n";
            }
            if (path.duration) {
                out << "   <property name=\"duration\" type=\"float\" value=\""
                    << number(*path.duration) << "\"/>\n";
            }
            out << "  </properties>\n";
        }
        for (loom::Vec2 point : path.points) {
            out << "  <object id=\"" << id++ << "\" x=\"" << number(point.x * kScale) << "\" y=\""
                << number(kMapHeightPx - point.y * kScale) << "\"><point/></object>\n";
        }
        out << " </objectgroup>\n";
    }
    out << "</map>\n";
    return out.str();
}

void StageFile::write(const std::string& folder, const std::string& name) const {
    // The temporary stream closes at the end of this statement, so the text is flushed before the
    // method returns. The folder must already exist.
    std::ofstream(folder + "/" + name) << text();
}
