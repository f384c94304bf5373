// The render device interface the hosts draw through: the null device for headless runs
// and tests, the GL device for windows. Textures and meshes are owned by the device and
// addressed by id; an id stays valid until destroyed or until the device goes.
#pragma once

#include "platform/render/InstancedDraw.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderFrame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

struct TextureOptions {
    bool smooth = true; // bilinear filtering; false samples the nearest texel
    bool repeat = false; // wrap outside 0..1 instead of clamping to the edge
};

// What the last Render did, and what the device holds.
struct RenderStats {
    uint64_t frames = 0;
    size_t drawItems = 0; // item draws of the last frame: an item seen by two cameras counts twice
    size_t sprites = 0; // overlay sprites of the last frame
    size_t drawCalls = 0; // GPU draw calls of the last frame (0 on the null device)
    uint64_t totalDrawItems = 0;
    size_t textures = 0; // live textures
    size_t meshes = 0; // live meshes created through CreateMesh
    size_t instancedDraws = 0; // instanced draws of the last frame, per camera that drew them
    size_t instances = 0; // instances those draws asked for
    size_t buffers = 0; // live GPU buffers
};

class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;

    // Draws the frame into the window's back buffer of the given size in pixels. The
    // caller presents it (swaps) afterwards.
    virtual void Render(const RenderFrame& frame, int width, int height) = 0;

    // The last rendered frame, bottom row first, 4 bytes a pixel. False when there is
    // nothing to read (no frame yet, or a device without pixels).
    [[nodiscard]] virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;

    // `rgba` holds width x height x 4 bytes, first row = v 0 (the bottom, as in GL);
    // null fills the texture with transparent black. Returns 0 on bad sizes.
    [[nodiscard]] virtual TextureId CreateTexture(
        int width, int height, const uint8_t* rgba, TextureOptions options = {})
        = 0;
    // Replaces the whole picture; the size may change.
    virtual bool UpdateTexture(TextureId id, int width, int height, const uint8_t* rgba) = 0;
    // Replaces a sub-rectangle (x, y from the first row) of `width` x `height` texels.
    virtual bool UpdateTextureRegion(TextureId id, int x, int y, int width, int height, const uint8_t* rgba) = 0;
    // Unknown ids (and 0) are ignored.
    virtual void DestroyTexture(TextureId id) = 0;

    // Returns 0 when the mesh is not IsValid.
    [[nodiscard]] virtual MeshId CreateMesh(const Mesh& mesh) = 0;
    virtual bool UpdateMesh(MeshId id, const Mesh& mesh) = 0;
    virtual void DestroyMesh(MeshId id) = 0;

    // GPU buffers of `count` elements of `stride` bytes (see InstancedDraw.h). A device
    // without them returns 0 and draws no instanced items.
    [[nodiscard]] virtual BufferId CreateBuffer(GpuBufferKind kind, size_t count, size_t stride);
    // Replaces the first `bytes` bytes; false for an unknown id or more bytes than the buffer holds.
    virtual bool UpdateBuffer(BufferId id, const void* data, size_t bytes);
    // Unknown ids (and 0) are ignored.
    virtual void DestroyBuffer(BufferId id);

    [[nodiscard]] virtual RenderStats Stats() const = 0;
};

} // namespace Engine
