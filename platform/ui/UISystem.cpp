// Canvas bookkeeping, the per-frame hook, and the traversal that both the ray casts and
// the overlay pass use, so that what is hit is exactly what is drawn.
#include "platform/ui/UISystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/MeshEffects.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Engine {
namespace {

// Collects the graphics of the active canvases in drawing order and turns them into sprites, with
// world drawables added first. The constructor ties this to the frame: an early hook runs layout
// and then events, and a draw pass runs DrawWorld and then DrawCanvases. CollectGraphics walks
// each canvas from DrawnCanvases through Visit, which hands alpha, ray cast blocking and clipping
// down the tree in a CanvasState. DrawCanvases then lets each visible graphic fill the sprite list
// and applies those inherited values to what it added.
Rect Intersect(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that don't overlap give zero width or height instead of a negative size, and
    // DrawCanvases skips such a clip.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

template <class T> T* EnabledComponent(const GameObject* o)
{
    for (auto& c : o->components())
        if (auto* t = ObjectCast<T>(c.get()); t && t->enabled())
            return t;
    return nullptr;
}

} // namespace

// What an object inherits from its ancestors. Visit copies it at each level, so changes reach
// descendants but not siblings.
struct UISystem::CanvasState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool clip = false;
    Rect clipRect;
    int sortingOrder = 0;
    float scale = 1.0f;
};

UISystem::UISystem()
{
    Runtime* rt = Runtime::Current();
    if (!rt)
        return;
    // The hook looks the system up on each call instead of capturing this, and does nothing when
    // there is none.
    hook_ = rt->AddHook(FramePhase::EarlyUpdate, [] {
        if (UISystem* ui = UISystem::Find()) {
            // Layout comes first so that events are processed against this frame's rectangles.
            ui->Layout();
            ui->events_.Process();
        }
    });
    pass_ = SceneDrawer::Current().AddPass([](Runtime& runtime, SceneDrawer& drawer, RenderFrame& frame, int, int) {
        if (UISystem* ui = runtime.FindService<UISystem>()) {
            // Done before this pass adds any items, so none of them can refer to glyphs from
            // before the reclaim.
            if (FontLibrary* fonts = runtime.FindService<FontLibrary>())
                fonts->atlas().ReclaimIfFull();
            ui->DrawWorld(drawer, frame);
            ui->DrawCanvases(&drawer, frame.sprites);
        }
    });
}

UISystem::~UISystem()
{
    if (Runtime* rt = Runtime::Current()) {
        rt->RemoveHook(hook_);
        // FindService may return null, in which case there is no pass to remove.
        if (SceneDrawer* drawer = rt->FindService<SceneDrawer>())
            drawer->RemovePass(pass_);
    }
}

UISystem& UISystem::Current()
{
    return Runtime::Require("UISystem::Current").Service<UISystem>();
}

UISystem* UISystem::Find()
{
    Runtime* rt = Runtime::Current();
    return rt ? rt->FindService<UISystem>() : nullptr;
}

void UISystem::Register(Canvas* canvas)
{
    // A canvas listed twice would have its graphics collected and drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
        canvases_.emplace_back(canvas);
}

void UISystem::Unregister(Canvas* canvas)
{
    // References whose canvas is already gone are swept out in the same pass.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                        [&](const Ref<Canvas>& c) { return !c || c.Get() == canvas; }),
        canvases_.end());
}

void UISystem::Register(Behaviour* worldDrawable)
{
    if (std::find(world_.begin(), world_.end(), worldDrawable) == world_.end())
        world_.emplace_back(worldDrawable);
}

void UISystem::Unregister(Behaviour* worldDrawable)
{
    world_.erase(std::remove_if(world_.begin(), world_.end(),
                     [&](const Ref<Behaviour>& b) { return !b || b.Get() == worldDrawable; }),
        world_.end());
}

