// Argument checks shared by the devices, so the null and the GL device refuse the same
// input with the same log line.
#pragma once

#include "platform/engine/Log.h"
#include "platform/render/Mesh.h"

#include <fmt/format.h>

namespace Engine::detail {

// What GL 3.3 guarantees at the least; the GL device asks the driver instead.
inline constexpr int NullMaxTextureSize = 16384;

inline bool CheckTextureSize(const char* operation, int width, int height, int maxSize)
{
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        Log::Warning(fmt::format("{}: bad texture size {}x{} (1..{})", operation, width, height, maxSize));
        return false;
    }
    return true;
}

inline bool CheckTextureRegion(
    int x, int y, int width, int height, int textureWidth, int textureHeight, const void* data)
{
    if (data == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > textureWidth
        || y + height > textureHeight) {
        Log::Warning(fmt::format("UpdateTextureRegion: region {},{} {}x{} outside {}x{} or no data", x, y, width,
            height, textureWidth, textureHeight));
        return false;
    }
    return true;
}

inline bool CheckMesh(const char* operation, const Mesh& mesh)
{
    if (!IsValid(mesh) || mesh.indices.empty()) {
        Log::Warning(fmt::format("{}: mesh is empty or inconsistent ({} positions, {} normals, {} uvs, {} indices)",
            operation, mesh.positions.size(), mesh.normals.size(), mesh.uvs.size(), mesh.indices.size()));
        return false;
    }
    return true;
}

} // namespace Engine::detail
