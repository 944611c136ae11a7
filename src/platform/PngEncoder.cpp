/*
 * Encodes an image as an 8-bit RGBA PNG with libpng, which delivers its output piece by piece
 * through a callback that appends to the caller's string. libpng reports errors by jumping back to
 * the setjmp point, where both structs are freed and the partial output is dropped.
 */
#include "platform/PngEncoder.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace KE {

namespace {
// The io pointer is the string given to png_set_write_fn, so that string must outlive the
// encoding.
void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}
void NoFlush(png_structp) {}
}  // namespace

bool PngEncoder::Encode(const sf::Image& image, std::string& out) {
    out.clear();
    const sf::Vector2u size = image.getSize();
    if (size.x == 0 || size.y == 0) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Rows are pointers into the picture itself; nothing that needs destroying lives past
    // the jump below.
    std::vector<png_bytep> rows(size.y);
    const png_bytep pixels = reinterpret_cast<png_bytep>(const_cast<sf::Uint8*>(image.getPixelsPtr()));
    // Pixels are four bytes with no padding between rows: at width 100, row 2 starts at byte 800.
    // Widening y first keeps the product from wrapping in 32 bits.
    for (unsigned y = 0; y < size.y; ++y) rows[y] = pixels + static_cast<std::size_t>(y) * size.x * 4;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return false;
    }
    png_set_write_fn(png, &out, Append, NoFlush);
    png_set_IHDR(png, info, size.x, size.y, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A screenshot is written while the game goes on: quick beats small.
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace KE
