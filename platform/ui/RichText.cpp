// UTF-8 decoding and the rich-text tag parser.
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace Engine {
namespace {

// Accepts a hex value or one of the names below, with or without matching quotes. Names are
// compared exactly in lower case, which works because the tag parser lowers the whole tag first.
std::optional<Color> ParseColor(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        const std::string_view hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8 && hex.size() != 3 && hex.size() != 4)
            return std::nullopt;
        unsigned value = 0;
        // The parse must use up every digit: "12g456" stops at the g and is rejected rather than
        // read as a shorter number.
        auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        if (ec != std::errc() || p != hex.data() + hex.size())
            return std::nullopt;
        const auto byte = [](unsigned b) { return static_cast<float>(b & 0xFFu) / 255.0f; };
        // Dividing by 15 gives a short digit the same value as the doubled one: 8 / 15 equals 0x88
        // / 255. So "#f80" and "#ff8800" are the same colour.
        const auto nibble = [](unsigned n) { return static_cast<float>(n & 0xFu) / 15.0f; };
        switch (hex.size()) {
        case 3:
            return Color { nibble(value >> 8), nibble(value >> 4), nibble(value), 1.0f };
        case 4:
            return Color { nibble(value >> 12), nibble(value >> 8), nibble(value >> 4), nibble(value) };
        case 6:
            return Color { byte(value >> 16), byte(value >> 8), byte(value), 1.0f };
        default:
            return Color { byte(value >> 24), byte(value >> 16), byte(value >> 8), byte(value) };
        }
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named names[] = {
        { "red", { 1, 0, 0, 1 } },
        { "green", { 0, 1, 0, 1 } },
        { "blue", { 0, 0, 1, 1 } },
        { "white", { 1, 1, 1, 1 } },
        { "black", { 0, 0, 0, 1 } },
        { "yellow", { 1, 1, 0, 1 } },
        { "orange", { 1, 0.5f, 0, 1 } },
        { "purple", { 0.63f, 0.13f, 0.94f, 1 } },
        { "grey", { 0.5f, 0.5f, 0.5f, 1 } },
        { "gray", { 0.5f, 0.5f, 0.5f, 1 } },
    };
    for (const Named& n : names)
        if (n.name == v)
            return n.color;
    return std::nullopt;
}

// The whole string must be a number, so "12px" yields nothing. A leading plus is not accepted by
// from_chars, which is why the size tag strips its sign first.
std::optional<float> ParseNumber(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    float value = 0.0f;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec != std::errc() || p != v.data() + v.size())
        return std::nullopt;
    return value;
}

// Gives one char per code point. Anything outside ASCII becomes '?', which keeps tolower within
// its valid range and matches no tag name.
std::string Lower(std::u32string_view s)
{
    std::string out;
    for (char32_t c : s)
        out.push_back(c < 128 ? static_cast<char>(std::tolower(static_cast<int>(c))) : '?');
    return out;
}

} // namespace

