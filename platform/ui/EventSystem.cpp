// Pointer processing: press, release, click, hover and drag for pointer 0.
#include "platform/ui/EventSystem.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"

#include <algorithm>

namespace Engine {
namespace {

// Turns the mouse state of one frame into calls on UI handler interfaces. Process ray-casts the
// pointer position, then runs press, release, hover and drag in that order against the topmost hit
// object. Those steps share pointer_, the single event record that lives from press to release,
// and pressed_, which says whether a press is still open. Handlers may destroy objects or change
// the selection while they run, so targets are held as Refs and read again after calls. The time
// below is the longest gap between two presses that still count as one click series.
constexpr float kDoubleClickSeconds = 0.3f;

// Climbs from object to the root, so an object counts as its own ancestor. A null object gives
// false, which ProcessMove relies on when the pointer is over nothing.
bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* object)
{
    for (const GameObject* o = object; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

} // namespace

EventSystem* EventSystem::current()
{
    if (!Runtime::Current())
        return nullptr;
    return &UISystem::Current().eventSystem();
}

void EventSystem::RaycastAll(const Vector2& screen, std::vector<RaycastResult>& results) const
{
    // Cleared before the early return, so a caller reusing its vector sees no old hits when there
    // is no UI system.
    results.clear();
    UISystem* ui = UISystem::Find();
    if (!ui)
        return;
    std::vector<UIGraphicEntry> entries;
    ui->CollectGraphics(entries);
    // Entries are walked from last to first because a larger index draws on top. With three
    // entries the order is 2, 1, 0; the test before the decrement keeps the unsigned index from
    // wrapping.
    for (size_t i = entries.size(); i-- > 0;) {
        const UIGraphicEntry& e = entries[i];
        Graphic* g = e.graphic;
        if (!g->raycastTarget || !e.blocksRaycasts)
            continue;
        // A graphic cut off by its clip rectangle cannot be hit in the hidden part, even where its
        // own rectangle contains the point.
        if (e.clip && !e.clipRect.Contains(screen))
            continue;
        if (!g->HitTest(screen))
            continue;
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.graphic = g;
        r.sortingOrder = e.sortingOrder;
        r.depth = static_cast<int>(i);
        r.screenPosition = screen;
        results.push_back(r);
    }
}

bool EventSystem::IsPointerOverUI() const
{
    Runtime* rt = Runtime::Current();
    if (!rt)
        return false;
    std::vector<RaycastResult> hits;
    RaycastAll(rt->input().mousePosition(), hits);
    return !hits.empty();
}

void EventSystem::SetSelectedGameObject(GameObject* object)
{
    // Selecting the current object again sends neither event.
    if (selected_.Get() == object)
        return;
    BaseEventData data;
    GameObject* old = selected_.Get();
    // Stored before any handler runs, so a deselect handler that asks for the selection already
    // sees the new object.
    selected_ = object;
    if (old)
        ExecuteEvents::Execute<IDeselectHandler>(
            old, data, [](IDeselectHandler& h, BaseEventData& d) { h.OnDeselect(d); });
    // The deselect handler may have selected something else or destroyed the object; the select
    // event is then dropped, so it goes only to what is still selected.
    if (object && selected_.Get() == object)
        ExecuteEvents::Execute<ISelectHandler>(
            object, data, [](ISelectHandler& h, BaseEventData& d) { h.OnSelect(d); });
}

void EventSystem::Process()
{
    Runtime* rt = Runtime::Current();
    if (!rt || !enabled)
        return;
    const InputState& in = rt->input();
    const Vector2 position = in.mousePosition();
    // Without pointer activity (no button down, up or held, no press under way, no
    // movement) nothing can be pressed, released, dragged or newly hovered, so the UI is
    // not raycast: hover follows the pointer when it moves, not the UI moving under it.
    const bool activity = !havePosition_ || position != pointer_.position || pressed_ || in.GetMouseButtonDown(0)
        || in.GetMouseButton(0) || in.GetMouseButtonUp(0);
    if (!activity) {
        // The record outlives the frame, so the last movement must be zeroed or readers of
        // pointer() would see it repeated while the pointer rests.
        pointer_.delta = Vector2(0.0f);
        return;
    }
    // Must be computed before the position is overwritten. The first frame has no earlier position
    // and reports no movement.
    pointer_.delta = havePosition_ ? position - pointer_.position : Vector2(0.0f);
    pointer_.position = position;
    havePosition_ = true;

    std::vector<RaycastResult> hits;
    RaycastAll(position, hits);
    pointer_.pointerCurrentRaycast = hits.empty() ? RaycastResult {} : hits.front();
    GameObject* over = pointer_.pointerCurrentRaycast.gameObject.Get();

    // Press is handled before release, so a tap that goes down and up within one frame still gets
    // both events and its click.
    if (in.GetMouseButtonDown(0))
        ProcessPress(over);
    if (in.GetMouseButtonUp(0) && pressed_)
        ProcessRelease(over);
    ProcessMove(over);
    if (pressed_ && in.GetMouseButton(0))
        ProcessDrag();
    // A press whose release was never seen (focus lost) must not hang on.
    if (pressed_ && !in.GetMouseButton(0) && !in.GetMouseButtonUp(0))
        CancelPointer();
}

void EventSystem::ProcessPress(GameObject* over)
{
    // A second press while one is open first closes the old one, so its target gets its release
    // before the record is reused.
    if (pressed_)
        CancelPointer();
    pressed_ = true;
    PointerEventData& p = pointer_;
    p.used = false;
    p.eligibleForClick = true;
    p.delta = Vector2(0.0f);
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    // Copied because the current raycast is replaced on each active frame, while this one must
    // still describe the press.
    p.pointerPressRaycast = p.pointerCurrentRaycast;

    // Pressing outside the selected object's tree deselects it.
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (selectable != selected_.Get())
        SetSelectedGameObject(nullptr);

    // The down handler is looked for up the hierarchy. If nobody handles it, the nearest click
    // handler becomes the pressed object, so components that only implement click still work.
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, p, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
    if (!pressed)
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    const float now = Time::unscaledTime();
    // The series goes on only if the same object took the last completed click. Presses at 1.0 s
    // and 1.2 s, with a click between them, give a count of 2; a press at 1.6 s starts again at 1.
    if (pressed && lastClicked_.Get() == pressed && now - p.clickTime < kDoubleClickSeconds)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;

    p.pointerPress = pressed;
    p.rawPointerPress = over;
    p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    // Sent at press time, before any movement, so the handler can still clear useDragThreshold for
    // this press.
    if (GameObject* drag = p.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, p, [](IInitializePotentialDragHandler& h, PointerEventData& d) { h.OnInitializePotentialDrag(d); });
}

// Sends release, then click, then drag end, and clears the press only afterwards, so all three
// handlers still see the full record.
void EventSystem::ProcessRelease(GameObject* over)
{
    PointerEventData& p = pointer_;
    GameObject* pressed = p.pointerPress.Get();
    if (pressed)
        ExecuteEvents::Execute<IPointerUpHandler>(
            pressed, p, [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    pressed = p.pointerPress.Get(); // the up handler may have destroyed it
    // The click needs press and release to resolve to the same object. Sliding from one button to
    // another and letting go clicks neither.
    if (pressed && pressed == clickHandler && p.eligibleForClick) {
        lastClicked_ = pressed;
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, p, [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
    }
    if (GameObject* drag = p.pointerDrag.Get(); drag && p.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(
            drag, p, [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    p.dragging = false;
    pressed_ = false;
}

// Closes the press like ProcessRelease but never clicks. Hover is left alone, since pointerEnter
// does not belong to the press.
void EventSystem::CancelPointer()
{
    PointerEventData& p = pointer_;
    if (GameObject* pressed = p.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(
            pressed, p, [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
    if (GameObject* drag = p.pointerDrag.Get(); drag && p.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(
            drag, p, [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    p.dragging = false;
    p.eligibleForClick = false;
    pressed_ = false;
}

void EventSystem::ProcessMove(GameObject* over)
{
    PointerEventData& p = pointer_;
    GameObject* old = p.pointerEnter.Get();
    if (old == over)
        return;
    // Exit the old chain up to the common ancestor, enter the new chain below it.
    GameObject* common = nullptr;
    // Finds the nearest object of the old chain that also holds the new one. Moving from A/B/C to
    // A/D gives A, so C and B exit, D enters and A hears nothing. With no common object, both
    // whole chains are notified.
    for (GameObject* o = old; o && !common; o = o->parent())
        if (IsAncestorOrSelf(o, over))
            common = o;
    // Both lists are gathered before any handler runs, because a handler may destroy or reparent
    // objects and break a live walk up the parents.
    std::vector<Ref<GameObject>> exits, enters;
    for (GameObject* o = old; o && o != common; o = o->parent())
        exits.emplace_back(o);
    for (GameObject* o = over; o && o != common; o = o->parent())
        enters.emplace_back(o);
    p.pointerEnter = over;
    for (auto& ref : exits)
        if (GameObject* o = ref.Get())
            ExecuteEvents::Execute<IPointerExitHandler>(
                o, p, [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); });
    // The list was built from the inside out, so going backwards enters parents before their
    // children; exits run from child to parent.
    for (auto it = enters.rbegin(); it != enters.rend(); ++it)
        if (GameObject* o = it->Get())
            ExecuteEvents::Execute<IPointerEnterHandler>(
                o, p, [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); });
}

void EventSystem::ProcessDrag()
{
    PointerEventData& p = pointer_;
    GameObject* drag = p.pointerDrag.Get();
    if (!drag)
        return;
    if (!p.dragging) {
        const float moved = glm::length(p.position - p.pressPosition);
        // The distance is measured from the press point, not per frame, so slow movement adds up.
        // With a threshold of 10, a move of (6, 8) has length 10 and starts the drag, while (6, 7)
        // does not.
        if (p.useDragThreshold && moved < pixelDragThreshold)
            return;
        ExecuteEvents::Execute<IBeginDragHandler>(
            drag, p, [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
        p.dragging = true;
        // Another object took the press, for example a button inside a draggable parent. It is
        // released now and the click is given up; when both are the same object, the press stays
        // open.
        if (GameObject* pressed = p.pointerPress.Get(); pressed && pressed != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(
                pressed, p, [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
            p.eligibleForClick = false;
            p.pointerPress = nullptr;
            p.rawPointerPress = nullptr;
        }
    }
    // Read again because the begin handler may have destroyed the target. The frame that starts a
    // drag also delivers its first movement here.
    drag = p.pointerDrag.Get();
    if (drag && p.dragging && p.delta != Vector2(0.0f))
        ExecuteEvents::Execute<IDragHandler>(drag, p, [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); });
}

} // namespace Engine
