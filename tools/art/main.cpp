// brevlin-art IMAGES_DIR DOCS_DIR
// Draws every picture of the game, packs each sheet into one atlas with its property list under
// IMAGES_DIR, and writes a contact sheet per sheet under DOCS_DIR for review.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "atlas.h"
#include "contact_sheet.h"
#include "families.h"
#include "packer.h"
#include "plist.h"
#include "preview.h"
#include "trim.h"

namespace {

constexpr int kMaxAtlasSide = 2048;
constexpr int kPadding = 2;

struct Sheet {
    std::string path;  // relative to the images folder, without extension
    art::FrameList frames;
    bool mustHoldTurnedFrame = false;
};

art::FrameList join(std::initializer_list<art::FrameList (*)()> families) {
    art::FrameList all;
    for (auto family : families) art::append(all, family());
    return all;
}

bool writeSheet(const Sheet& sheet, const std::filesystem::path& imagesDir,
                const std::filesystem::path& docsDir) {
    const art::TrimmedSheet stored = art::trimFrames(sheet.frames);
    std::vector<art::PackSize> sizes;
    for (const art::Frame& f : stored.pictures) sizes.push_back({f.width(), f.height()});
    const auto packing = art::pack(sizes, kMaxAtlasSide, kPadding);
    if (!packing) {
        std::fprintf(stderr, "brevlin-art: %s: frames do not fit a %d x %d atlas\n",
                     sheet.path.c_str(), kMaxAtlasSide, kMaxAtlasSide);
        return false;
    }
    const std::filesystem::path base = imagesDir / sheet.path;
    std::filesystem::create_directories(base.parent_path());
    const std::string pngPath = base.string() + ".png";
    const art::Surface atlas = art::composeAtlas(stored.pictures, *packing);
    art::writePng(atlas.get(), pngPath);

    const std::string textureFile = base.filename().string() + ".png";
    std::ofstream plist(base.string() + ".plist", std::ios::binary);
    plist << art::sheetPlist(stored, *packing, textureFile);
    if (!plist.flush()) {
        std::fprintf(stderr, "brevlin-art: cannot write %s.plist\n", base.string().c_str());
        return false;
    }
    const std::string problem = art::verifyAtlas(pngPath, stored.pictures, *packing);
    if (!problem.empty()) {
        std::fprintf(stderr, "brevlin-art: self-check failed: %s\n", problem.c_str());
        return false;
    }
    int turned = 0;
    for (const art::Placement& p : packing->places) turned += p.rotated ? 1 : 0;
    if (sheet.mustHoldTurnedFrame && turned == 0) {
        std::fprintf(stderr,
                     "brevlin-art: %s: no frame is stored turned; the loader's tests "
                     "need one\n",
                     sheet.path.c_str());
        return false;
    }
    std::printf("%-40s %4d x %4d  %3zu frames in %3zu pictures, %2d turned\n",
                (sheet.path + ".plist").c_str(), packing->width, packing->height,
                sheet.frames.size(), stored.pictures.size(), turned);

    const std::string title = sheet.path + ".plist  (" + std::to_string(packing->width) + " x " +
                              std::to_string(packing->height) + " px atlas)";
    const art::Surface review = art::contactSheet(title, sheet.frames);
    std::filesystem::create_directories(docsDir);
    art::writePng(review.get(), (docsDir / (base.filename().string() + ".png")).string());
    return true;
}

// The game keeps every loaded frame in one cache by name, so a name may appear only once
// across all sheets.
template <std::size_t N>
bool namesAreUnique(const Sheet (&sheets)[N]) {
    std::set<std::string> seen;
    bool unique = true;
    for (const Sheet& sheet : sheets) {
        for (const art::Frame& f : sheet.frames) {
            if (!seen.insert(f.name).second) {
                std::fprintf(stderr, "brevlin-art: %s: frame %s is already in another sheet\n",
                             sheet.path.c_str(), f.name.c_str());
                unique = false;
            }
        }
    }
    return unique;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: brevlin-art IMAGES_DIR DOCS_DIR\n");
        return 2;
    }
    const std::filesystem::path imagesDir = argv[1], docsDir = argv[2];

    // In-game frames drawn together share an atlas: every texture switch costs a flush. The
    // backdrop and two grounds fill a rectangle; the third ground fills the bosses' sheet out
    // to its width instead of leaving a ground's space empty. The grounds are drawn first, all
    // from one picture, so where each lies costs no switch.
    Sheet sheets[] = {
        {"main_back_all", art::drawBackgrounds()},
        {"main_gameimage_0", join({art::drawPlayer, art::drawShots, art::drawEffects}), true},
        {"main_gameimage_1", art::drawEnemies()},
        {"main_gameimage_2", join({art::drawLastGround, art::drawBosses, art::drawHud})},
        {"title_gameimage", art::drawTitle()},
        {"help_gameimage", art::drawHelp()},
        {"loading/main_gameimage_loading", art::drawLoading()},
        {"ending_gameimage", art::drawResult()},
        {"main_gameimage_select", art::drawSelect()},
    };
    bool ok = namesAreUnique(sheets);
    for (const Sheet& sheet : sheets) ok = writeSheet(sheet, imagesDir, docsDir) && ok;

    const art::FrameLookup find = [&](std::string_view name) -> const art::Frame* {
        for (const Sheet& sheet : sheets)
            for (const art::Frame& f : sheet.frames)
                if (f.name == name) return &f;
        return nullptr;
    };
    for (int area = 1; area <= 3; ++area) {
        const art::Surface preview = art::stagePreview(area, find);
        art::writePng(preview.get(),
                      (docsDir / ("preview_area_" + std::to_string(area) + ".png")).string());
    }
    const art::Surface screens = art::screensPreview(find);
    art::writePng(screens.get(), (docsDir / "preview_screens.png").string());
    return ok ? 0 : 1;
}
