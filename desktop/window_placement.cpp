/*
 * Reads and writes the window's position, size and fullscreen flag as five keys in the brevlin.db
 * store of the data folder. Both public functions open the store for the length of one call
 * through openSaves, and a replay gets no store, so it neither reads nor changes the kept
 * placement. Loading returns a kept rectangle only after checking its size and its position
 * against the current displays.
 */
#include "window_placement.h"

#include <filesystem>
#include <memory>
#include <string>

#include "data/store.h"
#include "engine_setup.h"

namespace {

constexpr int kSmallest = 100;
constexpr int kLargest = 16384;
// A window counts as on a display when this much of its top-left corner is.
constexpr int kGrip = 48;

constexpr const char* kX = "window_x";
constexpr const char* kY = "window_y";
constexpr const char* kWidth = "window_width";
constexpr const char* kHeight = "window_height";
constexpr const char* kFull = "window_fullscreen";

bool isReplay(const Options& options) {
    return !options.replay.empty() || !options.verifyReplay.empty();
}

// The save folder's store, opened only for as long as the caller holds it.
std::unique_ptr<loom::Store> openSaves(const Options& options) {
    if (isReplay(options)) return nullptr;
    const loom::Result<std::string> dir = dataFolder(options);
    if (!dir) return nullptr;
    auto store = loom::Store::open((std::filesystem::path(dir.value()) / "brevlin.db").string());
    return store ? std::move(store.value()) : nullptr;
}

// The whole 48 by 48 corner must lie inside one display. With a display spanning x 0 to 1920, a
// window at x 1880 overlaps by 40 and is refused; a corner split between two displays counts for
// neither.
bool onSomeDisplay(const SDL_Rect& rect) {
    const SDL_Rect corner{rect.x, rect.y, kGrip, kGrip};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        SDL_Rect overlap;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 &&
            SDL_IntersectRect(&corner, &bounds, &overlap) == SDL_TRUE && overlap.w == kGrip &&
            overlap.h == kGrip) {
            return true;
        }
    }
    return false;
}

bool usableSize(int side) {
    return side >= kSmallest && side <= kLargest;
}

}  // namespace

std::optional<WindowPlacement> loadWindowPlacement(const Options& options) {
    const std::unique_ptr<loom::Store> store = openSaves(options);
    if (!store) return std::nullopt;
    WindowPlacement kept;
    kept.windowed = {store->getInt(kX, 0), store->getInt(kY, 0), store->getInt(kWidth, 0),
                     store->getInt(kHeight, 0)};
    kept.full = store->getBool(kFull, false);
    // Missing keys read as 0, which usableSize refuses, so a first run ends here with no
    // placement.
    if (!usableSize(kept.windowed.w) || !usableSize(kept.windowed.h) ||
        !onSomeDisplay(kept.windowed)) {
        return std::nullopt;
    }
    return kept;
}

void saveWindowPlacement(const Options& options, const WindowPlacement& placement) {
    const std::unique_ptr<loom::Store> store = openSaves(options);
    if (!store) return;
    store->setInt(kX, placement.windowed.x);
    store->setInt(kY, placement.windowed.y);
    store->setInt(kWidth, placement.windowed.w);
    store->setInt(kHeight, placement.windowed.h);
    store->setBool(kFull, placement.full);
}
