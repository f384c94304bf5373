// GPU buffers as scene data, and the immediate instanced draw that reads them. A buffer
// keeps its contents in memory; the drawer uploads them to the device in the frame's
// rendering when they changed, so buffers can be made and filled before any device
// exists (a component's Awake) and headless runs record the same uploads.
#pragma once

#include "platform/render/InstancedDraw.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class IRenderDevice;
class Material;
class Texture2D;
class SceneDrawer;
class Runtime;
struct Mesh;
struct RenderFrame;

class GraphicsBuffer {
public:
    enum class Target { Structured, IndirectArguments };

    // `count` elements of `stride` bytes, zero-filled. A shape the device cannot hold (no
    // elements, a stride that is no multiple of 4, an arguments stride other than 20)
    // gives a buffer that is not IsValid and is never uploaded.
    GraphicsBuffer(Target target, int count, int stride);
    ~GraphicsBuffer();
    GraphicsBuffer(const GraphicsBuffer&) = delete;
    GraphicsBuffer& operator=(const GraphicsBuffer&) = delete;

    [[nodiscard]] Target target() const { return target_; }
    [[nodiscard]] int count() const { return count_; }
    [[nodiscard]] int stride() const { return stride_; }
    // Valid from creation until Release.
    [[nodiscard]] bool IsValid() const { return valid_; }

    // Replaces the first `bytes` bytes; false (with a log line) when they do not fit or the
    // buffer was released.
    bool SetData(const void* data, size_t bytes);
    template <class T> bool SetData(const std::vector<T>& values)
    {
        return SetData(values.data(), values.size() * sizeof(T));
    }
    [[nodiscard]] const std::vector<uint8_t>& data() const { return bytes_; }
    [[nodiscard]] uint64_t version() const { return version_; }

    // Frees the device's copy at once and the memory; the object stays, not IsValid.
    void Release();

private:
    Target target_;
    int count_;
    int stride_;
    bool valid_;
    std::vector<uint8_t> bytes_;
    uint64_t version_ = 1;
};

struct InstancedDrawBounds {
    glm::vec3 center { 0.0f };
    glm::vec3 size { 0.0f };
};

// The per-runtime service behind DrawMeshInstancedIndirect. Draws asked for during a
// frame go into that frame's rendering and are then forgotten.
class InstancedDraws {
public:
    InstancedDraws();
    ~InstancedDraws();
    InstancedDraws(const InstancedDraws&) = delete;
    InstancedDraws& operator=(const InstancedDraws&) = delete;

    // Draws `mesh` (uploaded like a renderer's custom mesh) once per instance with the
    // draw arguments read from `args` at `argsOffset`, the instance streams the buffers the
    // material has bound, and its colour, texture and unlit / transparent flags. The
    // material's bindings are taken now: a later binding on a shared material changes
    // later draws only. A missing mesh, material or arguments buffer draws nothing.
    static void DrawMeshInstancedIndirect(const std::shared_ptr<Mesh>& mesh, uint64_t meshVersion,
        const std::shared_ptr<Material>& material, const InstancedDrawBounds& bounds,
        const std::shared_ptr<GraphicsBuffer>& args, size_t argsOffset = 0, bool castShadows = true,
        bool receiveShadows = true, int layer = 0);

    // Device buffers currently held for scene buffers.
    [[nodiscard]] size_t uploadedBuffers() const { return uploads_.size(); }

private:
    friend class GraphicsBuffer;
    struct Request {
        std::shared_ptr<Mesh> mesh;
        uint64_t meshVersion = 1;
        InstancedDrawItem item;
        std::shared_ptr<GraphicsBuffer> args;
        std::shared_ptr<Texture2D> texture;
        std::vector<std::pair<std::string, std::shared_ptr<GraphicsBuffer>>> buffers;
    };
    struct Upload {
        std::weak_ptr<GraphicsBuffer> asset;
        IRenderDevice* device = nullptr;
        BufferId id = 0;
        uint64_t version = 0;
    };
    void Collect(SceneDrawer& drawer, RenderFrame& frame);
    BufferId Upload(IRenderDevice& device, const std::shared_ptr<GraphicsBuffer>& buffer);
    void Forget(const GraphicsBuffer* buffer);
    void Prune(IRenderDevice* device);

    std::vector<Request> requests_;
    std::vector<Request> collecting_; // the frame's requests while they are collected; keeps its room

    std::unordered_map<const GraphicsBuffer*, struct Upload> uploads_;
    IRenderDevice* device_ = nullptr;
    int pass_ = 0;
};

} // namespace Engine
