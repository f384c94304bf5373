/*
 * Turns numbers into label text in two steps: the number becomes a string, then a format text is
 * filled with it. NumberText goes from SetNumber through the virtual FormatString and
 * FormatNumber, so a subclass can change either step. The integer labels convert directly, but
 * share FormatOrWarn and its fallback. Animations feed each tween step back through SetNumber, so
 * the stored value and the text move together.
 */
#include "framework/ui/NumberText.h"

#include "framework/audio/LocalizationItemTypes.h"
#include "framework/core/TernDebug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace TernFramework::Core {

namespace detail {

// Both arguments are strings, so a numeric specifier such as "{0:d}" throws and gives nullopt. An
// argument the pattern doesn't mention is ignored, which lets one-number labels pass an empty b.
std::optional<std::string> FormatPattern(const std::string& pattern, const std::string& a, const std::string& b)
{
    try {
        return fmt::format(fmt::runtime(pattern), a, b);
    } catch (const fmt::format_error&) {
        return std::nullopt;
    }
}

double RoundHalfEven(double x)
{
    const double r = std::round(x);
    // std::round takes halves away from zero, so exact halves are rounded at half size and
    // doubled: 2.5 becomes 1.25, then 1, then 2, while 3.5 becomes 1.75, then 2, then 4.
    if (std::abs(x - std::trunc(x)) == 0.5)
        return 2.0 * std::round(x / 2.0);
    return r;
}

} // namespace detail

namespace {

std::string FormatOrWarn(
    const std::string& pattern, const std::string& a, const std::string& b, bool& warned, const Engine::Component& who)
{
    if (auto text = detail::FormatPattern(pattern, a, b))
        return *std::move(text);
    // The flag belongs to the calling label and stays set, so an animated number with a broken
    // pattern doesn't log at every step.
    if (!warned) {
        warned = true;
        TernDebug::Warnning(fmt::format("{} on '{}': the format \"{}\" cannot be used; the number is shown alone",
            who.TypeName(), who.gameObject()->name(), pattern));
    }
    return a;
}

std::string IntegerText(double x)
{
    // Truncated toward zero; beyond the 64-bit range the float's own digits are written.
    const double t = std::trunc(x);
    // The bound stays below the int64_t maximum of about 9.22e18, which keeps the cast defined.
    // NaN and infinity fail the first test. Going through an integer also makes -0.5 read "0"
    // instead of "-0".
    if (std::isfinite(t) && std::abs(t) < 9.0e18)
        return std::to_string(static_cast<int64_t>(t));
    return fmt::format("{:.0f}", t);
}

} // namespace

// ---------------------------------------------------------------------------------------
// NumberText

void NumberText::Awake()
{
    Engine::Text::Awake();
    // With 0 the label keeps the text it already has.
    if (initFloatValue != 0.0f) {
        SetNumber(initFloatValue);
        TernDebug::Info("name: " + gameObject()->name());
    }
}

void NumberText::SetNumber(float value)
{
    _floatValue = value;
    text = FormatString();
}

std::string NumberText::FormatString()
{
    return Apply(numberFormat, FormatNumber(_floatValue));
}

std::string NumberText::FormatNumber(float x)
{
    // The inner braces take the precision from floatlen: 3.14159 with 2 reads "3.14". With 0, 2.9
    // reads "2".
    if (floatlen > 0)
        return fmt::format("{:.{}f}", x, floatlen);
    return IntegerText(x);
}

std::string NumberText::Apply(const std::string& pattern, const std::string& a, const std::string& b)
{
    return FormatOrWarn(pattern, a, b, warned_, *this);
}

void NumberText::Format()
{
    text = FormatString();
}

void NumberText::FormatTwoNumber(float a, float b)
{
    // Only the first number is kept; b exists in the written text alone.
    _floatValue = a;
    text = Apply(numberFormat, FormatNumber(a), FormatNumber(b));
}

Engine::ValueTweenHandle<float> NumberText::AnimationTo(float target, float time)
{
    // This must come before _floatValue is read below, so that the new tween starts from the old
    // one's target and not from a value halfway.
    if (lastTween && lastTween->IsActive())
        lastTween->Complete();
    // The tween can outlive the label, so each step looks the label up again instead of using a
    // bare this.
    Engine::Ref<NumberText> self(this);
    auto tween = Engine::Tweens::Float(_floatValue, target, time, [self](float v) {
        if (NumberText* label = self.Get())
            label->SetNumber(v);
    });
    tween->SetUpdate(true);
    Engine::Tweens::BindToObject(tween, this);
    lastTween = tween;
    return tween;
}

bool NumberText::ChangeNumber(Engine::GameObject* object, float value, bool isChild, std::string_view childName)
{
    if (!object) {
        TernDebug::Warnning("NumberText.ChangeNumber: no object");
        return false;
    }
    NumberText* label = nullptr;
    // A child name takes precedence over isChild. If no such child exists, the label stays null
    // and the warning below reports it.
    if (!childName.empty()) {
        if (Engine::Transform* child = object->transform()->Find(childName))
            label = child->gameObject()->GetComponent<NumberText>();
    } else if (isChild) {
        label = object->GetComponentInChildren<NumberText>(true);
    } else {
        label = object->GetComponent<NumberText>();
    }
    if (!label) {
        TernDebug::Warnning(fmt::format("NumberText.ChangeNumber: no NumberText on '{}'{}", object->name(),
            childName.empty() ? std::string {} : fmt::format(" child '{}'", childName)));
        return false;
    }
    label->SetNumber(value);
    return true;
}

