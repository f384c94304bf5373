// Question documents and their merge.
#include "game/data/QuestionData.h"

#include "game/data/DataDocument.h"
#include "game/data/GlobalDataGroup.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

// Creates the table on first use, so whichever document arrives first can be handed to the same
// object as the later ones. Without the group nothing is created, since there would be nowhere to
// share the table.
std::shared_ptr<QuestionData> QuestionData::GetInstance()
{
    auto group = GlobalDataGroup::Get();
    if (!group) {
        Engine::Log::Error("QuestionData: the group \"GlobalData\" does not exist yet");
        return nullptr;
    }
    if (auto table = group->GetObject<QuestionData>(GlobalDataGroup::QuestionKey))
        return table;
    auto table = std::make_shared<QuestionData>();
    group->SetObject(GlobalDataGroup::QuestionKey, table);
    return table;
}

void QuestionData::Init(std::vector<QuestionDataNode> arr)
{
    list = std::move(arr);
    CountDown();
}

void QuestionData::ParseQuestion(std::vector<std::string> _data, std::string_view document)
{
    Qlist = std::move(_data);
    questionDocument_ = std::string(document);
    CountDown();
}

void QuestionData::ParseOptions(std::vector<std::string> _data, std::string_view document)
{
    Olist = std::move(_data);
    optionsDocument_ = std::string(document);
    CountDown();
}

// Counts calls, not which document came: pTime goes 3, 2, 1, and the call that finds 1 runs the
// merge. Each document must therefore be delivered once; a call after the merge finds 0 or less
// and merges nothing.
void QuestionData::CountDown()
{
    const int32_t before = pTime--;
    if (before != 1)
        return;
    Merge();
}

void QuestionData::Merge()
{
    // A language document shorter than the records leaves the remaining questions out:
    // a question without its text and options could not be played.
    size_t count = list.size();
    // Lowers count to the shortest document. With 10 records, 8 texts and 9 option lines, count
    // ends at 8. Reading list[texts.size()] is in range because the test has just shown the list
    // to be longer; surplus lines in a longer document are ignored.
    auto checkLength = [&](const std::vector<std::string>& texts, const std::string& document) {
        if (texts.size() < list.size())
            DataDocument::ReportElement(document, texts.size(),
                fmt::format("missing: \"Data/Question\" has {0} questions, this document {1}; "
                            "questions {2} and later are left out",
                    list.size(), texts.size(), list[texts.size()].Id));
        count = std::min(count, texts.size());
    };
    checkLength(Qlist, questionDocument_);
    checkLength(Olist, optionsDocument_);

    // Line i of each language document belongs to record i, bad records included, so no record may
    // be removed before this pairing is done.
    for (size_t i = 0; i < count; ++i) {
        list[i].Question = Qlist[i];
        list[i].Options = SplitOptions(Olist[i]);
    }
    for (size_t i = 0; i < count; ++i) {
        if (list[i].Id.empty()) // a record already reported as bad
            continue;
        // The map takes a copy of the completed record. For a repeated id try_emplace leaves the
        // first entry untouched, and records merged before the repeat stay available.
        auto [it, added] = dataMap.try_emplace(list[i].Id, list[i]);
        if (!added) {
            DataDocument::ReportElement(
                "Data/Question", i, fmt::format("id \"{0}\" is used twice; the merge stops here", list[i].Id));
            break;
        }
    }
    // Lookups read the copies in dataMap, so the merge's inputs can go.
    list = {};
    Qlist = {};
    Olist = {};
}

const QuestionDataNode* QuestionData::GetData(std::string_view level) const
{
    // The map's transparent comparison lets the string_view be looked up without building a
    // std::string.
    auto it = dataMap.find(level);
    return it != dataMap.end() ? &it->second : nullptr;
}

// Unlike GetInstance this does not create a missing table, so a lookup made too early has no side
// effect.
const QuestionDataNode* QuestionData::GetQuestion(std::string_view suitId)
{
    auto group = GlobalDataGroup::Get();
    auto table = group ? group->GetObject<QuestionData>(GlobalDataGroup::QuestionKey) : nullptr;
    return table ? table->GetData(suitId) : nullptr;
}

std::vector<QuestionDataNode> QuestionData::ParseList(std::string_view text, std::string_view document)
{
    std::vector<QuestionDataNode> records;
    auto doc = DataDocument::ParseArray(text, document);
    if (!doc)
        return records;
    records.reserve(doc->size());
    for (size_t i = 0; i < doc->size(); ++i) {
        const nlohmann::json& element = (*doc)[i];
        QuestionDataNode node;
        std::string problem;
        if (!element.is_object()) {
            problem = std::string("is a JSON ") + element.type_name() + ", not an object";
        } else {
            // Each member is read only when the one before it succeeded, so problem describes the
            // first failure.
            auto id = DataDocument::TextMember(element, "Id", problem);
            auto video = id ? DataDocument::TextMember(element, "Video", problem) : std::nullopt;
            auto answer = video ? DataDocument::IntMember(element, "AnswerId", problem) : std::nullopt;
            if (answer && id->empty())
                problem = "\"Id\" is empty";
            else if (answer) {
                // The node is filled after the required members have passed, so a rejected record
                // keeps the empty Id by which Merge recognises it. That is also why an authored
                // empty Id is refused above.
                node.Id = std::move(*id);
                node.Video = std::move(*video);
                node.AnswerId = *answer;
                // A missing or non-text Subject leaves the field empty and is not reported.
                if (auto subject = element.find("Subject"); subject != element.end() && subject->is_string())
                    node.Subject = subject->get<std::string>();
            }
        }
        if (!problem.empty())
            DataDocument::ReportElement(document, i, problem + "; the question is left out");
        // A bad record keeps its place (with no id) so the language documents stay aligned.
        records.push_back(std::move(node));
    }
    return records;
}

std::vector<std::string> QuestionData::SplitOptions(std::string_view line)
{
    std::vector<std::string> options;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            // The rest after the last comma is always added, so an empty line gives one empty
            // option and "a,b," gives three, the last one empty.
            options.emplace_back(line.substr(start));
            return options;
        }
        options.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}
