// The checks of content_check, one function per document family. Parsing always goes
// through the game's own table code; its error lines become violations too.
//
// [SECTION] report and helpers
// [SECTION] tuning values, roles, rival names
// [SECTION] questions in every language
// [SECTION] level sets
// [SECTION] UI language tables
// [SECTION] keys used by the code
#include "ContentChecks.h"

#include "game/data/DataDocument.h"
#include "game/data/DataPaths.h"
#include "game/data/GameDataHelper.h"
#include "game/data/LevelData.h"
#include "game/data/QuestionData.h"
#include "game/data/RoleData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

namespace ContentCheck {

// [SECTION] report and helpers

void Report::Add(std::string_view document, std::string_view index, std::string_view problem)
{
    // The same line is kept once, in the order of first arrival. This matters because some
    // documents are read by two checks: the key list is parsed in both CheckLanguageTables and
    // CheckKeyUse, and its parser errors would otherwise appear twice.
    std::string line = fmt::format("{0}.json: element {1}: {2}", document, index, problem);
    if (seen_.insert(line).second)
        lines_.push_back(std::move(line));
}

void Report::Add(std::string_view document, size_t index, std::string_view problem)
{
    Add(document, std::to_string(index), problem);
}

// For places that are not elements of a JSON document, such as a source file with its line; it
// shares the duplicate filter with Add.
void Report::AddAt(std::string_view where, std::string_view problem)
{
    std::string line = fmt::format("{0}: {1}", where, problem);
    if (seen_.insert(line).second)
        lines_.push_back(std::move(line));
}

// Splits a log line of the game's parser back into document, element and problem, so that it reads
// like the checker's own lines. "Data/Question: element 12: no Id" is cut at 13, the index "12"
// lies between the marker and the next ": ", and the rest is the problem.
void Report::AddParserLine(const std::string& line)
{
    static const std::string marker = ": element ";
    const size_t at = line.find(marker);
    if (at == std::string::npos) {
        Add("(parser)", "-", line);
        return;
    }
    const size_t indexEnd = line.find(": ", at + marker.size());
    // No problem text follows the index, so all that comes after the document name, from "element"
    // on, becomes the problem.
    if (indexEnd == std::string::npos) {
        Add(line.substr(0, at), "-", line.substr(at + 2));
        return;
    }
    Add(line.substr(0, at), line.substr(at + marker.size(), indexEnd - at - marker.size()), line.substr(indexEnd + 2));
}

namespace {

// Runs the game's parsing code and turns its error lines into violations.
template <class F> auto Parsed(Report& report, F&& parse)
{
    // The capture must be alive before the parser runs, and both branches below read it before it
    // goes out of scope.
    Engine::LogCapture log;
    // Only error lines become violations; warnings and notes of the parser are passed over.
    auto forward = [&] {
        for (const auto& line : log.Lines())
            if (line.level == Engine::LogLevel::Error)
                report.AddParserLine(line.text);
    };
    // A void result cannot be stored in a variable, so parsers without a return value need a
    // branch of their own.
    if constexpr (std::is_void_v<decltype(parse())>) {
        parse();
        forward();
    } else {
        auto result = parse();
        forward();
        return result;
    }
}

// The path carries no extension, as the report adds ".json". An empty optional means the document
// is missing and has been reported; a document that exists but is empty still comes back as a
// string, and the parser judges it.
std::optional<std::string> LoadText(Report& report, std::string_view path)
{
    auto asset = Engine::Resources::Load<Engine::TextAsset>(path);
    if (!asset) {
        report.Add(path, "-", "missing");
        return std::nullopt;
    }
    return asset->text;
}

std::vector<std::string> TextArray(Report& report, std::string_view path, const std::string& text)
{
    return Parsed(report, [&] { return DataDocument::ParseTextArray(text, path); });
}

// The {n} placeholders of a text.
std::set<int> Placeholders(const std::string& text)
{
    // A set, so neither the order nor the repetition of placeholders matters: "{1} {0} {0}" and
    // "{0} {1}" are equal. A translation may therefore reorder them freely.
    std::set<int> found;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        size_t end = open + 1;
        // Takes at most six digits, which keeps the number within what std::stoi can return. For
        // "{1234567}" the scan stops at the seventh digit, finds no closing brace there and
        // ignores the text.
        while (end < text.size() && end - open <= 6 && text[end] >= '0' && text[end] <= '9')
            ++end;
        // Needs at least one digit and the closing brace, so "{}", "{name}" and an unclosed "{1"
        // are ordinary text.
        if (end > open + 1 && end < text.size() && text[end] == '}')
            found.insert(std::stoi(text.substr(open + 1, end - open - 1)));
    }
    return found;
}

std::string PlaceholderText(const std::set<int>& p)
{
    // The doubled braces are fmt's escapes for single ones; together with the separator the set 0,
    // 2 prints as "{0} {2}".
    return p.empty() ? std::string("none") : fmt::format("{{{}}}", fmt::join(p, "} {"));
}

// Looks at single bytes, so only these four ASCII characters count. Empty text gives false, and
// the callers report emptiness as a problem of its own.
bool HasOuterBlank(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    return !text.empty() && (blank(text.front()) || blank(text.back()));
}

// [SECTION] tuning values, roles, rival names

void CheckGlobalData(Report& report)
{
    const auto path = DataPaths::GlobalData;
    auto text = LoadText(report, path);
    if (!text)
        return;
    // The helper is a component, so it needs a game object to live on; this one exists for the
    // length of the check and is destroyed at the end. The early return stands before its
    // creation, so nothing is left over on that path.
    auto* helper = Engine::GameObject::Create("GameDataHelper")->AddComponent<GameDataHelper>();
    Parsed(report, [&] { helper->Parse(*text); });
    // The position in this list is the index the value is fetched by, so the order is part of the
    // check; the names are used only in the messages.
    static const char* kIds[] = { "Number_RemoveError_Consumption", "Number_Level_Get", "Number_LevelResult_AdReward" };
    for (size_t i = 0; i < 3; ++i) {
        // The three tests form a chain, since a missing node has no type to look at and a value
        // that is not an int has no meaningful intValue.
        const GameDataNode* node = helper->GetValue(static_cast<int32_t>(i));
        if (!node)
            report.Add(path, i, fmt::format("missing: {0} must be an \"int\" element here", kIds[i]));
        else if (!node->isInt)
            report.Add(path, i, fmt::format("{0} must have the Type \"int\"", kIds[i]));
        else if (node->intValue <= 0)
            report.Add(path, i, fmt::format("{0} is {1}; it must be above 0", kIds[i], node->intValue));
    }
    Engine::Destroy(helper->gameObject());
}

size_t CheckRoles(Report& report)
{
    const auto path = DataPaths::Role;
    auto text = LoadText(report, path);
    if (!text)
        return 0;
    auto roles = std::make_shared<RoleData>();
    Parsed(report, [&] { roles->Init(*text); });
    if (roles->dataList.empty())
        report.Add(path, "-", "no roles: the table must not be empty");
    // Maps each model to the element that used it first, so that a repeat can name it.
    std::map<std::string, size_t> models;
    for (size_t i = 0; i < roles->dataList.size(); ++i) {
        const RoleDataNode& role = roles->dataList[i];
        // Ids must run 0, 1, 2 and so on without gaps, in the order of the table.
        if (role.Id != static_cast<int32_t>(i))
            report.Add(path, i, fmt::format("Id is {0}; it must equal the position {1}", role.Id, i));
        // An empty model is reported as such and never enters the map, so two empty ones do not
        // count as a repeat as well.
        if (role.Model.empty())
            report.Add(path, i, "Model is empty");
        else if (auto [it, added] = models.emplace(role.Model, i); !added)
            report.Add(path, i, fmt::format("Model \"{0}\" is used by element {1} too", role.Model, it->second));
        if (role.Texture.find("Texture/Skin") == std::string::npos)
            report.Add(path, i, fmt::format("Texture \"{0}\" does not contain \"Texture/Skin\"", role.Texture));
        if (i == 0 && role.Price != 0)
            report.Add(path, i, fmt::format("Price is {0}; the first (default) skin costs 0", role.Price));
        // Prices must rise strictly, and each is compared only with its direct predecessor. For 0,
        // 300, 100, 200 only element 2 is reported, because 200 is above 100 again.
        if (i > 0 && role.Price <= roles->dataList[i - 1].Price)
            report.Add(path, i,
                fmt::format("Price {0} does not rise above {1} of element {2}", role.Price,
                    roles->dataList[i - 1].Price, i - 1));
    }
    return roles->dataList.size();
}

size_t CheckNames(Report& report)
{
    const auto path = DataPaths::Name;
    auto text = LoadText(report, path);
    if (!text)
        return 0;
    const auto names = TextArray(report, path, *text);
    // The empty list needs its own test, as 0 divides by 8 without a remainder. Of longer lists,
    // 20 names fail with a remainder of 4, while 24 pass as 8 blocks of 3.
    if (names.empty())
        report.Add(path, "-", "no names");
    else if (names.size() % 8 != 0)
        report.Add(path, "-", fmt::format("{0} entries: the list must divide into 8 equal blocks", names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        // One problem at most per name. Double blanks are tested before blanks are counted, so "A
        // B" is reported for its stray blank and not as holding more than two names.
        const std::string& name = names[i];
        if (name.empty())
            report.Add(path, i, "empty name");
        else if (HasOuterBlank(name) || name.find("  ") != std::string::npos)
            report.Add(path, i, fmt::format("\"{0}\": stray blanks (two names are separated by one blank)", name));
        else if (std::count(name.begin(), name.end(), ' ') > 1)
            report.Add(path, i, fmt::format("\"{0}\" holds more than two names", name));
    }
    return names.size();
}

// [SECTION] questions in every language

struct QuestionSet {
    // Bad records stay in the list with an empty Id, so an index here is also the element number
    // in every language document.
    std::vector<QuestionDataNode> records;
    // Holds the non-empty ids; the level and language-only checks look questions up here.
    std::set<std::string> ids;
};

// If the document is missing the set stays empty, and the level checks then report each of their
// ids as unknown.
QuestionSet LoadQuestionRecords(Report& report)
{
    QuestionSet set;
    const auto path = DataPaths::Question;
    auto text = LoadText(report, path);
    if (!text)
        return set;
    set.records = Parsed(report, [&] { return QuestionData::ParseList(*text); });
    if (set.records.empty())
        report.Add(path, "-", "no questions");
    for (size_t i = 0; i < set.records.size(); ++i) {
        const QuestionDataNode& q = set.records[i];
        if (q.Id.empty()) // a bad record, reported by the parser and left out of the table
            continue;
        set.ids.insert(q.Id);
        if (q.Video.empty())
            report.Add(path, i, fmt::format("question \"{0}\": Video is empty", q.Id));
        // Only the lower bound can be tested here. The upper one depends on the number of options,
        // which CheckQuestionLanguage knows for each language.
        if (q.AnswerId < 0)
            report.Add(path, i, fmt::format("question \"{0}\": AnswerId {1} is negative", q.Id, q.AnswerId));
    }
    return set;
}

// What one language's check leaves behind. RunAll keeps the one for English and hands it to the
// languages that follow as the measure for placeholders and option counts.
struct LanguageQuestions {
    // Means that both documents were found, not that they are free of violations.
    bool complete = false;
    std::vector<size_t> optionCounts; // per record; 0 where the question was left out
    std::vector<std::set<int>> placeholders;
};

// Merges one language exactly as the boot does and checks the merged questions.
LanguageQuestions CheckQuestionLanguage(
    Report& report, const QuestionSet& set, const std::string& language, const LanguageQuestions* english)
{
    // Everything here goes by position: element i of either document belongs to record i of the
    // question table.
    LanguageQuestions result;
    const size_t count = set.records.size();
    const std::string questionPath = DataPaths::QuestionPath(language);
    const std::string optionsPath = DataPaths::OptionsPath(language);
    auto questionText = LoadText(report, questionPath);
    auto optionsText = LoadText(report, optionsPath);
    // A missing document is reported once above; blanks in its place keep the merge going,
    // so its own checks (repeated ids) still run.
    auto texts = questionText ? TextArray(report, questionPath, *questionText) : std::vector<std::string>(count);
    // The filler splits at its comma into two options that are not empty, the smallest valid
    // question.
    auto options = optionsText ? TextArray(report, optionsPath, *optionsText) : std::vector<std::string>(count, "-,-");
    // Looks only for surplus elements. Counting starts at 0, so the number of questions is also
    // the index of the first surplus one: 52 texts for 50 questions are reported at element 50.
    for (auto [doc, size] : { std::pair { &questionPath, texts.size() }, std::pair { &optionsPath, options.size() } })
        if (size > count && (doc == &questionPath ? questionText : optionsText))
            report.Add(*doc, count,
                fmt::format("extra element: \"Data/Question\" has {0} questions, this document {1}", count, size));

    // A new table for each language, so no text of one language can stay in the merge of another.
    QuestionData table;
    Parsed(report, [&] {
        table.Init(set.records);
        table.ParseQuestion(texts, questionPath);
        table.ParseOptions(options, optionsPath);
    });

    result.complete = questionText && optionsText;
    result.optionCounts.assign(count, 0);
    result.placeholders.assign(count, {});
    // The counts stay at 0 and complete stays false, so an English set that is missing a document
    // is not used for comparison.
    if (!result.complete)
        return result;
    for (size_t i = 0; i < count; ++i) {
        // Looked up by id and not by position, because the table may have left records out. A
        // skipped record keeps the count 0, which the comparison with English treats as nothing to
        // compare.
        const QuestionDataNode* q = table.GetData(set.records[i].Id);
        if (!q || q->AnswerId != set.records[i].AnswerId) // left out, or shadowed by a repeated id
            continue;
        const size_t n = q->Options.size();
        result.optionCounts[i] = n;
        result.placeholders[i] = Placeholders(q->Question);
        if (q->Question.empty())
            report.Add(questionPath, i, fmt::format("question \"{0}\": empty text", q->Id));
        else if (HasOuterBlank(q->Question))
            report.Add(questionPath, i, fmt::format("question \"{0}\": blank at the start or end", q->Id));
        // The text must use the same placeholder numbers as the English one. "{0}" against "{0} of
        // {1}" is reported as having {0} where English has {0} {1}.
        if (english && english->complete && english->optionCounts[i] != 0
            && result.placeholders[i] != english->placeholders[i])
            report.Add(questionPath, i,
                fmt::format("question \"{0}\": placeholders {1}, English has {2}", q->Id,
                    PlaceholderText(result.placeholders[i]), PlaceholderText(english->placeholders[i])));

        if (n != 2 && n != 3) {
            report.Add(optionsPath, i,
                fmt::format("question \"{0}\": {1} options; a question has 2 (two-board piece) or 3 "
                            "(three-board piece)",
                    q->Id, n));
        } else if (english && english->complete && (english->optionCounts[i] == 2 || english->optionCounts[i] == 3)
            && n != english->optionCounts[i]) {
            // Compared only with a valid English count: a broken English line is reported once.
            report.Add(optionsPath, i,
                fmt::format("question \"{0}\": {1} options, English has {2} (the right answer's position is "
                            "shared by all languages)",
                    q->Id, n, english->optionCounts[i]));
        }
        // AnswerId counts from 0, so two options allow 0 and 1. The count is cast to a signed type
        // because a negative AnswerId would turn into a huge number in an unsigned comparison;
        // negative ones were reported when the records were loaded.
        if (q->AnswerId >= static_cast<int32_t>(n))
            report.Add(optionsPath, i,
                fmt::format("question \"{0}\": AnswerId {1} is not below the {2} options", q->Id, q->AnswerId, n));
        for (size_t k = 0; k < n; ++k) {
            const std::string& option = q->Options[k];
            // Options come from splitting at ",", so none can hold a plain comma; what the
            // split leaves behind is what shows an authoring slip.
            if (option.empty())
                report.Add(optionsPath, i,
                    fmt::format("question \"{0}\": option {1} is empty (a comma at an end or two in a row)", q->Id, k));
            else if (HasOuterBlank(option))
                report.Add(optionsPath, i,
                    fmt::format("question \"{0}\": option {1} \"{2}\" has a blank at its start or end (options "
                                "are not trimmed)",
                        q->Id, k, option));
            // Searched as UTF-8 byte sequences. The split knows only the plain comma, so a list
            // typed with one of these stays a single option.
            if (option.find("\xEF\xBC\x8C") != std::string::npos || option.find("\xE3\x80\x81") != std::string::npos)
                report.Add(optionsPath, i,
                    fmt::format("question \"{0}\": option {1} \"{2}\" holds a full-width comma", q->Id, k, option));
        }
    }
    return result;
}

// [SECTION] level sets

std::set<std::string> LoadLanguageOnly(Report& report, const QuestionSet& set)
{
    // A missing document gives an empty set, which forbids nothing. An id that is unknown is
    // reported but still put into the set, so a level that uses it is reported for that too.
    const std::string path = "Data/Question/LanguageOnly";
    std::set<std::string> ids;
    auto text = LoadText(report, path);
    if (!text)
        return ids;
    const auto list = TextArray(report, path, *text);
    for (size_t i = 0; i < list.size(); ++i) {
        if (!set.ids.count(list[i]))
            report.Add(path, i, fmt::format("\"{0}\" is not in Data/Question", list[i]));
        ids.insert(list[i]);
    }
    return ids;
}

// With a null forbidden set any known question is allowed; RunAll passes null for the default
// levels and the language-only ids for the others. Returns the number of levels for the summary, 0
// when the document is missing.
size_t CheckLevels(
    Report& report, std::string_view path, const QuestionSet& set, const std::set<std::string>* forbidden)
{
    auto text = LoadText(report, path);
    if (!text)
        return 0;
    auto levels = std::make_shared<LevelData>();
    Parsed(report, [&] { levels->Parse(*text, false, path); });
    if (levels->dataList.empty())
        report.Add(path, "-", "no levels: the table must not be empty");
    for (size_t i = 0; i < levels->dataList.size(); ++i) {
        const auto& questions = levels->dataList[i].Questions;
        if (questions.size() < 3 || questions.size() > 5)
            report.Add(path, i, fmt::format("{0} questions; a level has 3 to 5", questions.size()));
        // Begins empty for each level, so a question may come back in another level but not within
        // the same one.
        std::set<std::string> seen;
        for (size_t k = 0; k < questions.size(); ++k) {
            const std::string& id = questions[k];
            if (!set.ids.count(id))
                report.Add(path, i, fmt::format("question {0} \"{1}\" is not in Data/Question", k, id));
            // A third use of the question gives the same line again, which the report drops.
            if (!seen.insert(id).second)
                report.Add(path, i, fmt::format("question \"{0}\" is asked twice", id));
            if (forbidden && forbidden->count(id))
                report.Add(path, i,
                    fmt::format("question \"{0}\" is English/Chinese-only (Data/Question/LanguageOnly.json)", id));
        }
    }
    return levels->dataList.size();
}

// [SECTION] UI language tables

size_t CheckLanguageTables(Report& report)
{
    // Keys and texts belong together by position alone: text i of every language is the text of
    // key i. That is why a table of the wrong length is a violation of its own.
    const std::string keysPath = "Data/Language/Keys";
    auto keysText = LoadText(report, keysPath);
    if (!keysText)
        return 0;
    const auto keys = TextArray(report, keysPath, *keysText);
    if (keys.empty())
        report.Add(keysPath, "-", "no keys");
    // emplace keeps the first position of a key, so each later repeat points back to that one.
    std::map<std::string, size_t> first;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].empty())
            report.Add(keysPath, i, "empty key");
        else if (auto [it, added] = first.emplace(keys[i], i); !added)
            report.Add(
                keysPath, i, fmt::format("key \"{0}\" is listed twice (first at element {1})", keys[i], it->second));
    }

    std::vector<std::string> english;
    for (const std::string& language : kLanguages) {
        const std::string path = "Data/Language/" + language;
        auto text = LoadText(report, path);
        if (!text)
            continue;
        const auto texts = TextArray(report, path, *text);
        // The smaller length is the index where the two lists part: with 100 keys, 98 texts are
        // reported at element 98 and 103 texts at element 100.
        if (texts.size() != keys.size())
            report.Add(path, std::min(texts.size(), keys.size()),
                fmt::format("{0} texts for {1} keys: the table must be exactly as long as the keys", texts.size(),
                    keys.size()));
        // Stored before the loop below, so English is compared with itself and passes. The list is
        // still empty for a language that comes before English, and the index test then skips its
        // placeholder comparison.
        if (language == "English")
            english = texts;
        // Runs over the common part only, since both lists are indexed by i and the difference in
        // length is already reported.
        for (size_t i = 0; i < std::min(texts.size(), keys.size()); ++i) {
            if (texts[i].empty())
                report.Add(path, i, fmt::format("key \"{0}\": empty text", keys[i]));
            if (i < english.size() && Placeholders(texts[i]) != Placeholders(english[i]))
                report.Add(path, i,
                    fmt::format("key \"{0}\": placeholders {1}, English has {2}", keys[i],
                        PlaceholderText(Placeholders(texts[i])), PlaceholderText(Placeholders(english[i]))));
        }
    }
    return keys.size();
}

} // namespace

