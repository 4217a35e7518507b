// Which drawing path a window takes: what QUILLMERE_RENDERER asks for, and
// which OpenGL renderers are CPU rasterisers.

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/backend/window_renderer.h"

namespace {

using eng::DrawingPath;

// An unknown name, an empty one and an unset variable all return false and leave the path as it
// was. Names are matched by case, so "Software" is not accepted.
TEST(DrawingPath, AskedByName) {
    const struct {
        const char* value;
        bool named;
        DrawingPath path;
    } cases[] = {
        {"gl", true, DrawingPath::OpenGl},         {"opengl", true, DrawingPath::OpenGl},
        {"software", true, DrawingPath::Software}, {"", false, DrawingPath::OpenGl},
        {nullptr, false, DrawingPath::OpenGl},     {"vulkan", false, DrawingPath::OpenGl},
        {"Software", false, DrawingPath::OpenGl},
    };
    for (const auto& c : cases) {
        // Set anew for each case, so that no result carries over.
        DrawingPath path = DrawingPath::OpenGl;
        EXPECT_EQ(eng::askedDrawingPath(c.value, path), c.named) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(path, c.path) << (c.value ? c.value : "(unset)");
    }
}

TEST(DrawingPath, CpuRasterisersAreKnownByTheirRendererString) {
    // The names count anywhere in the string and in either case, as "Mesa X11 swrast" and
    // "LLVMPIPE" show.
    for (const char* cpu : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 swrast", "LLVMPIPE"})
        EXPECT_TRUE(eng::isSoftwareRasteriser(cpu)) << cpu;
    // The AMD string mentions LLVM, so that word alone must not mark a CPU rasteriser. The list's
    // type is spelled out because it cannot be deduced from literals mixed with nullptr.
    for (const char* gpu : std::initializer_list<const char*>{
             "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", "Mesa Intel(R) UHD Graphics 620",
             "NVIDIA GeForce GTX 1060/PCIe/SSE2", "", nullptr})
        EXPECT_FALSE(eng::isSoftwareRasteriser(gpu)) << (gpu ? gpu : "(none)");
}

}  // namespace
