// One typed value of the global data document: the raw text and its interpretation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameDataNode {
public:
    bool isInt = false;
    bool isBool = false;
    bool isFloat = false;
    bool isArray = false;
    bool isString = false;
    int32_t intValue = 0;
    bool boolValue = false;
    float floatValue = 0;
    std::vector<GameDataNode> arrayValue; // never filled: an array keeps its text in stringValue
    std::string stringValue; // the raw text, for every type

    // Keeps _data and interprets it by _type ("int", "float", "bool", "string", "array";
    // anything else sets no flag). When the text does not read as that type the flag is
    // still set, the value stays 0 and `error` (if given) receives the problem.
    GameDataNode& Parse(std::string_view _data, std::string_view _type, std::string* error = nullptr);

    // The number readers the document uses: an optional sign and surrounding blanks allowed.
    [[nodiscard]] static std::optional<int32_t> ReadInt(std::string_view text);
    [[nodiscard]] static std::optional<float> ReadFloat(std::string_view text);
    // "True" / "False" in any letter case.
    [[nodiscard]] static std::optional<bool> ReadBool(std::string_view text);
};
