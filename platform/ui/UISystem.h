// UISystem: the per-runtime service behind the canvases. It keeps the enabled canvases
// and world-space drawables, lays the canvases out and runs the event system once a frame
// (EarlyUpdate, before any Update), and draws through an overlay pass of the SceneDrawer:
// canvases by sorting order, graphics in hierarchy order within each.
#pragma once

#include "platform/engine/Object.h"
#include "platform/math/Rect.h"
#include "platform/render/RenderFrame.h"
#include "platform/ui/EventSystem.h"

#include <memory>
#include <vector>

namespace Engine {

class Behaviour;
class Canvas;
class GameObject;
class Graphic;
class SceneDrawer;

// Something drawn in the 3D world by the UI layer (sprites, world labels).
class IWorldDrawable {
public:
    virtual ~IWorldDrawable() = default;
    virtual void AddDrawItems(SceneDrawer& drawer, RenderFrame& frame) = 0;
};

// A graphic as the canvas pass sees it this frame.
struct UIGraphicEntry {
    Graphic* graphic = nullptr;
    float alpha = 1.0f; // product of the canvas groups above
    bool blocksRaycasts = true; // no canvas group above blocks ray casts
    bool visible = true; // false for a Mask's hidden graphic (it still takes hits)
    bool clip = false;
    Rect clipRect; // pixels
    int sortingOrder = 0;
    float canvasScale = 1.0f;
};

class UISystem {
public:
    UISystem();
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The current runtime's (made on first use) / null when there is none yet.
    static UISystem& Current();
    static UISystem* Find();

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    void Register(Behaviour* worldDrawable);
    void Unregister(Behaviour* worldDrawable);

    // Brings every canvas's rectangles up to date with the screen.
    void Layout();
    // Every graphic of every drawn canvas, bottom first.
    void CollectGraphics(std::vector<UIGraphicEntry>& out);
    // Appends the overlay sprites of all canvases. Without a drawer textures stay 0.
    void DrawCanvases(SceneDrawer* drawer, std::vector<SpriteItem>& out);
    void DrawWorld(SceneDrawer& drawer, RenderFrame& frame);

    EventSystem& eventSystem() { return events_; }

private:
    struct CanvasState;
    void Visit(GameObject* object, CanvasState& state, std::vector<UIGraphicEntry>& out, bool canvasRoot);
    [[nodiscard]] std::vector<Canvas*> DrawnCanvases();

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Behaviour>> world_;
    EventSystem events_;
    int hook_ = 0;
    int pass_ = 0;
};

} // namespace Engine
