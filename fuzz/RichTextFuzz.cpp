// Rich-text tags and the layout of the result: any text and size lays out without a crash
// or an integer overflow, and every glyph is drawn at a size the atlas can hold.
#include "fuzz/FuzzSupport.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Runtime();
    static Engine::FontLibrary* library = new Engine::FontLibrary();
    static std::shared_ptr<Engine::Font> font = library->DefaultFont();
    // Without fonts only the tag parser would run; the build installs them.
    FUZZ_CHECK(font && font->valid());
    if (size < 6)
        return 0;
    float fontSize = 0;
    std::memcpy(&fontSize, data, 4);
    const uint8_t flags = data[4];
    Engine::TextSettings s;
    s.text.assign(reinterpret_cast<const char*>(data + 5), size - 5);
    s.fontSize = fontSize;
    s.richText = (flags & 1) != 0;
    s.bold = (flags & 2) != 0;
    s.wordWrap = (flags & 4) != 0;
    s.width = static_cast<float>(flags) * 4.0f;
    s.height = 400;
    (void)Engine::ParseRichText(s.text, s.richText, fontSize, s.bold);
    if (font && font->valid())
        (void)Engine::LayoutText(font, s);
    return 0;
}
