#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/ref.h"
#include "base/result.h"

namespace loom {

class Renderer;
class SearchPaths;
class SpriteFrame;
class Texture;
struct SpriteSheet;

// Named sprite frames, added and removed per sheet file, the one owner of the sheets: each
// sheet counts its users, and its frames leave with the last one.
//
// A sheet's picture is decoded when its first user adds it, handed to the renderer (which
// uploads it then) and its decoded pixels let go at once, so only one sheet's pixels are
// ever decoded at a time; a renderer that draws it without an upload decodes it again.
class FrameCache {
public:
    // Sheets are found through `paths`, which must outlive the cache.
    explicit FrameCache(const SearchPaths& paths);
    ~FrameCache();  // out of line: SpriteFrame is incomplete here

    // The renderer that new pictures are prepared for (not owned; null: none).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }

    // One more user of the sheet; the first one loads it. `plistName` is found through the
    // search paths ("ending_gameimage.plist", "loading/main_gameimage_loading.plist"). A
    // failure counts no user and leaves the cache as it was.
    Result<void> addSheet(const std::string& plistName);
    // One user fewer; the last one drops the sheet's frames (sprites already using them
    // keep them alive).
    void removeSheet(const std::string& plistName);
    bool hasSheet(const std::string& plistName) const;

    // Null when no loaded sheet has that frame.
    SpriteFrame* getFrame(const std::string& frameName) const;
    void addFrame(const std::string& frameName, SpriteFrame* frame);
    // Drops every sheet and frame, whatever their users.
    void clear();

private:
    struct Sheet {
        std::vector<std::string> frameNames;
        int users = 0;
    };
    Result<void> load(const std::string& plistName);

    const SearchPaths& paths_;
    Renderer* renderer_ = nullptr;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, Sheet> sheets_;  // by plist name
};

}  // namespace loom