std::vector<Canvas*> UISystem::DrawnCanvases()
{
    std::vector<Canvas*> drawn;
    for (auto& ref : canvases_) {
        Canvas* c = ref.Get();
        if (!c || !c->isActiveAndEnabled() || !c->drawsSeparately())
            continue;
        if (c->rootCanvas()->renderMode == RenderMode::WorldSpace || !c->rectTransform())
            continue;
        drawn.push_back(c);
    }
    // Lower orders come first and so are drawn beneath. A stable sort keeps registration order
    // among equals: A 0, B 5, C 0 gives A, C, B.
    std::stable_sort(
        drawn.begin(), drawn.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return drawn;
}

void UISystem::Layout()
{
    for (Canvas* c : DrawnCanvases())
        if (c->isRootCanvas())
            c->rectTransform()->SyncTree();
}

// Appends the object's graphics before those of its children, so children are drawn over their
// parent and later siblings over earlier ones. canvasRoot is true only for the object
// CollectGraphics starts from, which keeps an override-sorting canvas from skipping itself.
void UISystem::Visit(GameObject* object, CanvasState& state, std::vector<UIGraphicEntry>& out, bool canvasRoot)
{
    // activeSelf is enough below the start object, because an inactive parent already ended the
    // descent.
    if (!object->activeSelf())
        return;
    if (!canvasRoot) {
        if (Canvas* nested = EnabledComponent<Canvas>(object); nested && nested->overrideSorting)
            return; // drawn as a canvas of its own
    }
    CanvasState mine = state;
    for (auto& c : object->components()) {
        auto* group = ObjectCast<CanvasGroup>(c.get());
        if (!group || !group->enabled())
            continue;
        // The reset comes before this group's own values are applied: an inherited alpha of 0.5
        // and a group alpha of 0.5 give 0.25, or 0.5 when parents are ignored.
        if (group->ignoreParentGroups) {
            mine.alpha = 1.0f;
            mine.blocksRaycasts = true;
        }
        mine.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        mine.blocksRaycasts = mine.blocksRaycasts && group->blocksRaycasts;
    }
    Mask* mask = EnabledComponent<Mask>(object);
    for (auto& c : object->components()) {
        auto* g = ObjectCast<Graphic>(c.get());
        if (!g || !g->enabled())
            continue;
        UIGraphicEntry e;
        e.graphic = g;
        e.alpha = mine.alpha;
        e.blocksRaycasts = mine.blocksRaycasts;
        // A mask's hidden graphic still gets an entry; only DrawCanvases leaves it out.
        e.visible = !(mask && !mask->showMaskGraphic);
        e.clip = mine.clip;
        e.clipRect = mine.clipRect;
        e.sortingOrder = mine.sortingOrder;
        e.canvasScale = mine.scale;
        out.push_back(e);
    }
    // Clipping is narrowed after the object's own graphics were added, so a mask limits its
    // descendants and not itself. Nested masks intersect.
    if (mask || EnabledComponent<RectMask2D>(object)) {
        if (auto* rt = ObjectCast<RectTransform>(object->transform())) {
            const Rect bounds = rt->WorldRect();
            mine.clipRect = mine.clip ? Intersect(mine.clipRect, bounds) : bounds;
            mine.clip = true;
        }
    }
    for (size_t i = 0; i < object->childCount(); ++i)
        Visit(object->GetChild(i), mine, out, false);
}

void UISystem::CollectGraphics(std::vector<UIGraphicEntry>& out)
{
    out.clear();
    for (Canvas* c : DrawnCanvases()) {
        CanvasState state;
        GameObject* o = c->gameObject();
        // The walk starts at the canvas, so groups above it must be gathered here. Clipping starts
        // off, so masks above a nested override-sorting canvas don't affect it.
        if (GameObject* parent = o->parent()) {
            const CanvasGroup::Effect above = CanvasGroup::Combined(parent);
            state.alpha = above.alpha;
            state.blocksRaycasts = above.blocksRaycasts;
        }
        state.sortingOrder = c->sortingOrder;
        state.scale = c->scaleFactor();
        Visit(o, state, out, true);
    }
}

void UISystem::DrawCanvases(SceneDrawer* drawer, std::vector<SpriteItem>& out)
{
    // Repeated because objects may have moved since the early update.
    Layout();
    std::vector<UIGraphicEntry> entries;
    CollectGraphics(entries);
    for (const UIGraphicEntry& e : entries) {
        if (!e.visible || e.alpha <= 0.0f)
            continue;
        if (e.clip && (e.clipRect.width <= 0.0f || e.clipRect.height <= 0.0f))
            continue;
        Graphic* g = e.graphic;
        UIDrawContext context(drawer, out, e.canvasScale);
        context.SetWorld(g->transform()->localToWorldMatrix());
        // Marks where this graphic's sprites begin. An index stays valid when the vector grows,
        // unlike an iterator.
        const size_t first = out.size();
        g->Populate(context);
        if (out.size() == first)
            continue;
        // Effects run before the loop below, so sprites they add are faded and clipped like the
        // graphic's own.
        for (auto& c : g->gameObject()->components())
            if (auto* effect = ObjectCast<BaseMeshEffect>(c.get()); effect && effect->enabled())
                effect->ModifySprites(out, first, context.pixelScale());
        for (size_t i = first; i < out.size(); ++i) {
            out[i].color.a *= e.alpha;
            if (e.clip) {
                out[i].clip = true;
                out[i].clipRect = Vector4(e.clipRect.x, e.clipRect.y, e.clipRect.width, e.clipRect.height);
            }
        }
        out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                      [](const SpriteItem& s) { return s.color.a <= 0.0f; }),
            out.end());
    }
}

void UISystem::DrawWorld(SceneDrawer& drawer, RenderFrame& frame)
{
    // Iterates over a copy, so a drawable that registers or unregisters something while drawing
    // doesn't disturb the loop.
    auto world = world_;
    for (auto& ref : world) {
        Behaviour* b = ref.Get();
        if (!b || !b->isActiveAndEnabled())
            continue;
        if (auto* drawable = dynamic_cast<IWorldDrawable*>(b))
            drawable->AddDrawItems(drawer, frame);
    }
}

} // namespace Engine
