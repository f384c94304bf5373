// Many copies of one mesh in one indirect instanced draw per painter and frame. A painter
// holds the mesh, the material and its instance objects; every frame, after animation,
// the scene-wide GPUInstance has each enabled painter copy its instances' values into
// flat GPU buffers bound on the material by name and draw them. Moving or recolouring an
// instance object therefore shows in the next frame without any call.
//
// Lifetime: painters and instance objects are made by scene content; a painter owns its
// buffers and releases them when destroyed or initialised again. The singleton survives
// scene loads. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Vector.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class GraphicsBuffer;
class Material;
struct Mesh;
} // namespace Engine

namespace TernFramework::Core::Rendering {

// One instance: world position, scale, rotation (quaternion x, y, z, w) and colour (r, g, b, a).
class IGPUInstance_Object {
public:
    virtual ~IGPUInstance_Object() = default;
    [[nodiscard]] virtual Engine::Vector3 position() const = 0;
    virtual void SetPosition(const Engine::Vector3& value) = 0;
    [[nodiscard]] virtual Engine::Vector3 scale() const = 0;
    virtual void SetScale(const Engine::Vector3& value) = 0;
    [[nodiscard]] virtual Engine::Vector4 rotate() const = 0;
    virtual void SetRotate(const Engine::Vector4& value) = 0;
    [[nodiscard]] virtual Engine::Vector4 color() const = 0;
    virtual void SetColor(const Engine::Vector4& value) = 0;
};

// The plain instance object content uses: values held as they are set.
class GPUInstance_Item final : public IGPUInstance_Object {
public:
    GPUInstance_Item() = default;
    GPUInstance_Item(const Engine::Vector3& position, const Engine::Vector3& scale, const Engine::Vector4& rotate,
        const Engine::Vector4& color)
        : position_(position)
        , scale_(scale)
        , rotate_(rotate)
        , color_(color)
    {
    }
    [[nodiscard]] Engine::Vector3 position() const override { return position_; }
    void SetPosition(const Engine::Vector3& value) override { position_ = value; }
    [[nodiscard]] Engine::Vector3 scale() const override { return scale_; }
    void SetScale(const Engine::Vector3& value) override { scale_ = value; }
    [[nodiscard]] Engine::Vector4 rotate() const override { return rotate_; }
    void SetRotate(const Engine::Vector4& value) override { rotate_ = value; }
    [[nodiscard]] Engine::Vector4 color() const override { return color_; }
    void SetColor(const Engine::Vector4& value) override { color_ = value; }

private:
    Engine::Vector3 position_ { 0.0f, 0.0f, 0.0f };
    Engine::Vector3 scale_ { 1.0f, 1.0f, 1.0f };
    Engine::Vector4 rotate_ { 0.0f, 0.0f, 0.0f, 1.0f };
    Engine::Vector4 color_ { 1.0f, 1.0f, 1.0f, 1.0f };
};

using GPUInstanceObjects = std::vector<std::shared_ptr<IGPUInstance_Object>>;

// How instances cast shadows. The renderer has no shadow pass yet, so casting is kept
// for it and has no effect; ShadowsOnly instances show nowhere.
enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class GPUInstance_Painter;

class GPUInstance : public Engine::Behaviour {
public:
    // The first GPUInstance made; a second one leaves it in place and draws nothing.
    static inline Engine::Ref<GPUInstance> I;

    std::vector<Engine::Ref<GPUInstance_Painter>> painters;

    void AddPainter(GPUInstance_Painter* painter);
    // Removes the first occurrence.
    void RemovePainter(GPUInstance_Painter* painter);

    // I, made on a new object of its own when no scene placed one.
    static GPUInstance* Get();

    void Awake() override;
    // Animation has been applied by now: each painter's Logic, in list order.
    void LateUpdate() override;
};

class GPUInstance_Painter : public Engine::Behaviour {
public:
    bool isReciveShadow = true;
    ShadowCastingMode castingMode = ShadowCastingMode::On;
    std::shared_ptr<Engine::Mesh> instanceMesh; // may be none: nothing is drawn
    uint64_t instanceMeshVersion = 1; // bump after changing instanceMesh's data
    std::shared_ptr<Engine::Material> instanceMaterial;
    Engine::Vector3 boundsSize { 100.0f, 100.0f, 100.0f }; // culling box, centred on the painter
    int32_t instanceCount = 0;
    GPUInstanceObjects renderObj;
    std::array<uint32_t, 5> args {}; // index count, instance count, start index, base vertex, start instance
    int32_t subMeshIndex = 0;
    std::shared_ptr<Engine::GraphicsBuffer> argsBuffer;

    // Takes the instances; null entries are dropped with a warning. Buffers of an earlier
    // Init are released first.
    void Init(const GPUInstanceObjects& objs);
    void Repaint();
    void UpdateBuffers();
    void Logic();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    virtual void OnBufferInit(const GPUInstanceObjects& objs) { }
    virtual void OnBufferUpdate() { }
    virtual void OnBufferRelease() { }

    // A Structured buffer of `instanceCount` elements, or none when there are no instances.
    [[nodiscard]] std::shared_ptr<Engine::GraphicsBuffer> MakeInstanceBuffer(int stride) const;
    // Uploads `values` into `buffer` and binds it on the material under `name`.
    template <class T>
    void Upload(const std::shared_ptr<Engine::GraphicsBuffer>& buffer, const std::vector<T>& values, const char* name);
    static void ReleaseBuffer(std::shared_ptr<Engine::GraphicsBuffer>& buffer);
};

class GPUInstance_Painter_Position_Color : public GPUInstance_Painter {
public:
    std::shared_ptr<Engine::GraphicsBuffer> positionBuffer; // 12-byte elements
    std::shared_ptr<Engine::GraphicsBuffer> colorBuffer; // 16-byte elements
    std::vector<Engine::Vector3> positions;
    std::vector<Engine::Vector4> colors;

    void UpdatePositionBuffer();
    void UpdateColorBuffer();

protected:
    void OnBufferInit(const GPUInstanceObjects& objs) override;
    void OnBufferUpdate() override;
    void OnBufferRelease() override;
};

class GPUInstance_Painter_Transform_Color : public GPUInstance_Painter {
public:
    std::shared_ptr<Engine::GraphicsBuffer> positionBuffer; // 12-byte elements
    std::shared_ptr<Engine::GraphicsBuffer> scaleBuffer; // 12-byte elements
    std::shared_ptr<Engine::GraphicsBuffer> rotateBuffer; // 16-byte elements
    std::shared_ptr<Engine::GraphicsBuffer> colorBuffer; // 16-byte elements
    std::vector<Engine::Vector3> positions;
    std::vector<Engine::Vector3> scales;
    std::vector<Engine::Vector4> colors;
    std::vector<Engine::Vector4> rotations;

    void UpdatePositionBuffer();
    void UpdateColorBuffer();

protected:
    void OnBufferInit(const GPUInstanceObjects& objs) override;
    void OnBufferUpdate() override;
    void OnBufferRelease() override;
};

} // namespace TernFramework::Core::Rendering
