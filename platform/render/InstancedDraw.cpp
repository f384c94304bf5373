// Names of the instance streams, view-volume culling and the checks the devices share.
#include "platform/render/InstancedDraw.h"

#include "platform/engine/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/detail/InstancedChecks.h"

#include <fmt/format.h>

#include <cstring>

namespace Engine {

// Checks buffer shapes, draw arguments and stream bindings on the CPU, and tests culling boxes
// against a view volume. For a draw, ReadDrawArguments turns raw bytes into five values, which
// ResolveInstancedDraw checks against the mesh's counts and the bound buffers, recording one
// buffer id per stream. A binding's name becomes a stream number here, and -1 must be ruled out
// before it is used as an index or an enum value. The functions keep no state between calls.
int InstanceStreamOf(const std::string& name)
{
    if (name == "positionBuffer")
        return static_cast<int>(InstanceStream::Position);
    if (name == "colorBuffer")
        return static_cast<int>(InstanceStream::Color);
    if (name == "scaleBuffer")
        return static_cast<int>(InstanceStream::Scale);
    if (name == "rotationBuffer")
        return static_cast<int>(InstanceStream::Rotation);
    return -1;
}

size_t InstanceStreamStride(InstanceStream stream)
{
    // Three floats take 12 bytes, four take 16; a new stream gets 16 unless it is named here.
    return stream == InstanceStream::Position || stream == InstanceStream::Scale ? 12 : 16;
}

bool BoxInView(const glm::mat4& viewProjection, const glm::vec3& center, const glm::vec3& size)
{
    const glm::vec3 half = glm::abs(size) * 0.5f;
    glm::vec4 corners[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 gives +x, -y, +z.
        const glm::vec3 offset { (i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z };
        corners[i] = viewProjection * glm::vec4(center + offset, 1.0f);
    }
    // Clip space: -w <= x, y, z <= w inside. A plane with every corner outside hides the box.
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = -1; side <= 1; side += 2) {
            bool allOutside = true;
            for (const glm::vec4& c : corners) {
                // Comparing with w instead of dividing by it keeps the test valid for corners
                // behind the eye. With an identity matrix, a box of size 2 centred at x = 3 has
                // corners at x = 2 and 4, both above w = 1, so it is hidden.
                if (side * c[axis] <= c.w) {
                    allOutside = false;
                    break;
                }
            }
            if (allOutside)
                return false;
        }
    }
    return true;
}

// A device that does not override these three has no buffers: creation yields the "none" id.
BufferId IRenderDevice::CreateBuffer(GpuBufferKind, size_t, size_t)
{
    return 0;
}

bool IRenderDevice::UpdateBuffer(BufferId, const void*, size_t)
{
    return false;
}

void IRenderDevice::DestroyBuffer(BufferId) { }

bool CheckBufferShape(GpuBufferKind kind, size_t count, size_t stride)
{
    const bool strideOk
        = kind == GpuBufferKind::IndirectArguments ? stride == DrawArgumentsBytes : stride > 0 && stride % 4 == 0;
    // The stride test comes first so that the division never sees zero, and dividing avoids the
    // overflow count * stride could have. At 16 bytes, 16777216 elements just fit.
    if (count == 0 || !strideOk || count > MaxBufferBytes / stride) {
        Log::Warning(fmt::format("CreateBuffer: bad {} buffer of {} elements of {} bytes",
            kind == GpuBufferKind::IndirectArguments ? "arguments" : "instance", count, stride));
        return false;
    }
    return true;
}

namespace detail {

bool ReadDrawArguments(const std::vector<uint8_t>& bytes, size_t offset, DrawArguments& args)
{
    // Testing the offset against the size first keeps the unsigned subtraction from wrapping. In
    // 40 bytes, offset 20 passes; 24 leaves only 16 and is refused.
    if (offset % 4 != 0 || offset > bytes.size() || bytes.size() - offset < DrawArgumentsBytes)
        return false;
    std::memcpy(args.data(), bytes.data() + offset, DrawArgumentsBytes);
    return true;
}

bool ResolveInstancedDraw(const InstancedDrawItem& item, const MeshCounts& mesh, const BufferLookup& buffers,
    const DrawArguments& args, ResolvedInstancedDraw& out, std::string& problem)
{
    // On failure this may be left partly filled, so it is usable only after a true result.
    out = {};
    out.args = args;
    // 64 bits keep the sums below from wrapping: in 32 bits, 4294967295 + 6 would give 5 and pass.
    const uint64_t count = args[0], first = args[2], instances = args[1], baseInstance = args[4];
    const auto baseVertex = static_cast<int32_t>(args[3]);
    if (first + count > mesh.indexCount) {
        problem
            = fmt::format("index range {}+{} past the {} indices of mesh {}", first, count, mesh.indexCount, item.mesh);
        return false;
    }
    if (baseVertex < 0 || static_cast<size_t>(baseVertex) >= std::max<size_t>(mesh.vertexCount, 1)) {
        problem
            = fmt::format("base vertex {} outside the {} vertices of mesh {}", baseVertex, mesh.vertexCount, item.mesh);
        return false;
    }
    for (const BufferBinding& binding : item.buffers) {
        const int stream = InstanceStreamOf(binding.name);
        if (stream < 0) {
            problem = fmt::format("no instance stream is named '{}'", binding.name);
            return false;
        }
        BufferInfo info;
        if (!buffers(binding.buffer, info) || info.kind != GpuBufferKind::Structured) {
            problem = fmt::format("'{}' is bound to {}, which is no instance buffer", binding.name, binding.buffer);
            return false;
        }
        const size_t stride = InstanceStreamStride(static_cast<InstanceStream>(stream));
        if (info.stride != stride) {
            problem
                = fmt::format("'{}' has a stride of {} bytes, the shader reads {}", binding.name, info.stride, stride);
            return false;
        }
        // A draw of no instances reads nothing, so its start is not checked.
        if (instances > 0 && baseInstance + instances > info.count) {
            problem = fmt::format("'{}' holds {} instances, the draw reads {} from {}", binding.name, info.count,
                instances, baseInstance);
            return false;
        }
        // If a name is bound twice, the later binding wins.
        out.streams[static_cast<size_t>(stream)] = binding.buffer;
    }
    return true;
}

} // namespace detail
} // namespace Engine
