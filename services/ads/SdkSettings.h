// The SDK settings of the data directory ("sdk-settings.json"): the mediation SDK key,
// the three ad unit ids, the analytics keys and the simulator's behaviour. Written with
// defaults on the first run. Each value is checked for its format; a bad one costs one
// warning naming the field (never its value) and that field's default. A file that does
// not parse is left as it is for the player to mend, and the defaults are used. A file
// beyond the limits of SafeJson (larger than kMaxFileBytes, nested deeper than kMaxDepth)
// costs one warning naming the file and the limit; it is moved aside to
// "sdk-settings.json.corrupt", the defaults are used and the next start writes them.
#pragma once

#include "platform/engine/SafeJson.h"
#include "platform/sdk/AdMediationSdk.h"

#include <string>
#include <string_view>

namespace Tern::Sdk::Helper {

struct SdkSettings {
    static constexpr const char* FileName = "sdk-settings.json";

    std::string sdkKey; // 86 of [A-Za-z0-9_-]
    std::string interstitialUnit; // 16 hexadecimal digits
    std::string rewardedUnit;
    std::string bannerUnit;
    std::string attributionApiKey; // 32 of [A-Z0-9]
    std::string eventTrackerAppId; // 32 upper-case hexadecimal digits
    Engine::Sdk::SimulatedAdSettings simulator;

    [[nodiscard]] static SdkSettings Defaults();
    // Parses a settings document; `where` names it in warnings.
    [[nodiscard]] static SdkSettings Parse(std::string_view text, std::string_view where);
    // The same for a document SafeJson has parsed.
    [[nodiscard]] static SdkSettings FromParsed(Engine::SafeJson::Parsed parsed, std::string_view where);
    // Reads "<dataDir>/sdk-settings.json", creating it with the defaults when missing.
    [[nodiscard]] static SdkSettings LoadOrCreate(const std::string& dataDir);
    [[nodiscard]] std::string ToJson() const;

    [[nodiscard]] static bool IsSdkKey(std::string_view s);
    [[nodiscard]] static bool IsAdUnitId(std::string_view s);
    [[nodiscard]] static bool IsAttributionKey(std::string_view s);
    [[nodiscard]] static bool IsEventTrackerAppId(std::string_view s);
};

} // namespace Tern::Sdk::Helper
