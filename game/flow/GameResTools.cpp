// Chunk-piece paths and skin pictures.
#include "game/flow/GameResTools.h"

#include "framework/core/TernDebug.h"
#include "framework/data/DataManager.h"
#include "platform/graphics/Material.h"
#include "platform/ui/Sprite.h"

using TernFramework::Core::TernDebug;

// Turns a chunk kind and an option count into a resource path, and a cached texture into a sprite.
// GetPartAsset depends on its arguments alone, while GetRoleTexture needs the boot to have filled
// the data group under the very same path.
std::string GameResTools::GetPartAsset(ChunkType type, int32_t _Count)
{
    // Start = 0, Mid = 1, End = 2.
    switch (static_cast<int32_t>(type)) {
    case 0:
        return std::string(ChunkStart);
    case 2:
        return std::string(ChunkEnd);
    default:
        return std::string(_Count == 2 ? ChunkPartA : ChunkPartB);
    }
}

std::shared_ptr<Engine::Sprite> GameResTools::GetRoleTexture(std::string_view _path)
{
    auto* data = TernFramework::Core::DataManager::instance.Get();
    // A missing manager, group or texture all fall through to the one log line below.
    auto group = data ? data->GetGroup("SkinTexCache") : nullptr;
    auto texture = group ? group->GetObject<Engine::Texture2D>(_path) : nullptr;
    if (!texture) {
        TernDebug::Error("GetRoleTexture: " + std::string(_path) + " was not cached at boot");
        return nullptr;
    }
    // Covers the full picture in pixels: a 256 by 128 texture gives 0, 0, 256, 128.
    const Engine::Rect whole { 0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()) };
    return Engine::Sprite::Create(texture, whole, { 0, 0 });
}
