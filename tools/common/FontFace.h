#pragma once
#include <cairo.h>
#include <string>

namespace ArtTools {

// The game's font loaded for Cairo text, released on destruction.
class FontFace {
public:
    explicit FontFace(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    cairo_font_face_t* Face() const { return mFace; }
    // Selects the face at the given size on a context.
    void Use(cairo_t* cr, double size) const;

private:
    void* mLibrary = nullptr;  // FT_Library, kept opaque to spare callers FreeType's headers
    void* mFtFace = nullptr;   // FT_Face
    cairo_font_face_t* mFace = nullptr;
};

}  // namespace ArtTools
