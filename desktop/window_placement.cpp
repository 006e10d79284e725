#include "window_placement.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "base/frame_limits.h"
#include "data/store.h"
#include "engine_setup.h"
#include "platform/log.h"

namespace {

constexpr const char* kTag = "desktop";
constexpr int kSmallest = 100;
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

// The usable area (without panels and docks) of the display that holds the window's
// top-left corner, or none when no display does.
std::optional<SDL_Rect> usableAreaUnder(const SDL_Rect& rect) {
    const SDL_Rect corner{rect.x, rect.y, kGrip, kGrip};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        SDL_Rect overlap;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 &&
            SDL_IntersectRect(&corner, &bounds, &overlap) == SDL_TRUE && overlap.w == kGrip &&
            overlap.h == kGrip) {
            SDL_Rect usable;
            return SDL_GetDisplayUsableBounds(i, &usable) == 0 ? usable : bounds;
        }
    }
    return std::nullopt;
}

bool usableSize(int side) {
    return side >= kSmallest && side <= loom::kMaxFrameSide;
}

// No larger than the area, and moved in where it sticks out.
SDL_Rect fitInto(SDL_Rect rect, const SDL_Rect& area) {
    rect.w = std::min(rect.w, area.w);
    rect.h = std::min(rect.h, area.h);
    rect.x = std::clamp(rect.x, area.x, area.x + area.w - rect.w);
    rect.y = std::clamp(rect.y, area.y, area.y + area.h - rect.h);
    return rect;
}

std::string describe(const SDL_Rect& rect) {
    return std::to_string(rect.w) + "x" + std::to_string(rect.h) + " at " + std::to_string(rect.x) +
           "," + std::to_string(rect.y);
}

std::nullopt_t ignored(const SDL_Rect& kept, const char* why) {
    loom::logLine(loom::LogLevel::Warn, kTag, "kept window %s %s; opening at the default size",
                  describe(kept).c_str(), why);
    return std::nullopt;
}

}  // namespace

std::optional<WindowPlacement> loadWindowPlacement(const Options& options) {
    const std::unique_ptr<loom::Store> store = openSaves(options);
    if (!store) return std::nullopt;
    WindowPlacement kept;
    kept.windowed = {store->getInt(kX, 0), store->getInt(kY, 0), store->getInt(kWidth, 0),
                     store->getInt(kHeight, 0)};
    kept.full = store->getBool(kFull, false);
    if (kept.windowed.w == 0 && kept.windowed.h == 0) return std::nullopt;  // nothing kept yet
    if (!usableSize(kept.windowed.w) || !usableSize(kept.windowed.h))
        return ignored(kept.windowed, "is not a size a window can be");
    const std::optional<SDL_Rect> area = usableAreaUnder(kept.windowed);
    if (!area) return ignored(kept.windowed, "is on none of the displays");
    if (area->w < kSmallest || area->h < kSmallest)
        return ignored(kept.windowed,
                       ("is on a display too small for it: " + describe(*area)).c_str());
    // A size or place written by hand (or by another machine) could ask for a window
    // larger than the display, whose frame the renderer would still have to fill.
    const SDL_Rect fitted = fitInto(kept.windowed, *area);
    if (!SDL_RectEquals(&fitted, &kept.windowed)) {
        loom::logLine(loom::LogLevel::Warn, kTag,
                      "kept window %s does not fit the display's usable area %s; opening it at %s",
                      describe(kept.windowed).c_str(), describe(*area).c_str(),
                      describe(fitted).c_str());
        kept.windowed = fitted;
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
