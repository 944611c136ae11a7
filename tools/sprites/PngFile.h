#pragma once
#include <cairo.h>

#include <string>

namespace Sprites {

// Writes an ARGB32 Cairo surface as an 8-bit RGBA PNG. Cairo's own writer always uses
// zlib's default effort, which made the large boss sheets the slowest part of the build;
// a lighter setting costs a little file size and saves seconds. Throws on failure.
void WritePngFast(cairo_surface_t* surface, const std::string& path);

}  // namespace Sprites
