// One font face opened twice over: FreeType for glyph pictures, HarfBuzz for shaping.
// Internal to the UI layer. Faces keep the FreeType library alive that opened them.
#pragma once

#include <memory>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_face_t;
struct hb_font_t;

namespace Engine::detail {

class FreeTypeLibrary {
public:
    // Null (with a log line) when FreeType cannot start.
    [[nodiscard]] static std::shared_ptr<FreeTypeLibrary> Create();
    ~FreeTypeLibrary();
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
    [[nodiscard]] FT_LibraryRec_* handle() const { return library_; }

private:
    FreeTypeLibrary() = default;
    FT_LibraryRec_* library_ = nullptr;
};

struct FaceExtents {
    float ascender = 0.0f; // pixels above the baseline
    float descender = 0.0f; // pixels below it (negative)
    float lineGap = 0.0f;
    [[nodiscard]] float lineHeight() const { return ascender - descender + lineGap; }
};

class FontFace {
public:
    // Null (with a log line) when the file cannot be opened as a font.
    [[nodiscard]] static std::shared_ptr<FontFace> Open(
        std::shared_ptr<FreeTypeLibrary> library, const std::string& path, int index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    [[nodiscard]] bool HasGlyph(char32_t codePoint) const;
    // The shaping font scaled to `pixelSize` (positions come out in 1/64 pixels).
    [[nodiscard]] hb_font_t* ShapingFont(int pixelSize);
    [[nodiscard]] FT_FaceRec_* face() const { return face_; }
    [[nodiscard]] FaceExtents Extents(int pixelSize) const;
    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] const std::string& familyName() const { return family_; }

private:
    FontFace() = default;
    std::shared_ptr<FreeTypeLibrary> library_;
    FT_FaceRec_* face_ = nullptr;
    hb_face_t* hbFace_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    int upem_ = 1000;
    std::string path_;
    std::string family_;
};

} // namespace Engine::detail
