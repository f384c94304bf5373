// Level document and the wrap-around lookup.
#include "game/data/LevelData.h"

#include "game/data/DataDocument.h"
#include "game/data/GlobalDataGroup.h"
#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

// Turns the level document into dataList and answers lookups by wrapped index. Parse checks
// element by element and stops at the first bad one, so the levels before it keep their positions.
// With isCache it then stores the table in the global group, where the static GetLevel finds it
// and hands over to GetData. The pointers returned point into dataList, so parsing again or
// changing that vector invalidates them.
void LevelData::Parse(std::string_view _text, bool isCache, std::string_view document)
{
    dataList.clear();
    if (auto doc = DataDocument::ParseArray(_text, document)) {
        dataList.reserve(doc->size());
        for (size_t i = 0; i < doc->size(); ++i) {
            const nlohmann::json& element = (*doc)[i];
            if (!element.is_array()) {
                DataDocument::ReportElement(document, i,
                    std::string("is a JSON ") + element.type_name()
                        + ", not an array of question ids; the table ends here");
                break;
            }
            // Filled completely before it joins dataList, so a level with one bad question adds
            // nothing, while an empty inner array is kept as a level without questions.
            LevelDataNode node;
            bool ok = true;
            for (size_t q = 0; q < element.size() && ok; ++q) {
                if (element[q].is_string()) {
                    node.Questions.push_back(element[q].get<std::string>());
                } else {
                    DataDocument::ReportElement(document, i,
                        "question " + std::to_string(q) + " is " + element[q].dump()
                            + ", not an id; the table ends here");
                    ok = false;
                }
            }
            if (!ok)
                break;
            dataList.push_back(std::move(node));
        }
    }
    if (!isCache)
        return;
    // Also reached when the document gave no levels: an empty table can be stored, and lookups
    // then give null.
    auto self = weak_from_this().lock();
    auto group = GlobalDataGroup::Get();
    if (!self || !group) {
        Engine::Log::Error(std::string(document) + ": the level table is not kept in \"GlobalData\" ("
            + (!self ? "not held by a shared_ptr" : "the group does not exist yet") + ")");
        return;
    }
    group->SetObject(GlobalDataGroup::LevelKey, self);
}

const LevelDataNode* LevelData::GetData(int32_t level) const
{
    if (dataList.empty())
        return nullptr;
    const auto count = static_cast<int64_t>(dataList.size());
    // The signed 64-bit count keeps a negative level negative in the first remainder; adding count
    // lifts it into range. With 3 levels, 7 gives (1 + 3) % 3 = 1 and -1 gives (-1 + 3) % 3 = 2.
    const int64_t index = ((static_cast<int64_t>(level) % count) + count) % count;
    return &dataList[static_cast<size_t>(index)];
}

const LevelDataNode* LevelData::GetLevel(int32_t level)
{
    auto group = GlobalDataGroup::Get();
    auto table = group ? group->GetObject<LevelData>(GlobalDataGroup::LevelKey) : nullptr;
    return table ? table->GetData(level) : nullptr;
}
