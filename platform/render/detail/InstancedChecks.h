// What both devices check before an instanced draw, so the null and the GL device refuse
// the same draw with the same log line.
#pragma once

#include "platform/render/InstancedDraw.h"

#include <functional>
#include <string>

namespace Engine::detail {

struct BufferInfo {
    GpuBufferKind kind = GpuBufferKind::Structured;
    size_t count = 0;
    size_t stride = 0;
};

struct MeshCounts {
    size_t vertexCount = 0;
    size_t indexCount = 0;
};

struct ResolvedInstancedDraw {
    DrawArguments args {};
    std::array<BufferId, InstanceStreamCount> streams {}; // 0: not bound
};

// Looks a buffer up on the device; false for an unknown id.
using BufferLookup = std::function<bool(BufferId, BufferInfo&)>;

// Checks the item against the mesh and its buffers, given the draw arguments read from
// the arguments buffer. False with `problem` set when the draw must be skipped: an
// arguments range past the buffer, an index range past the mesh, a vertex offset outside
// it, a stream buffer of the wrong stride or too short for the instances drawn. A zero
// index or instance count is not a problem; it draws nothing.
[[nodiscard]] bool ResolveInstancedDraw(const InstancedDrawItem& item, const MeshCounts& mesh,
    const BufferLookup& buffers, const DrawArguments& args, ResolvedInstancedDraw& out, std::string& problem);

// The arguments of `item` from the bytes of its arguments buffer; false when the range
// [argsOffset, argsOffset + 20) is not inside them or the offset is not a multiple of 4.
[[nodiscard]] bool ReadDrawArguments(const std::vector<uint8_t>& bytes, size_t offset, DrawArguments& args);

} // namespace Engine::detail
