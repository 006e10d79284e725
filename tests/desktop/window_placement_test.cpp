// The kept window placement read back at start-up, from a real save file on disk and the
// displays SDL reports: a size or place that does not fit is fitted to the display's
// usable area or ignored, with a warning, so a forged value cannot open a huge window.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/store.h"
#include "hidden_window.h"
#include "log_capture.h"
#include "temp_folder.h"
#include "window_placement.h"

namespace {

// Place first, then size, the same order as SDL_Rect, so each case's braces read like the
// rectangle expected from them.
struct Kept {
    int x;
    int y;
    int w;
    int h;
};

// Writes through a real store on disk. The store is local to this helper, so it is gone before the
// test loads the placement from the same folder. The file name and keys have to match what the
// loader reads, or every case would look like nothing was kept.
void keep(const std::string& dataDir, const Kept& kept) {
    auto store = loom::Store::open(dataDir + "/brevlin.db");
    ASSERT_TRUE(store) << store.error();
    store.value()->setInt("window_x", kept.x);
    store.value()->setInt("window_y", kept.y);
    store.value()->setInt("window_width", kept.w);
    store.value()->setInt("window_height", kept.h);
}

TEST(WindowPlacement, AKeptSizeOrPlaceIsFittedToTheDisplayOrIgnored) {
    // SDL answers questions about displays only while its video side is running, so the window
    // comes before the bounds query and stays alive through the loads.
    const loom::test::HiddenWindow hidden(320, 480);
    ASSERT_TRUE(hidden.renderer()) << SDL_GetError();
    SDL_Rect area;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &area), 0) << SDL_GetError();
    // Both edges are one past the last usable pixel. With an area of 1920x1040 at 0,0, a 200 wide
    // window kept at x 1820 would end at 2020, so it is expected back at 1720.
    const int right = area.x + area.w;
    const int bottom = area.y + area.h;

    // Places are worked out from the real area, so the cases hold on different displays, provided
    // the area is at least 210x320 for the first one. The sizes 16384 and 16385 sit on either side
    // of the limit: the first is shrunk to the area, the second ignored.
    const struct {
        const char* name;
        Kept kept;
        std::optional<SDL_Rect> opened;  // none: the default window
        const char* warning;             // "" for none
    } cases[] = {
        {"fits",
         {area.x + 10, area.y + 20, 200, 300},
         SDL_Rect{area.x + 10, area.y + 20, 200, 300},
         ""},
        {"larger than the display",
         {area.x, area.y, 16384, 16384},
         area,
         "does not fit the display's usable area"},
        {"sticks out at the bottom right",
         {right - 100, bottom - 100, 200, 300},
         SDL_Rect{right - 200, bottom - 300, 200, 300},
         "does not fit the display's usable area"},
        {"beyond any window",
         {area.x, area.y, 16385, 300},
         std::nullopt,
         "kept window 16385x300 at"},
        {"too small for a window",
         {area.x, area.y, 20, 300},
         std::nullopt,
         "is not a size a window can be"},
        {"on no display",
         {right + 100000, area.y, 200, 300},
         std::nullopt,
         "is on none of the displays"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no values carry over from the one before.
        const loom::test::TempFolder data;
        keep(data.path(), c.kept);
        Options options;
        options.dataDir = data.path();
        // Starts after the values are written, so only what loading logs is counted.
        const loom::test::LogCapture log;
        const std::optional<WindowPlacement> placement = loadWindowPlacement(options);
        // Has to stop the test on a mismatch, because the block below dereferences the placement
        // whenever a rectangle is expected.
        ASSERT_EQ(placement.has_value(), c.opened.has_value());
        if (c.opened) {
            const SDL_Rect& got = placement->windowed;
            EXPECT_TRUE(SDL_RectEquals(&got, &*c.opened))
                << got.w << "x" << got.h << " at " << got.x << "," << got.y;
        }
        if (*c.warning) {
            EXPECT_EQ(log.count(loom::LogLevel::Warn, c.warning), 1u) << log.dump();
        } else {
            EXPECT_EQ(log.count(loom::LogLevel::Warn), 0u) << log.dump();
        }
    }
}

// An ignored placement also comes back empty, so only the silent log tells a first start from a
// rejected value.
TEST(WindowPlacement, NothingKeptOpensTheDefaultWindowWithoutAWord) {
    const loom::test::HiddenWindow hidden(320, 480);
    ASSERT_TRUE(hidden.renderer()) << SDL_GetError();
    const loom::test::TempFolder data;
    Options options;
    options.dataDir = data.path();
    const loom::test::LogCapture log;
    EXPECT_FALSE(loadWindowPlacement(options).has_value());
    EXPECT_EQ(log.count(loom::LogLevel::Warn), 0u) << log.dump();
}

}  // namespace
