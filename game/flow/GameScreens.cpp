// Screens by name over the template registry.
#include "game/flow/GameScreens.h"

#include "framework/core/TernDebug.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <typeinfo>

using TernFramework::Core::TernDebug;

// Opens, finds and closes screens by name along two routes. With a UI manager, its own list is the
// record of what is open; without one, the map kept here is, and its references turn null when an
// object is destroyed. Find chooses the route for lookups, so a screen opened without a manager is
// not found once a manager exists. An opener, when set, replaces Open alone; Find and Close do not
// consult it.
std::map<std::string, Engine::Ref<Engine::GameObject>, std::less<>>& GameScreens::screens()
{
    static std::map<std::string, Engine::Ref<Engine::GameObject>, std::less<>> open;
    return open;
}

namespace {
TernFramework::Core::UIRoot* OpenRoot(std::string_view name)
{
    auto* ui = TernFramework::Core::UIManager::instance.Get();
    if (!ui)
        return nullptr;
    for (const auto& ref : ui->uiList)
        if (TernFramework::Core::UIRoot* root = ref.Get())
            if (!root->isDestory && Engine::SimpleTypeName(typeid(*root)) == name)
                return root;
    return nullptr;
}
} // namespace

Engine::GameObject* GameScreens::Find(std::string_view name)
{
    if (TernFramework::Core::UIManager::instance)
        return OpenRoot(name) ? OpenRoot(name)->gameObject() : nullptr;
    auto& open = screens();
    auto it = open.find(name);
    if (it == open.end())
        return nullptr;
    Engine::GameObject* go = it->second.Get();
    // The object was destroyed elsewhere, for example by its own code; dropping the stale entry
    // lets Open make a new copy.
    if (!go)
        open.erase(it);
    return go;
}

bool GameScreens::Open(std::string_view name)
{
    if (opener)
        return opener(name);
    const std::string path = "UI/" + std::string(name);
    if (auto* ui = TernFramework::Core::UIManager::instance.Get()) {
        // Tested before the manager is asked, so the caller learns of a missing template right
        // away and can go on without the screen.
        if (!Engine::Runtime::Current()->resources().Exists(path)) {
            TernDebug::Warnning("Screen " + std::string(name) + ": no template at " + path + "; going on without it");
            return false;
        }
        ui->OpenUI(std::string(name));
        return true;
    }
    // A screen that is already open counts as success and is not made twice.
    if (Find(name))
        return true;
    auto prefab = Engine::Resources::Load<Engine::Prefab>(path);
    if (!prefab) {
        TernDebug::Warnning("Screen " + std::string(name) + ": no template at " + path + "; going on without it");
        return false;
    }
    Engine::GameObject* go = Engine::Instantiate(prefab);
    if (!go)
        return false;
    // Keeps the screen across scene changes; Close or Reset must therefore destroy it.
    Engine::DontDestroyOnLoad(go);
    screens()[std::string(name)] = Engine::Ref<Engine::GameObject>(go);
    return true;
}

void GameScreens::Close(std::string_view name)
{
    if (auto* ui = TernFramework::Core::UIManager::instance.Get()) {
        if (TernFramework::Core::UIRoot* root = OpenRoot(name))
            ui->CloseUI(root);
        return;
    }
    Engine::GameObject* go = Find(name);
    if (!go)
        return;
    // Find returned an object from this map, so the entry is known to exist and erasing it is
    // valid. It goes before the object does, so a lookup no longer returns it.
    screens().erase(screens().find(name));
    Engine::Destroy(go);
}

bool GameScreens::IsOpen(std::string_view name)
{
    return Find(name) != nullptr;
}

void GameScreens::Reset()
{
    // Covers only screens recorded in the map; those held by a UI manager are left alone.
    for (auto& [name, ref] : screens())
        if (Engine::GameObject* go = ref.Get())
            Engine::Destroy(go);
    screens().clear();
}
