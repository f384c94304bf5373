// Skin pictures from the cached textures.
#include "game/flow/GameResTools.h"

#include "framework/core/TernDebug.h"
#include "framework/data/DataManager.h"
#include "platform/graphics/Material.h"
#include "platform/ui/Sprite.h"

using TernFramework::Core::TernDebug;

// A missing data manager, a missing "SkinTexCache" group and a missing texture each fall through
// as null to the same log line, so callers need just one null check.
std::shared_ptr<Engine::Sprite> GameResTools::GetRoleTexture(std::string_view _path)
{
    auto* data = TernFramework::Core::DataManager::instance.Get();
    auto group = data ? data->GetGroup("SkinTexCache") : nullptr;
    auto texture = group ? group->GetObject<Engine::Texture2D>(_path) : nullptr;
    if (!texture) {
        TernDebug::Error("GetRoleTexture: " + std::string(_path) + " was not cached at boot");
        return nullptr;
    }
    // The rectangle is in texture pixels, so a 256 by 128 texture gives { 0, 0, 256, 128 }.
    const Engine::Rect whole { 0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()) };
    return Engine::Sprite::Create(texture, whole, { 0, 0 });
}
