/*
 * Turns the settings file into a full set of checked values. Parsing starts from the defaults and
 * overwrites just the fields that pass their check, so the caller gets a complete set whatever the
 * file holds. LoadOrCreate deals in turn with no directory, no file, the file's permissions, a
 * bounded read and the parse. It and Parse both end in FromParsed, where the field checks and
 * their warnings are.
 */
#include "services/ads/SdkSettings.h"

#include "framework/core/TernDebug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SafeJson.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

namespace Tern::Sdk::Helper {

using TernFramework::Core::TernDebug;

namespace {

// The length must match exactly, and the predicates compare plain character ranges, so the result
// does not depend on the locale.
bool AllOf(std::string_view s, size_t length, bool (*ok)(char))
{
    return s.size() == length && std::all_of(s.begin(), s.end(), ok);
}

bool IsUpperHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

bool IsHex(char c)
{
    return IsUpperHex(c) || (c >= 'a' && c <= 'f');
}

bool IsKeyChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
}

bool IsUpperAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

} // namespace

bool SdkSettings::IsSdkKey(std::string_view s)
{
    return AllOf(s, 86, IsKeyChar);
}

// Takes hexadecimal digits in either letter case, whereas IsEventTrackerAppId refuses lower-case
// ones.
bool SdkSettings::IsAdUnitId(std::string_view s)
{
    return AllOf(s, 16, IsHex);
}

bool SdkSettings::IsAttributionKey(std::string_view s)
{
    return AllOf(s, 32, IsUpperAlnum);
}

bool SdkSettings::IsEventTrackerAppId(std::string_view s)
{
    return AllOf(s, 32, IsUpperHex);
}

SdkSettings SdkSettings::Defaults()
{
    // Values for the local simulator only; a release build takes its own from this file.
    SdkSettings s;
    // The prefix has 20 characters, so 66 more give the 86 that IsSdkKey asks for. Defaults are
    // not checked when they are made: a malformed one would be written to the new file and then
    // bring a warning at every later start.
    s.sdkKey = "local-simulator-key_" + std::string(66, 'x');
    s.interstitialUnit = "0000000000000001";
    s.rewardedUnit = "0000000000000002";
    s.bannerUnit = "0000000000000003";
    s.attributionApiKey = "LOCALATTRIBUTIONKEY0000000000000";
    s.eventTrackerAppId = "00000000000000000000000000000001";
    return s;
}

// The names written here must match the ones FromParsed looks up. A name it does not look for is
// ignored without a warning, and the field meant by it keeps its default. nlohmann::json sorts
// object keys, so the file lists them alphabetically and not in the order below.
std::string SdkSettings::ToJson() const
{
    const nlohmann::json doc {
        { "sdkKey", sdkKey },
        { "interstitialUnit", interstitialUnit },
        { "rewardedUnit", rewardedUnit },
        { "bannerUnit", bannerUnit },
        { "attributionApiKey", attributionApiKey },
        { "eventTrackerAppId", eventTrackerAppId },
        { "simulator",
            { { "loadLatency", simulator.loadLatency }, { "fillRate", simulator.fillRate },
                { "interstitialSeconds", simulator.interstitialSeconds },
                { "rewardedSeconds", simulator.rewardedSeconds } } },
    };
    return doc.dump(2) + "\n";
}

SdkSettings SdkSettings::Parse(std::string_view text, std::string_view where)
{
    return FromParsed(Engine::SafeJson::Parse(text), where);
}

