// Images are refused by the size their header claims, before any pixel is
// decoded; a texture that fails warns once however often it is asked for.

#include <cstdint>

#include "engine/scene/sprite.h"
#include "tests/engine/media_fixture.h"

namespace {

// Appends the most significant byte first, as PNG stores its numbers: 8193 is 0x2001 and becomes
// 00 00 20 01. The shift is signed so that the loop can end once it drops below zero.
void bigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
}

// The CRC-32 that PNG uses, worked out bit by bit without a table. The cast to uint8_t keeps a
// negative char from spreading its sign into the upper bits, and 0 - (crc & 1) is a mask of all
// ones or all zeros, so the polynomial goes in only when the low bit was set.
uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        crc ^= uint8_t(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The length counts the data alone, while the checksum covers type and data together. The type
// must have four characters, since exactly four are read.
void pngChunk(std::string& out, const char* type, const std::string& data) {
    bigEndian(out, uint32_t(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    bigEndian(out, crc32(body));
}

// A PNG of a few dozen bytes whose header claims w x h pixels: a valid
// signature and header, and far too little image data behind them.
std::string claimingPng(uint32_t w, uint32_t h) {
    std::string header;
    bigEndian(header, w);
    bigEndian(header, h);
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA
    std::string png = "\x89PNG\r\n\x1a\n";
    pngChunk(png, "IHDR", header);
    pngChunk(png, "IDAT", std::string("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9));
    pngChunk(png, "IEND", "");
    return png;
}

class TextureLimits : public MediaTest {};

TEST_F(TextureLimits, HeaderClaimsBeyondTheLargestSideAreRefusedUnread) {
    struct Case {
        uint32_t w, h;
        bool refused;
    };
    // 8192 is the largest side taken and 8193 the first refused, tried for width and height apart.
    // 4294967295 would be -1 as a signed 32-bit number and slip under an upper limit.
    for (Case c : {Case{60000, 60000, true}, Case{8193, 16, true}, Case{16, 8193, true}, Case{0, 16, true},
                   Case{4294967295u, 1, true}, Case{8192, 8192, false}, Case{1, 1, false}}) {
        const std::string name = "claim-" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
        root.write(name, claimingPng(c.w, c.h));
        warnings.clear();
        eng::Ref<eng::Texture> t(eng::Texture::load(name));
        if (c.refused) {
            EXPECT_EQ(t.get(), nullptr) << name;
            EXPECT_TRUE(warnings.has("texture '" + name + "' is ") && warnings.has("refused")) << name;
        } else {
            // The 8192 x 8192 file holds far too little image data, yet it loads without a
            // warning: load reads the header and leaves the pixels for later.
            ASSERT_NE(t.get(), nullptr) << name;
            EXPECT_EQ(t->size(), eng::Size(float(c.w), float(c.h)));
            EXPECT_TRUE(warnings.empty()) << warnings.listing();
        }
    }
}

TEST_F(TextureLimits, AHugeClaimOnScreenDrawsNothingAndTheFrameStillSaves) {
    root.write("huge.png", claimingPng(60000, 60000));
    layer->addChild(eng::Sprite::fromFile("huge.png"));
    const std::string shot = (root / "shot.png").string();
    ASSERT_TRUE(runner().saveScreenshot(shot));
    EXPECT_EQ(pixelAt(shot, 10, 10).r, 0);
    EXPECT_FALSE(warnings.has("cannot be decoded")) << "refused before any decoding";
}

TEST_F(TextureLimits, AFileThatGrowsAfterLoadingIsCheckedAgainBeforeDecoding) {
    writeSolidPng("grows.png", 4, 4, {255, 0, 0, 255});
    eng::Ref<eng::Texture> t(eng::Texture::load("grows.png"));
    ASSERT_NE(t.get(), nullptr);
    root.write("grows.png", claimingPng(60000, 60000));
    // The size of 4 x 4 was accepted at load, but pixels() goes back to the file, so the header
    // must be compared again or the new claim would reach the decoder.
    EXPECT_EQ(t->pixels(), nullptr);
    EXPECT_TRUE(warnings.has("changed since it was loaded"));
}

TEST_F(TextureLimits, ABrokenTextureWarnsOnceHoweverOftenItIsAskedFor) {
    root.write("broken.png", "not an image at all");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(eng::sharedTextures().get("broken.png"), nullptr);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(eng::sharedTextures().get("absent.png"), nullptr);
    // Ten requests for two names give two lines, one for each name.
    EXPECT_EQ(warnings.size(), 2u);
    // Each use tries again: a mended file loads, a new fault is told.
    root.write("absent.png", claimingPng(60000, 60000));
    // The name has failed before, but for a different reason: then the file was absent, now it is
    // too large, so a third line is due.
    EXPECT_EQ(eng::sharedTextures().get("absent.png"), nullptr);
    EXPECT_EQ(warnings.size(), 3u);
    writeSolidPng("broken.png", 2, 2, {0, 0, 255, 255});
    EXPECT_NE(eng::sharedTextures().get("broken.png"), nullptr);
    EXPECT_EQ(warnings.size(), 3u);
}

}  // namespace
