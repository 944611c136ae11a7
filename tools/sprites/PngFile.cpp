/*
 * Turns a Cairo image surface into a PNG through libpng, converting one row at a time from
 * premultiplied 32-bit words to straight RGBA bytes. The file handle and the row buffer exist
 * before the error jump is armed, so a failed write still releases both. Failures it detects leave
 * as a std::runtime_error that carries the path.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Sprites {

void WritePngFast(cairo_surface_t* surface, const std::string& path) {
    // The pixels are read straight from memory below, so drawing that Cairo still holds back must
    // land there first.
    cairo_surface_flush(surface);
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        throw std::runtime_error("only ARGB32 surfaces can be written: " + path);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);

    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot open " + path + " for writing");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("cannot start the PNG writer for " + path);
    }
    // Allocated ahead of setjmp so that a jump back skips no destructor; the throw there then
    // frees it.
    std::vector<unsigned char> row(static_cast<size_t>(w) * 4);
    // libpng reports errors by longjmp; nothing with a destructor is created below this
    // point until the write is finished.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write " + path);
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 3);
    png_set_filter(png, 0, PNG_FILTER_SUB | PNG_FILTER_UP | PNG_FILTER_PAETH);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        const auto* px = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = px[x];
            const std::uint32_t a = p >> 24;
            unsigned char* out = &row[static_cast<size_t>(x) * 4];
            // Zero alpha would divide by zero below, and such a pixel has no colour to recover.
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            // Cairo stores premultiplied colour; PNG wants it straight.
            for (int c = 0; c < 3; ++c) {
                // Shifts of 16, 8 and 0 pick red, green and blue. Adding a / 2 rounds to nearest:
                // v = 64 with a = 128 gives (16320 + 64) / 128 = 128.
                const std::uint32_t v = (p >> (16 - 8 * c)) & 0xffu;
                out[c] = static_cast<unsigned char>((v * 255 + a / 2) / a);
            }
            out[3] = static_cast<unsigned char>(a);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may fail only now, and the deleter ignores what fclose returns.
    if (std::fflush(file.get()) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace Sprites