SdkSettings SdkSettings::FromParsed(Engine::SafeJson::Parsed parsed, std::string_view where)
{
    // Nothing of the file's text is logged, not even a number: the position says where.
    for (const size_t at : parsed.clampedAt)
        TernDebug::Warnning(std::string(where) + ": a number at byte " + std::to_string(at)
            + " is beyond range and read as the nearest limit");
    // The parser's error is added only when there is no document at all. Text such as [1] parses
    // well but is no object, so its warning has no reason in brackets.
    if (!parsed.doc || !parsed.doc->is_object()) {
        TernDebug::Warnning(std::string(where) + ": not a JSON object"
            + (parsed.doc ? std::string() : " (" + parsed.error + ")") + "; the default SDK settings are used");
        return Defaults();
    }
    const nlohmann::json& doc = *parsed.doc;
    // Because s begins as the defaults, a field that is absent or refused keeps its default simply
    // by not being written.
    SdkSettings s = Defaults();
    const auto text_field = [&](const char* name, std::string& out, bool (*valid)(std::string_view), const char* form) {
        const auto it = doc.find(name);
        if (it == doc.end())
            return;
        // The type is tested first because get_ref throws when the value is not a string. An
        // absent field returned silently above; only one that is present and wrong is warned
        // about.
        if (it->is_string() && valid(it->get_ref<const std::string&>())) {
            out = it->get<std::string>();
            return;
        }
        TernDebug::Warnning(std::string(where) + ": \"" + name + "\" is not " + form + "; its default is used");
    };
    text_field("sdkKey", s.sdkKey, IsSdkKey, "86 letters, digits, '-' or '_'");
    text_field("interstitialUnit", s.interstitialUnit, IsAdUnitId, "16 hexadecimal digits");
    text_field("rewardedUnit", s.rewardedUnit, IsAdUnitId, "16 hexadecimal digits");
    text_field("bannerUnit", s.bannerUnit, IsAdUnitId, "16 hexadecimal digits");
    text_field("attributionApiKey", s.attributionApiKey, IsAttributionKey, "32 upper-case letters or digits");
    text_field("eventTrackerAppId", s.eventTrackerAppId, IsEventTrackerAppId, "32 upper-case hexadecimal digits");

    const auto sim = doc.find("simulator");
    if (sim != doc.end() && sim->is_object()) {
        const auto number = [&](const char* name, float& out, float lo, float hi) {
            const auto it = sim->find(name);
            if (it == sim->end())
                return;
            // Both ends of the range are allowed, and a value outside it is refused, not clamped:
            // a fillRate of 1 is taken, while 1.5 leaves the default. The test is made on the
            // double, before the narrowing to float, so a huge number never reaches that
            // conversion.
            if (it->is_number() && it->get<double>() >= lo && it->get<double>() <= hi) {
                out = it->get<float>();
                return;
            }
            TernDebug::Warnning(std::string(where) + ": \"simulator." + name + "\" is not a number from "
                + std::to_string(lo) + " to " + std::to_string(hi) + "; its default is used");
        };
        number("loadLatency", s.simulator.loadLatency, 0.0f, 600.0f);
        number("fillRate", s.simulator.fillRate, 0.0f, 1.0f);
        number("interstitialSeconds", s.simulator.interstitialSeconds, 0.0f, 120.0f);
        number("rewardedSeconds", s.simulator.rewardedSeconds, 0.0f, 120.0f);
    } else if (sim != doc.end()) {
        TernDebug::Warnning(std::string(where) + ": \"simulator\" is not an object; its defaults are used");
    }
    return s;
}

SdkSettings SdkSettings::LoadOrCreate(const std::string& dataDir)
{
    // Without a data directory nothing is read or written.
    if (dataDir.empty())
        return Defaults();
    const std::filesystem::path path = std::filesystem::path(dataDir) / FileName;
    // The file system calls below report through ec instead of throwing. Each call overwrites it,
    // so it has to be read before the next one.
    std::error_code ec;
    // Temporaries of saves killed before their rename ("sdk-settings.json.tmp<pid>").
    Engine::RemoveStaleTemporaries(dataDir, std::string(FileName) + ".tmp");
    if (!std::filesystem::exists(path, ec)) {
        SdkSettings s = Defaults();
        // The result is not looked at here, because a directory that could not be made shows up as
        // a failed write just below. The defaults are returned either way.
        std::filesystem::create_directories(dataDir, ec);
        // It holds the keys: readable by its owner only.
        if (!Engine::WriteFileAtomic(path.string(), s.ToJson(), 0600))
            TernDebug::Warnning(std::string(FileName) + ": cannot be created; the default SDK settings are used");
        return s;
    }
    // Bounded in size and nesting like the other files of the data directory. A file
    // beyond the limits is no settings file being edited: it is kept aside, so it costs
    // no later start anything, and the next start writes the defaults in its place.
    const auto beyondLimits = [&](const std::string& problem) {
        const std::string aside = Engine::SafeJson::MoveAside(path.string());
        TernDebug::Warnning(
            path.string() + ": " + problem + "; moved to '" + aside + "', the default SDK settings are used");
        return Defaults();
    };
    // A file others may read (written by an older build, or by hand) is made private.
    namespace fs = std::filesystem;
    const fs::perms mode = fs::status(path, ec).permissions();
    constexpr fs::perms others = fs::perms::group_all | fs::perms::others_all;
    if (!ec && fs::is_regular_file(path, ec) && (mode & others) != fs::perms::none) {
        // Only the group and other bits are taken away, so 0644 becomes 0600 and the owner's own
        // bits stay. A failure costs a warning, and the file is still read.
        fs::permissions(path, others, fs::perm_options::remove, ec);
        if (ec)
            TernDebug::Warnning(
                std::string(FileName) + ": readable by other users and cannot be made private (" + ec.message() + ")");
    }
    std::string error;
    std::optional<std::string> text = Engine::SafeJson::ReadFile(path.string(), error);
    if (!text) {
        // When file_size fails it returns the largest possible value, which would pass the
        // comparison; the test of ec after it rules that out. Only an oversized file is moved
        // aside, while one that cannot be read for another reason stays in place.
        if (std::filesystem::file_size(path, ec) > Engine::SafeJson::kMaxFileBytes && !ec)
            return beyondLimits(error);
        TernDebug::Warnning(
            std::string(FileName) + ": cannot be read (" + error + "); the default SDK settings are used");
        return Defaults();
    }
    auto parsed = Engine::SafeJson::Parse(*text);
    // Tested before FromParsed, which does not look at overLimit and would leave the file where it
    // is.
    if (parsed.overLimit)
        return beyondLimits(parsed.error);
    return FromParsed(std::move(parsed), FileName);
}

} // namespace Tern::Sdk::Helper
