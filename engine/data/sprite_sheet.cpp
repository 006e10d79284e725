/*
 * Turns a property list into a SpriteSheet in layers: pugixml builds the tree, readDict flattens
 * one dictionary into key/value pairs, FrameReader picks typed values out of those pairs, and
 * GeometryText scans the number strings inside them. The metadata comes first because its format
 * number chooses the key names for the frames. Lower layers report failure through a shared reason
 * string, to which parseSpriteSheet adds the place and the path. The first error rejects the whole
 * sheet, so a caller never gets part of one.
 */
#include "data/sprite_sheet.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <unordered_set>

#include "base/float_text.h"
#include "data/file_text.h"
#include "data/xml_error.h"

namespace loom {

namespace {

// A <dict> of the property list as its key/value pairs, in file order.
struct DictEntry {
    std::string key;
    // A handle into the parsed document, not a copy: it is good only while the xml_document lives.
    pugi::xml_node value;
};

// Keys and values are siblings in a property list, paired only by their order. Returns nothing,
// with the reason in `why`, as soon as that order breaks. Repeated keys are kept, and it is for
// the caller to refuse them.
std::optional<std::vector<DictEntry>> readDict(pugi::xml_node dict, std::string& why) {
    std::vector<DictEntry> entries;
    for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) != "key") {
            why = std::string("<") + child.name() + "> where a <key> belongs";
            return std::nullopt;
        }
        pugi::xml_node value = child.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        // A key straight after a key means a lost value. Taking it as the value would shift every
        // later pair by one.
        if (!value || std::string_view(value.name()) == "key") {
            why = std::string("key \"") + child.child_value() + "\" has no value";
            return std::nullopt;
        }
        entries.push_back({child.child_value(), value});
        // Resumes from the value, so the loop's own step lands on whatever follows the pair.
        child = value;
    }
    return entries;
}

