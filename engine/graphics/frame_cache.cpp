/*
 * Loads sprite sheets into a table of frames looked up by name, and remembers which names each
 * sheet brought so they can be removed together. Loading runs in stages: all sheet files are read
 * first, their pictures are then decoded in one batch, and finally each sheet is checked and
 * entered. The two tables must agree: a frame name is listed under at most one sheet, the one that
 * supplied it last.
 */
#include "graphics/frame_cache.h"

#include <algorithm>

#include "data/search_paths.h"
#include "data/sprite_sheet.h"
#include "graphics/sprite_frame.h"
#include "graphics/texture.h"
#include "platform/log.h"

namespace loom {

namespace {

// A frame must lie inside its picture; a rotated frame covers height × width there.
bool fitsTexture(const SheetFrame& frame, const Texture& texture) {
    // A rotated frame of 40 x 20 occupies 20 x 40 in the picture, so at x = 100 it needs a picture
    // at least 120 pixels wide.
    const float w = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
    const float h = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
    return frame.rect.origin.x + w <= static_cast<float>(texture.getPixelsWide()) &&
           frame.rect.origin.y + h <= static_cast<float>(texture.getPixelsHigh());
}

std::string describeFolders(const SearchPaths& paths) {
    std::string text = "root \"" + paths.getRoot() + "\", folders";
    for (const std::string& folder : paths.getFolders()) text += " \"" + folder + "\"";
    return text;
}

}  // namespace

FrameCache::FrameCache(const SearchPaths& paths) : paths_(paths) {}
FrameCache::~FrameCache() = default;

Result<void> FrameCache::addSheet(const std::string& plistName) {
    // There is one result per name, so the list for a single name is never empty.
    return std::move(addSheets({plistName}).front());
}

std::vector<Result<void>> FrameCache::addSheets(const std::vector<std::string>& plistNames) {
    // A default result means success, as in addDecoded's return value; names that are skipped
    // below keep it.
    std::vector<Result<void>> results(plistNames.size());
    struct Read {
        // Position in the caller's list. Skipped and failed names leave no entry in `reads`, so
        // the two lists can be out of step.
        size_t index;
        std::string plistPath;
        SpriteSheet sheet;
    };
    std::vector<Read> reads;
    const SearchPaths& paths = paths_;
    for (size_t i = 0; i < plistNames.size(); ++i) {
        const std::string& plistName = plistNames[i];
        // hasSheet cannot see a repeat within this list, because sheets are only entered after all
        // of them have been read.
        const bool listedBefore = std::find(plistNames.begin(), plistNames.begin() + i,
                                            plistName) != plistNames.begin() + i;
        if (hasSheet(plistName) || listedBefore) continue;
        std::string plistPath = paths.fullPath(plistName);
        if (plistPath.empty()) {
            results[i] = Result<void>::failure(plistName + ": sprite sheet not found (" +
                                               describeFolders(paths) + ")");
            continue;
        }
        Result<SpriteSheet> sheet = loadSpriteSheet(plistPath);
        if (!sheet) {
            results[i] = Result<void>::failure(sheet.error());
            continue;
        }
        reads.push_back({i, std::move(plistPath), std::move(sheet.value())});
    }

    std::vector<std::string> picturePaths;
    for (const Read& read : reads) picturePaths.push_back(read.sheet.texturePath);
    // Results are matched to `reads` by position, so both lists must stay in the same order from
    // here on.
    std::vector<Result<RefPtr<Texture>>> textures = Texture::loadAll(picturePaths);
    for (size_t r = 0; r < reads.size(); ++r) {
        results[reads[r].index] =
            addDecoded(plistNames[reads[r].index], reads[r].plistPath, reads[r].sheet, textures[r]);
    }
    return results;
}

// Enters one sheet whose picture has been decoded, or passes on the decoding error with the
// sheet's path in front.
Result<void> FrameCache::addDecoded(const std::string& plistName, const std::string& plistPath,
                                    const SpriteSheet& sheet, Result<RefPtr<Texture>>& texture) {
    if (!texture) return Result<void>::failure(plistPath + ": texture: " + texture.error());

    // Check every frame before adding any, so a bad sheet leaves the cache as it was.
    for (const SheetFrame& frame : sheet.frames) {
        if (!fitsTexture(frame, *texture.value())) {
            return Result<void>::failure(
                plistPath + ": frame \"" + frame.name + "\": lies outside the " +
                std::to_string(texture.value()->getPixelsWide()) + "x" +
                std::to_string(texture.value()->getPixelsHigh()) + " picture " + sheet.texturePath);
        }
    }

    // Creates the entry even for a sheet without frames, so hasSheet reports it as loaded. The
    // reference stays good through the loop because addFrame only removes names from the lists and
    // adds no sheet.
    std::vector<std::string>& names = sheets_[plistName];
    for (const SheetFrame& entry : sheet.frames) {
        SpriteFrame* frame = SpriteFrame::create(texture.value().get(), entry.rect, entry.rotated,
                                                 entry.offset, entry.sourceSize);
        // Must come before the push_back: addFrame strips the name from every sheet's list, this
        // one included, and would take out a name just added. It also means a name repeated within
        // one sheet is listed once.
        addFrame(entry.name, frame);
        names.push_back(entry.name);
    }
    logLine(LogLevel::Debug, "frames", "%s: %zu frames", plistPath.c_str(), names.size());
    return {};
}

void FrameCache::removeSheet(const std::string& plistName) {
    auto sheet = sheets_.find(plistName);
    if (sheet == sheets_.end()) return;
    // Uses the stored name list, so the sheet's own entry has to be erased after this loop.
    for (const std::string& name : sheet->second) frames_.erase(name);
    sheets_.erase(sheet);
}

bool FrameCache::hasSheet(const std::string& plistName) const {
    return sheets_.count(plistName) != 0;
}

// The returned pointer is borrowed. A caller that needs the frame after its sheet is removed or
// replaced must hold its own reference.
SpriteFrame* FrameCache::getFrame(const std::string& frameName) const {
    auto it = frames_.find(frameName);
    return it == frames_.end() ? nullptr : it->second.get();
}

// If sheets A and B both contain "hero" and B is loaded last, removing A leaves B's frame in
// place, while removing B leaves no "hero" at all; A's is not brought back. A frame added directly
// belongs to no sheet and stays until it is replaced or the cache is cleared.
void FrameCache::addFrame(const std::string& frameName, SpriteFrame* frame) {
    if (!frame) return;
    // A name now belongs to the newest frame: removing the sheet that held it
    // before must not take the new one away.
    for (auto& [plist, names] : sheets_) {
        auto it = std::find(names.begin(), names.end(), frameName);
        if (it != names.end()) names.erase(it);
    }
    frame->setName(frameName);
    frames_[frameName] = frame;
}

void FrameCache::clear() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace loom
