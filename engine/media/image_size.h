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
std::optional<ImageHeader> readImageHeader(std::string_view fileBytes);
std::optional<Size> imageSize(std::string_view fileBytes);

}  // namespace eng
