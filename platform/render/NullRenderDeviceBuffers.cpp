// The null device's GPU buffers: kept in memory so instanced draws can be checked and
// recorded exactly as the GL device would issue them.
#include "platform/engine/Log.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/WorldBend.h"

#include <fmt/format.h>

#include <cstring>

namespace Engine {

// Keeps each GPU buffer as a plain byte vector and turns a frame's instanced items into records.
// CreateBuffer and UpdateBuffer fill the store and queue an upload record per successful update;
// DrawInstanced takes that queue over as the frame's uploads, then tests each item against each
// camera by layer, bent bounds, mesh, draw arguments and bindings. An item that passes them all is
// recorded and counted. The draw arguments are read from the stored bytes, so an update must come
// before the DrawInstanced call that should see it.
BufferId NullRenderDevice::CreateBuffer(GpuBufferKind kind, size_t count, size_t stride)
{
    if (!CheckBufferShape(kind, count, stride))
        return 0;
    const BufferId id = nextId_++;
    buffers_[id] = { { kind, count, stride }, std::vector<uint8_t>(count * stride, 0) };
    return id;
}

bool NullRenderDevice::UpdateBuffer(BufferId id, const void* data, size_t bytes)
{
    const auto it = buffers_.find(id);
    if (it == buffers_.end()) {
        Log::Warning(fmt::format("UpdateBuffer: unknown buffer {}", id));
        return false;
    }
    NullBuffer& buffer = it->second;
    // Checked before the copy, which would otherwise run past the vector. A shorter update is
    // fine: 16 bytes into a 64-byte buffer leave the last 48 as they were.
    if (data == nullptr || bytes > buffer.bytes.size()) {
        Log::Warning(fmt::format("UpdateBuffer: {} bytes for buffer {} of {} bytes", bytes, id, buffer.bytes.size()));
        return false;
    }
    std::memcpy(buffer.bytes.data(), data, bytes);
    pendingUploads_.push_back({ id, buffer.info.kind, buffer.info.count, buffer.info.stride, bytes });
    return true;
}

void NullRenderDevice::DestroyBuffer(BufferId id)
{
    buffers_.erase(id);
}

const std::vector<uint8_t>* NullRenderDevice::BufferBytes(BufferId id) const
{
    const auto it = buffers_.find(id);
    return it == buffers_.end() ? nullptr : &it->second.bytes;
}

void NullRenderDevice::DrawInstanced(const RenderFrame& frame)
{
    lastUploads_ = std::move(pendingUploads_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly before the next
    // frame's uploads queue up.
    pendingUploads_.clear();
    lastDraws_.clear();
    lastCulled_ = 0;
    stats_.instancedDraws = 0;
    stats_.instances = 0;
    const auto warnOnce = [&](const std::string& line) {
        // The whole text is the key, so the same problem with another id still gets its own line.
        if (warned_.insert(line).second)
            Log::Warning("Render: instanced draw skipped: " + line);
    };
    const detail::BufferLookup lookup = [&](BufferId id, detail::BufferInfo& info) {
        const auto it = buffers_.find(id);
        if (it == buffers_.end())
            return false;
        info = it->second.info;
        return true;
    };
    // Render-texture passes first, as they are drawn, then the window's cameras.
    std::vector<const RenderCamera*> cameras;
    for (const RenderTargetPass& pass : frame.targets)
        if (textures_.count(pass.target) != 0)
            cameras.push_back(&pass.camera);
    for (const RenderCamera& camera : frame.cameras)
        cameras.push_back(&camera);
    for (size_t c = 0; c < cameras.size(); ++c) {
        const RenderCamera& camera = *cameras[c];
        const glm::mat4 viewProjection = camera.projection * camera.view;
        for (const InstancedDrawItem& item : frame.instanced) {
            if (!CameraSeesLayer(camera.cullingMask, item.layer))
                continue;
            // Copies, because BendBox changes its arguments in place and the next camera may bend
            // differently.
            glm::vec3 boundsCenter = item.boundsCenter;
            glm::vec3 boundsSize = item.boundsSize;
            BendBox(camera.bend, boundsCenter, boundsSize);
            if (!BoxInView(viewProjection, boundsCenter, boundsSize)) {
                // Culling precedes the lookups below, so an out-of-view item with an unknown mesh
                // counts here and logs nothing.
                ++lastCulled_;
                continue;
            }
            const auto mesh = meshes_.find(item.mesh);
            if (mesh == meshes_.end()) {
                warnOnce(fmt::format("unknown mesh {}", item.mesh));
                continue;
            }
            const auto args = buffers_.find(item.argsBuffer);
            DrawArguments values {};
            if (args == buffers_.end() || args->second.info.kind != GpuBufferKind::IndirectArguments
                || !detail::ReadDrawArguments(args->second.bytes, item.argsOffset, values)) {
                warnOnce(fmt::format("no draw arguments at {} in buffer {}", item.argsOffset, item.argsBuffer));
                continue;
            }
            detail::ResolvedInstancedDraw resolved;
            std::string problem;
            if (!detail::ResolveInstancedDraw(item, mesh->second, lookup, values, resolved, problem)) {
                warnOnce(problem);
                continue;
            }
            lastDraws_.push_back({ c, item.mesh, values, item.buffers, item.castShadows, item.receiveShadows });
            ++stats_.instancedDraws;
            // Element 1 is the instance count; 100 instances drawn by two cameras add 200.
            stats_.instances += values[1];
        }
    }
}

} // namespace Engine
