#pragma once
// Encodes pictures as PNG (RGBA) and JPEG (RGB) bytes. The encoders write no
// time stamps or other varying data, so equal pictures give equal bytes.

#include <string>

#include "tools/assetgen/image.h"

namespace ag {

std::string encodePng(const Image& img);
// Quality 1..100; transparent pixels are laid over the backdrop colour.
std::string encodeJpeg(const Image& img, int quality = 90, Rgba backdrop = kBlack);

}  // namespace ag
