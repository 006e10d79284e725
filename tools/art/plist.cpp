#include "plist.h"

namespace art {

namespace {

std::string size(int w, int h) {
    return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
}

std::string rect(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "}," + size(w, h) + "}";
}

void entry(std::string& out, const std::string& indent, const std::string& key,
           const std::string& value) {
    out += indent + "<key>" + key + "</key>\n" + indent + "<string>" + value + "</string>\n";
}

}  // namespace

std::string sheetPlist(const FrameList& frames, const Packing& packing,
                       const std::string& textureFile) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    const std::string in = "            ";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        const Placement& p = packing.places[i];
        out += "        <key>" + f.name + "</key>\n        <dict>\n";
        entry(out, in, "frame", rect(p.x, p.y, f.width(), f.height()));
        entry(out, in, "offset", "{0,0}");
        out += in + "<key>rotated</key>\n" + in + (p.rotated ? "<true/>\n" : "<false/>\n");
        entry(out, in, "sourceColorRect", rect(0, 0, f.width(), f.height()));
        entry(out, in, "sourceSize", size(f.width(), f.height()));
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
