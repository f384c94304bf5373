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

namespace {
// Matches on the root's most derived class, since typeid of the dereferenced pointer gives the
// dynamic type: a UIGameWin held as a UIRoot is found as "UIGameWin". Entries whose object is
// gone, or that are marked isDestory, are passed over, so a screen on its way out counts as not
// open.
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
    TernFramework::Core::UIRoot* root = OpenRoot(name);
    return root ? root->gameObject() : nullptr;
}

bool GameScreens::Open(std::string_view name)
{
    const std::string path = "UI/" + std::string(name);
    auto* ui = TernFramework::Core::UIManager::instance.Get();
    if (!ui) {
        TernDebug::Warnning("Screen " + std::string(name) + ": no UI manager in this scene; going on without it");
        return false;
    }
    // Looked up before OpenUI so that a missing template ends here, with false for the caller to
    // act on. True means just that the opening was asked for.
    if (!Engine::Runtime::Current()->resources().Exists(path)) {
        TernDebug::Warnning("Screen " + std::string(name) + ": no template at " + path + "; going on without it");
        return false;
    }
    ui->OpenUI(std::string(name));
    return true;
}

void GameScreens::Close(std::string_view name)
{
    // OpenRoot skips roots already marked isDestory, so closing such a screen again does nothing.
    if (auto* ui = TernFramework::Core::UIManager::instance.Get())
        if (TernFramework::Core::UIRoot* root = OpenRoot(name))
            ui->CloseUI(root);
}

bool GameScreens::IsOpen(std::string_view name)
{
    return Find(name) != nullptr;
}
