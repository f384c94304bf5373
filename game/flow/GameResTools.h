// The resource paths the level uses, and skin pictures made from the textures the boot
// cached in the data group "SkinTexCache". The level pieces' paths and the choice of piece
// are the map's own (game/map/MapResPaths.h); these are the same names, not copies.
#pragma once

#include "game/map/ChunkType.h"
#include "game/map/MapResPaths.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Sprite;
}

class GameResTools {
public:
    GameResTools() = delete;

    static constexpr std::string_view ChunkStart = MapResPaths::ChunkStart;
    static constexpr std::string_view ChunkPartA = MapResPaths::ChunkPartA;
    static constexpr std::string_view ChunkPartB = MapResPaths::ChunkPartB;
    static constexpr std::string_view ChunkEnd = MapResPaths::ChunkEnd;
    static constexpr std::string_view VideoPrefix = "Level/Video/";

    // Start and End pieces by type; a question piece by option count: 2 options the
    // two-board piece, anything else the three-board piece.
    [[nodiscard]] static std::string GetPartAsset(ChunkType type, int32_t _Count)
    {
        return std::string(MapResPaths::PartAsset(type, _Count));
    }
    [[nodiscard]] static std::string GetRoleCircle() { return std::string(MapResPaths::RoleCircle); }
    [[nodiscard]] static std::string GetWaterEffect() { return std::string(MapResPaths::WaterEffect); }
    [[nodiscard]] static std::string GetCoinEffect() { return std::string(MapResPaths::CoinEffect); }
    [[nodiscard]] static std::string GetFaceAttack() { return std::string(MapResPaths::FaceAttack); }
    [[nodiscard]] static std::string GetGuideEffect() { return std::string(MapResPaths::GuideEffect); }
    [[nodiscard]] static std::string GetSkinItem() { return "UI/UIGameSkin/SkinItem"; }
    // A new picture of the whole cached texture, pivot at its corner (0, 0); null, with a
    // log line, when the path was not cached at boot.
    [[nodiscard]] static std::shared_ptr<Engine::Sprite> GetRoleTexture(std::string_view _path);
};
