// The null device applies the same checks as the GL device (sizes, ids, meshes), so a
// fault a window would log is logged headless too.
#include "platform/render/NullRenderDevice.h"

#include "platform/engine/Log.h"
#include "platform/render/detail/RenderChecks.h"

#include <fmt/format.h>

namespace Engine {

// Tallies what each frame would draw and keeps just enough about textures and meshes to judge
// later calls. Render counts item and camera pairs, then hands the frame to DrawInstanced, which
// adds the instanced figures to the same stats_. Textures are held as sizes and meshes as vertex
// and index counts, in maps keyed by ids from the one counter nextId_. Update calls replace those
// entries in place, and Stats joins the frame's tallies with the current map sizes.
void NullRenderDevice::Render(const RenderFrame& frame, int width, int height)
{
    ++stats_.frames;
    stats_.drawItems = 0;
    for (const RenderTargetPass& pass : frame.targets) {
        // A pass without a live target adds nothing to the count, and DrawInstanced drops it by
        // the same test.
        if (textures_.count(pass.target) == 0) {
            Log::Warning(fmt::format("Render: camera pass into unknown texture {} skipped", pass.target));
            continue;
        }
        for (const DrawItem& item : frame.items) {
            if (CameraSeesLayer(pass.camera.cullingMask, item.layer)) {
                // Counted once per camera: three items seen by two cameras make six.
                ++stats_.drawItems;
            }
        }
    }
    for (const RenderCamera& camera : frame.cameras) {
        for (const DrawItem& item : frame.items) {
            if (CameraSeesLayer(camera.cullingMask, item.layer)) {
                ++stats_.drawItems;
            }
        }
    }
    stats_.sprites = frame.sprites.size();
    stats_.drawCalls = 0;
    stats_.totalDrawItems += stats_.drawItems;
    // Needed even when frame.instanced is empty, since it also clears the previous frame's records
    // and takes over the pending uploads.
    DrawInstanced(frame);
    lastWidth_ = width;
    lastHeight_ = height;
    if (keepLastFrame_) {
        lastFrame_ = frame;
    }
}

bool NullRenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height)
{
    rgba.clear();
    width = height = 0;
    return false;
}

TextureId NullRenderDevice::CreateTexture(int width, int height, const uint8_t* rgba, TextureOptions options)
{
    if (!detail::CheckTextureSize("CreateTexture", width, height, detail::NullMaxTextureSize)) {
        return 0;
    }
    const TextureId id = nextId_++;
    textures_[id] = { width, height };
    return id;
}

bool NullRenderDevice::UpdateTexture(TextureId id, int width, int height, const uint8_t* rgba)
{
    const auto it = textures_.find(id);
    if (it == textures_.end()) {
        Log::Warning(fmt::format("UpdateTexture: unknown texture {}", id));
        return false;
    }
    if (!detail::CheckTextureSize("UpdateTexture", width, height, detail::NullMaxTextureSize)) {
        return false;
    }
    // Later region updates are checked against this new size.
    it->second = { width, height };
    return true;
}

bool NullRenderDevice::UpdateTextureRegion(TextureId id, int x, int y, int width, int height, const uint8_t* rgba)
{
    const auto it = textures_.find(id);
    if (it == textures_.end()) {
        Log::Warning(fmt::format("UpdateTextureRegion: unknown texture {}", id));
        return false;
    }
    return detail::CheckTextureRegion(x, y, width, height, it->second.width, it->second.height, rgba);
}

void NullRenderDevice::DestroyTexture(TextureId id)
{
    // Erasing an unknown id does nothing. The counter moves on regardless, so a stale id is
    // reported as unknown instead of reaching a newer texture.
    textures_.erase(id);
}

MeshId NullRenderDevice::CreateMesh(const Mesh& mesh)
{
    if (!detail::CheckMesh("CreateMesh", mesh)) {
        return 0;
    }
    const MeshId id = nextId_++;
    meshes_[id] = { mesh.VertexCount(), mesh.indices.size() };
    return id;
}

bool NullRenderDevice::UpdateMesh(MeshId id, const Mesh& mesh)
{
    const auto it = meshes_.find(id);
    if (it == meshes_.end()) {
        Log::Warning(fmt::format("UpdateMesh: unknown mesh {}", id));
        return false;
    }
    // Checked before the entry is written, so a refused mesh leaves the old counts in force.
    if (!detail::CheckMesh("UpdateMesh", mesh)) {
        return false;
    }
    it->second = { mesh.VertexCount(), mesh.indices.size() };
    return true;
}

void NullRenderDevice::DestroyMesh(MeshId id)
{
    meshes_.erase(id);
}

RenderStats NullRenderDevice::Stats() const
{
    // Works on a copy, so resources made or destroyed since the last Render show up at once.
    RenderStats stats = stats_;
    stats.textures = textures_.size();
    stats.meshes = meshes_.size();
    stats.buffers = buffers_.size();
    return stats;
}

} // namespace Engine