// [SECTION] keys used by the code

std::vector<Literal> StringLiterals(std::string_view src)
{
    // One pass over the source, where each branch consumes a whole comment or literal. A quote
    // inside a comment therefore opens no string, and "//" inside a string opens no comment.
    std::vector<Literal> found;
    size_t line = 1;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // have for non-ASCII bytes.
    const auto identifierChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    size_t i = 0;
    while (i < src.size()) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (src.compare(i, 2, "//") == 0) {
            // Stops at the line break without consuming it, so that the first branch counts the
            // line.
            while (i < src.size() && src[i] != '\n')
                ++i;
        } else if (src.compare(i, 2, "/*") == 0) {
            const size_t end = src.find("*/", i + 2);
            const size_t stop = end == std::string_view::npos ? src.size() : end + 2;
            line += static_cast<size_t>(
                std::count(src.begin() + static_cast<long>(i), src.begin() + static_cast<long>(stop), '\n'));
            i = stop;
        } else if (c == '"') {
            // R"delim( ... )delim", with or without an encoding prefix before the R.
            const bool raw = i > 0 && src[i - 1] == 'R'
                && (i < 2 || !identifierChar(src[i - 2]) || src.compare(i - 3, 2, "u8") == 0 || src[i - 2] == 'u'
                    || src[i - 2] == 'U' || src[i - 2] == 'L');
            // Remembers the line of the opening quote, as a raw literal may span several lines and
            // is reported where it starts.
            const size_t start = line;
            std::string text;
            if (raw) {
                const size_t open = src.find('(', i + 1);
                // A raw literal without its parenthesis has no end that could be found, so the
                // scan stops and returns what it has.
                if (open == std::string_view::npos)
                    break;
                // The text between the quote and the parenthesis is the delimiter and must come
                // back at the end: for R"x(a)x" the closing sequence is )x" and the literal's text
                // is a.
                const std::string close = ")" + std::string(src.substr(i + 1, open - i - 1)) + "\"";
                const size_t end = src.find(close, open + 1);
                const size_t stop = end == std::string_view::npos ? src.size() : end;
                text = std::string(src.substr(open + 1, stop - open - 1));
                line += static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
                // stop can already be the end of the source when the closing sequence is absent,
                // so the sum is capped there.
                i = std::min(src.size(), stop + close.size());
            } else {
                ++i;
                while (i < src.size() && src[i] != '"' && src[i] != '\n') {
                    // A backslash is copied together with the character after it, so an escaped
                    // quote does not end the literal. The text keeps its escapes as written and is
                    // not translated.
                    if (src[i] == '\\' && i + 1 < src.size()) {
                        text += src[i];
                        ++i;
                    }
                    text += src[i];
                    ++i;
                }
                ++i;
            }
            found.push_back({ std::move(text), start });
        } else if (c == '\'') {
            // A digit separator (1'000) follows a digit; anything else opens a character literal.
            if (i > 0 && identifierChar(src[i - 1])) {
                // Steps over the separator alone, so the digits after it are read as ordinary
                // code.
                ++i;
                continue;
            }
            ++i;
            // An escape moves two characters on, so the quote in '\'' does not end the literal
            // early. Skipping character literals also keeps a '"' from opening a string.
            while (i < src.size() && src[i] != '\'' && src[i] != '\n')
                i += src[i] == '\\' ? 2 : 1;
            ++i;
        } else {
            ++i;
        }
    }
    return found;
}

