// A device that draws nothing: it checks and counts what it is given, so headless runs
// behave like windowed ones and tests can see what would have been drawn.
#pragma once

#include "platform/render/RenderDevice.h"

#include <unordered_map>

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

    [[nodiscard]] RenderStats Stats() const override;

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
    std::unordered_map<MeshId, size_t> meshes_; // id -> vertex count
};

} // namespace Engine
