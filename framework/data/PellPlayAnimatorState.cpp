// Animator state chosen from data.
#include "framework/data/PellPlayAnimatorState.h"

#include "framework/data/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace TernFramework::Core {

// Plays an animator state whose name can be overridden from a shared data group. GolbalInit needs
// a living data manager and has to run before GolbalSet, and values must be set before Start,
// which reads them once. Without a group or a stored value, the preset state is played.
void PellPlayAnimatorState::Start()
{
    if (!readFromData.empty())
        if (auto group = DataManager::Find(GroupName))
            state = group->GetString(readFromData, state);
    if (auto* player = dynamic_cast<IAnimatorStatePlayer*>(animator.Get()))
        player->Play(state);
    else
        Engine::Log::Warning(
            "PellPlayAnimatorState on '" + gameObject()->name() + "': no animator to play '" + state + "'");
}

void PellPlayAnimatorState::GolbalInit()
{
    DataManager* manager = DataManager::instance.Get();
    if (!manager) {
        Engine::Log::Error("PellPlayAnimatorState.GolbalInit: no data manager yet");
        return;
    }
    // Repeated calls are harmless: CreateGroup leaves an existing group and its values untouched.
    manager->CreateGroup(GroupName, true);
}

void PellPlayAnimatorState::GolbalSet(std::string_view _key, std::string_view _value)
{
    if (auto group = DataManager::Find(GroupName))
        group->SetString(_key, _value);
    else
        Engine::Log::Error("PellPlayAnimatorState.GolbalSet: the group is not created (call GolbalInit)");
}

void PellPlayAnimatorState::GolbalDel(std::string_view _key)
{
    // Without a group there is nothing to remove, so this stays silent, unlike GolbalSet.
    if (auto group = DataManager::Find(GroupName))
        group->Remove(_key);
}

} // namespace TernFramework::Core
