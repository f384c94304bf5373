// The authoring rules of the packaged data documents, checked on the tables the game's
// own parsers build. Each violation is one line "<file>: element <index>: <problem>",
// with <file> relative to the resources folder.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ContentCheck {

// The ten language names; each is a UI table and a pair of question documents.
inline const std::vector<std::string> kLanguages = { "English", "Chinese", "ChineseTraditional", "Korean", "Spanish",
    "French", "German", "Arabic", "SerboCroatian", "Japanese" };

class Report {
public:
    // Lines are kept once each, in the order found.
    void Add(std::string_view document, std::string_view index, std::string_view problem);
    void Add(std::string_view document, size_t index, std::string_view problem);
    // An error line of the game's parsers ("<document>: element <i>: <problem>").
    void AddParserLine(const std::string& line);
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    std::set<std::string> seen_;
};

struct Summary {
    size_t questions = 0, twoBoard = 0, threeBoard = 0, languagesComplete = 0;
    size_t levelsDefault = 0, levelsOther = 0, roles = 0, names = 0, keys = 0, clips = 0;
};

// Runs every check against the resources of the current engine runtime, which must have a
// data manager with the "GlobalData" group.
Summary RunAll(Report& report);

} // namespace ContentCheck
