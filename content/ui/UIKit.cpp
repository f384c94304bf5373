/*
 * Builds UI nodes and returns the component a caller goes on to set up. Panels, bars, buttons and
 * shades go through Picture, which turns raycastTarget off, so parts that take taps turn it back
 * on afterwards. Reading direction is looked up while building, so parts already placed do not
 * move when the language changes.
 */
#include "content/ui/UIKit.h"

#include "content/ui/UIArt.h"
#include "framework/audio/LocalizationManager.h"
#include "platform/ui/Selectable.h"

namespace Content::UIKit {
using namespace Engine;

bool RightToLeft()
{
    // Without a manager the layout runs from the left, so parts can be built before localization
    // exists.
    const auto* texts = Tern::Localization::LocalizationManager::I.get();
    return texts && texts->language == "Arabic";
}

float Along(float x)
{
    return RightToLeft() ? -x : x;
}

Vector2 Along(Vector2 p)
{
    return { Along(p.x), p.y };
}

RectTransform* Rect(const char* name, Transform* parent, Vector2 size, Vector2 position)
{
    RectTransform* rt = CreateUIObject(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

RectTransform* Stretch(RectTransform* rt)
{
    rt->SetAnchors({ 0, 0 }, { 1, 1 });
    rt->SetSizeDelta({ 0, 0 });
    rt->SetAnchoredPosition({ 0, 0 });
    return rt;
}

Image* Panel(const char* name, Transform* parent, Vector2 size, Vector2 position, Color color)
{
    return Picture(name, parent, size, position, UIArt::Panel(), color, true);
}

Image* Bar(const char* name, Transform* parent, Vector2 size, Vector2 position, Color track, Color color)
{
    Image* back = Panel(name, parent, size, position, track);
    // A track of 700 by 56 gives an inset of 10.08, so the fill is 674.8 by 35.84.
    const float inset = std::max(4.0f, size.y * 0.18f);
    Image* fill
        = Picture("Fill", back->transform(), { size.x - inset * 2.5f, size.y - inset * 2 }, { 0, 0 }, nullptr, color);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = static_cast<int>(RightToLeft() ? Image::OriginHorizontal::Right : Image::OriginHorizontal::Left);
    return fill;
}

Texts TextsOf(GameObject& root)
{
    return { root.AddComponent<Tern::Localization::LocalizationItem>() };
}

Button* MakeButton(const char* name, Transform* parent, Vector2 size, Vector2 position, Color color, Label** label,
    std::shared_ptr<Sprite> mark, bool markAtEnd)
{
    Image* back = Panel(name, parent, size, position, color);
    back->raycastTarget = true;
    auto* button = back->gameObject()->AddComponent<Button>();
    button->targetGraphic = back;
    const float pad = std::max(24.0f, size.y * 0.2f);
    // Both ends are worked out left to right and mirrored only by Along, so the widths hold in
    // either direction. At 320 by 110 the pad is 24 and the row runs from -136 to 136; a leading
    // mark of 55 sits at -108.5 and moves the start to -69, leaving the label 205 wide around
    // 33.5.
    float start = -size.x * 0.5f + pad;
    float end = size.x * 0.5f - pad;
    if (mark) {
        const float markSize = size.y * 0.5f;
        const float at = markAtEnd ? end - markSize * 0.5f : start + markSize * 0.5f;
        Picture("Mark", back->transform(), { markSize, markSize }, Along({ at, 0 }), std::move(mark), Color::white);
        if (markAtEnd)
            end -= markSize + pad * 0.5f;
        else
            start += markSize + pad * 0.5f;
    }
    *label = Text("Label", back->transform(), { end - start, size.y - 20 }, Along({ (start + end) * 0.5f, 0 }),
        size.y * 0.42f, Color::white);
    UIStyle::StyleButton(button, back, *label);
    return button;
}

Image* Shade(Transform* parent, Color color)
{
    Image* shade = Picture("Shade", parent, { 0, 0 }, { 0, 0 }, nullptr, color);
    Stretch(shade->rectTransform());
    shade->raycastTarget = true; // nothing behind a screen takes a tap
    return shade;
}

} // namespace Content::UIKit
