// The process-wide holder of the SDK services: analytics, ads and the (empty) in-app
// purchase slot, created once in the first scene and kept across scene loads. Which ad
// backend runs is chosen before the holder is created (`options`): the simulator, or the
// SDK-less backend.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "services/ads/AdHelper.h"
#include "services/ads/SdkBaseHelper.h"
#include "services/ads/SdkSettings.h"
#include "services/analytics/AnalysisHelper.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine::Sdk {
class SimulatedAdSdk;
}

namespace Tern::Sdk::Helper {

class AdHelper_Mediation;

class Sdk_ChannelData {
public:
    std::string channel = "ow";
};

class IapHelper final : public SdkBaseHelper {
public:
    void Init() override { }
    void OnApplication(bool) override { }
};

enum class AdsMode { None, Simulated };

struct SdkOptions {
    AdsMode ads = AdsMode::None; // the game picks the simulator unless told "--ads none"
    uint32_t seed = 1;
    // Whether the consent panel's check runs at start; the game turns it on, a test of the
    // flow leaves it off so that no panel waits for an answer (consent then does not apply
    // and adverts load at once). With it on, adverts wait for the player's answer.
    bool askConsent = false;
    // Analytics files go to "<data dir>/analytics"; false keeps them in memory only.
    bool analyticsFiles = true;
};

class SdkHelper : public Engine::Behaviour {
public:
    static inline Engine::Ref<SdkHelper> instance;
    static inline std::unique_ptr<AnalysisHelper> Analysis;
    static inline std::unique_ptr<AdHelper> Ad;
    static inline std::unique_ptr<IapHelper> Iap;
    static inline std::unique_ptr<Sdk_ChannelData> ChannelData;
    static inline SdkOptions options;

    bool isInit = false;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    void InitHelpers();

    // The settings in use (read from the data directory by InitHelpers).
    static inline SdkSettings settings;

    // The running simulator, when the simulated backend is in use; else null.
    [[nodiscard]] static Engine::Sdk::SimulatedAdSdk* Simulator();
    [[nodiscard]] static AdHelper_Mediation* Mediation();

    // True while a screen of the services covers the game as the platform's own would (a
    // house advert, the consent panel's pages, the rating dialog): taps are theirs then.
    [[nodiscard]] static bool IsCoveringGame();

    // Services without a holder object (flow tests): the SDK-less ad backend and
    // analytics kept in memory.
    static void InitStandalone();
    // Drops every service (a new runtime in tests).
    static void Shutdown();

private:
    static void CreateServices(SdkHelper* holder);
    static inline Engine::Ref<AdHelper_Mediation> mediation_;
    bool adScreenOpen_ = false;
};

} // namespace Tern::Sdk::Helper