// Compares the key list with the code in both directions: a literal that looks like a key must be
// listed, and a listed key must appear as a literal. Returns the number of source files read.
size_t CheckKeyUse(Report& report, const std::filesystem::path& sources)
{
    const std::string keysPath = "Data/Language/Keys";
    auto keysText = LoadText(report, keysPath);
    if (!keysText)
        return 0;
    const auto keys = TextArray(report, keysPath, *keysText);
    std::map<std::string, size_t> index;
    std::set<std::string> prefixes;
    for (size_t i = 0; i < keys.size(); ++i) {
        index.emplace(keys[i], i);
        // The part before the first underscore: "ui_title_big" gives "ui". A key without an
        // underscore, or with one in first place, adds no prefix.
        if (const size_t cut = keys[i].find('_'); cut != std::string::npos && cut > 0)
            prefixes.insert(keys[i].substr(0, cut));
    }
    // The shape alone would catch many ordinary strings, so a literal is reported only if its
    // prefix also belongs to a listed key. With "ui" in use "ui_Titel" is a violation, while
    // "utf_8" passes as long as no key starts with "utf_".
    static const std::regex keyShape("([a-z]+)_[A-Za-z0-9]+(_[A-Za-z0-9]+)*");
    std::set<std::string> used;
    size_t files = 0;
    for (const char* folder : { "app", "content", "game", "services", "framework", "platform" }) {
        std::error_code ec;
        const std::filesystem::path root = sources / folder;
        // A missing folder is a violation in itself, since the keys named only there would
        // otherwise be reported as unused with no hint of the cause.
        if (!std::filesystem::is_directory(root, ec)) {
            report.AddAt(folder, "missing: the key check reads the program's code there");
            continue;
        }
        std::vector<std::filesystem::path> paths;
        // Uses the error-code forms of the iterator and its increment, so an unreadable folder
        // ends the walk instead of throwing.
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const std::string ext = it->path().extension().string();
            if (it->is_regular_file(ec) && (ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".inc"))
                paths.push_back(it->path());
        }
        // The order in which a directory is listed is not fixed; sorting gives the report the same
        // order on every run.
        std::sort(paths.begin(), paths.end());
        for (const auto& path : paths) {
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            ++files;
            // Relative to the source folder and with forward slashes, so the place reads like
            // "game/data/RoleData.h:12" on any platform.
            const std::string where = std::filesystem::relative(path, sources, ec).generic_string();
            for (const Literal& literal : StringLiterals(text.str())) {
                // An exact match counts as use whatever the key's shape. The key must stand whole
                // in one literal; a name joined from pieces at run time does not count.
                if (index.count(literal.text)) {
                    used.insert(literal.text);
                    continue;
                }
                std::smatch m;
                if (std::regex_match(literal.text, m, keyShape) && prefixes.count(m[1].str()))
                    report.AddAt(fmt::format("{0}:{1}", where, literal.line),
                        fmt::format("key \"{0}\" is not in {1}.json", literal.text, keysPath));
            }
        }
    }
    for (size_t i = 0; i < keys.size(); ++i)
        if (!used.count(keys[i]))
            report.Add(keysPath, i, fmt::format("key \"{0}\" is named nowhere in the code", keys[i]));
    return files;
}

