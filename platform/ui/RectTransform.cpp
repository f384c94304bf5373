// Layout of one rectangle against its parent's and the sync with the inherited
// localPosition (see the header for which side is the truth).
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// The layout pass in progress (main thread only); 0 = none.
uint64_t layoutPassCounter = 0;
// Pass numbers come from pre-incrementing layoutPassCounter, so the first is 1 and a syncPass_ of
// 0 matches no open pass.
uint64_t currentLayoutPass = 0;
} // namespace

Rect RectTransform::ParentRect() const
{
    auto* parentRect = ObjectCast<RectTransform>(parent());
    return parentRect ? parentRect->rect() : Rect {};
}

// The point in the parent's space from which anchoredPosition is measured. Between split anchors
// the pivot picks the spot: anchors 0..1 with pivot 0.25 in a parent at x -400, width 800, give
// -400 + 0.25 * 800 = -200.
Vector2 RectTransform::AnchorReference(const Rect& parent) const
{
    const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parent.position() + anchor * parent.size();
}

void RectTransform::Sync() const
{
    if (currentLayoutPass != 0 && syncPass_ == currentLayoutPass)
        return;
    auto* self = const_cast<RectTransform*>(this);
    // Runs before the parent rectangle and the anchors are read, so whatever the canvas changes on
    // this rectangle counts in this same sync.
    if (GameObject* o = gameObject())
        if (auto* canvas = o->GetComponent<Canvas>())
            canvas->FitToScreen(*self);
    const Rect parent = ParentRect();
    const Vector2 reference = AnchorReference(parent);
    const Vector2 local(localPosition_);
    // With reference 100 and anchored position 20 the last write was 120; if localPosition now
    // reads 150, the anchored position becomes 50. If nothing moved it, the anchored position
    // stands and localPosition follows the new reference instead.
    if (local != syncedLocal_) // moved through the Transform calls since the last sync
        anchoredPosition_ = local - reference;
    const Vector2 wanted = reference + anchoredPosition_;
    self->localPosition_.x = wanted.x;
    self->localPosition_.y = wanted.y;
    if (wanted != local)
        LocalPoseChanged();
    syncedLocal_ = wanted;
    if (currentLayoutPass != 0) {
        // The rectangle is stored before the stamp, since a syncPass_ equal to the open pass tells
        // rect() that passRect_ is valid.
        passRect_ = ComputeRect();
        syncPass_ = currentLayoutPass;
    }
}

void RectTransform::Changed()
{
    syncPass_ = 0; // a change within a layout pass is laid out again
    Sync();
    GameObject* o = gameObject();
    if (!o)
        return;
    for (auto& child : o->children())
        if (auto* rt = ObjectCast<RectTransform>(child->transform()))
            rt->SyncTree();
}

void RectTransform::SyncTree()
{
    // The outermost call opens a pass: parents sync before their children, so a child
    // reads its parent's rect from the pass instead of syncing the chain above it again.
    const bool opens = currentLayoutPass == 0;
    if (opens)
        currentLayoutPass = ++layoutPassCounter;
    struct Close {
        bool opens;
        ~Close()
        {
            if (opens)
                currentLayoutPass = 0;
        }
    } close { opens };
    Sync();
    GameObject* o = gameObject();
    if (!o)
        return;
    for (auto& child : o->children())
        if (auto* rt = ObjectCast<RectTransform>(child->transform()))
            rt->SyncTree();
}

Vector2 RectTransform::anchoredPosition() const
{
    Sync();
    return anchoredPosition_;
}

Vector3 RectTransform::anchoredPosition3D() const
{
    Sync();
    return Vector3(anchoredPosition_, localPosition_.z);
}

void RectTransform::SetAnchorMin(const Vector2& value)
{
    // Takes in a pending localPosition move while the old anchors still hold. Moved to 150 at
    // reference 100, the anchored position is 50; converted after the reference had become 200, it
    // would be -50.
    Sync();
    anchorMin_ = value;
    Changed();
}

