// The resource paths the level uses, and skin pictures made from the textures the boot
// cached in the data group "SkinTexCache".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Sprite;
}

// Kinds of chunk on the track.
enum class ChunkType : int32_t;

class GameResTools {
public:
    GameResTools() = delete;

    static constexpr std::string_view ChunkStart = "Level/Scene/Chunk_Start";
    static constexpr std::string_view ChunkPartA = "Level/Scene/Chunk_Part_A";
    static constexpr std::string_view ChunkPartB = "Level/Scene/Chunk_Part_B";
    static constexpr std::string_view ChunkEnd = "Level/Scene/Chunk_End";
    static constexpr std::string_view VideoPrefix = "Level/Video/";

    // Start and End pieces by type; a question piece by option count: 2 options the
    // two-board piece, anything else the three-board piece.
    [[nodiscard]] static std::string GetPartAsset(ChunkType type, int32_t _Count);
    [[nodiscard]] static std::string GetRoleCircle() { return "Level/Scene/Circle"; }
    [[nodiscard]] static std::string GetWaterEffect() { return "Effect/FX_WaterRipple_01"; }
    // Ripples made ahead of time, one for each character of a level (the player and
    // seven rivals), all made in one frame.
    static constexpr int32_t WaterEffectCount = 8;
    [[nodiscard]] static std::string GetCoinEffect() { return "Effect/FX_Coin_1"; }
    [[nodiscard]] static std::string GetFaceAttack() { return "Effect/FX_Beaten_ForeHeadCross"; }
    [[nodiscard]] static std::string GetGuideEffect() { return "Effect/FX_TipsHand"; }
    [[nodiscard]] static std::string GetSkinItem() { return "UI/UIGameSkin/SkinItem"; }
    // A new picture of the whole cached texture, pivot at its corner (0, 0); null, with a
    // log line, when the path was not cached at boot.
    [[nodiscard]] static std::shared_ptr<Engine::Sprite> GetRoleTexture(std::string_view _path);
};
