// Fonts for labels: a Font is a chain of faces tried per code point (DejaVu Sans first,
// WenQuanYi Micro Hei for CJK), each with an optional bold face; FontLibrary is the
// per-runtime service that opens them and owns the glyph atlas. Missing font files are
// logged once and give a font without faces, which lays out and draws no text.
#pragma once

#include "platform/engine/Resources.h"
#include "platform/ui/GlyphAtlas.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

namespace detail {
class FontFace;
class FreeTypeLibrary;
} // namespace detail

class Font : public Asset {
public:
    // Tried in order for each code point. boldFaces[i] is the bold partner of faces[i]; a
    // missing one is drawn as faux bold (a thickened regular glyph).
    std::vector<std::shared_ptr<detail::FontFace>> faces;
    std::vector<std::shared_ptr<detail::FontFace>> boldFaces;

    [[nodiscard]] bool valid() const { return !faces.empty(); }
    // The current runtime's default font.
    [[nodiscard]] static std::shared_ptr<Font> Default();
};

struct FontFile {
    std::string fileName; // found by FontLibrary::FindFontFile
    int faceIndex = 0;
    std::string boldFileName; // empty: faux bold
};

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static FontLibrary& Current();

    // DejaVu Sans (with its bold) then WenQuanYi Micro Hei (faux bold).
    [[nodiscard]] std::shared_ptr<Font> DefaultFont();
    // A font from files searched with FindFontFile; files not found are skipped (logged).
    [[nodiscard]] std::shared_ptr<Font> LoadFont(std::string name, const std::vector<FontFile>& files);
    // The font loaded under `name` by an earlier call, or LoadFont(name, files) kept for the
    // next: one set of faces per font for the life of this library.
    [[nodiscard]] std::shared_ptr<Font> NamedFont(const std::string& name, const std::vector<FontFile>& files);

    // The path of a font file by name: the known Debian locations first, then a search of
    // the system font folder. Empty when not found.
    [[nodiscard]] static std::string FindFontFile(std::string_view fileName);

    GlyphAtlas& atlas() { return atlas_; }

private:
    std::shared_ptr<detail::FontFace> OpenFace(const std::string& fileName, int index);

    std::shared_ptr<detail::FreeTypeLibrary> freetype_;
    std::shared_ptr<Font> default_;
    std::vector<std::shared_ptr<Font>> named_;
    GlyphAtlas atlas_;
};

} // namespace Engine
