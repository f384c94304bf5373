// The authoring rules of the packaged data documents, checked on the tables the game's
// own parsers build. Each violation is one line "<file>: element <index>: <problem>",
// with <file> relative to the resources folder.
#pragma once

#include <cstddef>
#include <filesystem>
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
    // A violation found at a place other than a data document's element ("<where>: <problem>").
    void AddAt(std::string_view where, std::string_view problem);
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    std::set<std::string> seen_;
};

struct Summary {
    size_t questions = 0, twoBoard = 0, threeBoard = 0, languagesComplete = 0;
    size_t levelsDefault = 0, levelsOther = 0, roles = 0, names = 0, keys = 0, clips = 0;
    size_t sourceFiles = 0; // read for the key check; 0 when no source folder was given
};

// One string literal of a C++ source: its contents as written (escapes kept) and its line.
struct Literal {
    std::string text;
    size_t line = 0;
};

// The string literals of C++ source text, raw strings included; comments and character
// literals are skipped.
[[nodiscard]] std::vector<Literal> StringLiterals(std::string_view source);

// Runs every check against the resources of the current engine runtime, which must have a
// data manager with the "GlobalData" group.
Summary RunAll(Report& report);

// The keys of the language tables against the game's code under `sources` (the folders of
// the program: app, content, game, services, framework, platform): a key that no string
// literal there names is unused; a literal shaped like a key (lower-case words joined by
// "_", starting with one of the keys' own prefixes) that is not in the key list is a
// missing key. Returns the number of source files read.
size_t CheckKeyUse(Report& report, const std::filesystem::path& sources);

} // namespace ContentCheck
