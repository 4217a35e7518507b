/*
 * Writes a small bitmap font into a scratch folder and checks how labels use it. Text sizes are
 * worked out from the advances, the kerning and the line height, and alignment is read back from
 * the pixels of a screenshot. The remaining tests feed the font reader broken or extreme
 * descriptions: a font that cannot be used leaves a label without font or size and a warning that
 * names the file, while a kerning line with an impossible code is passed over.
 */
#include <gtest/gtest.h>

#include "engine/scene/label.h"
#include "tests/engine/media_fixture.h"

namespace {

// A font of three glyphs, 10 pixels advance, lines 20 high.
const char* kFont =
    "info face=\"Test\" size=16 bold=0\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1\n"
    "page id=0 file=\"font.png\"\n"
    "chars count=3\n"
    "char id=65 x=0 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=10 page=0 chnl=15\n"
    "char id=66 x=10 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=10 page=0 chnl=15\n"
    "char id=63 x=20 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=10 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

}  // namespace

class FontTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        // The font names its page as plain `font.png`, which is looked up beside the `.fnt` file,
        // so both go into `fonts`.
        writeSolidPng("fonts/font.png", 64, 32, {255, 255, 255, 255});
        root.write("fonts/test.fnt", kFont);
    }
};

TEST_F(FontTest, ContentSizeFollowsTheTextWithKerning) {
    eng::Label* l = eng::Label::create("AB", "fonts/test.fnt");
    EXPECT_EQ(l->contentSize(), eng::Size(18, 20)) << "10 + 10 less 2 of kerning";
    l->setString("A\nAAA");
    // The widest line counts, 3 * 10 = 30, and two lines of 20 make 40. The empty text below still
    // keeps the height of one line.
    EXPECT_EQ(l->contentSize(), eng::Size(30, 40));
    l->setString("");
    EXPECT_EQ(l->contentSize(), eng::Size(0, 20));
    l->setString("A?Z");  // unknown glyphs show the question mark
    EXPECT_EQ(l->contentSize().width, 30);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(FontTest, CentredLinesShareTheWidestLinesMiddle) {
    eng::Label* left = eng::Label::create("A\nAAA", "fonts/test.fnt", eng::TextAlign::Left);
    eng::Label* centred = eng::Label::create("A\nAAA", "fonts/test.fnt", eng::TextAlign::Center);
    left->setPosition(200, 600);
    centred->setPosition(500, 600);
    left->setScale(4);
    centred->setScale(4);
    layer->addChild(left);
    layer->addChild(centred);
    const std::string shot = (root / "labels.png").string();
    ASSERT_TRUE(runner().saveScreenshot(shot));
    // One pixel a unit. Each label spans 120 x 160 about its position; the
    // glyph of the short first line lies 1 unit in from the left (x 144..176,
    // pixel rows 701..749), or 10 units further when centred.
    EXPECT_EQ(pixelAt(shot, 150, 720).r, 255);
    // The centred label starts at x 440. Its short line is moved in by (30 - 10) / 2 = 10 units,
    // 40 pixels at this scale, so the glyph covers 484 to 516: column 450 stays black and 490 is
    // white.
    EXPECT_EQ(pixelAt(shot, 450, 720).r, 0);
    EXPECT_EQ(pixelAt(shot, 490, 720).r, 255);
}

TEST_F(FontTest, MalformedFontsWarnAndLeaveAnEmptyLabel) {
    // Each entry breaks one rule. In "outside" the glyph ends at 60 + 8 = 68 on a page 64 wide,
    // and 4294967296 is 2^32, one more than a 32-bit code can hold.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"no common", "page id=0 file=\"font.png\"\n"},
        {"no page", "common lineHeight=20 base=16\n"},
        {"bad char", "common lineHeight=20 base=16\npage id=0 file=\"font.png\"\nchar id=65 x=zero\n"},
        {"outside",
         "common lineHeight=20 base=16\npage id=0 file=\"font.png\"\n"
         "char id=65 x=60 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=9\n"},
        {"missing page", "common lineHeight=20 base=16\npage id=0 file=\"gone.png\"\n"},
        {"two pages", "common lineHeight=20 base=16 pages=2\npage id=0 file=\"font.png\"\n"},
        {"code beyond 32 bits",
         "common lineHeight=20 base=16\npage id=0 file=\"font.png\"\n"
         "char id=4294967296 x=0 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=9\n"},
        {"negative code",
         "common lineHeight=20 base=16\npage id=0 file=\"font.png\"\n"
         "char id=-1 x=0 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=9\n"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Cleared for each case, and each has a file name of its own, so a warning from an earlier
        // font cannot satisfy the check.
        warnings.clear();
        const std::string name = "fonts/bad" + std::to_string(i) + ".fnt";
        root.write(name, cases[i].second);
        eng::Label* l = eng::Label::create("AB", name);
        EXPECT_EQ(l->font(), nullptr) << cases[i].first;
        EXPECT_EQ(l->contentSize(), eng::Size()) << cases[i].first;
        EXPECT_TRUE(warnings.has(name)) << cases[i].first;
    }
    eng::Label::create("x", "fonts/none.fnt");
    EXPECT_TRUE(warnings.has("fonts/none.fnt"));
}

TEST_F(FontTest, CharacterCodesAreWholeNumbersOf32Bits) {
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold: read as a float it would
    // turn into 16777216, which is why that code must have no glyph. 4294967295 is the largest
    // code allowed.
    const std::string text = std::string(kFont) +
                             "char id=16777217 x=30 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=10\n"
                             "char id=4294967295 x=40 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=10\n"
                             "kerning first=-1 second=66 amount=-5\n"
                             "kerning first=65 second=4294967296 amount=-5\n";
    std::string error;
    eng::Ref<eng::BitmapFont> font = eng::BitmapFont::parse(text, (root / "fonts").string(), error);
    ASSERT_TRUE(font) << error;
    EXPECT_NE(font->glyph(16777217), nullptr) << "no rounding to a float's precision";
    EXPECT_EQ(font->glyph(16777216), nullptr);
    EXPECT_NE(font->glyph(4294967295u), nullptr);
    // These ask for the codes the bad lines would reach if they wrapped round: -1 becomes
    // 4294967295 in 32 bits, and 2^32 becomes 0. The good pair from the base font must survive
    // beside them.
    EXPECT_EQ(font->kerning(4294967295u, 66), 0) << "a kerning line with a negative code is skipped";
    EXPECT_EQ(font->kerning(65, 0), 0) << "and one with a code beyond 32 bits";
    EXPECT_EQ(font->kerning(65, 66), -2);
}
