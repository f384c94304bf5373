// The look every screen shares: the palette, the rounded display font of titles, buttons
// and numbers, the button face with its depth and press squash, the advert badge, and the
// contrast rule every text keeps (4.5 : 1 against what is behind it).
#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

#include <memory>

namespace Engine {
class Button;
class Font;
class Image;
class Label;
class Transform;
} // namespace Engine

namespace Content::UIStyle {

// Button faces: white text reads on each at 4.5 : 1 or better; a gold face takes dark text.
inline const Engine::Color kGreen { 0.09f, 0.52f, 0.25f, 1 };
inline const Engine::Color kBlue { 0.13f, 0.4f, 0.85f, 1 };
inline const Engine::Color kRed { 0.8f, 0.2f, 0.2f, 1 };
inline const Engine::Color kGrey { 0.36f, 0.4f, 0.52f, 1 };
inline const Engine::Color kGold { 1, 0.78f, 0.2f, 1 };
inline const Engine::Color kPurple { 0.45f, 0.25f, 0.8f, 1 };
// Texts: ink on white cards, a softer ink for second lines, brown on gold.
inline const Engine::Color kInk { 0.12f, 0.14f, 0.22f, 1 };
inline const Engine::Color kSoftInk { 0.33f, 0.36f, 0.47f, 1 };
inline const Engine::Color kBrown { 0.35f, 0.18f, 0.02f, 1 };
// A dark pill over the world: white text reads on it over the brightest sky.
inline const Engine::Color kPill { 0, 0, 0, 0.55f };

// Relative luminance of a colour (its alpha ignored) and the contrast ratio of two colours,
// 1 (the same) to 21 (black on white).
[[nodiscard]] float Luminance(const Engine::Color& c);
[[nodiscard]] float Contrast(const Engine::Color& a, const Engine::Color& b);
// The text colour for an opaque face: white where it reads at 4.5 : 1, else the darker of
// ink and brown that reads best.
[[nodiscard]] Engine::Color TextOn(const Engine::Color& face);

// The rounded display font (packaged with the game) with the default font's faces behind
// it for scripts it does not cover (Arabic, CJK).
[[nodiscard]] std::shared_ptr<Engine::Font> DisplayFont();
// Sets the display font on a label: titles, button captions and numbers.
void Display(Engine::Label* label);

// Styles a button built on `face` (its own image) with `caption` on it: the raised face
// with its bottom edge and top light, the caption in the display font in the colour that
// reads on the face, and a squash while pressed.
void StyleButton(Engine::Button* button, Engine::Image* face, Engine::Label* caption);
// The squash while pressed, for buttons that keep their own face.
void Squash(Engine::Button* button);

// The badge of a button that plays an advert: a film mark in a dark pill over its top
// corner at the end of the row (the start when `atStart`). `buttonSize` in reference units.
void AdBadge(Engine::Transform* button, Engine::Vector2 buttonSize, bool rightToLeft);

// A pill behind a text that the game shows and hides by the text's alpha: the pill fades
// with it. `pill` is drawn before the text (an earlier sibling).
void PillBehind(Engine::Image* pill, Engine::Label* text);

} // namespace Content::UIStyle
