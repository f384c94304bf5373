/*
 * Builds a frame's draw lists from the scene and keeps the device's textures and meshes in step
 * with it. Cameras, lights and mesh renderers register through Track; Collect walks those lists,
 * filters out what is not shown, fills the frame and finally runs the added passes. TextureFor and
 * MeshFor turn shared assets into device ids through caches keyed by address, with a weak
 * reference and the last uploaded version per entry. The ids belong to one device, so a change of
 * device empties both caches first.
 */
#include "platform/graphics/SceneDrawer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/graphics/Renderer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

SceneDrawer::~SceneDrawer()
{
    DetachDevice();
}

// Ids are destroyed through device_, so the device has to be alive here. The meshes in cutMeshes_
// stay in memory and are uploaded again for the next device.
void SceneDrawer::DetachDevice()
{
    if (device_) {
        for (auto& [key, e] : textures_)
            device_->DestroyTexture(e.id);
        for (auto& [key, e] : meshes_)
            device_->DestroyMesh(e.id);
    }
    textures_.clear();
    meshes_.clear();
    device_ = nullptr;
}

// Without a current runtime the object is not registered, and so is not collected.
void SceneDrawer::Track(Camera* camera)
{
    if (Runtime* rt = Runtime::Current(); rt && camera)
        rt->Service<SceneDrawer>().cameras_.emplace_back(camera);
}
void SceneDrawer::Track(Light* light)
{
    if (Runtime* rt = Runtime::Current(); rt && light)
        rt->Service<SceneDrawer>().lights_.emplace_back(light);
}
void SceneDrawer::Track(MeshRenderer* renderer)
{
    if (Runtime* rt = Runtime::Current(); rt && renderer)
        rt->Service<SceneDrawer>().renderers_.emplace_back(renderer);
}

SceneDrawer& SceneDrawer::Current()
{
    return Runtime::Require("SceneDrawer::Current").Service<SceneDrawer>();
}

int SceneDrawer::AddPass(Pass pass)
{
    passes_.emplace_back(nextPass_, std::move(pass));
    return nextPass_++;
}

void SceneDrawer::RemovePass(int id)
{
    passes_.erase(
        std::remove_if(passes_.begin(), passes_.end(), [&](auto& p) { return p.first == id; }), passes_.end());
}

// The cache does not keep the texture alive: its weak reference tells a new texture at an old
// address from the old one, and lets Prune free leftovers. An entry whose creation gave 0 is tried
// again on the next call.
TextureId SceneDrawer::TextureFor(const std::shared_ptr<Texture2D>& texture)
{
    if (!texture || !device_)
        return 0;
    auto& e = textures_[texture.get()];
    if (e.id != 0 && e.asset.lock() != texture) { // the address was reused by a new texture
        device_->DestroyTexture(e.id);
        e = {};
    }
    if (e.id == 0) {
        TextureOptions options;
        // Smoothing is read at creation; UpdateTexture sends size and pixels but not this option.
        options.smooth = texture->smooth;
        e.id = device_->CreateTexture(texture->width(), texture->height(), texture->pixels().data(), options);
        e.asset = texture;
        e.version = texture->version();
    } else if (e.version != texture->version()) {
        device_->UpdateTexture(e.id, texture->width(), texture->height(), texture->pixels().data());
        e.version = texture->version();
    }
    return e.id;
}

// Works like TextureFor, except that the version comes from the caller: a changed mesh passed with
// the same number keeps its old device copy.
MeshId SceneDrawer::MeshFor(const std::shared_ptr<Mesh>& mesh, uint64_t version)
{
    if (!mesh || !device_)
        return 0;
    auto& e = meshes_[mesh.get()];
    if (e.id != 0 && e.asset.lock() != mesh) {
        device_->DestroyMesh(e.id);
        e = {};
    }
    if (e.id == 0) {
        e.id = device_->CreateMesh(*mesh);
        e.asset = mesh;
        e.version = version;
    } else if (e.version != version) {
        device_->UpdateMesh(e.id, *mesh);
        e.version = version;
    }
    return e.id;
}

// Finds a finer mesh for a cube or plane that is large in the world. Returns 0 when the plain
// shape has enough cells or the type is another one.
MeshId SceneDrawer::CutMeshFor(PrimitiveType type, const glm::mat4& world)
{
    if (type != PrimitiveType::Cube && type != PrimitiveType::Plane)
        return 0;
    // World lengths along the primitive's own axes (the plane is 10 units across).
    const float unit = type == PrimitiveType::Plane ? 10.0f : 1.0f;
    std::array<int, 3> cells {};
    bool cut = false;
    for (int axis = 0; axis < 3; ++axis) {
        // The length of a matrix column is the scale on that axis, so a cube 2.5 times
        // BendCellLength long gets 3 cells there, if MaxBendCells allows it.
        const float length = glm::length(glm::vec3(world[axis])) * unit;
        cells[static_cast<size_t>(axis)]
            = static_cast<int>(std::clamp(std::ceil(length / BendCellLength), 1.0f, MaxBendCells));
        cut = cut || cells[static_cast<size_t>(axis)] > 1;
    }
    // Cells of 4 and 25 give a 25 by 25 grid; 4 and 7 give 10, no finer than the plain plane, so
    // nothing is cut.
    if (type == PrimitiveType::Plane) {
        // The plane's grid is square, of at least its own ten cells.
        const int n = std::max({ cells[0], cells[2], 10 });
        cells = { n, 1, n };
        cut = n > 10;
    }
    if (!cut)
        return 0;
    // Objects with the same type and cell counts share one mesh. This cache owns it, so Prune does
    // not find it expired, and its shape is fixed, so version 1 is enough.
    std::shared_ptr<Mesh>& mesh = cutMeshes_[{ static_cast<int>(type), cells[0], cells[1], cells[2] }];
    if (!mesh)
        mesh = std::make_shared<Mesh>(
            type == PrimitiveType::Plane ? MakePlaneMesh(cells[0]) : MakeCubeMesh(cells[0], cells[1], cells[2]));
    return MeshFor(mesh, 1);
}

