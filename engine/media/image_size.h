#pragma once
// The pixel size of a PNG or JPEG file, read from its header alone, so that
// layout never needs the pixels (or a renderer).

#include <optional>
#include <string_view>

#include "engine/base/geometry.h"

namespace eng {

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
    ImageFormat format;
    Size size;  // as the header claims it; nothing is decoded
};

// Nothing when the bytes are neither a PNG nor a JPEG with a frame header.
// A JPEG's size is that of the one frame header before its scan, never zero;
// a JPEG whose frame is in doubt (none, two, cut short) has none.
std::optional<ImageHeader> readImageHeader(std::string_view fileBytes);
std::optional<Size> imageSize(std::string_view fileBytes);

}  // namespace eng
