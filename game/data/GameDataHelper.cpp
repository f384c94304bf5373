// Parsing of the global data document.
#include "game/data/GameDataHelper.h"

#include "framework/ui/NumberText.h"
#include "game/data/DataDocument.h"
#include "game/data/GameDataPkgId.h"
#include "platform/engine/GameObject.h"

#include <nlohmann/json.hpp>

void GameDataHelper::Awake()
{
    I = this;
    Engine::DontDestroyOnLoad(gameObject());
    // The number labels that show a tuning value read it here; a value that is not an
    // integer is as missing to them.
    TernFramework::Core::GameDataPkgSource::GetInt = [](int32_t pkgId) -> std::optional<int32_t> {
        const GameDataHelper* data = I.Get();
        const GameDataNode* node = data ? data->GetValue(pkgId) : nullptr;
        if (!node || !node->isInt)
            return std::nullopt;
        return node->intValue;
    };
}

void GameDataHelper::OnDestroy()
{
    if (I == this)
        I = nullptr;
}

bool GameDataHelper::Parse(std::string_view _data)
{
    Data.clear();
    auto doc = DataDocument::ParseArray(_data, DocumentPath);
    if (!doc)
        return false;
    Data.reserve(doc->size());
    for (size_t i = 0; i < doc->size(); ++i) {
        const nlohmann::json& element = (*doc)[i];
        auto stop = [&](const std::string& problem) {
            DataDocument::ReportElement(DocumentPath, i, problem + "; the document is read up to here");
            return false;
        };
        if (!element.is_object())
            return stop(std::string("is a JSON ") + element.type_name() + ", not an object");
        auto data = element.find("Data");
        auto type = element.find("Type");
        if (data == element.end() || data->is_null())
            return stop("\"Data\" is missing");
        if (type == element.end())
            return stop("\"Type\" is missing");
        if (!type->is_string())
            return stop("\"Type\" is not a string");
        // A JSON string is taken as it stands; a number or boolean in its JSON text form.
        const std::string text = data->is_string() ? data->get<std::string>() : data->dump();
        GameDataNode node;
        std::string error;
        node.Parse(text, type->get<std::string>(), &error);
        if (!error.empty())
            return stop(error);
        // The first values are coin amounts (a price, a reward, a reward's multiplier): a
        // negative one would turn a price into a gift or a reward into a charge.
        if (i <= static_cast<size_t>(GameDataPkgId::Number_LevelResult_AdReward) && node.isInt && node.intValue < 0) {
            DataDocument::ReportElement(
                DocumentPath, i, "the coin amount " + std::to_string(node.intValue) + " is below 0; 0 is used");
            node.intValue = 0;
        }
        Data.push_back(std::move(node));
    }
    return true;
}

const GameDataNode* GameDataHelper::GetValue(int32_t _id) const
{
    if (_id < 0 || static_cast<size_t>(_id) >= Data.size())
        return nullptr;
    return &Data[static_cast<size_t>(_id)];
}
