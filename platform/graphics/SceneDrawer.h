// Turns the loaded scenes into a render frame: cameras by depth, the first light, fog,
// one draw item per active mesh renderer, then whatever overlay passes (the UI) add.
// Textures and custom meshes are uploaded to the device on first use and again when
// their version changes; uploads are released when the asset goes or the runtime ends.
#pragma once

#include "platform/engine/Object.h"
#include "platform/render/RenderDevice.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

class Camera;
class Runtime;
class Texture2D;
class Camera;
class Light;
class MeshRenderer;
struct Mesh;

class SceneDrawer {
public:
    using Pass = std::function<void(Runtime&, SceneDrawer&, RenderFrame&, int width, int height)>;

    SceneDrawer() = default;
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    static SceneDrawer& Current();

    // The collector for Host::SetSceneCollector.
    static void Collect(Runtime& runtime, IRenderDevice& device, RenderFrame& frame, int width, int height);

    // Overlay passes run after the 3D scene, in the order added.
    int AddPass(Pass pass);
    void RemovePass(int id);

    // Device handles for assets, uploading when needed. 0 when there is no device yet.
    TextureId TextureFor(const std::shared_ptr<Texture2D>& texture);
    MeshId MeshFor(const std::shared_ptr<Mesh>& mesh, uint64_t version);
    [[nodiscard]] IRenderDevice* device() const { return device_; }
    // Releases every upload and forgets the device. The device must outlive the drawer
    // (hosts destroy the runtime first) or be detached before it goes.
    void DetachDevice();

    // Cameras, lights and mesh renderers enter the current runtime's drawer as they are
    // made, so a frame visits them without walking the scenes; the destroyed ones drop
    // out as the lists are walked. Without a running runtime nothing is kept.
    static void Track(Camera* camera);
    static void Track(Light* light);
    static void Track(MeshRenderer* renderer);

    // Under a world bend a long cube or plane primitive is drawn from a copy of its mesh cut
    // into cells of at most this many world units (up to MaxBendCells along an axis): the
    // bend moves vertices, so a face bends only where it has them. Across a 4-unit cell
    // under the level's bend the drawn face strays 0.01 units at most from the true curve.
    static constexpr float BendCellLength = 4.0f;
    static constexpr float MaxBendCells = 64.0f;

private:
    // 0 when the primitive needs no cutting at this size.
    MeshId CutMeshFor(PrimitiveType type, const glm::mat4& world);
    // A camera with a target texture draws there (RenderTexture.cpp).
    void AddTargetPass(const Camera& camera, RenderFrame& frame);
    void Prune();
    struct TextureEntry {
        std::weak_ptr<Texture2D> asset;
        uint64_t version = 0;
        TextureId id = 0;
    };
    struct MeshEntry {
        std::weak_ptr<Mesh> asset;
        uint64_t version = 0;
        MeshId id = 0;
    };
    IRenderDevice* device_ = nullptr;
    std::unordered_map<const void*, TextureEntry> textures_;
    std::unordered_map<const void*, MeshEntry> meshes_;
    std::map<std::array<int, 4>, std::shared_ptr<Mesh>> cutMeshes_; // by primitive and cells
    std::vector<std::pair<int, Pass>> passes_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Light>> lights_;
    std::vector<Ref<MeshRenderer>> renderers_;
    int nextPass_ = 1;
    uint64_t frames_ = 0;
};

} // namespace Engine
