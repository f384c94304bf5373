// The GL device's GPU buffers and instanced draws. Owned by GlRenderDevice; needs the
// device's context current whenever it is called, its destructor included.
#pragma once

#include "platform/render/InstancedDraw.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/detail/GlProgram.h"
#include "platform/render/detail/InstancedChecks.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine::detail {

struct GlInstancedMesh {
    unsigned int vao = 0;
    MeshCounts counts;
};

class GlInstancing {
public:
    GlInstancing() = default;
    ~GlInstancing();
    GlInstancing(const GlInstancing&) = delete;
    GlInstancing& operator=(const GlInstancing&) = delete;

    // The attribute path is built with the device's prelude (3.3 core or ES 3.0); the
    // storage-buffer path too when the context is 4.3 core or newer, and is then the one used.
    bool Initialise(const GlFeatures& features, std::string& error);

    BufferId Create(GpuBufferKind kind, size_t count, size_t stride);
    bool Update(BufferId id, const void* data, size_t bytes);
    void Destroy(BufferId id);
    [[nodiscard]] size_t BufferCount() const { return buffers_.size(); }

    [[nodiscard]] bool StorageAvailable() const { return storage_.program != 0; }
    // Picks the storage-buffer path (when available) or the instanced attributes; returns
    // whether the storage path is now in use.
    bool UseStorage(bool on);
    [[nodiscard]] bool UsingStorage() const { return useStorage_; }
    [[nodiscard]] std::string PathDescription() const;

    using MeshLookup = std::function<bool(MeshId, GlInstancedMesh&)>;
    using TextureLookup = std::function<unsigned int(TextureId)>;
    // Draws the frame's instanced items that the camera sees, the opaque or the
    // transparent ones; the caller has set the viewport and the depth state. Counts
    // into stats; leaves no program or vertex array bound.
    void DrawCamera(const RenderCamera& camera, const RenderFrame& frame, bool transparent, const MeshLookup& meshes,
        const TextureLookup& textures, RenderStats& stats);

private:
    struct Program {
        unsigned int program = 0;
        LitFrameUniforms frame;
        int uvScaleOffset = -1, color = -1, unlit = -1, streams = -1, baseInstance = -1;
    };
    struct GlBuffer {
        unsigned int name = 0;
        BufferInfo info;
        std::vector<uint8_t> shadow; // arguments buffers only: the attribute path reads them here
    };
    bool Build(Program& program, const GlFeatures* features, const char* access, std::string& error);
    void WarnOnce(const std::string& line);

    Program attributes_;
    Program storage_;
    bool useStorage_ = false;
    bool baseVertexDraws_ = false;
    unsigned int emptyBuffer_ = 0; // bound to storage slots of streams that are not bound
    std::unordered_map<BufferId, GlBuffer> buffers_;
    std::unordered_set<std::string> warned_;
    BufferId nextId_ = 1;
};

} // namespace Engine::detail
