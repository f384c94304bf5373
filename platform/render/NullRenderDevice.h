// A device that draws nothing: it checks and counts what it is given, so headless runs
// behave like windowed ones and tests can see what would have been drawn.
#pragma once

#include "platform/render/RenderDevice.h"
#include "platform/render/detail/InstancedChecks.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Engine {

class NullRenderDevice final : public IRenderDevice {
public:
    void Render(const RenderFrame& frame, int width, int height) override;
    [[nodiscard]] bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    [[nodiscard]] TextureId CreateTexture(
        int width, int height, const uint8_t* rgba, TextureOptions options = {}) override;
    bool UpdateTexture(TextureId id, int width, int height, const uint8_t* rgba) override;
    bool UpdateTextureRegion(TextureId id, int x, int y, int width, int height, const uint8_t* rgba) override;
    void DestroyTexture(TextureId id) override;

    [[nodiscard]] MeshId CreateMesh(const Mesh& mesh) override;
    bool UpdateMesh(MeshId id, const Mesh& mesh) override;
    void DestroyMesh(MeshId id) override;

    [[nodiscard]] BufferId CreateBuffer(GpuBufferKind kind, size_t count, size_t stride) override;
    bool UpdateBuffer(BufferId id, const void* data, size_t bytes) override;
    void DestroyBuffer(BufferId id) override;

    [[nodiscard]] RenderStats Stats() const override;

    // Buffer uploads between one Render and the next belong to the second; the records
    // of the last rendered frame stay readable until the next Render.
    struct BufferUpload {
        BufferId id;
        GpuBufferKind kind;
        size_t count;
        size_t stride;
        size_t bytes;
    };
    // One per camera that drew the item; `camera` counts the render-texture passes first.
    struct InstancedDrawRecord {
        size_t camera;
        MeshId mesh;
        DrawArguments args;
        std::vector<BufferBinding> buffers;
        bool castShadows;
        bool receiveShadows;
    };
    [[nodiscard]] const std::vector<BufferUpload>& LastFrameUploads() const { return lastUploads_; }
    [[nodiscard]] const std::vector<InstancedDrawRecord>& LastFrameInstancedDraws() const { return lastDraws_; }
    // Camera passes of the last frame that skipped an instanced item outside their view.
    [[nodiscard]] size_t LastFrameCulled() const { return lastCulled_; }
    [[nodiscard]] bool HasBuffer(BufferId id) const { return buffers_.count(id) != 0; }
    // The bytes a buffer holds (zero-filled at creation); null for an unknown id.
    [[nodiscard]] const std::vector<uint8_t>* BufferBytes(BufferId id) const;

    // Keeping a copy of every frame costs a copy of its lists, so it is off by default.
    void SetKeepLastFrame(bool keep) { keepLastFrame_ = keep; }
    [[nodiscard]] const RenderFrame& LastFrame() const { return lastFrame_; }
    [[nodiscard]] int LastWidth() const { return lastWidth_; }
    [[nodiscard]] int LastHeight() const { return lastHeight_; }
    [[nodiscard]] bool HasTexture(TextureId id) const { return textures_.count(id) != 0; }
    [[nodiscard]] bool HasMesh(MeshId id) const { return meshes_.count(id) != 0; }

private:
    struct TextureSize {
        int width;
        int height;
    };

    RenderStats stats_;
    bool keepLastFrame_ = false;
    RenderFrame lastFrame_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    uint32_t nextId_ = 1;
    std::unordered_map<TextureId, TextureSize> textures_;
    struct NullBuffer {
        detail::BufferInfo info;
        std::vector<uint8_t> bytes;
    };
    void DrawInstanced(const RenderFrame& frame);

    std::unordered_map<MeshId, detail::MeshCounts> meshes_;
    std::unordered_map<BufferId, NullBuffer> buffers_;
    std::vector<BufferUpload> pendingUploads_;
    std::vector<BufferUpload> lastUploads_;
    std::vector<InstancedDrawRecord> lastDraws_;
    size_t lastCulled_ = 0;
    std::unordered_set<std::string> warned_; // a bad draw repeats every frame; one line is enough
};

} // namespace Engine
