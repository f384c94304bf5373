// Device language and country from the POSIX locale, with a command-line override.
#include "platform/sdk/NativeBridge.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace Engine {
namespace {

// An unset variable and an empty one both give an empty string, which Effective skips.
std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

struct Override {
    std::string language;
    std::string country;
};

// The bridge is a static class; its override is the one piece of state it keeps.
Override& TheOverride()
{
    static Override value;
    return value;
}

} // namespace

LocaleEnvironment LocaleEnvironment::FromProcess()
{
    return { Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG") };
}

// The reference points into this object and must not outlive it. If all three are empty the result
// is empty too, and parses to the defaults.
const std::string& LocaleEnvironment::Effective() const
{
    if (!lcAll.empty())
        return lcAll;
    if (!lcMessages.empty())
        return lcMessages;
    return lang;
}

DeviceLocale ParseLocaleName(std::string_view name)
{
    // language[_territory][.codeset][@modifier]
    std::string_view base = name.substr(0, name.find_first_of(".@"));
    // Either separator works: "pt-BR" splits at 2. With none, sep is npos and the whole base is
    // the language.
    size_t sep = base.find_first_of("_-");
    std::string_view language = base.substr(0, sep);
    std::string_view country = sep == std::string_view::npos ? std::string_view() : base.substr(sep + 1);

    DeviceLocale result;
    // Without a language the country is dropped as well: "_US" gives "en" and an empty country.
    if (language.empty() || language == "C" || language == "POSIX")
        return result;
    result.language.assign(language);
    // std::tolower needs a value in the unsigned char range, hence the parameter type.
    std::transform(result.language.begin(), result.language.end(), result.language.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    result.country.assign(country);
    return result;
}

NativeActivity NativeActivity::Current()
{
    return NativeActivity(LocaleEnvironment::FromProcess());
}

std::string NativeBridge::GetDeviceCountry(const NativeActivity& activity)
{
    // Language and country fall back separately, so overriding one leaves the other to the locale.
    const Override& o = TheOverride();
    return o.country.empty() ? activity.Locale().country : o.country;
}

std::string NativeBridge::GetDeviceLanguage(const NativeActivity& activity)
{
    const Override& o = TheOverride();
    return o.language.empty() ? activity.Locale().language : o.language;
}

void NativeBridge::SetOverride(std::string language, std::string country)
{
    // Both parts are replaced together; an empty argument erases an earlier override of that part.
    TheOverride() = { std::move(language), std::move(country) };
}

void NativeBridge::ClearOverride()
{
    TheOverride() = {};
}

} // namespace Engine