// [SECTION] question clips and their subjects

// Level/Video/Clips.json lists each clip with the subjects it shows (written by clipmaker
// from its scenes). Every clip file is listed and every listed clip has a file; every
// question names a subject, and its clip shows that subject.
size_t CheckClipSubjects(Report& report, const QuestionSet& set)
{
    namespace fs = std::filesystem;
    constexpr std::string_view path = "Level/Video/Clips"; // the report adds ".json"
    std::map<std::string, std::set<std::string>> clips;
    auto text = LoadText(report, path);
    if (text) {
        // The last argument turns exceptions off. Broken JSON then gives a discarded value, which
        // is no array, and so ends up in the message below.
        const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_array())
            report.Add(path, "-", "is not a JSON array");
        for (size_t i = 0; doc.is_array() && i < doc.size(); ++i) {
            const nlohmann::json& e = doc[i];
            // For an element that is no object, end() stands for "not found", so the test below
            // handles a wrong type and a missing member alike.
            const auto clip = e.is_object() ? e.find("Clip") : e.end();
            const auto subjects = e.is_object() ? e.find("Subjects") : e.end();
            if (clip == e.end() || !clip->is_string() || clip->get<std::string>().empty()) {
                report.Add(path, i, "needs a \"Clip\" name");
                continue;
            }
            const std::string name = clip->get<std::string>();
            if (clips.count(name))
                report.Add(path, i, fmt::format("clip \"{0}\" is listed twice", name));
            // The entry is made even if its subjects turn out to be unusable. The clip then still
            // counts as listed, and its empty set switches off the subject comparison further
            // down.
            std::set<std::string>& shown = clips[name];
            if (subjects == e.end() || !subjects->is_array() || subjects->empty())
                report.Add(
                    path, i, fmt::format("clip \"{0}\": \"Subjects\" must be a list of at least one subject", name));
            else
                for (const nlohmann::json& s : *subjects) {
                    if (s.is_string() && !s.get<std::string>().empty())
                        shown.insert(s.get<std::string>());
                    else
                        report.Add(path, i, fmt::format("clip \"{0}\": a subject is not a text", name));
                }
        }
    }
    // The files beside the table.
    Engine::Runtime* runtime = Engine::Runtime::Current();
    // Without a current runtime the root is empty and the folder is relative to the working
    // directory.
    const fs::path folder = fs::path(runtime ? runtime->resources().root() : std::string()) / "Level/Video";
    std::set<std::string> files;
    // With the error code a missing folder gives an empty range instead of an exception, and each
    // listed clip is then reported as having no file.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && (entry.path().extension() == ".webm" || entry.path().extension() == ".mp4"))
            files.insert(entry.path().stem().string());
    // Skipped without the table, as every file would be reported as unlisted on top of the one
    // line about the missing document.
    if (text) {
        for (const std::string& file : files)
            if (!clips.count(file))
                report.Add(
                    path, "-", fmt::format("clip file \"{0}\" is not listed, so nothing says what it shows", file));
        for (const auto& [name, shown] : clips)
            if (!files.count(name))
                report.Add(path, "-", fmt::format("clip \"{0}\" has no file in Level/Video", name));
    }
    for (size_t i = 0; i < set.records.size(); ++i) {
        const QuestionDataNode& q = set.records[i];
        // A bad record and an empty Video were both reported by LoadQuestionRecords.
        if (q.Id.empty() || q.Video.empty())
            continue;
        // The subject is required even if the clip table is missing, so this test stands before
        // the one for the table.
        if (q.Subject.empty()) {
            report.Add(DataPaths::Question, i, fmt::format("question \"{0}\": no Subject", q.Id));
            continue;
        }
        if (!text)
            continue;
        // The clip must be listed and must show the subject. A clip with an empty set is passed
        // over, as its entry has already been reported.
        const auto it = clips.find(q.Video);
        if (it == clips.end())
            report.Add(DataPaths::Question, i,
                fmt::format("question \"{0}\": clip \"{1}\" is not listed in {2}.json", q.Id, q.Video, path));
        else if (!it->second.empty() && !it->second.count(q.Subject))
            report.Add(DataPaths::Question, i,
                fmt::format("question \"{0}\" is about \"{1}\" but its clip \"{2}\" shows {3}", q.Id, q.Subject,
                    q.Video, fmt::join(it->second, ", ")));
    }
    return clips.size();
}

