#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/ref.h"
#include "base/result.h"

namespace loom {

class SearchPaths;
class SpriteFrame;
class Texture;
struct SpriteSheet;

// Named sprite frames, added and removed per sheet file. The sheet's picture is
// decoded when the sheet is added.
class FrameCache {
public:
    // Sheets are found through `paths`, which must outlive the cache.
    explicit FrameCache(const SearchPaths& paths);
    ~FrameCache();  // out of line: SpriteFrame is incomplete here

    // `plistName` is found through the search paths ("ending_gameimage.plist",
    // "loading/main_gameimage_loading.plist"). Adding a sheet twice is harmless.
    Result<void> addSheet(const std::string& plistName);
    // Adds several sheets at once, their pictures decoded side by side; one result per
    // name, in the same order.
    std::vector<Result<void>> addSheets(const std::vector<std::string>& plistNames);
    // Drops the sheet's frames (sprites already using them keep them alive).
    void removeSheet(const std::string& plistName);
    bool hasSheet(const std::string& plistName) const;

    // Null when no loaded sheet has that frame.
    SpriteFrame* getFrame(const std::string& frameName) const;
    void addFrame(const std::string& frameName, SpriteFrame* frame);
    void clear();

private:
    Result<void> addDecoded(const std::string& plistName, const std::string& plistPath,
                            const SpriteSheet& sheet, Result<RefPtr<Texture>>& texture);

    const SearchPaths& paths_;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::vector<std::string>> sheets_;  // plist -> frame names
};

}  // namespace loom
