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

bool isStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// TEM and the restart markers stand alone; every other marker up to the scan
// is followed by the length of its segment.
bool hasNoLength(uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

// Walks the JPEG markers up to the start of scan, where entropy-coded data
// begins, and gives the size in the one frame header found on the way. A file
// with no frame, two, a frame of no pixels or a segment cut short has no size:
// the decoder would read some other frame or none.
std::optional<Size> jpegSize(std::string_view b) {
    constexpr uint8_t kStartOfImage = 0xD8, kEndOfImage = 0xD9, kStartOfScan = 0xDA;
    if (b.size() < 2 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != kStartOfImage) return std::nullopt;
    std::optional<Size> frame;
    size_t at = 2;
    for (;;) {
        if (at >= b.size() || uint8_t(b[at]) != 0xFF) return std::nullopt;
        while (at < b.size() && uint8_t(b[at]) == 0xFF) ++at;  // fill bytes before the marker
        if (at >= b.size()) return std::nullopt;
        const uint8_t marker = uint8_t(b[at++]);
        if (marker == kStartOfScan) return frame;
        if (marker == kStartOfImage || marker == kEndOfImage) return std::nullopt;
        if (hasNoLength(marker)) continue;
        if (at + 2 > b.size()) return std::nullopt;
        const uint32_t length = bigEndian(b, at, 2);
        if (length < 2 || at + length > b.size()) return std::nullopt;
        if (isStartOfFrame(marker)) {
            // Precision, then height and width, before the components.
            if (frame || length < 8) return std::nullopt;
            const uint32_t height = bigEndian(b, at + 3, 2), width = bigEndian(b, at + 5, 2);
            if (width == 0 || height == 0) return std::nullopt;
            frame = Size(float(width), float(height));
        }
        at += length;
    }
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
