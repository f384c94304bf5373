// Finding font files on the system and opening the default font chain.
#include "platform/ui/Font.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/detail/FontFace.h"

#include <filesystem>
#include <system_error>

namespace Engine {
namespace {

// Turns font file names into open faces and caches the resulting fonts for each runtime.
// DefaultFont and NamedFont build through LoadFont, which calls OpenFace for each file, which in
// turn resolves the name with FindFontFile. Failures travel up as an empty path or a null face, so
// a missing file shortens the chain instead of stopping the load.
constexpr const char* kFontRoot = "/usr/share/fonts";
constexpr const char* kKnownFolders[] = { "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/wqy",
    "/usr/share/fonts/truetype", "/usr/share/fonts" };

} // namespace

std::shared_ptr<Font> Font::Default()
{
    return FontLibrary::Current().DefaultFont();
}

FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

FontLibrary& FontLibrary::Current()
{
    return Runtime::Require("FontLibrary::Current").Service<FontLibrary>();
}

std::string FontLibrary::FindFontFile(std::string_view fileName)
{
    namespace fs = std::filesystem;
    // Passing an error code selects the filesystem overloads that report failure instead of
    // throwing, so an unreadable folder just counts as not found.
    std::error_code ec;
    if (fileName.empty())
        return {};
    // An absolute path is checked as given and never searched for elsewhere.
    if (fs::path(fileName).is_absolute())
        return fs::exists(fileName, ec) ? std::string(fileName) : std::string();
    for (const char* folder : kKnownFolders) {
        fs::path candidate = fs::path(folder) / fileName;
        if (fs::exists(candidate, ec))
            return candidate.string();
    }
    // The slow fallback walks the whole tree and returns the first file with exactly this name. An
    // error while stepping ends the search with an empty result.
    fs::recursive_directory_iterator it(kFontRoot, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (it->path().filename() == fileName)
            return it->path().string();
    return {};
}

std::shared_ptr<detail::FontFace> FontLibrary::OpenFace(const std::string& fileName, int index)
{
    // FreeType is started on the first face opened and then shared. If creation fails the pointer
    // stays null, so the next call tries again.
    if (!freetype_)
        freetype_ = detail::FreeTypeLibrary::Create();
    if (!freetype_)
        return nullptr;
    const std::string path = FindFontFile(fileName);
    if (path.empty()) {
        Log::Warning("Font file '" + fileName + "' not found");
        return nullptr;
    }
    return detail::FontFace::Open(freetype_, path, index);
}

std::shared_ptr<Font> FontLibrary::LoadFont(std::string name, const std::vector<FontFile>& files)
{
    auto font = std::make_shared<Font>();
    font->name = std::move(name);
    for (const FontFile& file : files) {
        auto face = OpenFace(file.fileName, file.faceIndex);
        if (!face)
            continue;
        font->faces.push_back(std::move(face));
        // One entry is pushed per opened face, null when there is no bold file or it failed to
        // open, so both vectors keep matching indices. Skipped files add to neither.
        font->boldFaces.push_back(file.boldFileName.empty() ? nullptr : OpenFace(file.boldFileName, 0));
    }
    if (!font->valid())
        Log::Error("Font '" + font->name + "' has no usable face: its labels show no text");
    return font;
}

// Only the name is compared: a later call with other files gets the font already stored. A font
// without faces is kept too, so its files are not searched again.
std::shared_ptr<Font> FontLibrary::NamedFont(const std::string& name, const std::vector<FontFile>& files)
{
    for (const auto& font : named_)
        if (font->name == name)
            return font;
    named_.push_back(LoadFont(name, files));
    return named_.back();
}

std::shared_ptr<Font> FontLibrary::DefaultFont()
{
    if (!default_)
        default_
            = LoadFont("Default", { { "DejaVuSans.ttf", 0, "DejaVuSans-Bold.ttf" }, { "wqy-microhei.ttc", 0, "" } });
    return default_;
}

} // namespace Engine
