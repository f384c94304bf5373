// Labels that show a number through a format text. NumberText keeps a float and shows it
// with a fixed count of decimals (or truncated toward zero); NumberTextWithConvert
// shortens it with the thousands suffixes ("1.5K"); NumberText_Two shows two numbers.
// TernTextNumber (screen) and TernTextNumberSpace (world) keep a 32-bit integer; their
// _GameDataPkg variants start from a value of the tuning document.
//
// A format text that cannot be formatted (a broken translation) is logged once per label
// and the bare number is shown instead.
#pragma once

#include "platform/tween/ValueTween.h"
#include "platform/ui/Label.h"
#include "platform/ui/WorldLabel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace TernFramework::Core {

class NumberText : public Engine::Text {
public:
    int32_t floatlen = 0; // decimals shown; 0 truncates toward zero
    std::string numberFormat = "{0}";
    float _floatValue = 0.0f;
    float initFloatValue = 0.0f; // applied when created, unless 0
    Engine::ValueTweenHandle<float> lastTween;

    virtual void SetNumber(float value);
    [[nodiscard]] virtual float GetNumber() const { return _floatValue; }
    [[nodiscard]] virtual std::string FormatString();
    [[nodiscard]] virtual std::string FormatNumber(float x);

    // Writes the current value again (after a change of format).
    void Format();
    void FormatTwoNumber(float a, float b);
    // Completes a running number tween first; unaffected by the game's time scale.
    Engine::ValueTweenHandle<float> AnimationTo(float target, float time);

    // The NumberText by child name (when given), else in the children (isChild), else on
    // the object itself. False, with a log line, when there is none.
    static bool ChangeNumber(
        Engine::GameObject* object, float value, bool isChild = false, std::string_view childName = {});
    static bool ChangeNumber(
        Engine::Transform* transform, float value, bool isChild = false, std::string_view childName = {});

    void Awake() override;

protected:
    [[nodiscard]] std::string Apply(const std::string& pattern, const std::string& a, const std::string& b = {});

private:
    bool warned_ = false;
};

class NumberTextWithConvert : public NumberText {
public:
    static const std::array<const char*, 8> NumberConvert_EN;
    static const std::array<const char*, 6> NumberConvert_CN;

    // Shortened with base 1000 and the English suffixes.
    [[nodiscard]] std::string FormatNumber(float x) override;

    // `value` divided by `base` while it is at least `base` and a suffix is left, written
    // with at most two decimals and followed by the suffix. Negative values are shortened
    // by their size, so -1500 reads "-1.5K".
    template <size_t N>
    [[nodiscard]] static std::string ShortFormat(double value, const std::array<const char*, N>& table, double base)
    {
        return ShortFormat(value, table.data(), N, base);
    }
    [[nodiscard]] static std::string ShortFormat(double value, const char* const* table, size_t count, double base);
    // The "0.##" pattern: at most two decimals, no trailing zeros, no point for whole values.
    [[nodiscard]] static std::string TwoDecimals(double value);
};

class NumberText_Two : public NumberText {
public:
    // Empty: this label shows text only through FormatTwoNumber.
    [[nodiscard]] std::string FormatString() override { return {}; }
};

// The integer label of the screen, and of the world.
class TernTextNumber : public Engine::Label {
public:
    int32_t _number = 0;
    std::string format = "{0}";

    [[nodiscard]] int32_t number() const { return _number; }
    void SetNumber(int32_t value);
    void Format();
    Engine::ValueTweenHandle<float> AnimationTo(float time, int32_t dst);

private:
    bool warned_ = false;
};

class TernTextNumberSpace : public Engine::WorldLabel {
public:
    int32_t _number = 0;
    std::string format = "{0}";

    [[nodiscard]] int32_t number() const { return _number; }
    void SetNumber(int32_t value);
    void Format();
    Engine::ValueTweenHandle<float> AnimationTo(float time, int32_t dst);

private:
    bool warned_ = false;
};

// Where the _GameDataPkg labels read the tuning document's integers. The game wires it
// up with its global data; unset (or a missing id) is logged and the number kept.
struct GameDataPkgSource {
    static inline std::function<std::optional<int32_t>(int32_t pkgId)> GetInt;
    [[nodiscard]] static std::optional<int32_t> Read(int32_t pkgId, const std::string& who);
};

class TernTextNumber_GameDataPkg : public TernTextNumber {
public:
    int32_t pkgId = 0; // a GameDataPkgId of the game's data
    void Start() override;
};

class TernTextNumberSpace_GameDataPkg : public TernTextNumberSpace {
public:
    int32_t pkgId = 0;
    void Start() override;
};

// Registers the number-text kinds with the localization items ("TernTextNumber",
// "TernTextNumber_GameDataPkg", "TernTextNumberSpace" take a format text).
void RegisterNumberTextKinds();

namespace detail {
// "{0}" and "{1}" of `pattern` filled; nullopt when the pattern is malformed.
[[nodiscard]] std::optional<std::string> FormatPattern(
    const std::string& pattern, const std::string& a, const std::string& b = {});
// Rounds to the nearest integer, halves to even.
[[nodiscard]] double RoundHalfEven(double x);
} // namespace detail

} // namespace TernFramework::Core