bool NumberText::ChangeNumber(Engine::Transform* transform, float value, bool isChild, std::string_view childName)
{
    // A null transform is passed on as a null object, so the other overload does the logging and
    // returns false.
    return ChangeNumber(transform ? transform->gameObject() : nullptr, value, isChild, childName);
}

// ---------------------------------------------------------------------------------------
// Short formats

const std::array<const char*, 8> NumberTextWithConvert::NumberConvert_EN { "", "K", "M", "B", "T", "Qa", "Qi", "Sx" };
// In this table and the one above, the index is the number of divisions made, so entry 0 is empty
// and a number below the base gets no suffix.
const std::array<const char*, 6> NumberTextWithConvert::NumberConvert_CN { "", "\xE4\xB8\x87", "\xE4\xBA\xBF",
    "\xE5\x85\x86", "\xE4\xBA\xAC", "\xE5\x9E\x93" };

std::string NumberTextWithConvert::FormatNumber(float x)
{
    // floatlen has no effect here; the decimals come from TwoDecimals.
    return ShortFormat(x, NumberConvert_EN, 1000.0);
}

std::string NumberTextWithConvert::TwoDecimals(double value)
{
    std::string s = fmt::format("{:.2f}", value);
    // "1.50" becomes "1.5" and "2.00" becomes "2". Infinity and NaN have no point and are left
    // whole.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    // A small negative such as -0.001 is first written "-0.00" and stripped to "-0"; the sign is
    // dropped here.
    if (s == "-0")
        s = "0";
    return s;
}

std::string NumberTextWithConvert::ShortFormat(double value, const char* const* table, size_t count, double base)
{
    // Dividing infinity never makes it smaller, so it would run through to the last suffix; it is
    // written without one.
    if (!std::isfinite(value))
        return TwoDecimals(value);
    const bool negative = value < 0;
    double size = std::abs(value);
    size_t i = 0;
    // Past the last suffix the number keeps growing in front of it ("1000Sx").
    while (size >= base && i + 1 < count) {
        // With base 1000, 2500000 becomes 2500, then 2.5 with i at 2, and reads "2.5M".
        size /= base;
        ++i;
    }
    return (negative ? "-" : "") + TwoDecimals(size) + table[i];
}

// ---------------------------------------------------------------------------------------
// Integer labels

void TernTextNumber::SetNumber(int32_t value)
{
    _number = value;
    Format();
}

// Changing format alone leaves the old text on screen until this runs.
void TernTextNumber::Format()
{
    text = FormatOrWarn(format, std::to_string(_number), {}, warned_, *this);
}

// The time comes first here, unlike in NumberText::AnimationTo. Steps are cut toward zero, so on
// the way from 10 to 20 a step of 10.9 still shows 10.
Engine::ValueTweenHandle<float> TernTextNumber::AnimationTo(float time, int32_t dst)
{
    Engine::Ref<TernTextNumber> self(this);
    auto tween = Engine::Tweens::Float(static_cast<float>(_number), static_cast<float>(dst), time, [self](float v) {
        if (TernTextNumber* label = self.Get())
            label->SetNumber(static_cast<int32_t>(v));
    });
    return Engine::Tweens::BindToObject(tween, this);
}

// This class has a different base from TernTextNumber but the same logic, so a change of behaviour
// in one has to be repeated in the other.
void TernTextNumberSpace::SetNumber(int32_t value)
{
    _number = value;
    Format();
}

void TernTextNumberSpace::Format()
{
    text = FormatOrWarn(format, std::to_string(_number), {}, warned_, *this);
}

Engine::ValueTweenHandle<float> TernTextNumberSpace::AnimationTo(float time, int32_t dst)
{
    Engine::Ref<TernTextNumberSpace> self(this);
    auto tween = Engine::Tweens::Float(static_cast<float>(_number), static_cast<float>(dst), time, [self](float v) {
        if (TernTextNumberSpace* label = self.Get())
            label->SetNumber(static_cast<int32_t>(v));
    });
    return Engine::Tweens::BindToObject(tween, this);
}

std::optional<int32_t> GameDataPkgSource::Read(int32_t pkgId, const std::string& who)
{
    std::optional<int32_t> value;
    // Calling an empty std::function would throw, so an unset source is treated like a missing id.
    if (GetInt)
        value = GetInt(pkgId);
    if (!value)
        TernDebug::Warnning(fmt::format("{}: no game data value for id {}", who, pkgId));
    return value;
}

void TernTextNumber_GameDataPkg::Start()
{
    // The test is for presence, not for the value, so a stored 0 is shown too.
    if (auto v = GameDataPkgSource::Read(pkgId, "TernTextNumber_GameDataPkg on '" + gameObject()->name() + "'"))
        SetNumber(*v);
}

void TernTextNumberSpace_GameDataPkg::Start()
{
    if (auto v = GameDataPkgSource::Read(pkgId, "TernTextNumberSpace_GameDataPkg on '" + gameObject()->name() + "'"))
        SetNumber(*v);
}

void RegisterNumberTextKinds()
{
    using Tern::Localization::LocalizationItemTypes;
    LocalizationItemTypes::RegisterField<TernTextNumber>("TernTextNumber", &TernTextNumber::format);
    // The variant inherits format from TernTextNumber, so it is registered through that class and
    // member.
    LocalizationItemTypes::RegisterField<TernTextNumber>("TernTextNumber_GameDataPkg", &TernTextNumber::format);
    LocalizationItemTypes::RegisterField<TernTextNumberSpace>("TernTextNumberSpace", &TernTextNumberSpace::format);
}

} // namespace TernFramework::Core
