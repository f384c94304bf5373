// The bridge to the operating system for the device's language and country. On a phone
// the app's native class answers from the system settings; on the desktop the answer
// comes from the POSIX locale (LC_ALL, then LC_MESSAGES, then LANG), and the command line
// may override it. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The locale variables of a process, as they were read.
struct LocaleEnvironment {
    std::string lcAll;
    std::string lcMessages;
    std::string lang;

    [[nodiscard]] static LocaleEnvironment FromProcess();
    // The first non-empty of LC_ALL, LC_MESSAGES, LANG (POSIX precedence).
    [[nodiscard]] const std::string& Effective() const;
};

struct DeviceLocale {
    std::string language = "en"; // lower-case two-letter code
    std::string country; // upper-case code as the system wrote it; may be empty
};

// "ko_KR.UTF-8" -> {"ko", "KR"}; "pt_BR@euro" -> {"pt", "BR"}; "de" -> {"de", ""};
// "C", "POSIX" and "" -> {"en", ""}. The language is lowered, the country kept as written.
[[nodiscard]] DeviceLocale ParseLocaleName(std::string_view name);

// What the native side is called with: on a phone the current activity; on the desktop
// the locale it was started with.
class NativeActivity {
public:
    NativeActivity() = default;
    explicit NativeActivity(LocaleEnvironment environment)
        : environment_(std::move(environment))
    {
    }
    // The running process's activity, read from its environment now.
    [[nodiscard]] static NativeActivity Current();

    [[nodiscard]] const LocaleEnvironment& environment() const { return environment_; }
    [[nodiscard]] DeviceLocale Locale() const { return ParseLocaleName(environment_.Effective()); }

private:
    LocaleEnvironment environment_;
};

class NativeBridge {
public:
    // The ISO country code, e.g. "CN"; may be empty.
    [[nodiscard]] static std::string GetDeviceCountry(const NativeActivity& activity);
    // The two-letter ISO language code, e.g. "zh".
    [[nodiscard]] static std::string GetDeviceLanguage(const NativeActivity& activity);

    // Process-wide values that win over the activity's locale (from --lang / --country).
    // An empty value leaves that part to the locale.
    static void SetOverride(std::string language, std::string country);
    static void ClearOverride();
};

} // namespace Engine
