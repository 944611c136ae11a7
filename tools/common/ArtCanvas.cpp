/*
 * Pairs a Cairo image surface with its context, turns Cairo's status codes into exceptions and
 * saves the result as a PNG.
 */
#include "ArtCanvas.h"

#include <stdexcept>

namespace ArtTools {

ArtCanvas::ArtCanvas(int width, int height)
    : mWidth(width), mHeight(height),
      mSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      mCr(cairo_create(mSurface)) {
    // Cairo hands back a surface in an error state rather than null, so the status has to be asked
    // for.
    if (cairo_surface_status(mSurface) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a canvas of that size");
}

ArtCanvas::~ArtCanvas() {
    cairo_destroy(mCr);
    cairo_surface_destroy(mSurface);
}

void ArtCanvas::WritePng(const std::string& path) const {
    cairo_surface_flush(mSurface);
    if (cairo_surface_write_to_png(mSurface, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

// An empty dir gives the bare name, and a trailing slash is not doubled.
std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace ArtTools
