// GPU buffers and instanced draws: many copies of one mesh in one draw call, each copy's
// position, scale, rotation and colour read from flat per-instance buffers addressed by
// name, and the draw's arguments read from an arguments buffer. Both devices check the
// same things (detail/InstancedChecks.h) and cull the same way (BoxInView).
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

using TextureId = uint32_t;
using MeshId = uint32_t;
// Issued by a device; 0 is "none".
using BufferId = uint32_t;

enum class GpuBufferKind {
    Structured, // per-instance values read by the instanced shader
    IndirectArguments, // draw arguments, five 32-bit values a draw
};

// Index count per instance, instance count, start index, base vertex, start instance.
using DrawArguments = std::array<uint32_t, 5>;
inline constexpr size_t DrawArgumentsBytes = sizeof(DrawArguments);

// The per-instance values the instanced shader reads, by the name a buffer is bound
// under. Each holds 32-bit floats per instance: x, y, z (12-byte stride) for positions
// and scales, x, y, z, w for rotations (a quaternion) and r, g, b, a for colours (16).
// A stream that is not bound reads as position 0, scale 1, no rotation, white.
enum class InstanceStream { Position, Color, Scale, Rotation };
inline constexpr int InstanceStreamCount = 4;

// -1 for a name the shader does not read.
[[nodiscard]] int InstanceStreamOf(const std::string& name);
[[nodiscard]] size_t InstanceStreamStride(InstanceStream stream);

struct BufferBinding {
    std::string name;
    BufferId buffer = 0;
};

// One indirect instanced draw of a device mesh: drawn for every camera that sees its
// layer and whose view holds some of its culling box.
struct InstancedDrawItem {
    MeshId mesh = 0;
    BufferId argsBuffer = 0;
    size_t argsOffset = 0; // bytes into argsBuffer, a multiple of 4
    std::vector<BufferBinding> buffers;
    glm::vec3 boundsCenter { 0.0f };
    glm::vec3 boundsSize { 0.0f };
    // The material's share: multiplied with each instance's colour.
    glm::vec4 color { 1.0f, 1.0f, 1.0f, 1.0f };
    TextureId texture = 0;
    glm::vec4 uvScaleOffset { 1.0f, 1.0f, 0.0f, 0.0f };
    bool unlit = false;
    // Blended, without depth writes, after the sorted transparent items; the instances
    // themselves are not sorted.
    bool transparent = false;
    // Kept for renderers with shadows; the current devices have none and ignore them.
    bool castShadows = true;
    bool receiveShadows = true;
    int layer = 0;
};

// Whether a device may create a buffer of `count` elements of `stride` bytes: instance
// buffers hold whole 32-bit values, an arguments buffer holds whole draws, and no buffer
// is larger than MaxBufferBytes. A refused shape logs one warning naming it.
inline constexpr size_t MaxBufferBytes = size_t { 256 } << 20;
[[nodiscard]] bool CheckBufferShape(GpuBufferKind kind, size_t count, size_t stride);

// False only when the whole axis-aligned box lies outside one plane of the view volume
// of `viewProjection`. A box of size zero is a point.
[[nodiscard]] bool BoxInView(const glm::mat4& viewProjection, const glm::vec3& center, const glm::vec3& size);

} // namespace Engine
