// The OpenGL 3.3 core or OpenGL ES 3.0 render device, loaded through libepoxy. It needs a
// current context when created and whenever it is called, and must be destroyed before
// that context goes.
#pragma once

#include "platform/render/RenderDevice.h"
#include "platform/render/detail/GlProgram.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Engine {

namespace detail {
struct GlPrograms;
class GlInstancing;
class GlFramebuffers;
} // namespace detail

class GlRenderDevice final : public IRenderDevice {
    struct CreateKey {
        explicit CreateKey() = default;
    };

public:
    // Only Create can make one (the key is private); use Create.
    explicit GlRenderDevice(CreateKey);
    // Null (with a log line and `error` set) when the context is too old or a shader fails.
    [[nodiscard]] static std::unique_ptr<GlRenderDevice> Create(std::string* error = nullptr);
    ~GlRenderDevice() override;
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;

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

    // Instanced draws read their streams from shader storage buffers when the context is
    // 4.3 core or newer and the renderer is not a software one (where the attributes were
    // measured faster), else from instanced vertex attributes; the pixels are the same.
    // False turns the storage path off; returns whether it is in use.
    bool UseStorageBuffers(bool on);
    // Whether instanced draws go through storage buffers now (the start: see Initialise).
    [[nodiscard]] bool UsingStorageBuffers() const;

    // A texture's pixels, first row first, 4 bytes a texel; false for an unknown id.
    [[nodiscard]] bool ReadTexture(TextureId id, std::vector<uint8_t>& rgba, int& width, int& height);

    // GL_VERSION and GL_RENDERER, for logs and test skip reasons.
    [[nodiscard]] const std::string& Description() const { return description_; }
    // The start-up log line: the context, the paths the device takes where contexts differ
    // (texture readback, instanced draws) and the description.
    [[nodiscard]] std::string Summary() const;
    // What the context offers; programs added to the device are built with it
    // (detail::BuildProgram) so that they get the same shader prelude.
    [[nodiscard]] const detail::GlFeatures& Features() const { return features_; }

private:
    struct GlMesh {
        unsigned int vao = 0;
        unsigned int vbo = 0;
        unsigned int ebo = 0;
        int indexCount = 0;
        int vertexCount = 0;
    };
    struct GlTexture {
        unsigned int name = 0;
        int width = 0;
        int height = 0;
    };

    bool Initialise(std::string& error);
    bool Upload(GlMesh& target, const Mesh& mesh);
    void Release(GlMesh& mesh);
    const GlMesh* MeshFor(const DrawItem& item);
    unsigned int TextureFor(TextureId id);
    void DrawCamera(const RenderCamera& camera, const RenderFrame& frame, int width, int height);
    void DrawSprites(const std::vector<SpriteItem>& sprites, int width, int height);
    // Camera passes into textures (GlFramebuffers.cpp); leaves the default framebuffer bound.
    void DrawTargets(const RenderFrame& frame);
    void ForgetTarget(unsigned int textureName);
    void CheckErrors();

    std::unique_ptr<detail::GlPrograms> programs_;
    std::unique_ptr<detail::GlInstancing> instancing_;
    detail::GlFeatures features_;
    std::unique_ptr<detail::GlFramebuffers> framebuffers_;
    std::string description_;
    int maxTextureSize_ = 0;
    unsigned int whiteTexture_ = 0;
    unsigned int spriteVao_ = 0;
    unsigned int spriteVbo_ = 0;
    unsigned int itemInstanceVbo_ = 0; // per-instance data of batched opaque items
    size_t spriteVboBytes_ = 0;
    std::array<GlMesh, PrimitiveTypeCount> primitives_ {};
    std::unordered_map<MeshId, GlMesh> meshes_;
    std::unordered_map<TextureId, GlTexture> textures_;
    std::unordered_set<uint32_t> warnedIds_; // bad ids in frames are logged once, not every frame
    uint32_t nextId_ = 1;
    RenderStats stats_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    int errorReports_ = 0;
};

} // namespace Engine
