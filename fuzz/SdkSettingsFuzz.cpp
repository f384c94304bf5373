// The SDK settings file ("sdk-settings.json"), through the same read the game does at
// start: any file gives settings whose every value has its format, settings that write
// and read back unchanged, and no log line that quotes the file's secrets.
#include "fuzz/FuzzSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/ads/SdkSettings.h"

#include <string>

using Tern::Sdk::Helper::SdkSettings;

namespace {
bool Valid(const SdkSettings& s)
{
    const auto& sim = s.simulator;
    return SdkSettings::IsSdkKey(s.sdkKey) && SdkSettings::IsAdUnitId(s.interstitialUnit)
        && SdkSettings::IsAdUnitId(s.rewardedUnit) && SdkSettings::IsAdUnitId(s.bannerUnit)
        && SdkSettings::IsAttributionKey(s.attributionApiKey) && SdkSettings::IsEventTrackerAppId(s.eventTrackerAppId)
        && sim.loadLatency >= 0 && sim.loadLatency <= 600 && sim.fillRate >= 0 && sim.fillRate <= 1
        && sim.interstitialSeconds >= 0 && sim.interstitialSeconds <= 120 && sim.rewardedSeconds >= 0
        && sim.rewardedSeconds <= 120;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Runtime();
    static const std::string dir = FuzzSupport::ScratchDir("sdk-settings");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Written as a file replaced whole, as a player's editor would.
    FUZZ_CHECK(Engine::WriteFileAtomic(dir + "/" + SdkSettings::FileName, text, 0600));
    Engine::LogCapture log;
    const SdkSettings s = SdkSettings::LoadOrCreate(dir);
    FUZZ_CHECK(Valid(s));
    const SdkSettings defaults = SdkSettings::Defaults();
    // A key, unit or id taken from the file is never quoted in the log.
    for (const std::string* secret : { &s.sdkKey, &s.attributionApiKey, &s.eventTrackerAppId, &s.interstitialUnit,
             &s.rewardedUnit, &s.bannerUnit }) {
        if (*secret == defaults.sdkKey || *secret == defaults.attributionApiKey || *secret == defaults.eventTrackerAppId
            || *secret == defaults.interstitialUnit || *secret == defaults.rewardedUnit
            || *secret == defaults.bannerUnit)
            continue;
        for (const auto& line : log.Lines())
            FUZZ_CHECK(line.text.find(*secret) == std::string::npos);
    }
    const SdkSettings again = SdkSettings::Parse(s.ToJson(), "again");
    FUZZ_CHECK(again.ToJson() == s.ToJson());
    return 0;
}
