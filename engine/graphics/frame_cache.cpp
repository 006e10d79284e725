/*
 * Loads sprite sheets and hands out their frames by name, counting the users of each sheet. A
 * first addSheet goes through load, which finds the file, reads it, decodes the picture and checks
 * the frames before either map changes; later calls only raise the count. Frames of all sheets
 * share one map keyed by frame name, while each sheet lists the names it currently owns, and
 * addFrame keeps the two in step. removeSheet relies on that list to drop only the sheet's own
 * frames.
 */
#include "graphics/frame_cache.h"

#include <algorithm>

#include "data/search_paths.h"
#include "data/sprite_sheet.h"
#include "graphics/renderer.h"
#include "graphics/sprite_frame.h"
#include "graphics/texture.h"
#include "platform/log.h"

namespace loom {

namespace {

// A frame must lie inside its picture; a rotated frame covers height × width there.
bool fitsTexture(const SheetFrame& frame, const Texture& texture) {
    // A 40 x 20 frame stored rotated at x = 100 takes 20 pixels across and 40 down, so the picture
    // must be at least 120 wide.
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
    if (auto sheet = sheets_.find(plistName); sheet != sheets_.end()) {
        ++sheet->second.users;
        return {};
    }
    return load(plistName);
}

Result<void> FrameCache::load(const std::string& plistName) {
    const std::string plistPath = paths_.fullPath(plistName);
    if (plistPath.empty()) {
        return Result<void>::failure(plistName + ": sprite sheet not found (" +
                                     describeFolders(paths_) + ")");
    }
    Result<SpriteSheet> read = loadSpriteSheet(plistPath);
    if (!read) return Result<void>::failure(read.error());
    const SpriteSheet& sheet = read.value();
    Result<RefPtr<Texture>> texture = Texture::load(sheet.texturePath);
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
    // Must come before releasePixels, since the renderer uploads from the decoded pixels.
    if (renderer_) renderer_->prepare(*texture.value());
    texture.value()->releasePixels();

    // No step from here on returns a failure, so the sheet can be entered. The reference stays
    // valid through the loop because addFrame never inserts into sheets_.
    Sheet& added = sheets_[plistName];
    added.users = 1;
    for (const SheetFrame& entry : sheet.frames) {
        SpriteFrame* frame = SpriteFrame::create(texture.value().get(), entry.rect, entry.rotated,
                                                 entry.offset, entry.sourceSize);
        // The name is appended only after addFrame, which takes it off every sheet's list, this
        // one included. A name that occurs twice in a sheet is therefore listed once.
        addFrame(entry.name, frame);
        added.frameNames.push_back(entry.name);
    }
    logLine(LogLevel::Debug, "frames", "%s: %zu frames", plistPath.c_str(),
            added.frameNames.size());
    return {};
}

void FrameCache::removeSheet(const std::string& plistName) {
    auto sheet = sheets_.find(plistName);
    // An unknown name is ignored. With two users the first call leaves 1 and returns; the second
    // reaches 0 and goes on to drop the frames.
    if (sheet == sheets_.end() || --sheet->second.users > 0) return;
    for (const std::string& name : sheet->second.frameNames) frames_.erase(name);
    sheets_.erase(sheet);
}

bool FrameCache::hasSheet(const std::string& plistName) const {
    return sheets_.count(plistName) != 0;
}

SpriteFrame* FrameCache::getFrame(const std::string& frameName) const {
    auto it = frames_.find(frameName);
    return it == frames_.end() ? nullptr : it->second.get();
}

// A frame added directly, not through load, is on no sheet's list, so removeSheet leaves it in
// place.
void FrameCache::addFrame(const std::string& frameName, SpriteFrame* frame) {
    if (!frame) return;
    // A name now belongs to the newest frame: removing the sheet that held it
    // before must not take the new one away.
    for (auto& [plist, sheet] : sheets_) {
        std::vector<std::string>& names = sheet.frameNames;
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
