// The plain-text atlas reader: pages, regions, defaults, turned regions and
// the lines it refuses.

#include <gtest/gtest.h>

#include "engine/media/skeleton_atlas.h"
#include "tests/engine/skeleton/skeleton_fixture.h"

using eng::AtlasRegion;
using eng::Rect;
using eng::TextureAtlas;

namespace {

// Parses text that is expected to be valid. A failure is recorded with the reader's message but
// does not stop the test, which then gets an empty atlas; tests that index pages or regions
// therefore assert the sizes first.
TextureAtlas parsed(const std::string& text) {
    std::string error;
    std::optional<TextureAtlas> atlas = eng::parseAtlas(text, error);
    EXPECT_TRUE(atlas.has_value()) << error;
    return atlas ? *atlas : TextureAtlas{};
}

}  // namespace

// The fixture leaves out different lines per region: arm has no orig or offset, hurt has no
// rotate, so each shows the defaults for what it lacks.
TEST(SkeletonAtlas, ReadsRegionsWithTheirDefaults) {
    const TextureAtlas atlas = parsed(kHeroAtlas);
    ASSERT_EQ(atlas.pages.size(), 1u);
    EXPECT_EQ(atlas.pages[0].file, "hero.png");
    EXPECT_EQ(atlas.pages[0].declaredSize, eng::Size(64, 32));
    ASSERT_EQ(atlas.regions.size(), 3u);

    const AtlasRegion* arm = atlas.find("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_TRUE(arm->rotated);
    // The rect keeps the upright size, 8 x 20, although the turned picture takes 20 x 8 pixels of
    // the page. Code that works out page coordinates has to swap the two when rotated is set.
    EXPECT_EQ(arm->rect, Rect(20, 0, 8, 20));
    EXPECT_EQ(arm->original, eng::Size(8, 20)) << "orig defaults to the packed size";
    EXPECT_EQ(arm->offset, eng::Vec2(0, 0));

    const AtlasRegion* hurt = atlas.find("hurt");
    ASSERT_NE(hurt, nullptr);
    EXPECT_FALSE(hurt->rotated) << "rotate defaults to false";
    // The packed block is only 12 x 12; orig and offset record the 16 x 24 frame it was trimmed
    // from and its place there.
    EXPECT_EQ(hurt->original, eng::Size(16, 24));
    EXPECT_EQ(hurt->offset, eng::Vec2(2, 6));
    EXPECT_EQ(atlas.find("nothing"), nullptr);
}

TEST(SkeletonAtlas, BlankLinesSeparatePagesAndRegionsKeepTheirPage) {
    // The first page uses CRLF line ends, opens with a blank line and is followed by two; the
    // second uses LF, tabs and spaces after the commas. None of this may change the result.
    const TextureAtlas atlas = parsed(
        "\r\none.png\r\nsize: 8,8\r\na\r\n  xy: 0,0\r\n  size: 4,4\r\n\r\n\r\n"
        "two.png\nfilter: Linear,Linear\npma: false\nb\n\txy: 1, 1\n\tsize: 2, 3\n");
    ASSERT_EQ(atlas.pages.size(), 2u);
    EXPECT_EQ(atlas.pages[1].file, "two.png");
    EXPECT_EQ(atlas.pages[1].declaredSize, eng::Size()) << "no size line: the image decides";
    ASSERT_EQ(atlas.regions.size(), 2u);
    // A region refers to its page by index into pages.
    EXPECT_EQ(atlas.regions[0].page, 0u);
    EXPECT_EQ(atlas.regions[1].page, 1u);
    EXPECT_EQ(atlas.regions[1].rect, Rect(1, 1, 2, 3));
}

TEST(SkeletonAtlas, TextureCornersOfPlainAndTurnedRegions) {
    const TextureAtlas atlas = parsed(kHeroAtlas);
    const eng::Size page{64, 32};
    // Corners as shown: bottom-left, bottom-right, top-left, top-right; v runs down the page.
    const auto torso = eng::regionTextureCorners(*atlas.find("torso"), page);
    // The torso takes 16 x 24 of a 64 x 32 page, so u ends at 16/64 = 0.25 and v at 24/32 = 0.75.
    // The bottom of the picture has the larger v.
    EXPECT_EQ(torso[0], eng::Vec2(0, 0.75f));
    EXPECT_EQ(torso[3], eng::Vec2(0.25f, 0));
    // The turned arm takes page x 20..40, y 0..8; the picture's bottom-left is
    // the stored block's top-left and its top-right the block's bottom-right.
    const auto arm = eng::regionTextureCorners(*atlas.find("arm"), page);
    EXPECT_EQ(arm[0], eng::Vec2(20 / 64.0f, 0));
    // From bottom-left to bottom-right only v changes, from 0 to 8/32 = 0.25: the picture's lower
    // edge runs down the page.
    EXPECT_EQ(arm[1], eng::Vec2(20 / 64.0f, 0.25f));
    EXPECT_EQ(arm[2], eng::Vec2(40 / 64.0f, 0));
    EXPECT_EQ(arm[3], eng::Vec2(40 / 64.0f, 0.25f));
}

TEST(SkeletonAtlas, RefusesMalformedLinesSayingWhere) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    const std::string page = "p.png\nsize: 32,32\n";
    const std::vector<Case> cases = {
        {"empty", "", "names no page"},
        {"property before any region", page + "  xy: 0,0\n", "line 3: property line"},
        {"not key value", page + "r\n  xy 0 0\n", "line 4: 'xy 0 0' is not"},
        {"word for a number", page + "r\n  xy: 0, zero\n  size: 4,4\n", "line 4: xy '0, zero'"},
        {"three numbers", page + "r\n  xy: 0,0\n  size: 4,4,4\n", "line 5: size"},
        {"rotate neither true nor false", page + "r\n  rotate: 90\n", "rotate must be true or false"},
        {"index not an integer", page + "r\n  index: 1.5\n", "index '1.5'"},
        {"unknown region key", page + "r\n  bounds: 0,0,4,4\n", "unknown region property 'bounds'"},
        {"unknown header", "p.png\nshape: round\n", "unknown page header 'shape'"},
        {"bad page size", "p.png\nsize: 0,32\n", "page size '0,32'"},
        {"header after regions", page + "r\n  xy: 0,0\n  size: 4,4\nfilter: Linear,Linear\n",
         "after the page's regions"},
        {"not a finite number", page + "r\n  xy: nan, 0\n", "line 4: xy 'nan, 0'"},
        {"no size", page + "r\n  xy: 0,0\n", "line 3: region 'r' needs both xy and size"},
        {"empty size", page + "r\n  xy: 0,0\n  size: 0,4\n", "empty size"},
        {"bigger than its original", page + "r\n  xy: 0,0\n  size: 8,8\n  orig: 6,6\n", "does not fit"},
        {"offset pushes it out", page + "r\n  xy: 0,0\n  size: 4,4\n  orig: 6,6\n  offset: 3,0\n", "does not fit"},
        {"listed twice", page + "r\n  xy: 0,0\n  size: 4,4\nr\n  xy: 4,0\n  size: 4,4\n",
         "line 6: region 'r' is listed twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Both checks are non-fatal, so one failing case does not hide the rest; the label tells
        // which one it was. The expected text is only a fragment of the message.
        EXPECT_FALSE(eng::parseAtlas(c.text, error).has_value()) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}
