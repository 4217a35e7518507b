#pragma once
// Encodes pictures as PNG (RGBA) and JPEG (RGB) bytes. The encoders write no
// time stamps or other varying data, so equal pictures give equal bytes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/assetgen/image.h"

namespace ag {

std::string encodePng(const Image& img);

// A PNG written a band of rows at a time, for pictures made in bands; the
// bytes equal encodePng of the whole picture.
class PngWriter {
public:
    PngWriter(int width, int height);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // The next rows, as Image::toRgba8 gives them (a whole number of rows).
    void addRows(const std::vector<uint8_t>& rgba);
    // Call once every row is in; returns the file's bytes.
    std::string finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
// Quality 1..100; transparent pixels are laid over the backdrop colour.
std::string encodeJpeg(const Image& img, int quality = 90, Rgba backdrop = kBlack);

}  // namespace ag
