/*
 * Turns pictures into PNG or JPEG bytes held in memory, through libpng and libjpeg. The PNG side
 * is a writer with a fixed order of calls: the constructor emits the header, addRows compresses
 * bands from the top down, and finish closes the stream and hands over the bytes. encodePng is
 * that same path with the whole picture as one band. The JPEG side does its work in one call,
 * after flattening the picture onto a backdrop.
 */
#include "tools/assetgen/image_files.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace ag {
namespace {

// libpng calls this with each piece of encoded output. The io pointer is the string registered by
// png_set_write_fn, so the file grows in memory.
void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

// Apart from its caller, so no local of the caller lives across the jump.
bool writeRows(png_structp png, png_bytepp rows, png_uint_32 count) {
    // setjmp returns 0 when first called and nonzero when libpng jumps back here after an error,
    // which turns the jump into a plain false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_write_rows(png, rows, count);
    return true;
}

}  // namespace

struct PngWriter::Impl {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string out;
    int width = 0, height = 0, rowsWritten = 0;
    // Runs even when the PngWriter constructor throws, because impl_ is already a complete member
    // by then.
    ~Impl() { png_destroy_write_struct(&png, &info); }
};

// libpng reports errors by longjmp, so each call into it sits in a function
// that sets the jump point first, with nothing there for the jump to skip.
PngWriter::PngWriter(int width, int height) : impl_(std::make_unique<Impl>()) {
    Impl& p = *impl_;
    p.width = width, p.height = height;
    p.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    p.info = p.png ? png_create_info_struct(p.png) : nullptr;
    if (!p.png || !p.info) throw std::runtime_error("libpng could not start");
    if (setjmp(png_jmpbuf(p.png))) throw std::runtime_error("libpng failed to encode");
    // libpng keeps this address of the string. Impl lives on the heap and stays put, so the
    // address holds as long as the writer does.
    png_set_write_fn(p.png, &p.out, appendPngBytes, flushNothing);
    png_set_IHDR(p.png, p.info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(p.png, 6);
    png_write_info(p.png, p.info);
}

PngWriter::~PngWriter() = default;

void PngWriter::addRows(const std::vector<uint8_t>& rgba) {
    Impl& p = *impl_;
    const size_t stride = size_t(p.width) * 4;
    const size_t rows = stride ? rgba.size() / stride : 0;
    // Refuses partial rows and surplus ones. At width 10 a row is 40 bytes, so 100 bytes make 2
    // rows, and 2 * 40 is not 100.
    if (rows * stride != rgba.size() || size_t(p.rowsWritten) + rows > size_t(p.height))
        throw std::logic_error("PNG rows do not fit the picture");
    std::vector<png_bytep> rowStarts(rows);
    for (size_t y = 0; y < rows; ++y) rowStarts[y] = const_cast<png_bytep>(rgba.data() + y * stride);
    p.rowsWritten += int(rows);
    if (!writeRows(p.png, rowStarts.data(), png_uint_32(rows))) throw std::runtime_error("libpng failed to encode");
}

std::string PngWriter::finish() {
    Impl& p = *impl_;
    if (p.rowsWritten != p.height) throw std::logic_error("PNG finished before its last row");
    if (setjmp(png_jmpbuf(p.png))) throw std::runtime_error("libpng failed to encode");
    png_write_end(p.png, nullptr);
    // Moves the bytes out, so a writer is good for one finish.
    return std::move(p.out);
}

std::string encodePng(const Image& img) {
    PngWriter png(img.width(), img.height());
    png.addRows(img.toRgba8());
    return png.finish();
}

std::string encodeJpeg(const Image& img, int quality, Rgba backdrop) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    // A null buffer and zero size make jpeg_mem_dest allocate the memory itself and enlarge it as
    // needed. The caller then owns it, hence the free below.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(img.width());
    cinfo.image_height = JDIMENSION(img.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Picks its settings from in_color_space, so that must be set first.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> rgb = img.toRgb8(backdrop);
    // jpeg_write_scanlines advances next_scanline, which moves the loop on.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = rgb.data() + size_t(cinfo.next_scanline) * size_t(img.width()) * 3;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Flushes the last data and sets the final buffer and size, so both are read after this.
    jpeg_finish_compress(&cinfo);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

}  // namespace ag
