// Screenshots and other PNG files are written whole or reported: a device
// that takes no bytes is an error, and no half file is left behind.

#include "engine/backend/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scratch_folder.h"

namespace {

// Owns a 64 x 32 RGBA surface filled with one opaque colour. The destructor frees it, also when a
// failed ASSERT leaves the test early. Hand on the pointer, not a copy of the struct: each copy
// would free the same surface.
struct Pixels {
    Pixels() : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32)) {
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 200, 30, 255));
    }
    ~Pixels() { SDL_FreeSurface(surface); }
    SDL_Surface* surface;
};

TEST(PngFile, WritesAPictureThatReadsBack) {
    const ScratchFolder folder;
    const std::filesystem::path path = folder / "shot.png";
    Pixels pixels;
    std::string error;
    ASSERT_TRUE(eng::writePngFile(pixels.surface, path.string(), error)) << error;
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 64);
    EXPECT_EQ(back->h, 32);
    SDL_FreeSurface(back);
}

TEST(PngFile, AFullDeviceOrAMissingFolderIsAnError) {
    Pixels pixels;
    // The two paths fail at different steps: /dev/full opens but refuses the bytes, the other
    // cannot even be opened.
    for (const char* path : {"/dev/full", "/nonexistent-folder/shot.png"}) {
        std::string error;
        EXPECT_FALSE(eng::writePngFile(pixels.surface, path, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    // A fresh string, so the text compared below comes from this call alone.
    std::string error;
    eng::writePngFile(pixels.surface, "/dev/full", error);
    EXPECT_EQ(error, "No space left on device");
    EXPECT_TRUE(std::filesystem::exists("/dev/full")) << "a device is never removed";
}

// Pixels the encoder refuses: an error, no file, and (under LeakSanitizer)
// nothing left allocated.
TEST(PngFile, PixelsWithoutAreaAreAnErrorThatLeavesNothing) {
    const ScratchFolder folder;
    const std::filesystem::path path = folder / "empty.png";
    SDL_Surface* empty = SDL_CreateRGBSurfaceWithFormat(0, 0, 0, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(empty, nullptr);
    std::string error;
    EXPECT_FALSE(eng::writePngFile(empty, path.string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    SDL_FreeSurface(empty);
}

}  // namespace
