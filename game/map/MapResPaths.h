// Resource paths of the level pieces the world parts take from the pools.
#pragma once

#include "game/map/ChunkType.h"

#include <string_view>

namespace MapResPaths {
inline constexpr std::string_view ChunkStart = "Level/Scene/Chunk_Start";
inline constexpr std::string_view ChunkPartA = "Level/Scene/Chunk_Part_A"; // two boards
inline constexpr std::string_view ChunkPartB = "Level/Scene/Chunk_Part_B"; // three boards
inline constexpr std::string_view ChunkEnd = "Level/Scene/Chunk_End";
inline constexpr std::string_view RoleCircle = "Level/Scene/Circle";
inline constexpr std::string_view WaterEffect = "Effect/FX_WaterRipple_01";
inline constexpr std::string_view CoinEffect = "Effect/FX_Coin_1";
inline constexpr std::string_view FaceAttack = "Effect/FX_Beaten_ForeHeadCross";
inline constexpr std::string_view GuideEffect = "Effect/FX_TipsHand";

// The chunk piece for a kind of chunk and a question's number of options.
[[nodiscard]] constexpr std::string_view PartAsset(ChunkType type, int count)
{
    switch (type) {
    case ChunkType::Start:
        return ChunkStart;
    case ChunkType::End:
        return ChunkEnd;
    case ChunkType::Mid:
        break;
    }
    return count == 2 ? ChunkPartA : ChunkPartB;
}
} // namespace MapResPaths
