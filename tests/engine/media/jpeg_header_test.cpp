// A JPEG's size is read from the frame header its decoder will use, found by
// walking the markers as the standard lays them out; a file whose frame is in
// doubt has no size, and a texture of it is refused before any decoding.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/image_size.h"
#include "tests/engine/media_fixture.h"

namespace {

// JPEG files made marker by marker.
std::string marker(uint8_t code) { return {char(0xFF), char(code)}; }

std::string bigEndian16(size_t v) { return {char((v >> 8) & 0xFF), char(v & 0xFF)}; }

std::string segment(uint8_t code, const std::string& payload) {
    return marker(code) + bigEndian16(payload.size() + 2) + payload;
}

// A frame header of one 8-bit component.
std::string frame(uint32_t width, uint32_t height, uint8_t code = 0xC0) {
    return segment(
        code, std::string(1, char(8)) + bigEndian16(height) + bigEndian16(width) + std::string("\x01\x01\x11\x00", 4));
}

const std::string kStart = marker(0xD8);
const std::string kEnd = marker(0xD9);
const std::string kTem = marker(0x01);
const std::string kApp0 = segment(0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
const std::string kQuantTable = segment(0xDB, std::string(65, '\x01'));
const std::string kHuffmanTable = segment(0xC4, std::string(1, '\0') + std::string(16, '\0'));
const std::string kScan = segment(0xDA, std::string("\x01\x01\x00\x00\x3f\x00", 6));

std::string comment(const std::string& text) { return segment(0xFE, text); }

// The hostile file: a walk that reads a length after TEM takes the next
// marker's two bytes (FF FE) for one and lands 65538 bytes in, on a decoy
// 16 x 16 frame inside a comment; the decoder skips both comments and reads
// the 26000 x 26000 frame behind them.
std::string decoyFrameBehindTem() {
    const size_t landing = kStart.size() + kTem.size() + 0xFFFE;
    std::string file = kStart + kTem + comment(std::string(65000, '.'));
    const size_t decoyPayloadStart = file.size() + 4;
    file += comment(std::string(landing - decoyPayloadStart, '.') + frame(16, 16));
    return file + frame(26000, 26000) + kScan;
}

std::optional<eng::Size> jpegSize(const std::string& file) {
    std::optional<eng::ImageHeader> header = eng::readImageHeader(file);
    if (!header) return std::nullopt;
    EXPECT_EQ(header->format, eng::ImageFormat::Jpeg);
    return header->size;
}

TEST(JpegHeader, TheSizeIsTheFrameTheDecoderReads) {
    struct Case {
        const char* what;
        std::string file;
        std::optional<eng::Size> size;
    };
    const std::vector<Case> cases = {
        {"tables, frame, scan", kStart + kApp0 + kQuantTable + frame(23, 41) + kHuffmanTable + kScan,
         eng::Size(23, 41)},
        {"the decoy behind TEM", decoyFrameBehindTem(), eng::Size(26000, 26000)},
        {"TEM and restart markers carry no length",
         kStart + kTem + marker(0xD0) + marker(0xD7) + kApp0 + frame(16, 8) + kScan, eng::Size(16, 8)},
        {"fill bytes before markers", kStart + "\xFF\xFF\xFF" + kApp0 + "\xFF" + frame(5, 6) + "\xFF\xFF" + kScan,
         eng::Size(5, 6)},
        {"a frame inside the scan data is not read",
         kStart + frame(16, 16) + kScan + "\x12\x34" + frame(60000, 60000) + kEnd, eng::Size(16, 16)},
        {"no frame before the scan", kStart + kApp0 + kScan + frame(16, 16), std::nullopt},
        {"a second frame before the scan", kStart + frame(16, 16) + frame(26000, 26000) + kScan, std::nullopt},
        {"zero width", kStart + frame(0, 16) + kScan, std::nullopt},
        {"zero height (set later by a DNL marker)", kStart + frame(16, 0) + kScan, std::nullopt},
        {"the file ends inside the frame", kStart + frame(16, 16).substr(0, 8), std::nullopt},
        {"the file ends before the scan", kStart + frame(16, 16), std::nullopt},
        {"a segment longer than the file", kStart + marker(0xE1) + "\x40\x00" + "short" + frame(16, 16) + kScan,
         std::nullopt},
        {"a length shorter than itself", kStart + marker(0xE0) + std::string("\0\x01", 2) + frame(16, 16) + kScan,
         std::nullopt},
        {"the image ends before its frame", kStart + kApp0 + kEnd + frame(16, 16) + kScan, std::nullopt},
        {"a second start of image", kStart + kStart + frame(16, 16) + kScan, std::nullopt},
        {"no marker where one belongs", kStart + kApp0 + std::string(1, '\0') + frame(16, 16) + kScan, std::nullopt},
        {"no start of image", frame(16, 16) + kScan, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(jpegSize(c.file), c.size) << c.what;
}

TEST(JpegHeader, EveryKindOfFrameGivesItsSize) {
    for (uint8_t code = 0xC0; code <= 0xCF; ++code) {
        const bool isFrame = code != 0xC4 && code != 0xC8 && code != 0xCC;
        const std::string file = kStart + frame(70, 30, code) + kScan;
        EXPECT_EQ(jpegSize(file), isFrame ? std::optional(eng::Size(70, 30)) : std::nullopt) << int(code);
    }
}

class JpegTexture : public MediaTest {};

TEST_F(JpegTexture, TheDecoyBehindTemIsRefusedBeforeDecoding) {
    root.write("decoy.jpg", decoyFrameBehindTem());
    eng::Ref<eng::Texture> t(eng::Texture::load("decoy.jpg"));
    EXPECT_EQ(t.get(), nullptr);
    EXPECT_TRUE(warnings.has("texture 'decoy.jpg' is 26000 x 26000 pixels", "refused")) << warnings.listing();
}

}  // namespace
