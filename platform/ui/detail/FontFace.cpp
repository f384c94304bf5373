// FreeType and HarfBuzz handles of a face, opened from the same file and face index.
#include "platform/ui/detail/FontFace.h"

#include "platform/engine/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

namespace Engine::detail {

// The handle goes into the object only after FreeType has started, so on the failure path the
// destructor finds a null library_ and frees nothing.
std::shared_ptr<FreeTypeLibrary> FreeTypeLibrary::Create()
{
    std::shared_ptr<FreeTypeLibrary> lib(new FreeTypeLibrary());
    FT_Library handle = nullptr;
    if (FT_Init_FreeType(&handle) != 0) {
        Log::Error("FreeType could not start: text is not drawn");
        return nullptr;
    }
    lib->library_ = handle;
    return lib;
}

FreeTypeLibrary::~FreeTypeLibrary()
{
    if (library_)
        FT_Done_FreeType(library_);
}

std::shared_ptr<FontFace> FontFace::Open(std::shared_ptr<FreeTypeLibrary> library, const std::string& path, int index)
{
    if (!library)
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library->handle(), path.c_str(), index, &face) != 0 || !face) {
        Log::Warning("Font '" + path + "' (face " + std::to_string(index) + ") cannot be opened");
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face)) {
        Log::Warning("Font '" + path + "' has no outlines; not used");
        FT_Done_Face(face);
        return nullptr;
    }
    // HarfBuzz reads the file on its own, so a face that FreeType has already accepted can still
    // fail here. As on the path above, the FreeType face must be released by hand, because no
    // FontFace owns it yet.
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) {
        Log::Warning("Font '" + path + "' cannot be read for shaping");
        FT_Done_Face(face);
        return nullptr;
    }
    std::shared_ptr<FontFace> f(new FontFace());
    f->library_ = std::move(library);
    f->face_ = face;
    f->hbFace_ = hb_face_create(blob, static_cast<unsigned>(index));
    // The HarfBuzz face holds its own reference to the blob, so this gives up only the local one.
    hb_blob_destroy(blob);
    f->hbFont_ = hb_font_create(f->hbFace_);
    hb_ot_font_set_funcs(f->hbFont_);
    // Extents divides by this value, so a face that states no em size gets 1000 instead of zero.
    f->upem_ = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    f->path_ = path;
    f->family_ = face->family_name ? face->family_name : "";
    return f;
}

// The HarfBuzz font goes before the face it was made from. library_ is released only after this
// body has run, so FreeType is still alive when FT_Done_Face needs it.
FontFace::~FontFace()
{
    if (hbFont_)
        hb_font_destroy(hbFont_);
    if (hbFace_)
        hb_face_destroy(hbFace_);
    if (face_)
        FT_Done_Face(face_);
}

bool FontFace::HasGlyph(char32_t codePoint) const
{
    // Glyph index 0 is FreeType's answer for a character the face does not map.
    return FT_Get_Char_Index(face_, codePoint) != 0;
}

hb_font_t* FontFace::ShapingFont(int pixelSize)
{
    // One HarfBuzz font serves all sizes, so the scale holds only until the next call with another
    // size; shape before asking again. Size 20 sets a scale of 1280.
    hb_font_set_scale(hbFont_, pixelSize * 64, pixelSize * 64);
    return hbFont_;
}

FaceExtents FontFace::Extents(int pixelSize) const
{
    // Font units become pixels: with 1000 units per em at size 20, k is 0.02, so an ascender of
    // 800 gives 16, a descender of -200 gives -4 and a height of 1200 leaves a line gap of 4.
    const float k = static_cast<float>(pixelSize) / static_cast<float>(upem_);
    FaceExtents e;
    e.ascender = static_cast<float>(face_->ascender) * k;
    e.descender = static_cast<float>(face_->descender) * k;
    e.lineGap = static_cast<float>(face_->height - (face_->ascender - face_->descender)) * k;
    if (e.lineGap < 0.0f)
        e.lineGap = 0.0f;
    return e;
}

} // namespace Engine::detail