// The first of repeated keys wins. The pointer goes into `entries`, so it is good only while that
// vector is alive and unchanged.
const DictEntry* findEntry(const std::vector<DictEntry>& entries, std::string_view key) {
    for (const DictEntry& entry : entries) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

// Reads the numbers of texture-packer geometry strings: "{x,y}" (2 numbers) or
// "{{x,y},{w,h}}" (4 numbers), with optional blanks. Anything else fails.
class GeometryText {
public:
    explicit GeometryText(std::string_view text) : text_(text) {}

    // Each step moves pos_ on and the chain stops at the first mismatch, so `a` may already be
    // written when this fails. For "{{2,3},{40,50}}" rect takes the outer brace, pair reads 2 and
    // 3, then after the comma 40 and 50, and the last close takes the outer brace.
    bool pair(float& a, float& b) { return open() && number(a) && comma() && number(b) && close(); }
    bool rect(float& x, float& y, float& w, float& h) {
        return open() && pair(x, y) && comma() && pair(w, h) && close();
    }
    // Needed after pair or rect, which stop at their closing brace and would accept "{1,2}junk".
    bool atEnd() {
        skipBlanks();
        return pos_ == text_.size();
    }

private:
    void skipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }
    bool expect(char c) {
        skipBlanks();
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    bool open() { return expect('{'); }
    bool close() { return expect('}'); }
    bool comma() { return expect(','); }
    bool number(float& out) {
        skipBlanks();
        const size_t used = readFloat(text_.substr(pos_), out);
        pos_ += used;
        return used > 0;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

// Parses one frame's dictionary; `why` gets "key \"frame\": ..." on failure.
class FrameReader {
public:
    // Keeps references to both arguments, so they must outlive the reader.
    FrameReader(const std::vector<DictEntry>& entries, std::string& why)
        : entries_(entries), why_(why) {}

    // An absent optional key counts as success and leaves `out` alone, so the caller's initial
    // value is the default.
    bool rect(std::string_view key, Rect& out, bool required) {
        const std::string* text = nullptr;
        if (!stringOf(key, required, text)) return false;
        if (!text) return true;
        // Parsed into locals first, so `out` changes only when the whole text is good.
        float x, y, w, h;
        GeometryText geometry(*text);
        if (!geometry.rect(x, y, w, h) || !geometry.atEnd()) {
            return fail(key, "\"" + *text + "\" is not {{x,y},{w,h}}");
        }
        if (x < 0 || y < 0 || w < 0 || h < 0) return fail(key, "\"" + *text + "\" is negative");
        out = Rect(x, y, w, h);
        return true;
    }
    // Negative numbers pass, since an offset may point either way; readFrame tests the source size
    // itself. Unlike rect, it writes straight to `a` and `b`, which may be half set on failure.
    bool pair(std::string_view key, float& a, float& b, bool required) {
        const std::string* text = nullptr;
        if (!stringOf(key, required, text)) return false;
        if (!text) return true;
        GeometryText geometry(*text);
        if (!geometry.pair(a, b) || !geometry.atEnd()) {
            return fail(key, "\"" + *text + "\" is not {a,b}");
        }
        return true;
    }
    bool flag(std::string_view key, bool& out) {
        const DictEntry* entry = findEntry(entries_, key);
        if (!entry) return true;
        // A property list writes a boolean as the element itself, so the tag name is the value and
        // there is no text to read.
        std::string_view kind = entry->value.name();
        if (kind != "true" && kind != "false") {
            return fail(key, std::string("<").append(kind) + "> is not <true/> or <false/>");
        }
        out = kind == "true";
        return true;
    }

private:
    // `text` is the key's <string>, or null when an optional key is absent.
    bool stringOf(std::string_view key, bool required, const std::string*& text) {
        text = nullptr;
        const DictEntry* entry = findEntry(entries_, key);
        if (!entry) return required ? fail(key, "missing") : true;
        if (std::string_view(entry->value.name()) != "string") {
            return fail(key, std::string("<") + entry->value.name() + "> is not a <string>");
        }
        held_ = entry->value.child_value();
        // Points at the reader's own buffer, which the next stringOf call overwrites; use the text
        // before asking for another key.
        text = &held_;
        return true;
    }
    bool fail(std::string_view key, const std::string& reason) {
        why_ = "key \"" + std::string(key) + "\": " + reason;
        return false;
    }

    const std::vector<DictEntry>& entries_;
    std::string& why_;
    std::string held_;
};

// Key names of the two layouts texture packers write. Only format 2 has the trimmed
// rectangle; it is checked when present but nothing needs it.
struct FrameKeys {
    std::string_view rect, offset, rotated, sourceSize, sourceRect;
};
constexpr FrameKeys kFormat2Keys{"frame", "offset", "rotated", "sourceSize", "sourceColorRect"};
constexpr FrameKeys kFormat3Keys{"textureRect", "spriteOffset", "textureRotated",
                                 "spriteSourceSize", ""};

// On failure `frame` may be partly filled and must be dropped, as parseSpriteSheet does.
bool readFrame(const std::vector<DictEntry>& entries, const FrameKeys& keys, SheetFrame& frame,
               std::string& why) {
    FrameReader reader(entries, why);
    Rect sourceRect;
    float ox = 0, oy = 0, sw = 0, sh = 0;
    if (!reader.rect(keys.rect, frame.rect, true)) return false;
    if (!reader.pair(keys.offset, ox, oy, false)) return false;
    if (!reader.flag(keys.rotated, frame.rotated)) return false;
    if (!reader.pair(keys.sourceSize, sw, sh, true)) return false;
    if (!keys.sourceRect.empty() && !reader.rect(keys.sourceRect, sourceRect, false)) return false;
    if (sw < 0 || sh < 0) {
        why = "key \"" + std::string(keys.sourceSize) + "\": negative size";
        return false;
    }
    frame.offset = Vec2(ox, oy);
    frame.sourceSize = Size(sw, sh);
    return true;
}

}  // namespace

Result<SpriteSheet> parseSpriteSheet(const std::string& text, const std::string& plistPath) {
    using R = Result<SpriteSheet>;
    auto fail = [&](const std::string& reason) { return R::failure(plistPath + ": " + reason); };

    // Must stay alive to the end of the function, because every DictEntry below points into it.
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) return fail(describeXmlError(text, parsed));
    // Asking a null node for a child gives another null node, so one test covers both levels.
    pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) return fail("not a property list (no <plist><dict>)");

    std::string why;
    auto top = readDict(root, why);
    if (!top) return fail(why);

    SpriteSheet sheet;
    sheet.plistPath = plistPath;

    // The format decides the key names of every frame, so read the metadata first.
    int format = 2;
    const DictEntry* metadata = findEntry(*top, "metadata");
    if (!metadata || std::string_view(metadata->value.name()) != "dict") {
        return fail("no \"metadata\" dictionary");
    }
    auto meta = readDict(metadata->value, why);
    if (!meta) return fail("metadata: " + why);
    // A sheet without this key is read as format 2.
    if (const DictEntry* entry = findEntry(*meta, "format")) {
        std::string_view digits = entry->value.child_value();
        auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), format);
        if (std::string_view(entry->value.name()) != "integer" || error != std::errc() ||
            stop != digits.data() + digits.size()) {
            return fail("metadata: key \"format\": not an <integer>");
        }
    }
    if (format < 1 || format > 3) {
        return fail("metadata: format " + std::to_string(format) + " is not supported (1-3)");
    }
    // The second name is tried only when the first is absent; a first one of the wrong type or
    // empty is an error, not a reason to fall back.
    const DictEntry* textureName = findEntry(*meta, "textureFileName");
    if (!textureName) textureName = findEntry(*meta, "realTextureFileName");
    if (!textureName || std::string_view(textureName->value.name()) != "string" ||
        std::string_view(textureName->value.child_value()).empty()) {
        return fail("metadata: key \"textureFileName\": missing or not a <string>");
    }
    // "ui/menu.plist" naming "menu.png" gives "ui/menu.png"; an absolute texture name replaces the
    // folder altogether.
    sheet.texturePath =
        (std::filesystem::path(plistPath).parent_path() / textureName->value.child_value())
            .string();
    // The size is optional, but once present it must parse.
    if (findEntry(*meta, "size")) {
        FrameReader reader(*meta, why);
        float w = 0, h = 0;
        if (!reader.pair("size", w, h, true)) return fail("metadata: " + why);
        sheet.textureSize = Size(w, h);
    }

    const DictEntry* frames = findEntry(*top, "frames");
    if (!frames || std::string_view(frames->value.name()) != "dict") {
        return fail("no \"frames\" dictionary");
    }
    auto entries = readDict(frames->value, why);
    if (!entries) return fail("frames: " + why);

    // Formats 1 and 2 share one set of key names.
    const FrameKeys& keys = format == 3 ? kFormat3Keys : kFormat2Keys;
    std::unordered_set<std::string> seen;
    for (const DictEntry& entry : *entries) {
        const std::string place = "frame \"" + entry.key + "\"";
        if (entry.key.empty()) return fail("frames: a frame has an empty name");
        // readDict lets repeats through, so they are caught here, before two frames could answer
        // to one name.
        if (!seen.insert(entry.key).second) return fail(place + ": listed twice");
        if (std::string_view(entry.value.name()) != "dict") {
            return fail(place + ": not a <dict>");
        }
        auto fields = readDict(entry.value, why);
        if (!fields) return fail(place + ": " + why);
        SheetFrame frame;
        frame.name = entry.key;
        if (!readFrame(*fields, keys, frame, why)) return fail(place + ": " + why);
        sheet.frames.push_back(std::move(frame));
    }
    return sheet;
}

Result<SpriteSheet> loadSpriteSheet(const std::string& plistPath) {
    Result<std::string> text = readFileText(plistPath);
    // Passed on as it is: readFileText already begins its errors with the path.
    if (!text) return Result<SpriteSheet>::failure(text.error());
    return parseSpriteSheet(text.value(), plistPath);
}

}  // namespace loom
