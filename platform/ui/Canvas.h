// Canvas: the root of a UI tree drawn over the 3D scene, and CanvasScaler: how the
// canvas's reference units map to screen pixels. A screen-space root canvas fills the
// screen: its world space is the screen in pixels (origin bottom-left), its rectangle is
// the screen divided by the scale factor, so layout is written in reference units
// (1080 x 1920 portrait) whatever the window size.
#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

namespace Engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    // ScreenSpaceCamera draws like the overlay; WorldSpace canvases are not drawn.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Root canvases, and nested ones with overrideSorting, draw in increasing order; equal
    // orders keep the order in which the canvases were enabled.
    int sortingOrder = 0;
    bool overrideSorting = false;

    // Pixels per reference unit, from the CanvasScaler on the root canvas (1 without one).
    [[nodiscard]] float scaleFactor() const;
    [[nodiscard]] bool isRootCanvas() const;
    [[nodiscard]] Canvas* rootCanvas() const;
    [[nodiscard]] RectTransform* rectTransform() const;
    // Draws as a canvas of its own (a root, or a nested canvas that overrides sorting).
    [[nodiscard]] bool drawsSeparately() const { return isRootCanvas() || overrideSorting; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;
    // A screen-space root canvas takes the whole screen; called whenever its rect is read.
    void FitToScreen(RectTransform& rt);
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Behaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f; // ConstantPixelSize
    Vector2 referenceResolution { 1080.0f, 1920.0f };
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height, between them a logarithmic blend.
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;

    // Pixels per reference unit for a screen of this size.
    [[nodiscard]] float ComputeScaleFactor(float screenWidth, float screenHeight) const;
};

} // namespace Engine
