// Resource paths of the data documents. The language name (chosen at boot from the
// device language) selects the question texts, the options and the level set.
#pragma once

#include <string>
#include <string_view>

class DataPaths {
public:
    DataPaths() = delete;

    static constexpr std::string_view Question = "Data/Question";
    static constexpr std::string_view GlobalData = "Data/GlobalData";
    static constexpr std::string_view Role = "Data/Role";
    static constexpr std::string_view Name = "Data/name";
    static constexpr std::string_view LevelDefault = "Data/Level/Default";
    static constexpr std::string_view LevelOther = "Data/Level/Other";

    [[nodiscard]] static std::string QuestionPath(std::string_view language)
    {
        return "Data/Question/Question_" + std::string(language);
    }
    [[nodiscard]] static std::string OptionsPath(std::string_view language)
    {
        return "Data/Question/Options_" + std::string(language);
    }
    // The word-play questions only make sense in the English and Chinese builds.
    [[nodiscard]] static std::string LevelPath(std::string_view language)
    {
        return std::string(language == "English" || language == "Chinese" ? LevelDefault : LevelOther);
    }
};
