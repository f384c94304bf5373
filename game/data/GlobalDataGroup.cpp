// Access to the "GlobalData" group.
#include "game/data/GlobalDataGroup.h"

#include "framework/data/DataManager.h"
#include "platform/engine/Log.h"

std::shared_ptr<TernFramework::Core::DataGroup> GlobalDataGroup::Get()
{
    return TernFramework::Core::DataManager::Find(Name);
}

void GlobalDataGroup::StoreNames(std::vector<std::string> names)
{
    // The group is looked up on each call and no pointer is kept here, so a group created later is
    // found.
    auto group = Get();
    if (!group) {
        Engine::Log::Error("GlobalData: the group does not exist yet; the rival names are not kept");
        return;
    }
    group->SetObject(NameKey, std::make_shared<std::vector<std::string>>(std::move(names)));
}

std::shared_ptr<const std::vector<std::string>> GlobalDataGroup::Names()
{
    auto group = Get();
    // Null stands for a missing group too, so callers test the result; the type asked for must
    // match the one StoreNames put in.
    return group ? group->GetObject<std::vector<std::string>>(NameKey) : nullptr;
}
