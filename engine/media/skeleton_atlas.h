#pragma once
// Texture atlases for skeletons: named pictures (regions) packed into page
// images. The plain-text layout is described in skeleton_data.h.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/media/texture.h"

namespace eng {

struct AtlasPage {
    std::string file;      // image file name as the atlas gives it
    Size declaredSize;     // from "size:", zero when the atlas does not say
    Ref<Texture> texture;  // set by loadAtlas
};

struct AtlasRegion {
    std::string name;
    size_t page = 0;       // index into TextureAtlas::pages
    Rect rect;             // top-left in the page (pixels, y down) and packed size as shown
    bool rotated = false;  // stored turned 90 degrees clockwise: takes h x w pixels of the page
    Size original;         // untrimmed size
    Vec2 offset;           // packed picture's bottom-left corner inside the original, y up
};

struct TextureAtlas {
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;

    // The region of that name, or null.
    const AtlasRegion* find(std::string_view name) const;
};

// Reads the atlas text; textures are not loaded. On failure returns nullopt
// and says why (with the line number) in error.
std::optional<TextureAtlas> parseAtlas(std::string_view text, std::string& error);

// Reads an atlas through the shared files and loads its pages from the folder
// the atlas was found in. Checks that declared page sizes match the images and
// that every region lies inside its page. Logs a warning naming the file and
// returns nullopt on failure.
std::optional<TextureAtlas> loadAtlas(const std::string& atlasName);

// Texture coordinates of a region's corners as shown: bottom-left,
// bottom-right, top-left, top-right.
std::array<Vec2, 4> regionTextureCorners(const AtlasRegion& region, Size pageSize);

}  // namespace eng
