/*
 * Takes width and height from fixed places in the leading bytes, as big-endian fields.
 * readImageHeader tries the PNG check first and the JPEG walk second; imageSize gives the same
 * answer without the format.
 */
#include "engine/media/image_size.h"

#include <cstdint>

namespace eng {
namespace {

// The caller makes sure that at + bytes stays within b. The bytes 01 40 give 1 * 256 + 64 = 320.
uint32_t bigEndian(std::string_view b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

std::optional<Size> pngSize(std::string_view b) {
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    // IHDR must be the first chunk: its name sits at byte 12, after a four-byte length, and the
    // height ends at byte 24.
    if (b.size() < 24 || b.substr(0, 8) != std::string_view(kSignature, 8) || b.substr(12, 4) != "IHDR")
        return std::nullopt;
    return Size(float(bigEndian(b, 16, 4)), float(bigEndian(b, 20, 4)));
}

// Walks the JPEG segments up to the first start-of-frame marker.
std::optional<Size> jpegSize(std::string_view b) {
    if (b.size() < 4 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xD8) return std::nullopt;
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (uint8_t(b[at]) != 0xFF) return std::nullopt;
        const uint8_t marker = uint8_t(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const uint32_t length = bigEndian(b, at + 2, 2);
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (at + 9 > b.size()) return std::nullopt;
            // A frame header stores the height before the width.
            return Size(float(bigEndian(b, at + 7, 2)), float(bigEndian(b, at + 5, 2)));
        }
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker's two, so a length of 16 moves on
        // by 18.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> readImageHeader(std::string_view fileBytes) {
    if (auto s = pngSize(fileBytes)) return ImageHeader{ImageFormat::Png, *s};
    if (auto s = jpegSize(fileBytes)) return ImageHeader{ImageFormat::Jpeg, *s};
    return std::nullopt;
}

std::optional<Size> imageSize(std::string_view fileBytes) {
    std::optional<ImageHeader> header = readImageHeader(fileBytes);
    return header ? std::optional<Size>(header->size) : std::nullopt;
}

}  // namespace eng
