// The one UI toolkit of the content: the palette and the builders every screen, panel
// and sandbox is made of, over the shared look of UIStyle. One look throughout: a deep
// blue ground, white rounded cards, dark ink, raised coloured buttons, texts that shrink
// to their box but stay readable, rows that read from the right in Arabic. Every builder takes the part's name first,
// then its parent, its size and its position in the parent.
#pragma once

#include "content/ui/UIStyle.h"
#include "framework/audio/LocalizationItem.h"
#include "framework/ui/NumberText.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {
class Button;
}

namespace Content::UIKit {

// The palette: the shared button faces and inks of UIStyle, and the screens' ground, cards,
// tracks and the dark pill over the world.
inline const Engine::Color kGround { 0.13f, 0.22f, 0.45f, 1 };
inline const Engine::Color kShade { 0.05f, 0.07f, 0.16f, 0.6f };
inline const Engine::Color kCard { 0.98f, 0.98f, 1, 1 };
inline const Engine::Color kInk = UIStyle::kInk;
inline const Engine::Color kSoftInk = UIStyle::kSoftInk;
inline const Engine::Color kAccent = UIStyle::kBlue;
inline const Engine::Color kGreen = UIStyle::kGreen;
inline const Engine::Color kRed = UIStyle::kRed;
inline const Engine::Color kGold = UIStyle::kGold;
inline const Engine::Color kMuted = UIStyle::kGrey;
inline const Engine::Color kTrack { 0.86f, 0.88f, 0.94f, 1 };
inline const Engine::Color kPill = UIStyle::kPill;

// The part name of a screen's title, which takes the display font.
inline constexpr const char* kTitlePart = "Title";

// The smallest type a text shrinks to, in reference units (a phone's 1080 pixels across).
inline constexpr float kSmallestText = 28.0f;

// Whether the language of the texts is read from the right.
[[nodiscard]] bool RightToLeft();

// A row is laid out from its start: the left in most languages, the right in a language
// read from the right, where every x along the row runs the other way. Things whose
// geometry is their meaning (the wheel, the clip) are placed without it.
[[nodiscard]] float Along(float x);
[[nodiscard]] Engine::Vector2 Along(Engine::Vector2 p);

Engine::RectTransform* Rect(
    const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 position = { 0, 0 });
// Fills its parent.
Engine::RectTransform* Stretch(Engine::RectTransform* rt);

// Holds a part at a point of its parent ((0.5, 1) the middle of the top edge, (1, 1) the
// top-right corner), `offset` away from it, so that bars stay at the edges of tall phones
// and tablets; the point and the offset follow the reading direction.
template <class T> T* Pin(T* part, Engine::Vector2 anchor, Engine::Vector2 offset)
{
    Engine::RectTransform* rt = Engine::As<Engine::RectTransform>(part->transform());
    if (RightToLeft())
        anchor.x = 1 - anchor.x;
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(Along(offset));
    return part;
}

// A picture that takes no taps; `sliced` keeps the corners of a rounded sprite.
template <class T = Engine::Image>
T* Picture(const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 position,
    std::shared_ptr<Engine::Sprite> sprite, Engine::Color color, bool sliced = false)
{
    auto* image = Rect(name, parent, size, position)->gameObject()->template AddComponent<T>();
    if constexpr (std::is_base_of_v<Engine::Image, T>) {
        image->sprite = std::move(sprite);
        if (sliced)
            image->type = Engine::Image::Type::Sliced;
    }
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// A rounded card.
Engine::Image* Panel(
    const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 position, Engine::Color color);

// A rounded track and the bar filling it from the start of its row: a plain band inset in
// the track, so its ends stay square however far it has filled. Returns the fill.
Engine::Image* Bar(const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 position,
    Engine::Color track, Engine::Color color);

// Texts shrink to fit their box, so long translations never spill out, but not below a
// readable size. Numbers and titles take the display font.
template <class T = Engine::Label>
T* Text(const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 position, float fontSize,
    Engine::Color color, std::string text = {})
{
    auto* label = Rect(name, parent, size, position)->gameObject()->template AddComponent<T>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->fontSizeMax = fontSize;
    label->fontSizeMin = std::min(fontSize, std::max(kSmallestText, fontSize * 0.55f));
    label->enableAutoSizing = true;
    label->color = color;
    label->horizontalAlignment = Engine::HorizontalAlignment::Center;
    label->verticalAlignment = Engine::VerticalAlignment::Middle;
    label->raycastTarget = false;
    if (std::is_base_of_v<TernFramework::Core::TernTextNumber, T> || std::string_view(name) == kTitlePart)
        UIStyle::Display(label);
    return label;
}

// The localization nodes of one template.
struct Texts {
    Tern::Localization::LocalizationItem* item = nullptr;
    template <class T> T* Key(T* label, const char* key, const char* type = "Label")
    {
        item->localizationItems.push_back({ label, key, type });
        return label;
    }
};
[[nodiscard]] Texts TextsOf(Engine::GameObject& root);

// A rounded button with its text, in the shared button style; `mark` is a shape drawn
// before the text (an ad, a tick), or after it with `markAtEnd` (the knob of a switch
// that is on).
Engine::Button* MakeButton(const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 position,
    Engine::Color color, Engine::Label** label, std::shared_ptr<Engine::Sprite> mark = {}, bool markAtEnd = false);

// A dimming sheet over everything behind a screen, which takes every tap there.
Engine::Image* Shade(Engine::Transform* parent, Engine::Color color = kShade);

} // namespace Content::UIKit