// The questions are loaded before the language, level and clip checks, which all work on that set.
// Violations go into the report, while the summary only carries counts. CheckKeyUse is not part of
// this run, as it needs the folder of the sources.
Summary RunAll(Report& report)
{
    Summary summary;
    CheckGlobalData(report);
    summary.roles = CheckRoles(report);
    summary.names = CheckNames(report);

    const QuestionSet set = LoadQuestionRecords(report);
    summary.questions = set.records.size();
    // Empty until English has been checked, so only the languages after it in kLanguages are
    // compared with it.
    std::optional<LanguageQuestions> english;
    for (const std::string& language : kLanguages) {
        auto result = CheckQuestionLanguage(report, set, language, english ? &*english : nullptr);
        summary.languagesComplete += result.complete ? 1 : 0;
        if (language == "English") {
            // Board counts are taken from English alone, so each question counts once and not once
            // per language. Questions left out or with another number of options count in neither
            // sum.
            for (size_t n : result.optionCounts) {
                summary.twoBoard += n == 2 ? 1 : 0;
                summary.threeBoard += n == 3 ? 1 : 0;
            }
            // Moved only after the counts above have been read from the result.
            english = std::move(result);
        }
    }
    const auto languageOnly = LoadLanguageOnly(report, set);
    summary.levelsDefault = CheckLevels(report, DataPaths::LevelDefault, set, nullptr);
    summary.levelsOther = CheckLevels(report, DataPaths::LevelOther, set, &languageOnly);
    summary.keys = CheckLanguageTables(report);
    summary.clips = CheckClipSubjects(report, set);
    return summary;
}

} // namespace ContentCheck