// Needs device_ to be set, which Collect does before calling it.
void SceneDrawer::Prune()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.asset.expired()) {
            device_->DestroyTexture(it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.asset.expired()) {
            device_->DestroyMesh(it->second.id);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneDrawer::Collect(Runtime& runtime, IRenderDevice& device, RenderFrame& frame, int width, int height)
{
    SceneDrawer& self = runtime.Service<SceneDrawer>();
    if (self.device_ != &device)
        self.DetachDevice();
    self.device_ = &device;
    // Runs on every 120th call; leftovers can wait that long because a reused address is caught on
    // lookup.
    if (++self.frames_ % 120 == 0)
        self.Prune();

    // Only what belongs to a loaded scene and is active and enabled is drawn.
    const std::vector<Scene*> scenes = runtime.scenes().AllScenes();
    auto drawn = [&](const Behaviour& b) {
        GameObject* o = b.gameObject();
        return o && b.enabled() && o->activeInHierarchy()
            && std::find(scenes.begin(), scenes.end(), o->scene()) != scenes.end();
    };
    // Visits the live entries in order and drops the destroyed ones.
    auto walk = [](auto& list, auto&& visit) {
        // Survivors move down: [A, dead, C] becomes [A, C] and is cut to 2. A visit must not add
        // to the list it walks, since the resize would drop the new entry.
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            auto* item = list[i].Get();
            if (!item)
                continue;
            if (kept != i)
                list[kept] = std::move(list[i]);
            ++kept;
            visit(*item);
        }
        list.resize(kept);
    };

    std::vector<const Camera*> cameras;
    walk(self.cameras_, [&](Camera& cam) {
        if (drawn(cam))
            cameras.push_back(&cam);
    });
    bool haveLight = false;
    // The first drawn light in tracking order wins. The rest are still walked so destroyed entries
    // get dropped.
    walk(self.lights_, [&](Light& light) {
        if (haveLight || !drawn(light))
            return;
        haveLight = true;
        frame.light.enabled = true;
        frame.light.direction = light.transform()->forward();
        frame.light.color = light.color.ToVector4();
        frame.light.intensity = light.intensity;
    });
    const RenderSettings& settings = runtime.Service<RenderSettings>();
    const bool bent = settings.worldBend.horizontal != 0.0f || settings.worldBend.vertical != 0.0f;
    frame.items.reserve(frame.items.size() + self.renderers_.size());
    walk(self.renderers_, [&](MeshRenderer& r) {
        if (!drawn(r))
            return;
        GameObject& o = *r.gameObject();
        DrawItem item;
        item.primitive = r.primitive;
        item.world = o.transform()->localToWorldMatrix();
        if (r.mesh)
            item.mesh = self.MeshFor(r.mesh, r.meshVersion);
        else if (bent)
            item.mesh = self.CutMeshFor(r.primitive, item.world);
        item.layer = o.layer();
        item.sortingOrder = r.sortingOrder;
        if (const auto& m = r.sharedMaterial()) {
            Color color = m->color();
            // Greyed-out boards and characters keep their brightness, lose their hue.
            if (m->GetFloat("_IsGrey") > 0.5f) {
                float g = color.grayscale();
                color = Color { g, g, g, color.a };
            }
            item.color = color.ToVector4();
            item.texture = self.TextureFor(m->mainTexture);
            // Texture2D keeps its first row at the top of the picture; the device puts the
            // first row at v = 0 (the bottom of a face), so v is mirrored here.
            item.uvScaleOffset = Vector4(
                m->mainTextureScale.x, -m->mainTextureScale.y, m->mainTextureOffset.x, 1.0f - m->mainTextureOffset.y);
            item.unlit = m->unlit;
            item.transparent = m->transparent || color.a < 0.999f;
        }
        frame.items.push_back(item);
    });

    if (!haveLight)
        frame.light.enabled = false;
    // Stable, so cameras of equal depth keep their tracking order.
    std::stable_sort(
        cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* cam : cameras) {
        // A camera with a target texture becomes a target pass sized to that texture, not to the
        // given width and height.
        if (cam->targetTexture)
            self.AddTargetPass(*cam, frame);
        else
            frame.cameras.push_back(cam->ToRenderCamera(width, height));
    }

    frame.light.ambient = settings.ambientLight.ToVector4();
    frame.fog.enabled = settings.fog;
    frame.fog.color = settings.fogColor.ToVector4();
    frame.fog.mode = settings.fogMode == FogMode3D::Linear ? FogMode::Linear
        : settings.fogMode == FogMode3D::Exponential       ? FogMode::Exponential
                                                           : FogMode::ExponentialSquared;
    frame.fog.start = settings.fogStartDistance;
    frame.fog.end = settings.fogEndDistance;
    frame.fog.density = settings.fogDensity;

    // Iterates a copy so a pass can add or remove passes. One added now first runs on the next
    // Collect, and one removed now still runs this time.
    auto passes = self.passes_;
    for (auto& [id, pass] : passes)
        pass(runtime, self, frame, width, height);
}

} // namespace Engine
