/*
 * Fits UI to its surroundings at different moments. UIHeightFix and CanvasAdapter adjust sizes
 * once, at start-up, while FaceToUI and PositionSyncUI recompute a rotation or a position in each
 * LateUpdate. UIObjectRender keeps one stage alive across scene loads, on which pooled nodes are
 * placed and later recycled. PositionSyncUI copies its scale from UIManager, so that manager must
 * be initialised before the component starts.
 */
#include "framework/ui/UIPlacement.h"

#include "framework/core/FrameworkMain.h"
#include "framework/core/TernDebug.h"
#include "framework/resources/PoolNode.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <limits>

namespace TernFramework::Core {

namespace {
// Covers the whole subtree, since setting the layer of the top object alone is not relied on to
// reach its children.
void SetLayerRecursive(Engine::GameObject* object, int layer)
{
    object->SetLayer(layer);
    for (const auto& child : object->children())
        SetLayerRecursive(child.get(), layer);
}
} // namespace

void UIHeightFix::Start()
{
    auto* panel = Engine::As<Engine::RectTransform>(transform());
    Engine::RectTransform* pad = bottomPadding.Get();
    if (!panel || !pad) {
        TernDebug::Warnning("UIHeightFix '" + gameObject()->name() + "': no bottomPadding");
        return;
    }
    // World positions are screen pixels: heights are compared there and the new height is
    // turned back into the panel's own units.
    const float needed = std::abs(pad->position().y - panel->position().y) - pad->WorldRect().height;
    const float worldHeight = panel->WorldRect().height;
    const float localHeight = panel->rect().height;
    // The panel only ever grows. The local height is checked because it divides in the next step.
    if (worldHeight >= needed || localHeight <= 0.0f)
        return;
    // A panel 500 pixels high with a local height of 1000 has 0.5 pixels per unit; if 600 pixels
    // are needed, its height becomes 1200 units.
    const float pixelsPerUnit = worldHeight / localHeight;
    panel->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, needed / pixelsPerUnit);
}

void CanvasAdapter::Awake()
{
    auto* canvas = gameObject()->GetComponentInChildren<Engine::Canvas>(true);
    auto* scaler = canvas ? canvas->GetComponent<Engine::CanvasScaler>() : nullptr;
    if (!scaler) {
        TernDebug::Warnning("CanvasAdapter '" + gameObject()->name() + "': no canvas with a scaler below it");
        return;
    }
    if (FrameworkMain* root = FrameworkMain::instance)
        scaler->referenceResolution = root->screenSize;
    const Engine::Vector2 ref = scaler->referenceResolution;
    scaler->matchWidthOrHeight = UIManager::MatchFor(
        static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()), ref.x, ref.y);
}

void FaceToUI::Awake()
{
    if (Engine::Camera* main = Engine::Camera::main())
        camera = main->transform();
}

void FaceToUI::LateUpdate()
{
    Engine::Transform* cam = camera.Get();
    if (!cam)
        return;
    const Engine::Vector3 f = cam->forward();
    const float f2 = glm::dot(f, f);
    for (auto& ref : targets) {
        Engine::Transform* t = ref.Get();
        if (!t)
            continue;
        const Engine::Vector3 p = t->position();
        // A forward vector of almost zero length cannot be divided by, so the target is aimed at
        // its own position instead.
        if (f2 < std::numeric_limits<float>::min())
            t->LookAt(p);
        else
            t->LookAt(p - f * (glm::dot(p, f) / f2));
    }
}

void PositionSyncUI::Start()
{
    // A camera assigned beforehand wins over the main one.
    if (!camera)
        camera = Engine::Camera::main();
    if (UIManager* manager = UIManager::instance.Get())
        scaleFactor = manager->scaleFactor;
}

void PositionSyncUI::LateUpdate()
{
    Engine::RectTransform* node = uiNode.Get();
    Engine::Camera* cam = camera.Get();
    if (!node || !cam)
        return;
    Engine::Vector3 screen = cam->WorldToScreenPoint(transform()->position());
    // Drops the depth, so the node's z comes from the offset alone.
    screen.z = 0.0f;
    // The offset is scaled to pixels: at a scale of 1.5, an offset of 40 units moves the node by
    // 60.
    node->SetPosition(screen + scaleFactor * offset);
}

void UIObjectRender::Awake()
{
    if (UIObjectRender* existing = I.Get(); existing && existing != this) {
        Engine::Destroy(gameObject());
        return;
    }
    I = this;
    Engine::DontDestroyOnLoad(gameObject());
}

void UIObjectRender::RenderTarget(PoolNode* node)
{
    Engine::Transform* space = RenderSpace.Get();
    if (!node || !space) {
        TernDebug::Warnning("UIObjectRender: no node or no RenderSpace to show it in");
        return;
    }
    Engine::Transform* t = node->transform();
    // Parent first: the local position and rotation set next are then measured from RenderSpace
    // and clear whatever the node had in its former place.
    t->SetParent(space, false);
    t->SetLocalPosition({ 0, 0, 0 });
    t->SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
    // Tested before the call because invoking an empty std::function throws. Other nodes keep the
    // layers they have.
    if (IsCharacterNode && IsCharacterNode(*node))
        SetLayerRecursive(node->gameObject(), StageLayer);
}

std::shared_ptr<Engine::Texture2D> UIObjectRender::StageTexture()
{
    // The first camera with a target texture wins; the caller shares ownership of that texture.
    for (Engine::Camera* camera : gameObject()->GetComponentsInChildren<Engine::Camera>(true))
        if (camera->targetTexture)
            return camera->targetTexture;
    return nullptr;
}

void UIObjectRender::RemoveTarget(PoolNode* node)
{
    if (node)
        node->Recycle(true);
}

} // namespace TernFramework::Core
