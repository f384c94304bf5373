/*
 * Draws groups of instance objects through indirect instanced draws. Painters join the shared
 * GPUInstance when enabled and leave it when disabled; its LateUpdate calls their Logic, which
 * refreshes the buffers through UpdateBuffers and then submits the draw. The base painter handles
 * the draw arguments, while its subclasses create, fill and release the per-instance buffers
 * through three hooks. Init must run before a painter has instances to show, because it sets the
 * count, buffers and object list that the later steps expect to agree.
 */
#include "framework/rendering/GPUInstance.h"

#include "framework/core/TernDebug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/GraphicsBuffer.h"
#include "platform/graphics/Material.h"
#include "platform/render/Mesh.h"

#include <fmt/format.h>

#include <algorithm>

namespace TernFramework::Core::Rendering {

using Engine::GraphicsBuffer;

// -- GPUInstance -------------------------------------------------------------------------

void GPUInstance::Awake()
{
    if (!I) {
        I = this;
        Engine::DontDestroyOnLoad(gameObject());
    }
}

GPUInstance* GPUInstance::Get()
{
    // The new component is not stored here: its Awake sets I, so this relies on Awake having run
    // by the time AddComponent returns.
    if (!I)
        Engine::GameObject::Create("GPUInstance")->AddComponent<GPUInstance>();
    return I.Get();
}

void GPUInstance::AddPainter(GPUInstance_Painter* painter)
{
    // Duplicates are not checked, and a painter listed twice would run Logic twice a frame.
    // Pairing OnEnable with OnDisable keeps it to one entry.
    painters.emplace_back(painter);
}

void GPUInstance::RemovePainter(GPUInstance_Painter* painter)
{
    const auto it
        = std::find_if(painters.begin(), painters.end(), [painter](const auto& p) { return p.Get() == painter; });
    if (it != painters.end())
        painters.erase(it);
}

void GPUInstance::LateUpdate()
{
    if (I.Get() != this)
        return;
    // A painter that disables or destroys another during its Logic must not make the
    // loop skip or repeat one; painters added meanwhile draw from the next frame.
    const std::vector<Engine::Ref<GPUInstance_Painter>> snapshot = painters;
    for (const auto& ref : snapshot) {
        // Each entry is resolved only when its turn comes, because an earlier painter's Logic may
        // have destroyed or disabled it.
        GPUInstance_Painter* painter = ref.Get();
        if (painter && painter->enabled())
            painter->Logic();
    }
    // Entries whose painter is gone are removed from the live list, not the snapshot, so painters
    // added during the loop are kept.
    painters.erase(
        std::remove_if(painters.begin(), painters.end(), [](const auto& p) { return !p.Get(); }), painters.end());
}

// -- GPUInstance_Painter -----------------------------------------------------------------

void GPUInstance_Painter::Awake()
{
    // One element of 20 bytes, the size of the five 32-bit values in args.
    argsBuffer = std::make_shared<GraphicsBuffer>(GraphicsBuffer::Target::IndirectArguments, 1, 20);
}

void GPUInstance_Painter::OnEnable()
{
    GPUInstance::Get()->AddPainter(this);
}

void GPUInstance_Painter::OnDisable()
{
    if (GPUInstance* owner = GPUInstance::I.Get())
        owner->RemovePainter(this);
}

void GPUInstance_Painter::OnDestroy()
{
    // The hook is called here and not in a destructor, where a virtual call from the base would no
    // longer reach the subclass's override.
    OnBufferRelease();
    ReleaseBuffer(argsBuffer);
}

void GPUInstance_Painter::Init(const GPUInstanceObjects& objs)
{
    GPUInstanceObjects kept;
    kept.reserve(objs.size());
    for (size_t i = 0; i < objs.size(); ++i) {
        // The warning gives the index in the caller's list, while later instances move up. For a,
        // null, b it names 1, and b becomes instance 1 of 2.
        if (objs[i])
            kept.push_back(objs[i]);
        else
            TernDebug::Warnning(fmt::format("GPUInstance_Painter '{}': instance {} is null and is left out",
                gameObject() ? gameObject()->name() : std::string(), i));
    }
    // The order matters: old buffers are released before OnBufferInit replaces the pointers, and
    // instanceCount is set first because MakeInstanceBuffer takes its size from it. The list is
    // moved into renderObj only after the hook has received it, and UpdateBuffers comes last since
    // it needs all of these.
    OnBufferRelease();
    instanceCount = static_cast<int32_t>(kept.size());
    OnBufferInit(kept);
    renderObj = std::move(kept);
    ReleaseBuffer(argsBuffer);
    argsBuffer = std::make_shared<GraphicsBuffer>(GraphicsBuffer::Target::IndirectArguments, 1, 20);
    UpdateBuffers();
}

void GPUInstance_Painter::Repaint()
{
    // Refreshes the buffers at once but draws nothing; the draw still comes from Logic.
    UpdateBuffers();
}

void GPUInstance_Painter::UpdateBuffers()
{
    // The index is corrected in place: 5 on a mesh with three sub-meshes becomes 2, and stays 2 if
    // a larger mesh is assigned later.
    if (instanceMesh)
        subMeshIndex = std::clamp(subMeshIndex, 0, Engine::SubMeshCount(*instanceMesh) - 1);
    OnBufferUpdate();
    if (instanceMesh) {
        const Engine::SubMesh sub = Engine::GetSubMesh(*instanceMesh, subMeshIndex);
        // The fifth argument, the start instance, is not written here and keeps its initial 0
        // unless set from outside.
        args[0] = sub.indexCount;
        args[1] = static_cast<uint32_t>(instanceCount);
        args[2] = sub.indexStart;
        args[3] = static_cast<uint32_t>(sub.baseVertex);
    } else {
        args[0] = args[1] = args[2] = args[3] = 0;
    }
    if (argsBuffer)
        argsBuffer->SetData(args.data(), sizeof(args));
}

void GPUInstance_Painter::Logic()
{
    // The upload comes before the shadow test, so a ShadowsOnly painter still refreshes its
    // buffers each frame.
    UpdateBuffers();
    if (castingMode == ShadowCastingMode::ShadowsOnly)
        return; // no shadow pass to draw them into
    Engine::InstancedDrawBounds bounds;
    // The box follows the painter, not its instances, so boundsSize must be large enough to reach
    // the farthest one.
    bounds.center = transform()->position();
    bounds.size = boundsSize;
    // Sub-mesh 0 for the draw: the arguments already select the sub-mesh's index range.
    Engine::InstancedDraws::DrawMeshInstancedIndirect(instanceMesh, instanceMeshVersion, instanceMaterial, bounds,
        argsBuffer, 0, castingMode != ShadowCastingMode::Off, isReciveShadow, 0);
}

std::shared_ptr<GraphicsBuffer> GPUInstance_Painter::MakeInstanceBuffer(int stride) const
{
    // With no instances the buffer stays null, and Upload then skips both the copy and the
    // binding.
    if (instanceCount <= 0)
        return nullptr;
    return std::make_shared<GraphicsBuffer>(GraphicsBuffer::Target::Structured, instanceCount, stride);
}

// The template body is in this source file, so a subclass elsewhere that calls Upload needs the
// definition made visible or an explicit instantiation.
template <class T>
void GPUInstance_Painter::Upload(
    const std::shared_ptr<GraphicsBuffer>& buffer, const std::vector<T>& values, const char* name)
{
    if (!buffer)
        return;
    buffer->SetData(values);
    // Binding again on every upload means that a material assigned after Init receives the buffers
    // at the next update.
    if (instanceMaterial)
        instanceMaterial->SetBuffer(name, buffer);
}

void GPUInstance_Painter::ReleaseBuffer(std::shared_ptr<GraphicsBuffer>& buffer)
{
    if (buffer) {
        // Release acts on the buffer even while other shared pointers to it exist. The reset
        // clears the caller's own member, so a second call does nothing.
        buffer->Release();
        buffer.reset();
    }
}

// -- GPUInstance_Painter_Position_Color --------------------------------------------------

void GPUInstance_Painter_Position_Color::OnBufferInit(const GPUInstanceObjects&)
{
    // The arrays get the same element count as the buffers, and the strides of 16 and 12 bytes fit
    // four and three floats.
    positions.assign(static_cast<size_t>(instanceCount), Engine::Vector3 { 0.0f });
    colors.assign(static_cast<size_t>(instanceCount), Engine::Vector4 { 0.0f });
    colorBuffer = MakeInstanceBuffer(16);
    positionBuffer = MakeInstanceBuffer(12);
}

void GPUInstance_Painter_Position_Color::OnBufferUpdate()
{
    UpdatePositionBuffer();
    UpdateColorBuffer();
}

void GPUInstance_Painter_Position_Color::UpdatePositionBuffer()
{
    // These members can be changed separately, so the loop stops at the shortest. A negative count
    // is raised to 0 before the cast, which would otherwise turn it into a huge size.
    const size_t n = std::min({ positions.size(), renderObj.size(), static_cast<size_t>(std::max(instanceCount, 0)) });
    for (size_t i = 0; i < n; ++i)
        positions[i] = renderObj[i]->position();
    // The whole array is uploaded, so entries beyond n go out with the values they last held.
    Upload(positionBuffer, positions, "positionBuffer");
}

void GPUInstance_Painter_Position_Color::UpdateColorBuffer()
{
    const size_t n = std::min({ colors.size(), renderObj.size(), static_cast<size_t>(std::max(instanceCount, 0)) });
    for (size_t i = 0; i < n; ++i)
        colors[i] = renderObj[i]->color();
    Upload(colorBuffer, colors, "colorBuffer");
}

void GPUInstance_Painter_Position_Color::OnBufferRelease()
{
    // On the first Init these pointers are still null, and ReleaseBuffer passes over them.
    ReleaseBuffer(positionBuffer);
    ReleaseBuffer(colorBuffer);
}

// -- GPUInstance_Painter_Transform_Color -------------------------------------------------

void GPUInstance_Painter_Transform_Color::OnBufferInit(const GPUInstanceObjects&)
{
    const auto n = static_cast<size_t>(instanceCount);
    positions.assign(n, Engine::Vector3 { 0.0f });
    scales.assign(n, Engine::Vector3 { 0.0f });
    rotations.assign(n, Engine::Vector4 { 0.0f });
    colors.assign(n, Engine::Vector4 { 0.0f });
    colorBuffer = MakeInstanceBuffer(16);
    positionBuffer = MakeInstanceBuffer(12);
    scaleBuffer = MakeInstanceBuffer(12);
    rotateBuffer = MakeInstanceBuffer(16);
}

void GPUInstance_Painter_Transform_Color::OnBufferUpdate()
{
    UpdatePositionBuffer();
    UpdateColorBuffer();
}

// Also fills scales and rotations, so the three arrays are read from each object in a single pass.
void GPUInstance_Painter_Transform_Color::UpdatePositionBuffer()
{
    const size_t n = std::min({ positions.size(), scales.size(), rotations.size(), renderObj.size(),
        static_cast<size_t>(std::max(instanceCount, 0)) });
    for (size_t i = 0; i < n; ++i) {
        const IGPUInstance_Object& obj = *renderObj[i];
        positions[i] = obj.position();
        scales[i] = obj.scale();
        rotations[i] = obj.rotate();
    }
    Upload(positionBuffer, positions, "positionBuffer");
    Upload(scaleBuffer, scales, "scaleBuffer");
    // The material knows this buffer as rotationBuffer, unlike the member's name; changing the
    // string would break the binding with the shader.
    Upload(rotateBuffer, rotations, "rotationBuffer");
}

void GPUInstance_Painter_Transform_Color::UpdateColorBuffer()
{
    const size_t n = std::min({ colors.size(), renderObj.size(), static_cast<size_t>(std::max(instanceCount, 0)) });
    for (size_t i = 0; i < n; ++i)
        colors[i] = renderObj[i]->color();
    Upload(colorBuffer, colors, "colorBuffer");
}

void GPUInstance_Painter_Transform_Color::OnBufferRelease()
{
    ReleaseBuffer(positionBuffer);
    ReleaseBuffer(scaleBuffer);
    ReleaseBuffer(rotateBuffer);
    ReleaseBuffer(colorBuffer);
}

} // namespace TernFramework::Core::Rendering
