// Interpretation of one global data value.
#include "game/data/GameDataNode.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::optional<int32_t> GameDataNode::ReadInt(std::string_view text)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<float> GameDataNode::ReadFloat(std::string_view text)
{
    // from_chars reads the same text whatever the process locale's decimal separator.
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> GameDataNode::ReadBool(std::string_view text)
{
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true"))
        return true;
    if (EqualsIgnoreCase(text, "false"))
        return false;
    return std::nullopt;
}

GameDataNode& GameDataNode::Parse(std::string_view _data, std::string_view _type, std::string* error)
{
    stringValue = std::string(_data);
    auto fail = [&](const char* what) {
        if (error)
            *error = "\"" + stringValue + "\" is not " + what;
    };
    if (_type == "int") {
        isInt = true;
        if (auto v = ReadInt(_data))
            intValue = *v;
        else
            fail("a 32-bit integer");
    } else if (_type == "float") {
        isFloat = true;
        if (auto v = ReadFloat(_data))
            floatValue = *v;
        else
            fail("a number");
    } else if (_type == "bool") {
        isBool = true;
        if (auto v = ReadBool(_data))
            boolValue = *v;
        else
            fail("True or False");
    } else if (_type == "string") {
        isString = true;
    } else if (_type == "array") {
        isArray = true;
    }
    return *this;
}
