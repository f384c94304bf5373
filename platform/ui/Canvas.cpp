// Canvas registration, the screen fit of root canvases and the scaler's formula.
#include "platform/ui/Canvas.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Expand and Shrink take the smaller or larger of the two axis ratios; the match mode blends them.
// With a 1080 x 1920 reference and a 2160 x 1920 screen the ratios are 2 and 1, so Expand gives 1,
// Shrink gives 2 and a match of 0.5 gives about 1.41.
float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const
{
    // FitToScreen divides by the result, so a factor of zero or less is replaced by 1.
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (screenWidth <= 0.0f || screenHeight <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return 1.0f;
    const float wx = screenWidth / referenceResolution.x;
    const float wy = screenHeight / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(wx, wy);
    case ScreenMatchMode::Shrink:
        return std::max(wx, wy);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blending the logarithms lets opposite ratios cancel: 2 and 0.5 at a match of 0.5 give
    // exactly 1, where a plain average would give 1.25.
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float a = std::log2(wx);
    const float b = std::log2(wy);
    return std::exp2(a + (b - a) * m);
}

RectTransform* Canvas::rectTransform() const
{
    return ObjectCast<RectTransform>(transform());
}

// Looks only at the objects above, so this canvas's own enabled state plays no part. A disabled
// canvas above does not count.
bool Canvas::isRootCanvas() const
{
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* canvas = ObjectCast<Canvas>(c.get()); canvas && canvas->enabled())
                return false;
    return true;
}

// The walk does not stop at the first hit: each enabled canvas higher up replaces the last, so the
// topmost wins. With none above, the canvas is its own root.
Canvas* Canvas::rootCanvas() const
{
    Canvas* root = const_cast<Canvas*>(this);
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* canvas = ObjectCast<Canvas>(c.get()); canvas && canvas->enabled())
                root = canvas;
    return root;
}

// A scaler on a nested canvas has no effect, since only the root's is looked up.
float Canvas::scaleFactor() const
{
    Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::WorldSpace)
        return 1.0f;
    auto* scaler = root->GetComponent<CanvasScaler>();
    return scaler
        ? scaler->ComputeScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))
        : 1.0f;
}

void Canvas::FitToScreen(RectTransform& rt)
{
    if (renderMode == RenderMode::WorldSpace || !enabled() || !isRootCanvas())
        return;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float scale = scaleFactor();
    // With both anchors on one corner, the size delta is the whole size, whatever the parent's
    // rectangle. A 540 x 960 screen at scale 0.5 gives 1080 x 1920 units.
    rt.anchorMin_ = Vector2(0.0f);
    rt.anchorMax_ = Vector2(0.0f);
    rt.pivot_ = Vector2(0.5f);
    rt.sizeDelta_ = Vector2(w / scale, h / scale);
    // The world pose is forced whatever the objects above hold, so world = screen pixels.
    // Every layout pass comes through here once per rectangle below the canvas, so the pose
    // is only written when it differs: a write marks the whole canvas's cached world
    // matrices stale.
    Transform* parent = rt.parent();
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1.0f);
    const Quaternion upright(1, 0, 0, 0);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    if (std::abs(glm::dot(rt.rotation(), upright)) < 1.0f - 1e-6f)
        rt.SetRotation(upright);
    // Dividing by the parent's scale cancels it: scale 0.5 under a parent of 2 is stored as 0.25.
    // A zero parent axis cannot be cancelled and would divide by zero, so it takes the plain
    // scale.
    const Vector3 localScale(parentScale.x != 0.0f ? scale / parentScale.x : scale,
        parentScale.y != 0.0f ? scale / parentScale.y : scale, parentScale.z != 0.0f ? scale / parentScale.z : scale);
    if (rt.localScale() != localScale)
        rt.SetLocalScale(localScale);
    const Vector3 centre(w * 0.5f, h * 0.5f, 0.0f);
    if (glm::any(glm::greaterThan(glm::abs(rt.position() - centre), Vector3(1e-3f))))
        rt.SetPosition(centre);
}

void Canvas::Awake()
{
    if (!rectTransform())
        Log::Warning("Canvas on '" + gameObject()->name() + "' has no RectTransform (create it with CreateUIObject)");
}

void Canvas::OnEnable()
{
    UISystem::Current().Register(this);
}
// Unlike OnEnable, this allows for there being no UI system left to unregister from.
void Canvas::OnDisable()
{
    if (auto* ui = UISystem::Find())
        ui->Unregister(this);
}

} // namespace Engine
