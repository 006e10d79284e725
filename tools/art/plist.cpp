/*
 * Turns a trimmed sheet and its packing into property-list text, built up in one string and
 * returned without touching the disk. Small helpers format sizes, rectangles and halves, and the
 * main function writes one dictionary per slot, then the atlas metadata. Nothing is kept between
 * calls.
 */
#include "plist.h"

#include <cstdio>

namespace art {

namespace {

std::string size(int w, int h) {
    return std::string("{") + std::to_string(w) + "," + std::to_string(h) + "}";
}

std::string rect(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "}," + size(w, h) + "}";
}

// Half of `twice`, without a fraction when it is whole.
std::string half(int twice) {
    // Six significant digits keep halves exact up to 99999.5: 7 gives "3.5" and 6 gives "3".
    char text[32];
    std::snprintf(text, sizeof text, "%g", twice / 2.0);
    return text;
}

void entry(std::string& out, const std::string& indent, const std::string& key,
           const std::string& value) {
    // Key and value go in verbatim, so they must already be valid XML text.
    out += indent + "<key>" + key + "</key>\n" + indent + "<string>" + value + "</string>\n";
}

}  // namespace

std::string sheetPlist(const TrimmedSheet& sheet, const Packing& packing,
                       const std::string& textureFile) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    const std::string in = "            ";
    for (const FrameSlot& slot : sheet.slots) {
        // One index serves both lists, so the packing must come from these same pictures in the
        // same order.
        const Frame& picture = sheet.pictures[slot.picture];
        const Placement& p = packing.places[slot.picture];
        const int w = picture.width(), h = picture.height();
        // The offset runs from the frame's centre to the picture's, with y upwards.
        const int twiceX = 2 * slot.x + w - slot.sourceW;
        // With sourceH 20, slot.y 2 and h 10 this is 6, so the picture's centre sits 3 above the
        // frame's.
        const int twiceY = slot.sourceH - 2 * slot.y - h;
        out += "        <key>" + slot.name + "</key>\n        <dict>\n";
        // Width and height stay those of the upright picture even when it is turned; its atlas
        // footprint is then h wide and w tall.
        entry(out, in, "frame", rect(p.x, p.y, w, h));
        entry(out, in, "offset", std::string("{") + half(twiceX) + "," + half(twiceY) + "}");
        out += in + "<key>rotated</key>\n" + in + (p.rotated ? "<true/>\n" : "<false/>\n");
        entry(out, in, "sourceColorRect", rect(slot.x, slot.y, w, h));
        entry(out, in, "sourceSize", size(slot.sourceW, slot.sourceH));
        out += "        </dict>\n";
    }
    out += "    </dict>\n    <key>metadata</key>\n    <dict>\n";
    const std::string md = "        ";
    out += md + "<key>format</key>\n" + md + "<integer>2</integer>\n";
    entry(out, md, "realTextureFileName", textureFile);
    entry(out, md, "size", size(packing.width, packing.height));
    entry(out, md, "textureFileName", textureFile);
    out += "    </dict>\n</dict>\n</plist>\n";
    return out;
}

}  // namespace art
