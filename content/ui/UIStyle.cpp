/*
 * Gives widgets that callers have already built their colours, font, face and press effect. The
 * colour functions work on plain values: luminance feeds the contrast ratio, and the ratio picks a
 * text colour. Button styling joins these with the sliced face, the squash and the display font,
 * so a face needs its final colour beforehand. Only a pill behind a text needs work afterwards,
 * done by a component attached to it.
 */
#include "content/ui/UIStyle.h"

#include "content/ui/UIArt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Content::UIStyle {
using namespace Engine;

namespace {

float Linear(float c)
{
    // Undoes the sRGB curve, because luminance weights apply to linear light: 0.5 becomes about
    // 0.21.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

} // namespace

float Luminance(const Color& c)
{
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float Contrast(const Color& a, const Color& b)
{
    const float la = Luminance(a), lb = Luminance(b);
    // Lighter over darker, so argument order does not matter; white on black gives 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color TextOn(const Color& face)
{
    if (Contrast(Color::white, face) >= 4.5f)
        return Color::white;
    return Contrast(kInk, face) >= Contrast(kBrown, face) ? kInk : kBrown;
}

std::shared_ptr<Font> DisplayFont()
{
    // The packaged display face first; the default chain covers what it has no glyphs for.
    std::string display = "Fonts/Comfortaa-Bold.ttf";
    // Without a runtime the path stays relative.
    if (Runtime* runtime = Runtime::Current())
        display = (std::filesystem::path(runtime->resources().root()) / display).string();
    return FontLibrary::Current().NamedFont(
        "Display", { { display, 0, "" }, { "DejaVuSans-Bold.ttf", 0, "" }, { "wqy-microhei.ttc", 0, "" } });
}

void Display(Label* label)
{
    if (label)
        label->font = DisplayFont();
}

void Squash(Button* button)
{
    button->transition = Selectable::Transition::Scale;
    button->pressedScale = 1.0f;
    button->pressedSquash = { 1.06f, 0.88f };
}

// Call once per button: each call lifts the caption by another 5 units.
void StyleButton(Button* button, Image* face, Label* caption)
{
    // A see-through pill over the world keeps its flat shape: depth shows only on a solid face.
    if (face->color.a > 0.9f) {
        face->sprite = UIArt::ButtonFace();
        face->type = Image::Type::Sliced;
    }
    Squash(button);
    if (!caption)
        return;
    Display(caption);
    // The face's top is the tint at 90 %: the text must read on that.
    const Color shown { face->color.r * 0.9f, face->color.g * 0.9f, face->color.b * 0.9f, 1 };
    // Gold shows as (0.9, 0.7, 0.18), where white reaches only about 1.9 : 1, so the caption turns
    // ink.
    caption->color = face->color.a > 0.9f ? TextOn(shown) : Color::white;
    // A soft shadow of the face's own dark under white text; none under dark text.
    if (caption->color == Color::white) {
        caption->outlineWidth = 0.12f;
        // Scaling by 90 instead of 255 keeps the hue but darkens it: kGreen gives (7, 42, 20).
        caption->outlineColor = { static_cast<uint8_t>(shown.r * 90), static_cast<uint8_t>(shown.g * 90),
            static_cast<uint8_t>(shown.b * 90), 160 };
    } else {
        caption->outlineWidth = 0;
    }
    // The caption sits on the raised part, over the edge.
    if (auto* rt = dynamic_cast<RectTransform*>(caption->transform()))
        rt->SetAnchoredPosition(rt->anchoredPosition() + Vector2(0, 5));
}

void AdBadge(Transform* button, Vector2 buttonSize, bool rightToLeft)
{
    // Half the button's height within limits: 140 gives 70, while anything under 112 gives 56.
    const float size = std::clamp(buttonSize.y * 0.5f, 56.0f, 80.0f);
    const float x = (buttonSize.x * 0.5f - size * 0.35f) * (rightToLeft ? -1.0f : 1.0f);
    RectTransform* rt = CreateUIObject("AdBadge", button);
    rt->SetSizeDelta({ size * 1.3f, size });
    rt->SetAnchoredPosition({ x, buttonSize.y * 0.5f - size * 0.2f });
    auto* pill = rt->gameObject()->AddComponent<Image>();
    pill->sprite = UIArt::Panel();
    pill->type = Image::Type::Sliced;
    pill->color = kPurple;
    // Presses on the badge must reach the button beneath it.
    pill->raycastTarget = false;
    RectTransform* markRt = CreateUIObject("Mark", rt);
    markRt->SetSizeDelta({ size * 0.9f, size * 0.9f });
    auto* mark = markRt->gameObject()->AddComponent<Image>();
    mark->sprite = UIArt::AdMark();
    mark->color = Color::white;
    mark->raycastTarget = false;
}

namespace {

class FollowAlpha : public Behaviour {
public:
    Ref<Label> source;
    Ref<Image> pill;
    float alpha = 1;
    void LateUpdate() override
    {
        Label* text = source.Get();
        Image* image = pill.Get();
        // Overwrites the pill's alpha on each run, so a lasting change of opacity belongs in
        // `alpha`.
        if (text && image)
            image->color.a = alpha * text->color.a;
    }
};

} // namespace

void PillBehind(Image* pill, Label* text)
{
    auto* follow = pill->gameObject()->AddComponent<FollowAlpha>();
    follow->source = Ref<Label>(text);
    follow->pill = Ref<Image>(pill);
    // Taken before the next line scales it: a 0.55 pill behind text at alpha 0.5 starts at 0.275
    // and still returns to 0.55.
    follow->alpha = pill->color.a;
    pill->color.a *= text->color.a;
}

} // namespace Content::UIStyle
