#include "graphics/texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace loom {
namespace {

// Text rendering and tests hand over surfaces in whatever layout SDL gave them; the
// texture keeps one layout (RGBA32) for the renderers and screenshots.
TEST(Texture, FromSurfaceKeepsPixelsInRgba32) {
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(rgb, nullptr);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 10, 20, 30));
    RefPtr<Texture> texture = Texture::fromSurface(rgb, "label");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->referenceCount(), 1u);
    EXPECT_EQ(texture->getName(), "label");
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    SDL_Surface* pixels = texture->getSurface();
    ASSERT_EQ(pixels->format->format, SDL_PIXELFORMAT_RGBA32);
    const auto* first = static_cast<const uint8_t*>(pixels->pixels);
    EXPECT_EQ(std::vector<uint8_t>(first, first + 4), (std::vector<uint8_t>{10, 20, 30, 255}));
}

TEST(Texture, UndecodableFileNamesTheFile) {
    auto texture = Texture::load(std::string(DATA_FIXTURES_DIR) + "/sheet.plist");
    ASSERT_FALSE(texture.ok());
    EXPECT_EQ(texture.error().rfind(
                  std::string(DATA_FIXTURES_DIR) + "/sheet.plist: cannot decode picture: ", 0),
              0u)
        << texture.error();
}

}  // namespace
}  // namespace loom