void RectTransform::SetAnchorMax(const Vector2& value)
{
    Sync();
    anchorMax_ = value;
    Changed();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max)
{
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void RectTransform::SetPivot(const Vector2& value)
{
    Sync();
    // Anchored position and size delta stay, so the rectangle shifts: with both anchors at one
    // point and width 100, going from pivot 0.5 to 0 changes its span from -50..50 to 0..100
    // around the same position.
    pivot_ = value;
    Changed();
}

void RectTransform::SetAnchoredPosition(const Vector2& value)
{
    // Without this sync, the one inside Changed would see a pending localPosition move and
    // overwrite the new value with it.
    Sync();
    anchoredPosition_ = value;
    Changed();
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value)
{
    Sync();
    anchoredPosition_ = Vector2(value);
    localPosition_.z = value.z;
    // Sync compares x and y only, so a change of z has to be announced here.
    LocalPoseChanged();
    Changed();
}

void RectTransform::SetSizeDelta(const Vector2& value)
{
    Sync();
    sizeDelta_ = value;
    Changed();
}

Vector2 RectTransform::offsetMin() const
{
    Sync();
    return anchoredPosition_ - sizeDelta_ * pivot_;
}

Vector2 RectTransform::offsetMax() const
{
    Sync();
    return anchoredPosition_ + sizeDelta_ * (Vector2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(const Vector2& value)
{
    Sync();
    // Moves the lower-left corner and keeps offsetMax. With position 10, size delta 100 and pivot
    // 0.5 the offsets are -40 and 60; setting -20 gives offset 20, size delta 80 and position 20,
    // and offsetMax is still 20 + 40 = 60.
    const Vector2 offset = value - (anchoredPosition_ - sizeDelta_ * pivot_);
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (Vector2(1.0f) - pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(const Vector2& value)
{
    Sync();
    // The mirror case: from the same start, setting 80 gives size delta 120 and position 20, so
    // offsetMin stays at 20 - 60 = -40.
    const Vector2 offset = value - (anchoredPosition_ + sizeDelta_ * (Vector2(1.0f) - pivot_));
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    Changed();
}

Rect RectTransform::rect() const
{
    if (currentLayoutPass == 0) {
        // A read outside a layout pass is a pass of its own, so each rectangle above this
        // one syncs once; otherwise every level of the chain would sync the levels above
        // it twice (once for its own sync, once for its rect), doubling at each level.
        currentLayoutPass = ++layoutPassCounter;
        struct Close {
            ~Close() { currentLayoutPass = 0; }
        } close;
        Sync();
        return passRect_;
    }
    Sync();
    if (syncPass_ == currentLayoutPass)
        return passRect_;
    return ComputeRect();
}

Rect RectTransform::ComputeRect() const
{
    const Rect parent = ParentRect();
    // The anchors' share of the parent plus the size delta: anchors 0.25..0.75 in a width of 800
    // with delta -20 give 400 - 20 = 380. Nothing clamps the result, so a large negative delta
    // yields a negative size.
    const Vector2 size = (anchorMax_ - anchorMin_) * parent.size() + sizeDelta_;
    return Rect { -pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y };
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const Rect r = rect();
    return { Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
        Vector3(r.xMax(), r.yMin(), 0.0f) };
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    // Must come before the matrix is read: it syncs through rect(), which brings localPosition up
    // to date.
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4 m = localToWorldMatrix();
    for (auto& c : corners)
        c = Vector3(m * Vector4(c, 1.0f));
    return corners;
}

Rect RectTransform::WorldRect() const
{
    const auto corners = GetWorldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    Sync();
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Rect parent = ParentRect();
    const float parentSize = i == 0 ? parent.width : parent.height;
    // ComputeRect solved for the size delta on one axis: size 300 with anchors 0..1 in a parent of
    // 800 stores -500.
    sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    Sync();
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    // Measured from the edge to the pivot. Right edge, inset 10, size 100, pivot 0.5 gives -10 -
    // 50 = -60, so the rectangle spans -110..-10 from that edge. The other axis keeps its values.
    anchoredPosition_[i] = fromEnd ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    Changed();
}

bool RectTransform::ScreenToLocal(const Vector2& screen, Vector2& local) const
{
    Sync();
    const Matrix4 m = localToWorldMatrix();
    // The plane of the rectangle seen straight on: the 2D affine part of the matrix.
    const Vector2 ax(m[0]), ay(m[1]), origin(m[3]);
    // Inverts the 2x2 part by Cramer's rule. At scale 2 and origin (100, 100), screen (140, 120)
    // gives d = (40, 20), det = 4 and local (20, 10). A near-zero det, as from a zero scale,
    // returns false and leaves `local` unwritten.
    const float det = ax.x * ay.y - ax.y * ay.x;
    if (std::abs(det) < 1e-12f)
        return false;
    const Vector2 d = screen - origin;
    local = Vector2((d.x * ay.y - d.y * ay.x) / det, (ax.x * d.y - ax.y * d.x) / det);
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const
{
    Vector2 local;
    if (!ScreenToLocal(screen, local))
        return false;
    const Rect r = rect();
    // Tested in local space, so rotation is respected, unlike with WorldRect; points exactly on an
    // edge count as inside.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

RectTransform* CreateUIObject(std::string name, Transform* parent)
{
    GameObject* o = GameObject::Create(std::move(name), parent);
    if (!o)
        return nullptr;
    auto* rt = o->ReplaceTransform<RectTransform>();
    // Syncs at once, so localPosition already matches the default anchors and pivot when the
    // caller gets the object.
    rt->SyncTree();
    return rt;
}

} // namespace Engine
