// Role document and skin ownership.
#include "game/data/RoleData.h"

#include "framework/data/StoreTools.h"
#include "game/data/DataDocument.h"
#include "game/data/GameDefine.h"
#include "game/data/GlobalDataGroup.h"
#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

using TernFramework::Core::StoreTools;

void RoleData::Init(std::string_view _data, std::string_view document)
{
    // Drops the earlier rows first, so a document that cannot be parsed leaves an empty table.
    dataList.clear();
    if (auto doc = DataDocument::ParseArray(_data, document)) {
        dataList.reserve(doc->size());
        for (size_t i = 0; i < doc->size(); ++i) {
            const nlohmann::json& element = (*doc)[i];
            std::string problem;
            if (!element.is_object()) {
                problem = std::string("is a JSON ") + element.type_name() + ", not an object";
            } else {
                // Each member is read only if the previous one was valid, which leaves the first
                // failure in problem.
                auto id = DataDocument::IntMember(element, "Id", problem);
                auto model = id ? DataDocument::TextMember(element, "Model", problem) : std::nullopt;
                auto texture = model ? DataDocument::TextMember(element, "Texture", problem) : std::nullopt;
                auto price = texture ? DataDocument::IntMember(element, "Price", problem) : std::nullopt;
                if (price && *price < 0) {
                    // A negative price would pay the buyer.
                    problem = "\"Price\" is " + std::to_string(*price) + ", below 0";
                    // Emptying price stops the chain: Name is not read, and the row falls through
                    // to the report below.
                    price.reset();
                }
                auto name = price ? DataDocument::TextMember(element, "Name", problem) : std::nullopt;
                if (name) {
                    dataList.push_back({ *id, std::move(*model), std::move(*texture), *price, std::move(*name) });
                    continue;
                }
            }
            DataDocument::ReportElement(document, i, problem + "; the table ends here");
            // Roles are addressed by position, so skipping a bad row would shift the later roles
            // onto other roles' saved ownership. Ending the table keeps the earlier positions
            // right.
            break;
        }
    }
    // Gives null when no shared_ptr owns the table, where shared_from_this would throw. The
    // statuses are loaded even if the table could not be stored.
    auto self = weak_from_this().lock();
    auto group = GlobalDataGroup::Get();
    if (self && group)
        group->SetObject(GlobalDataGroup::RoleKey, self);
    else
        Engine::Log::Error(std::string(document) + ": the role table is not kept in \"GlobalData\" ("
            + (!self ? "not held by a shared_ptr" : "the group does not exist yet") + ")");
    // Must follow the parsing, because the status list is sized by dataList.
    LoadStatus();
}

void RoleData::LoadStatus()
{
    // With five roles, a saved list 1, 0, 1 becomes 1, 0, 1, 0, 0, and default skin 1 then makes
    // it 1, 1, 1, 0, 0. A saved list longer than the table is not cut, so ownership beyond a
    // shortened table survives the next save.
    Status = StoreTools::GetIntArray(GameKeys::RoleStatus).value_or(std::vector<int32_t> {});
    if (Status.size() < dataList.size())
        Status.resize(dataList.size(), 0);
    const int32_t owned = GameDefine::PlayerDefaultSkinId;
    if (owned >= 0 && static_cast<size_t>(owned) < Status.size())
        Status[static_cast<size_t>(owned)] = 1;
}

std::shared_ptr<RoleData> RoleData::GetInstance()
{
    auto group = GlobalDataGroup::Get();
    return group ? group->GetObject<RoleData>(GlobalDataGroup::RoleKey) : nullptr;
}

const RoleDataNode* RoleData::GetData(int32_t id) const
{
    if (dataList.empty())
        return nullptr;
    const auto count = static_cast<int64_t>(dataList.size());
    // The second addition and remainder bring negative ids into range: with five roles, -1 gives
    // remainder -1, then 4, while 7 gives 2.
    return &dataList[static_cast<size_t>(((static_cast<int64_t>(id) % count) + count) % count)];
}

const RoleDataNode* RoleData::GetRole(int32_t id)
{
    auto table = GetInstance();
    return table ? table->GetData(id) : nullptr;
}

// Ids do not wrap here as they do in GetData: with five roles and five statuses, id 7 reads the
// row of role 2 but has status 0.
int32_t RoleData::GetStatus(int32_t _id) const
{
    return _id >= 0 && static_cast<size_t>(_id) < Status.size() ? Status[static_cast<size_t>(_id)] : 0;
}

void RoleData::SetStatus(int32_t _id, int32_t _status)
{
    if (_id < 0 || static_cast<size_t>(_id) >= Status.size()) {
        Engine::Log::Error("RoleData.SetStatus: no role " + std::to_string(_id) + " (there are "
            + std::to_string(Status.size()) + ")");
        return;
    }
    Status[static_cast<size_t>(_id)] = _status;
}

void RoleData::SaveStatus() const
{
    // Writes the whole list, so changes made by several SetStatus calls are kept by one save.
    StoreTools::SetIntArray(GameKeys::RoleStatus, Status);
}
