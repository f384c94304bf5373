// Group registry of the data manager.
#include "framework/data/DataManager.h"

namespace TernFramework::Core {

void DataManager::Awake()
{
    // The kit sets this too; a manager placed by hand must be reachable as well.
    if (!instance)
        instance = this;
}

void DataManager::OnDestroy()
{
    if (instance == this)
        instance = nullptr;
}

void DataManager::Create()
{
    Default = CreateGroup("Default", false);
}

std::shared_ptr<DataGroup> DataManager::CreateGroup(std::string_view _key, bool isDump)
{
    if (cacheData.find(_key) != cacheData.end())
        return nullptr;
    auto group = std::make_shared<DataGroup>(std::string(_key), isDump);
    group->Init();
    cacheData.emplace(std::string(_key), group);
    return group;
}

std::shared_ptr<DataGroup> DataManager::GetGroup(std::string_view _key) const
{
    auto it = cacheData.find(_key);
    return it != cacheData.end() ? it->second : nullptr;
}

void DataManager::RemoveGroup(std::string_view _key)
{
    if (auto it = cacheData.find(_key); it != cacheData.end())
        cacheData.erase(it);
}

std::shared_ptr<DataGroup> DataManager::Find(std::string_view _key)
{
    DataManager* manager = instance.Get();
    return manager ? manager->GetGroup(_key) : nullptr;
}

} // namespace TernFramework::Core
