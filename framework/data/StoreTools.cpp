// Encodings of the preference store; see StoreTools.h for the format.
#include "framework/data/StoreTools.h"

#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"

#include <charconv>
#include <stdexcept>

namespace TernFramework::Core {

using Engine::PlayerPrefs;

namespace {

// Static helpers translate typed values to and from the preference store, and keep no state of
// their own between calls. Booleans go in as integers, while 64-bit integers and integer arrays go
// in as decimal text. Reading such text back runs through one strict parser, whose error code
// GetLong turns into an exception and GetIntArray into a warning and a zero.
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Decimal integer with optional sign and surrounding blanks, as written by hand-edited saves.
template <class Int> std::from_chars_result ParseDecimal(std::string_view text, Int& out)
{
    // Blanks and one leading '+' are removed first because std::from_chars accepts neither; a '-'
    // it reads itself.
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // A parse that stops early is refused: "12x" yields 12 with the end pointer at 'x', so it
    // becomes invalid_argument. `out` already holds 12 by then, so callers must check the error
    // code before using it.
    if (result.ec == std::errc() && result.ptr != text.data() + text.size())
        result.ec = std::errc::invalid_argument;
    if (text.empty())
        result.ec = std::errc::invalid_argument;
    return result;
}

} // namespace

void StoreTools::SetInt(std::string_view _key, int32_t _v)
{
    PlayerPrefs::SetInt(_key, _v);
}
int32_t StoreTools::GetInt(std::string_view _key, int32_t _v)
{
    return PlayerPrefs::GetInt(_key, _v);
}

void StoreTools::SetBool(std::string_view _key, bool _v)
{
    PlayerPrefs::SetInt(_key, _v ? 1 : 0);
}
bool StoreTools::GetBool(std::string_view _key, bool _v)
{
    // The default passes through the same 1 / 0 encoding, so an absent key with `_v` true reads as
    // 1 and returns true.
    return PlayerPrefs::GetInt(_key, _v ? 1 : 0) == 1;
}

void StoreTools::SetFloat(std::string_view _key, float _v)
{
    PlayerPrefs::SetFloat(_key, _v);
}
float StoreTools::GetFloat(std::string_view _key, float _v)
{
    return PlayerPrefs::GetFloat(_key, _v);
}

void StoreTools::SetString(std::string_view _key, std::string_view _v)
{
    PlayerPrefs::SetString(_key, _v);
}
std::string StoreTools::GetString(std::string_view _key, std::string_view _v)
{
    return PlayerPrefs::GetString(_key, _v);
}

void StoreTools::SetLong(std::string_view _key, int64_t _v)
{
    PlayerPrefs::SetString(_key, std::to_string(_v));
}

int64_t StoreTools::GetLong(std::string_view _key, int64_t _v)
{
    // Absence is tested apart from the text, because a key that holds an empty text must fail in
    // the parser and not quietly return `_v`.
    if (!PlayerPrefs::HasKey(_key))
        return _v;
    const std::string text = PlayerPrefs::GetString(_key);
    int64_t value = 0;
    const auto result = ParseDecimal(text, value);
    // Range errors are told apart first, since the general test below would report them as
    // malformed text.
    if (result.ec == std::errc::result_out_of_range)
        throw std::out_of_range(
            "StoreTools.GetLong: '" + text + "' under '" + std::string(_key) + "' does not fit 64 bits");
    if (result.ec != std::errc())
        throw std::invalid_argument(
            "StoreTools.GetLong: '" + text + "' under '" + std::string(_key) + "' is not a decimal number");
    return value;
}

void StoreTools::SetIntArray(std::string_view _key, std::span<const int32_t> _value)
{
    std::string text;
    for (size_t i = 0; i < _value.size(); ++i) {
        // The comma goes before every element but the first, so no trailing comma is written;
        // GetIntArray would read one as an extra 0.
        if (i > 0)
            text += ',';
        text += std::to_string(_value[i]);
    }
    PlayerPrefs::SetString(_key, text);
}

std::optional<std::vector<int32_t>> StoreTools::GetIntArray(std::string_view _key)
{
    const std::string text = PlayerPrefs::GetString(_key);
    if (text.empty())
        return std::nullopt;
    std::vector<int32_t> values;
    size_t start = 0;
    // The last piece has no comma after it, so the loop ends after storing a piece and not before.
    // "7,,9" gives 7, 0, 9, and "5," gives 5, 0.
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string_view piece
            = std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int32_t value = 0;
        if (!piece.empty() && ParseDecimal(piece, value).ec != std::errc()) {
            Engine::Log::Warning("StoreTools.GetIntArray: piece " + std::to_string(values.size()) + " '"
                + std::string(piece) + "' under '" + std::string(_key) + "' is not a 32-bit integer; read as 0");
            // Needed because a failed parse can leave its leading digits in `value`.
            value = 0;
        }
        values.push_back(value);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return values;
}

void StoreTools::Delete(std::string_view _key)
{
    PlayerPrefs::DeleteKey(_key);
}
void StoreTools::Clean()
{
    PlayerPrefs::DeleteAll();
}

} // namespace TernFramework::Core
