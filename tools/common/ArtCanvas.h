#pragma once
#include <cairo.h>
#include <string>

namespace ArtTools {

// An ARGB32 Cairo surface with its drawing context, freed on destruction.
class ArtCanvas {
public:
    ArtCanvas(int width, int height);
    ~ArtCanvas();
    ArtCanvas(const ArtCanvas&) = delete;
    ArtCanvas& operator=(const ArtCanvas&) = delete;

    cairo_t* Cr() const { return mCr; }
    cairo_surface_t* Surface() const { return mSurface; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    // Writes the canvas as a PNG; throws std::runtime_error when the file cannot be written.
    void WritePng(const std::string& path) const;

private:
    int mWidth;
    int mHeight;
    cairo_surface_t* mSurface;
    cairo_t* mCr;
};

// Joins an output folder and a file name.
std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace ArtTools
