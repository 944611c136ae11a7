#include "FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <cairo-ft.h>

#include <stdexcept>

namespace ArtTools {

FontFace::FontFace(const std::string& path) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("cannot start FreeType");
    mLibrary = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        throw std::runtime_error("cannot load font " + path);
    }
    mFtFace = face;
    mFace = cairo_ft_font_face_create_for_ft_face(face, 0);
}

FontFace::~FontFace() {
    // Cairo may keep the face in its caches past this point, and the FreeType face must
    // outlive every Cairo use of it, so FreeType is released together with the face.
    static const cairo_user_data_key_t key{};
    FT_Face ftFace = static_cast<FT_Face>(mFtFace);
    FT_Library library = static_cast<FT_Library>(mLibrary);
    if (cairo_font_face_set_user_data(mFace, &key, ftFace, [](void* f) {
            FT_Library lib = static_cast<FT_Face>(f)->glyph->library;
            FT_Done_Face(static_cast<FT_Face>(f));
            FT_Done_FreeType(lib);
        }) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(mFace);
        FT_Done_Face(ftFace);
        FT_Done_FreeType(library);
        return;
    }
    cairo_font_face_destroy(mFace);
}

void FontFace::Use(cairo_t* cr, double size) const {
    cairo_set_font_face(cr, mFace);
    cairo_set_font_size(cr, size);
}

}  // namespace ArtTools
