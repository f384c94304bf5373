/*
 * Keeps buffer contents in main memory and turns instanced draw requests into items of the frame
 * being rendered. A draw call only snapshots its material and queues a request; the pass added to
 * SceneDrawer later runs Collect, which resolves meshes, textures and buffers to device ids and
 * appends the items. Device copies are cached by buffer address and compared by version, so
 * unchanged contents are not sent again. Releasing a buffer drops its copy through Forget, and
 * Prune removes entries whose buffer is gone.
 */
#include "platform/graphics/GraphicsBuffer.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/render/RenderDevice.h"

#include <fmt/format.h>

#include <cstring>

namespace Engine {

namespace {
GpuBufferKind KindOf(GraphicsBuffer::Target target)
{
    return target == GraphicsBuffer::Target::IndirectArguments ? GpuBufferKind::IndirectArguments
                                                               : GpuBufferKind::Structured;
}
} // namespace

// The sign checks come first in the && chain, so a negative count or stride never reaches the
// casts to size_t, where it would become a huge number. An invalid shape leaves bytes_ empty.
GraphicsBuffer::GraphicsBuffer(Target target, int count, int stride)
    : target_(target)
    , count_(count)
    , stride_(stride)
    , valid_(count > 0 && stride > 0
          && CheckBufferShape(KindOf(target), static_cast<size_t>(count), static_cast<size_t>(stride)))
{
    if (valid_)
        bytes_.assign(static_cast<size_t>(count) * static_cast<size_t>(stride), 0);
}

GraphicsBuffer::~GraphicsBuffer()
{
    Release();
}

bool GraphicsBuffer::SetData(const void* data, size_t bytes)
{
    if (!valid_ || (data == nullptr && bytes > 0) || bytes > bytes_.size()) {
        Log::Warning(fmt::format("GraphicsBuffer.SetData: {} bytes for a {} buffer of {} x {} bytes", bytes,
            valid_ ? "live" : "released or invalid", count_, stride_));
        return false;
    }
    // The same bytes again (scenery that stood still this frame) keep the version, so the
    // device copy is not uploaded anew.
    if (bytes > 0 && std::memcmp(bytes_.data(), data, bytes) == 0)
        return true;
    if (bytes > 0)
        std::memcpy(bytes_.data(), data, bytes);
    // Upload compares this number with the one it last sent; without the step the device would
    // keep the old contents.
    ++version_;
    return true;
}

void GraphicsBuffer::Release()
{
    if (!valid_)
        return;
    // Clearing the flag makes a second Release a no-op, which the destructor relies on after an
    // explicit one.
    valid_ = false;
    bytes_.clear();
    bytes_.shrink_to_fit();
    if (Runtime* rt = Runtime::Current())
        if (InstancedDraws* draws = rt->FindService<InstancedDraws>())
            draws->Forget(this);
}

InstancedDraws::InstancedDraws()
{
    // Made after the drawer, so it goes before it and can still reach the device.
    pass_ = SceneDrawer::Current().AddPass(
        [this](Runtime&, SceneDrawer& drawer, RenderFrame& frame, int, int) { Collect(drawer, frame); });
}

InstancedDraws::~InstancedDraws()
{
    SceneDrawer& drawer = SceneDrawer::Current();
    drawer.RemovePass(pass_);
    // Ids belong to the device that made them, so they are destroyed only if the drawer still has
    // the device seen by the last Collect.
    if (drawer.device() != nullptr && drawer.device() == device_)
        for (auto& [key, upload] : uploads_)
            device_->DestroyBuffer(upload.id);
}

void InstancedDraws::DrawMeshInstancedIndirect(const std::shared_ptr<Mesh>& mesh, uint64_t meshVersion,
    const std::shared_ptr<Material>& material, const InstancedDrawBounds& bounds,
    const std::shared_ptr<GraphicsBuffer>& args, size_t argsOffset, bool castShadows, bool receiveShadows, int layer)
{
    Runtime* rt = Runtime::Current();
    if (!rt || !mesh || !material || !args || !args->IsValid())
        return;
    Request request;
    request.mesh = mesh;
    request.meshVersion = meshVersion;
    request.args = args;
    InstancedDrawItem& item = request.item;
    item.argsOffset = argsOffset;
    item.boundsCenter = bounds.center;
    item.boundsSize = bounds.size;
    Color color = material->color();
    // Grey replaces the three colour channels with the luminance and keeps alpha, so the
    // transparency test below is unaffected.
    if (material->GetFloat("_IsGrey") > 0.5f) {
        const float g = color.grayscale();
        color = Color { g, g, g, color.a };
    }
    item.color = color.ToVector4();
    // Flips v: scale (1, 1) and offset (0, 0) give (1, -1, 0, 1), so scaling and then offsetting
    // turns v into 1 - v.
    item.uvScaleOffset = Vector4(material->mainTextureScale.x, -material->mainTextureScale.y,
        material->mainTextureOffset.x, 1.0f - material->mainTextureOffset.y);
    item.unlit = material->unlit;
    // An alpha below 0.999 makes the draw transparent even when the material's flag is off.
    item.transparent = material->transparent || color.a < 0.999f;
    item.castShadows = castShadows;
    item.receiveShadows = receiveShadows;
    item.layer = layer;
    for (const auto& [name, buffer] : material->buffers())
        if (buffer && buffer->IsValid())
            request.buffers.emplace_back(name, buffer);
    request.texture = material->mainTexture;
    InstancedDraws& self = rt->Service<InstancedDraws>();
    self.requests_.push_back(std::move(request));
    // Without rendering (a runtime stepped on its own) nothing collects the requests.
    if (self.requests_.size() > 4096)
        self.requests_.erase(self.requests_.begin());
}

BufferId InstancedDraws::Upload(IRenderDevice& device, const std::shared_ptr<GraphicsBuffer>& buffer)
{
    // A buffer not seen before gets an empty entry here, with id 0, which leads to the creation
    // below.
    auto& upload = uploads_[buffer.get()];
    // A new buffer can be allocated where a destroyed one stood and so find its entry. The weak
    // pointer tells them apart; resetting the entry to id 0 makes the next step create a fresh
    // device buffer.
    if (upload.id != 0 && upload.asset.lock() != buffer) { // the address was reused
        device.DestroyBuffer(upload.id);
        upload = {};
    }
    if (upload.id == 0) {
        upload.id = device.CreateBuffer(buffer->target() == GraphicsBuffer::Target::IndirectArguments
                ? GpuBufferKind::IndirectArguments
                : GpuBufferKind::Structured,
            static_cast<size_t>(buffer->count()), static_cast<size_t>(buffer->stride()));
        upload.asset = buffer;
        upload.device = &device;
        // The entry is removed on failure, so the next request for this buffer tries to create it
        // again.
        if (upload.id == 0) {
            uploads_.erase(buffer.get());
            return 0;
        }
    }
    // An entry starts at version 0 and a buffer at 1, so a new device copy is filled even if
    // SetData was never called.
    if (upload.version != buffer->version()) {
        device.UpdateBuffer(upload.id, buffer->data().data(), buffer->data().size());
        upload.version = buffer->version();
    }
    return upload.id;
}

// Called from Release, which the destructor also runs, so the pointer serves only as a map key.
// The device buffer is destroyed only while the drawer still uses the device that made it; the
// entry goes either way.
void InstancedDraws::Forget(const GraphicsBuffer* buffer)
{
    const auto it = uploads_.find(buffer);
    if (it == uploads_.end())
        return;
    if (SceneDrawer* drawer = Runtime::Current()->FindService<SceneDrawer>();
        drawer && drawer->device() == it->second.device && it->second.device != nullptr)
        it->second.device->DestroyBuffer(it->second.id);
    uploads_.erase(it);
}

void InstancedDraws::Prune(IRenderDevice* device)
{
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.asset.expired()) {
            if (device)
                device->DestroyBuffer(it->second.id);
            // erase returns the following entry; the loop must go on from there because the erased
            // iterator is no longer valid.
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

void InstancedDraws::Collect(SceneDrawer& drawer, RenderFrame& frame)
{
    IRenderDevice* device = drawer.device();
    if (device != device_) {
        // A new device starts empty; the old one's ids mean nothing to it.
        uploads_.clear();
        device_ = device;
    }
    // The two lists trade places each frame, so neither gives up its room.
    collecting_.clear();
    // Requests queued from here on land in the emptied list and wait for the next Collect.
    collecting_.swap(requests_);
    if (!device) {
        collecting_.clear();
        return;
    }
    Prune(device);
    frame.instanced.reserve(frame.instanced.size() + collecting_.size());
    for (Request& request : collecting_) {
        // The arguments were valid when the draw was asked for, but may have been released before
        // the frame is rendered.
        if (!request.args->IsValid())
            continue;
        InstancedDrawItem& item = request.item;
        item.mesh = drawer.MeshFor(request.mesh, request.meshVersion);
        item.texture = drawer.TextureFor(request.texture);
        item.argsBuffer = Upload(*device, request.args);
        if (item.mesh == 0 || item.argsBuffer == 0)
            continue;
        bool ok = true;
        for (auto& [name, buffer] : request.buffers) {
            if (!buffer->IsValid())
                continue;
            const BufferId id = Upload(*device, buffer);
            // One failed upload drops the whole draw, so no item goes out with a stream that has
            // id 0. The loop still visits the remaining buffers.
            ok = ok && id != 0;
            item.buffers.push_back({ name, id });
        }
        if (ok)
            frame.instanced.push_back(std::move(item));
    }
    collecting_.clear(); // nothing of the frame is held on to
}

} // namespace Engine
