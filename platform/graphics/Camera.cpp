/*
 * Turns cameras into what a render pass needs: matrices, clear flags, viewport and world bend,
 * derived on demand from the transform and the public fields. ToRenderCamera is the centre: both
 * screen-point conversions measure the target first and then go through it, so projecting and
 * picking use the same matrices. Cameras and lights register with SceneDrawer as they are
 * constructed, and the scene-wide settings come from the running runtime.
 */
#include "platform/graphics/Camera.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Misuse.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/graphics/SceneDrawer.h"

namespace Engine {

Camera::Camera()
{
    SceneDrawer::Track(this);
}

Light::Light()
{
    SceneDrawer::Track(this);
}

Camera* Camera::main()
{
    Runtime* rt = Runtime::Current();
    if (!rt)
        return nullptr;
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    // A tagged camera wins wherever it comes in the scan; the first enabled one is only remembered
    // as the fallback. Once a tagged one is found, the remaining objects return at once.
    rt->scenes().ForEachObject([&](GameObject& o) {
        if (tagged || !o.activeInHierarchy())
            return;
        for (auto* c : o.GetComponents<Camera>()) {
            if (!c->enabled())
                continue;
            if (!first)
                first = c;
            if (o.CompareTag("MainCamera")) {
                tagged = c;
                return;
            }
        }
    });
    return tagged ? tagged : first;
}

namespace {
// What the camera draws into: its target texture, else the screen.
void TargetSize(const Camera& camera, int& width, int& height)
{
    width = camera.targetTexture ? camera.targetTexture->width() : Screen::width();
    height = camera.targetTexture ? camera.targetTexture->height() : Screen::height();
}
} // namespace

float Camera::aspect() const
{
    int tw = 0, th = 0;
    TargetSize(*this, tw, th);
    // The viewport is a share of the target: 1920 x 1080 with rect.z 0.5 and rect.w 1 gives 960 /
    // 1080, about 0.89. A zero height gives 1 instead of a division by zero.
    float w = static_cast<float>(tw) * rect.z;
    float h = static_cast<float>(th) * rect.w;
    return h > 0 ? w / h : 1.0f;
}

WorldBend Camera::worldBend() const
{
    if (targetTexture)
        return {};
    const Transform* t = transform();
    return MakeWorldBend(RenderSettings::Current().worldBend, t->position(), t->rotation());
}

RenderCamera Camera::ToRenderCamera(int targetWidth, int targetHeight) const
{
    float w = static_cast<float>(targetWidth) * rect.z;
    float h = static_cast<float>(targetHeight) * rect.w;
    float a = h > 0 ? w / h : 1.0f;
    RenderCamera out;
    Transform* t = transform();
    out.view = MakeViewMatrix(t->position(), t->rotation());
    out.projection = orthographic ? MakeOrthographicProjection(orthographicSize, a, nearClipPlane, farClipPlane)
                                  : MakePerspectiveProjection(fieldOfView, a, nearClipPlane, farClipPlane);
    out.clearColor = backgroundColor.ToVector4();
    // Depth keeps the colour already in the target and resets depth alone, so a camera can draw
    // over an earlier one's picture; Nothing keeps both.
    out.clearColorBuffer = clearFlags == CameraClearFlags::SolidColor;
    out.clearDepth = clearFlags != CameraClearFlags::Nothing;
    out.viewport = rect;
    out.cullingMask = cullingMask;
    out.bend = worldBend();
    return out;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    int w = 0, h = 0;
    TargetSize(*this, w, h);
    // The Engine:: prefix picks the free function; unqualified, the name would find this member
    // instead.
    return Engine::WorldToScreenPoint(ToRenderCamera(w, h), world, w, h);
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const
{
    int w = 0, h = 0;
    TargetSize(*this, w, h);
    return Engine::ScreenPointToRay(ToRenderCamera(w, h), screenPoint, w, h);
}

RenderSettings& RenderSettings::Current()
{
    if (Runtime* rt = Runtime::Current())
        return rt->Service<RenderSettings>();
    ReportMisuse("RenderSettings::Current called with no running engine");
    // Misuse: fresh defaults each time, so that nothing written here outlives the call.
    static RenderSettings fallback;
    fallback = RenderSettings {};
    return fallback;
}

} // namespace Engine
