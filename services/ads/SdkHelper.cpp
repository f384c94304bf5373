/*
 * Services are built in one place, CreateServices, either for a holder component or standalone
 * with a null holder. The order there matters, because later services read what earlier ones set
 * up. Once running, the holder passes pauses on to the services and, frame by frame, brings the
 * house advert and banner in line with the simulator. Shutdown takes everything down again. The
 * services are static, so they are reached without the holder.
 */
#include "services/ads/SdkHelper.h"

#include "framework/audio/NativeHelper.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "services/ads/AdHelper.h"
#include "services/ads/AdHelper_Mediation.h"
#include "services/ads/HouseAdPanel.h"
#include "services/analytics/AnalysisHelper.h"
#include "services/consent/PrivacyPanel.h"
#include "services/consent/SDKGlobalData.h"
#include "services/review/AppReview.h"

#include <filesystem>

namespace Tern::Sdk::Helper {

void SdkHelper::Awake()
{
    isInit = false;
    instance = Engine::Ref<SdkHelper>(this);
    Engine::DontDestroyOnLoad(gameObject());
    InitHelpers();
}

void SdkHelper::InitHelpers()
{
    if (isInit)
        return;
    isInit = true;
    CreateServices(this);
}

// ChannelData comes first because the event tracker reads the channel during Analysis->Init, and
// settings come before the analytics keys copied from them. A null holder gives default settings,
// analytics without a directory and an empty factory, hence the SDK-less backend.
void SdkHelper::CreateServices(SdkHelper* holder)
{
    ChannelData = std::make_unique<Sdk_ChannelData>();
    ChannelData->channel = TernFramework::Core::NativeHelper::GetAppVersion();

    const std::string& dataDir = Engine::Application::persistentDataPath();
    settings = holder ? SdkSettings::LoadOrCreate(dataDir) : SdkSettings::Defaults();

    AnalysisHelper::Config analytics;
    if (holder && options.analyticsFiles && !dataDir.empty())
        analytics.directory = (std::filesystem::path(dataDir) / "analytics").string();
    analytics.attributionApiKey = settings.attributionApiKey;
    analytics.eventTrackerAppId = settings.eventTrackerAppId;
    Analysis = std::make_unique<AnalysisHelper>(std::move(analytics));
    Analysis->Init();

    mediation_ = {};
    AdHelper::BackendFactory factory;
    if (holder && options.ads == AdsMode::Simulated) {
        factory = [holder]() -> IAdCommpent* {
            auto* m = holder->gameObject()->AddComponent<AdHelper_Mediation>();
            m->sdkKey = settings.sdkKey;
            m->interstitialUnit = settings.interstitialUnit;
            m->rewardedUnit = settings.rewardedUnit;
            m->bannerUnit = settings.bannerUnit;
            Engine::Sdk::SimulatedAdSettings sim = settings.simulator;
            // The seed comes from the options and replaces whatever the settings hold, so it is
            // not configurable through the settings file.
            sim.seed = options.seed;
            m->SetSdk(std::make_unique<Engine::Sdk::SimulatedAdSdk>(sim));
            mediation_ = Engine::Ref<AdHelper_Mediation>(m);
            return m;
        };
    }
    Ad = std::make_unique<AdHelper>(std::move(factory));
    Ad->Init();
    // Set only if the factory has run. The check captures its own Ref, so clearing mediation_
    // later does not change its answer.
    if (mediation_.Get()) {
        Engine::Ref<AdHelper_Mediation> backend = mediation_;
        Ad->backendAlive = [backend] { return backend.Get() != nullptr; };
    }

    Iap = std::make_unique<IapHelper>();
    Iap->Init();
}

void SdkHelper::InitStandalone()
{
    Shutdown();
    CreateServices(nullptr);
}

void SdkHelper::Shutdown()
{
    // The backend component belongs to the game object and is not destroyed here, so its callback
    // is removed before the AdHelper it reports to goes away.
    if (AdHelper_Mediation* m = mediation_.Get())
        m->SetAdHelperCallback(nullptr);
    Ad.reset();
    Analysis.reset();
    Iap.reset();
    ChannelData.reset();
    mediation_ = {};
    instance = {};
}

Engine::Sdk::SimulatedAdSdk* SdkHelper::Simulator()
{
    AdHelper_Mediation* m = mediation_.Get();
    // The cast gives null when the backend runs on an SDK other than the simulator.
    return m ? dynamic_cast<Engine::Sdk::SimulatedAdSdk*>(m->sdk()) : nullptr;
}

bool SdkHelper::IsCoveringGame()
{
    if (Engine::Sdk::SimulatedAdSdk* sim = Simulator(); sim && sim->Showing())
        return true;
    if (const SDKGlobalData* consent = SDKGlobalData::instance.Get(); consent && consent->isAleadyPrivacyPanelShow)
        if (const PrivacyPanel* panel = consent->privacyPanel.Get()) {
            const int32_t page = panel->CurrentPage();
            if (page >= 0 && page <= 3) // the banner left after declining covers nothing
                return true;
        }
    return UIRateDialog::current.Get() != nullptr;
}

AdHelper_Mediation* SdkHelper::Mediation()
{
    return mediation_.Get();
}

void SdkHelper::Update()
{
    // The house advert is drawn as a screen over everything while the simulator shows one.
    Engine::Sdk::SimulatedAdSdk* sim = Simulator();
    const bool showing = sim && sim->Showing().has_value();
    // IsOpen also counts a panel still being opened, so a slow opening does not request a second
    // one on the next frame.
    if (showing && !HouseAdPanel::IsOpen()) {
        if (auto* ui = TernFramework::Core::UIManager::instance.Get())
            ui->OpenUI<HouseAdPanel>();
    }
    // Runs with a null simulator too, so the strip can follow the simulator going away.
    HouseBanner::Sync(sim);
}

void SdkHelper::OnApplicationPause(bool paused)
{
    // Does nothing once isInit is set; a pause that comes earlier creates the services first.
    InitHelpers();
    if (Analysis)
        Analysis->OnApplication(paused);
    if (Ad)
        Ad->OnApplication(paused);
    if (Iap)
        Iap->OnApplication(paused);
}

void SdkHelper::OnDestroy()
{
    // Awake lets a newer holder replace the instance, so an older one destroyed afterwards must
    // not shut down services it no longer represents.
    if (instance.Get() == this)
        Shutdown();
}

} // namespace Tern::Sdk::Helper