// Malformed input never fails the call: a bad byte yields U+FFFD and the scan moves on by just one
// byte, so a valid character right after it is still decoded.
std::u32string DecodeUtf8(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            // The lead byte gives the top bits and each following byte adds six: E2 82 AC goes
            // 0x2, 0x82, 0x20AC.
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Guards against a sequence cut off by the end of the string, so the loop below reads no
        // byte past it.
        bool ok = i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        // Rejects values written with more bytes than they need. C0 80 would decode to 0; instead
        // each of its two bytes becomes U+FFFD.
        const bool overlong = (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        if (!ok || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // Two-byte form, with five bits in the lead and six in the next byte: U+00E9 becomes
            // C3 A9.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Produces text and styles as parallel arrays, one style per character. Tags change the stacks
// below, and each emitted character takes a snapshot of their state, so no second pass is needed.
StyledText ParseRichText(std::string_view utf8, bool richText, float fontSize, bool bold)
{
    const std::u32string in = DecodeUtf8(utf8);
    StyledText out;
    out.text.reserve(in.size());
    out.styles.reserve(in.size());
    CharStyle base;
    base.bold = bold;
    std::vector<Color> colors;
    std::vector<float> sizes;
    int boldDepth = 0;
    const auto current = [&] {
        CharStyle s = base;
        if (!colors.empty()) {
            s.color = colors.back();
            s.hasColor = true;
        }
        // Bold passed in by the caller cannot be ended by a closing tag, as the depth only adds to
        // it.
        s.bold = bold || boldDepth > 0;
        if (!sizes.empty())
            s.sizeScale = sizes.back();
        return s;
    };
    const auto emit = [&](char32_t c) {
        out.text.push_back(c);
        out.styles.push_back(current());
    };
    for (size_t i = 0; i < in.size(); ++i) {
        const char32_t c = in[i];
        if (c == U'\r') {
            // A lone CR and a CR LF pair both become a single line feed.
            emit(U'\n');
            if (i + 1 < in.size() && in[i + 1] == U'\n')
                ++i;
            continue;
        }
        if (c != U'<' || !richText) {
            emit(c);
            continue;
        }
        // Without a closing bracket the '<' is ordinary text. Otherwise everything up to the next
        // '>' is tried as a tag.
        const size_t close = in.find(U'>', i + 1);
        if (close == std::u32string::npos) {
            emit(c);
            continue;
        }
        const std::string tag = Lower(std::u32string_view(in).substr(i + 1, close - i - 1));
        const size_t eq = tag.find('=');
        const std::string name = tag.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : tag.substr(eq + 1);
        bool known = true;
        if (name == "b" && eq == std::string::npos) {
            // Counting depth lets tags nest: in "<b><b>x</b>y</b>" the y is still bold. A surplus
            // closing tag is swallowed and stops at 0.
            ++boldDepth;
        } else if (name == "/b") {
            boldDepth = std::max(0, boldDepth - 1);
        } else if ((name == "i" || name == "/i") && eq == std::string::npos) {
        } else if (name == "br" && eq == std::string::npos) {
            emit(U'\n');
        } else if (name == "color" && eq != std::string::npos) {
            if (auto col = ParseColor(value))
                colors.push_back(*col);
            else
                known = false;
        } else if (name == "/color") {
            if (!colors.empty())
                colors.pop_back();
        } else if (name == "size" && eq != std::string::npos && !value.empty()) {
            // Sizes are kept as factors of fontSize. At 36, "50%" and "18" both give 0.5, while
            // "+18" adds to the enclosing size: 1.0 becomes 1.5, and a nested "-9" makes that
            // 1.25. The floor of 0.01 keeps the factor positive, and the fontSize checks prevent a
            // division by zero.
            const float current = sizes.empty() ? 1.0f : sizes.back();
            std::optional<float> n;
            if (value.back() == '%') {
                if ((n = ParseNumber(std::string_view(value).substr(0, value.size() - 1))))
                    sizes.push_back(std::max(0.01f, *n / 100.0f));
            } else if (value[0] == '+' || value[0] == '-') {
                const float sign = value[0] == '-' ? -1.0f : 1.0f;
                if ((n = ParseNumber(std::string_view(value).substr(1))) && fontSize > 0.0f)
                    sizes.push_back(std::max(0.01f, current + sign * *n / fontSize));
            } else if ((n = ParseNumber(value)) && fontSize > 0.0f) {
                sizes.push_back(std::max(0.01f, *n / fontSize));
            }
            known = n.has_value();
        } else if (name == "/size") {
            if (!sizes.empty())
                sizes.pop_back();
        } else {
            known = false;
        }
        if (!known) {
            // Only the '<' is emitted and scanning resumes right after it, so an unknown tag shows
            // as typed and a real tag inside it still works: in "a < b <b>c" the c is bold.
            emit(c);
            continue;
        }
        // Lands on the '>', and the loop's own increment steps past it.
        i = close;
    }
    return out;
}

} // namespace Engine
