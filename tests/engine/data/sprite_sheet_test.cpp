/*
 * Checks sprite sheets from their property list text up to the frames and pictures the cache hands
 * out. The first tests parse a fixture or text built in place and compare the frames or the error
 * message. The later ones write a sheet and its picture to a temporary folder, point the
 * controller's search paths at it and load through addSheet. Cache, search paths and renderer
 * belong to the one Controller instance, so each test has to leave them without its own objects.
 */
#include "data/sprite_sheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <functional>

#include "base/ref.h"
#include "core/controller.h"
#include "data/search_paths.h"
#include "graphics/frame_cache.h"
#include "graphics/renderer.h"
#include "graphics/sprite_frame.h"
#include "graphics/texture.h"
#include "temp_folder.h"

namespace loom {
namespace {

// Parsed in place by the first test and copied into a scratch folder by FrameCacheTest, which
// draws its own picture to go with it.
const std::string kSheetPlist = std::string(DATA_FIXTURES_DIR) + "/sheet.plist";

// The fragments must appear in the given order, as each search starts behind the match before it.
// For {file, "metadata", "key"} a "metadata" ahead of the file name would not count. A fragment
// that is not found leaves the starting point alone, so the ones after it are still checked.
void expectFragments(const std::string& message, const std::vector<std::string>& fragments) {
    size_t from = 0;
    for (const std::string& fragment : fragments) {
        const size_t at = message.find(fragment, from);
        EXPECT_NE(at, std::string::npos) << "\"" << fragment << "\" in: " << message;
        if (at != std::string::npos) from = at + fragment.size();
    }
}

TEST(SpriteSheet, Format2WithARotatedFrame) {
    auto sheet = loadSpriteSheet(kSheetPlist);
    ASSERT_TRUE(sheet.ok()) << sheet.error();
    // The sheet names its picture without a folder; the reader puts the sheet's own folder in
    // front.
    EXPECT_EQ(sheet->texturePath, std::string(DATA_FIXTURES_DIR) + "/sheet.png");
    EXPECT_EQ(sheet->textureSize, Size(64, 32));
    ASSERT_EQ(sheet->frames.size(), 2u);

    const SheetFrame& plain = sheet->frames[0];
    EXPECT_EQ(plain.name, "plain.png");
    EXPECT_EQ(plain.rect, Rect(0, 0, 16, 16));
    EXPECT_FALSE(plain.rotated);
    EXPECT_EQ(plain.sourceSize, Size(16, 16));

    const SheetFrame& turned = sheet->frames[1];
    EXPECT_EQ(turned.name, "turned.png");
    // In the picture the frame stands on its side, 12 wide and 24 high from (16, 0). The rect
    // keeps that corner but gives the size as it is drawn, 24 x 12.
    EXPECT_EQ(turned.rect, Rect(16, 0, 24, 12));  // unrotated size
    EXPECT_TRUE(turned.rotated);
    EXPECT_EQ(turned.offset, Vec2(1, -1));
    // The size before trimming, here 2 more than the rect each way.
    EXPECT_EQ(turned.sourceSize, Size(26, 14));
}

// Both arguments are pasted in as raw XML, unescaped and unchecked, so a case can slip in a
// malformed entry while the frame around it stays valid.
std::string plist(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

const std::string kMeta2 =
    "<key>format</key><integer>2</integer><key>textureFileName</key><string>p.png</string>";
// Differs from kMeta2 in the format number alone, so frames written for one format can be paired
// with the metadata of the other.
const std::string kMeta3 =
    "<key>format</key><integer>3</integer><key>textureFileName</key><string>p.png</string>";

// Format 3 has other key names for the same values. The rect is written with spaces after its
// commas, which must be accepted, and the aliases entry must not disturb the frame.
TEST(SpriteSheet, Format3KeyNames) {
    const std::string text = plist(
        "<key>ship.png</key><dict><key>aliases</key><array/>"
        "<key>spriteOffset</key><string>{2,3}</string>"
        "<key>spriteSize</key><string>{10,20}</string>"
        "<key>spriteSourceSize</key><string>{14,26}</string>"
        "<key>textureRect</key><string>{{4, 5}, {10, 20}}</string>"
        "<key>textureRotated</key><true/></dict>",
        kMeta3);
    // The path is used for naming, in errors and as the folder of the picture:
    // "images/ships.plist" with "p.png" gives "images/p.png". The test creates neither file.
    auto sheet = parseSpriteSheet(text, "images/ships.plist");
    ASSERT_TRUE(sheet.ok()) << sheet.error();
    EXPECT_EQ(sheet->texturePath, "images/p.png");
    ASSERT_EQ(sheet->frames.size(), 1u);
    EXPECT_EQ(sheet->frames[0].rect, Rect(4, 5, 10, 20));
    EXPECT_TRUE(sheet->frames[0].rotated);
    EXPECT_EQ(sheet->frames[0].offset, Vec2(2, 3));
    EXPECT_EQ(sheet->frames[0].sourceSize, Size(14, 26));
}

// Each message leads from the file to the frame or metadata and on to the key, so the fragments of
// a case are listed in that order.
TEST(SpriteSheet, BrokenSheetsNameTheFileTheFrameAndTheKey) {
    const std::string file = "images/broken.plist";
    auto frame = [](const std::string& fields) {
        return "<key>a.png</key><dict>" + fields + "</dict>";
    };
    // Valid format 2 fields. A case leaves one out or replaces it and keeps the rest correct, so
    // the fault reported can only be the one it plants.
    const std::string size = "<key>sourceSize</key><string>{16,16}</string>";
    const std::string rect = "<key>frame</key><string>{{0,0},{16,16}}</string>";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> expected;
    };
    // The metadata cases have an empty frames dictionary, so no frame can be at fault. A repeated
    // frame is well-formed XML, so the reader itself has to notice the second "a.png".
    const Case cases[] = {
        {"not XML", "<plist><dict>", {file, "XML error at line 1"}},
        {"not a plist", "<map/>", {file, "not a property list"}},
        {"no frames",
         "<plist><dict><key>metadata</key><dict>" + kMeta2 + "</dict></dict></plist>",
         {file, "no \"frames\" dictionary"}},
        {"no metadata",
         "<plist><dict><key>frames</key><dict/></dict></plist>",
         {file, "no \"metadata\" dictionary"}},
        {"bad format",
         plist("", "<key>format</key><integer>7</integer>"),
         {file, "metadata", "format 7 is not supported"}},
        {"format not a number",
         plist("", "<key>format</key><integer>two</integer>"),
         {file, "metadata", "key \"format\""}},
        {"no texture",
         plist("", "<key>format</key><integer>2</integer>"),
         {file, "metadata", "key \"textureFileName\""}},
        {"frame key missing",
         plist(frame(size), kMeta2),
         {file, "frame \"a.png\"", "key \"frame\"", "missing"}},
        {"frame rect malformed",
         plist(frame("<key>frame</key><string>{{0,0},{16}}</string>" + size), kMeta2),
         {file, "frame \"a.png\"", "key \"frame\"", "is not {{x,y},{w,h}}"}},
        {"trailing junk",
         plist(frame("<key>frame</key><string>{{0,0},{16,16}}x</string>" + size), kMeta2),
         {file, "frame \"a.png\"", "key \"frame\""}},
        {"negative rect",
         plist(frame("<key>frame</key><string>{{0,-1},{16,16}}</string>" + size), kMeta2),
         {file, "frame \"a.png\"", "key \"frame\"", "negative"}},
        {"rotated as string",
         plist(frame(rect + size + "<key>rotated</key><string>yes</string>"), kMeta2),
         {file, "frame \"a.png\"", "key \"rotated\"", "not <true/> or <false/>"}},
        {"offset garbage",
         plist(frame(rect + size + "<key>offset</key><string>{a,b}</string>"), kMeta2),
         {file, "frame \"a.png\"", "key \"offset\""}},
        {"trim rect malformed",
         plist(frame(rect + size + "<key>sourceColorRect</key><string>{{0,0}}</string>"), kMeta2),
         {file, "frame \"a.png\"", "key \"sourceColorRect\""}},
        {"source size missing",
         plist(frame(rect), kMeta2),
         {file, "frame \"a.png\"", "key \"sourceSize\"", "missing"}},
        {"format 3 with format 2 keys",
         plist(frame(rect + size), kMeta3),
         {file, "frame \"a.png\"", "key \"textureRect\"", "missing"}},
        {"frame twice",
         plist(frame(rect + size) + frame(rect + size), kMeta2),
         {file, "frame \"a.png\"", "listed twice"}},
        {"key without value", plist("<key>a.png</key>", kMeta2), {file, "frames", "has no value"}},
        {"frame not a dict",
         plist("<key>a.png</key><string>x</string>", kMeta2),
         {file, "frame \"a.png\"", "not a <dict>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sheet = parseSpriteSheet(c.text, file);
        ASSERT_FALSE(sheet.ok());
        expectFragments(sheet.error(), c.expected);
    }
}

// A sheet on disk with a real picture: the frame cache finds it through the search
// paths and decodes the picture, so frames carry true pixels.
class FrameCacheTest : public ::testing::Test {
protected:
    // Also called by hand from the test of bad sheets, to restore good files between its cases, so
    // it must work on a folder that is already filled.
    void SetUp() override {
        std::filesystem::create_directories(content_.file("images"));
        // Without overwrite_existing a second call would fail on the file already there, and a
        // damaged sheet would stay for the next case.
        std::filesystem::copy_file(kSheetPlist, content_.file("images/sheet.plist"),
                                   std::filesystem::copy_options::overwrite_existing);
        // 64 x 32 is the size the sheet states, with room for the turned frame, which reaches to x
        // = 28 and y = 24.
        savePicture(content_.file("images/sheet.png"), 64, 32);
        SearchPaths& paths = Controller::instance().getSearchPaths();
        paths.setRoot(content_.path());
        paths.setFolders({"images"});
        // The cache outlives a single test, and a sheet left in it would count as loaded already.
        cache().clear();
    }
    // The cache gives up its references first; draining the pool then gives up the pooled ones, so
    // the frames are not carried over into the next test.
    void TearDown() override {
        cache().clear();
        ReleasePool::instance().drain();  // the frames made by addSheet are pooled
    }

    static FrameCache& cache() { return Controller::instance().getFrameCache(); }

    // Green where the turned frame lies (16,0 .. 28,24), red elsewhere.
    static void savePicture(const std::string& path, int w, int h) {
        // RGBA32 means the bytes R, G, B, A in memory on any machine, so the test can read pixels
        // back byte by byte.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
        // The frame's 24 x 12 with the sides swapped, as it lies in the picture.
        SDL_Rect turned{16, 0, 12, 24};
        SDL_FillRect(surface, &turned, SDL_MapRGBA(surface->format, 0, 255, 0, 255));
        ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }

    // Rewrites a saved picture's header to declare another size (its checksum mended), as a
    // tiny damaged or planted file can.
    void claimSize(uint32_t w, uint32_t h) const {
        std::string bytes = content_.read("images/sheet.png");
        // A PNG starts with an 8-byte signature and the IHDR chunk: 4 bytes of length, 4 of type,
        // 13 of data and 4 of checksum, 33 in all. The writes below stay within these.
        ASSERT_GT(bytes.size(), 33u);
        // Writes a number with its high byte first, as PNG stores it: 30000 is 0x7530 and becomes
        // 00 00 75 30. Bytes are replaced in place, so the string never moves.
        auto put = [&](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes[at + static_cast<size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
        };
        // The IHDR data starts at byte 16 with the width, and the height follows at 20.
        put(16, w);
        put(20, h);
        // The checksum covers the chunk's type and data but not its length: 4 + 13 = 17 bytes from
        // byte 12.
        const auto* ihdr = reinterpret_cast<const Bytef*>(bytes.data() + 12);
        // This has to come after both sizes are written. With a stale checksum the file could be
        // refused as corrupt before its size is ever judged.
        put(29, static_cast<uint32_t>(crc32(0L, ihdr, 17)));
        content_.write("images/sheet.png", bytes);
    }

    test::TempFolder content_;
};

TEST_F(FrameCacheTest, AddsNamedFramesWithTheDecodedPicture) {
    Result<void> added = cache().addSheet("sheet.plist");
    ASSERT_TRUE(added.ok()) << added.error();
    EXPECT_TRUE(cache().hasSheet("sheet.plist"));

    SpriteFrame* turned = cache().getFrame("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->getName(), "turned.png");
    EXPECT_TRUE(turned->isRotated());
    // The cache keeps the rect as the sheet gives it, in unrotated size; isRotated tells that the
    // pixels lie sideways.
    EXPECT_EQ(turned->getRectInPixels(), Rect(16, 0, 24, 12));
    EXPECT_EQ(turned->getOriginalSizeInPixels(), Size(26, 14));
    Texture* texture = turned->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 64);
    EXPECT_EQ(texture->getPixelsHigh(), 32);
    // The decoded pixels went once the sheet was in; asked for, they are decoded again.
    EXPECT_EQ(texture->getSurface(), nullptr);
    SDL_Surface* pixels = texture->pixels();
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(pixels->format->format, SDL_PIXELFORMAT_RGBA32);
    auto at = [&](int x, int y) {
        // Rows are found by the pitch, which counts bytes and may be more than 4 times the width.
        const auto* row = static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch;
        return std::vector<uint8_t>(row + x * 4, row + x * 4 + 4);
    };
    // Row 23 is the last one of the turned frame, which stands 24 high; an unturned 12 would have
    // ended at row 11.
    EXPECT_EQ(at(16, 23), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(at(40, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
    // Both frames are cut from one picture and share its texture.
    EXPECT_EQ(cache().getFrame("plain.png")->getTexture(), texture);

    // A second user keeps the sheet when the first goes; the last one takes its frames
    // away, and a holder keeps its own.
    EXPECT_TRUE(cache().addSheet("sheet.plist").ok());
    // The sheet was added twice, so this leaves one user, and the very same frame object must
    // still be there.
    cache().removeSheet("sheet.plist");
    EXPECT_EQ(cache().getFrame("turned.png"), turned);
    // Taken before the last user goes: it keeps the frame alive, and through the frame its
    // texture.
    RefPtr<SpriteFrame> held = turned;
    cache().removeSheet("sheet.plist");
    EXPECT_FALSE(cache().hasSheet("sheet.plist"));
    EXPECT_EQ(cache().getFrame("turned.png"), nullptr);
    EXPECT_EQ(held->getTexture()->getPixelsWide(), 64);
    cache().removeSheet("sheet.plist");  // one more than there were: harmless
}

// Records what the frame cache prepares, and whether any picture prepared before still
// held decoded pixels at that moment.
class PreparingRenderer : public Renderer {
public:
    // The earlier pictures are looked at before this one joins the list, so a picture is never
    // counted against itself. Any that still has its pixels adds one to overlaps.
    void prepare(Texture& texture) override {
        withPixels.push_back(texture.getSurface() != nullptr);
        for (const RefPtr<Texture>& earlier : prepared)
            if (earlier->getSurface()) ++overlaps;
        prepared.emplace_back(&texture);
    }
    void beginFrame(Size) override {}
    void drawQuad(Texture*, const Quad&) override {}
    void fillWindow(Color4B) override {}
    void endFrame() override {}
    Result<void> saveScreenshot(const std::string&) override { return {}; }
    Color4B readPixel(int, int) override { return {}; }
    int submissionsLastFrame() const override { return 0; }

    // Holds references, so the textures can still be inspected when loading is over.
    std::vector<RefPtr<Texture>> prepared;
    std::vector<bool> withPixels;
    int overlaps = 0;
};

// Sheets come in one at a time: each picture is decoded, handed to the renderer with its
// pixels, and let go before the next is decoded; a bad sheet costs only itself.
TEST_F(FrameCacheTest, EachPictureIsPreparedAndLetGoBeforeTheNextIsDecoded) {
    std::string again = content_.read("images/sheet.plist");
    // Both names have 9 letters, and the new one does not contain the old, so the loop ends. The
    // copy needs a picture of its own, or no second one would be decoded. Its frame names stay the
    // same as in the first sheet, and it must load all the same.
    for (size_t at; (at = again.find("sheet.png")) != std::string::npos;)
        again.replace(at, 9, "again.png");
    content_.write("images/again.plist", again);
    savePicture(content_.file("images/again.png"), 64, 32);
    PreparingRenderer renderer;
    Controller::instance().setRenderer(&renderer);
    const Result<void> first = cache().addSheet("sheet.plist");
    const Result<void> absent = cache().addSheet("absent.plist");
    const Result<void> second = cache().addSheet("again.plist");
    // The renderer lives on this test's stack, so it is taken out before the checks: a failing
    // ASSERT returns at once and would leave the controller pointing at a dead object.
    Controller::instance().setRenderer(nullptr);

    EXPECT_TRUE(first.ok()) << first.error();
    EXPECT_TRUE(second.ok()) << second.error();
    ASSERT_FALSE(absent.ok());
    // The message also has to name the folder searched, after the sheet's name.
    expectFragments(absent.error(), {"absent.plist: sprite sheet not found", "images"});
    EXPECT_FALSE(cache().hasSheet("absent.plist"));
    // Two for three calls: the absent sheet never got as far as a picture.
    ASSERT_EQ(renderer.prepared.size(), 2u);
    EXPECT_EQ(renderer.withPixels, (std::vector<bool>{true, true}));
    EXPECT_EQ(renderer.overlaps, 0);
    for (const RefPtr<Texture>& texture : renderer.prepared) {
        EXPECT_EQ(texture->getSurface(), nullptr) << texture->getName();
        EXPECT_EQ(texture->getPixelsWide(), 64) << texture->getName();
    }
}

TEST_F(FrameCacheTest, BadSheetsFailWithTheFileAndLeaveTheCacheAlone) {
    struct Case {
        const char* what;
        // Spoils the good files that SetUp has just written; run before it, the damage would be
        // undone.
        std::function<void()> damage;
        std::vector<std::string> expected;
    };
    const std::string plistPath = content_.file("images/sheet.plist");
    const std::string picture = content_.file("images/sheet.png");
    // Cutting the picture to 40 bytes keeps its 33-byte start but not its pixels, so it fails in
    // decoding. At 20 x 20 the plain frame, 16 x 16, still fits, but the turned one needs 28 x 24,
    // so the message names that one.
    const Case cases[] = {
        {"missing picture",
         [&] { std::filesystem::remove(picture); },
         {plistPath, "texture", picture}},
        {"truncated picture",
         [&] { std::filesystem::resize_file(picture, 40); },
         {plistPath, "texture", picture, "cannot decode picture"}},
        {"picture claiming 30000x30000",
         [&] { claimSize(30000, 30000); },
         {plistPath, "texture", picture, "30000x30000 pixels, larger than 16384 a side"}},
        {"picture claiming a million a side",
         [&] { claimSize(1000000, 1000000); },
         {plistPath, "texture", picture, "1000000x1000000 pixels"}},
        {"picture too small",
         [&] { savePicture(picture, 20, 20); },
         {plistPath, "frame \"turned.png\"", "outside the 20x20 picture"}},
        {"broken plist",
         [&] { content_.write("images/sheet.plist", "<plist><dict>"); },
         {plistPath, "XML error"}},
        {"no plist",
         [&] { std::filesystem::remove(plistPath); },
         {"sheet.plist: sprite sheet not found", "images"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework calls SetUp once per test, not per case, so the files and the cache are
        // renewed here.
        SetUp();
        c.damage();
        Result<void> added = cache().addSheet("sheet.plist");
        ASSERT_FALSE(added.ok());
        expectFragments(added.error(), c.expected);
        EXPECT_FALSE(cache().hasSheet("sheet.plist"));
        // Asks for the frame that is sound even when the picture is too small for the other: a
        // sheet that fails must leave none of its frames behind.
        EXPECT_EQ(cache().getFrame("plain.png"), nullptr);
    }
}

}  // namespace
}  // namespace loom
