// The data manager: the named data groups every part shares, by group name. Created under
// the framework root by the data kit, which stores it in `instance` and calls Create().
#pragma once

#include "framework/data/DataGroup.h"
#include "platform/engine/Component.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace TernFramework::Core {

class DataManager : public Engine::Behaviour {
public:
    // Null until the data kit has run (or once the manager is destroyed).
    static inline Engine::Ref<DataManager> instance;

    // Groups are shared: a caller may keep a group it fetched; RemoveGroup only makes the
    // manager forget it.
    std::shared_ptr<DataGroup> Default;
    std::map<std::string, std::shared_ptr<DataGroup>, std::less<>> cacheData;

    // Creates the group "Default" (not persisted).
    void Create();
    // None, changing nothing, when a group of that name exists.
    std::shared_ptr<DataGroup> CreateGroup(std::string_view _key, bool isDump);
    [[nodiscard]] std::shared_ptr<DataGroup> GetGroup(std::string_view _key) const;
    // Forgets the group; its files stay where they are.
    void RemoveGroup(std::string_view _key);

    // The group of that name on the current manager; null when either is missing.
    [[nodiscard]] static std::shared_ptr<DataGroup> Find(std::string_view _key);

    void Awake() override;
    void OnDestroy() override;
};

} // namespace TernFramework::Core
