// The analytics facade and its three backends (progression, install attribution, custom
// events). The facade fans each report out to the backends in that order; a backend that
// fails costs the later ones that one report, and the caller never sees the failure.
// Each backend translates the report for its SDK, reached through its interface.
#pragma once

#include "platform/sdk/AnalyticsSdk.h"
#include "services/ads/AdTypes.h"
#include "services/ads/SdkBaseHelper.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tern::Sdk::Helper {

// Each hook has an empty body, so a backend overrides just the reports its SDK takes and the rest
// pass through it without effect. The hooks take std::string while the facade's methods take
// string_view, so text must be copied into a string before it reaches a backend.
class AnalysisBaseHelper {
public:
    virtual ~AnalysisBaseHelper() = default;
    virtual void Init() { }
    virtual void OnApplication(bool isPause) { }
    virtual void OnEvent(const std::string& _event, const std::string& _flag, const std::string& _params) { }
    // An override of one OnEvent overload hides the other when called through the derived type,
    // which is why the backends that take events override both. Calls through this base see both
    // in any case.
    virtual void OnEvent(const std::string& _event, const std::map<std::string, std::string>& _params) { }
    virtual void OnLevelBegin(const std::string& _levelName) { }
    virtual void OnLevelComplete(const std::string& _levelName) { }
    virtual void OnLevelFail(const std::string& _levelName, const std::string& _reason) { }
    virtual void PlayLevel(int32_t _level) { }
    virtual void OnAdEvent(
        AdType adType, AdStatus _status, const std::string& _place, const std::string& _sdk, const std::string& _info)
    {
    }
    virtual void OnGDPRSet(bool isAgree) { }
};

// Takes both event forms, all three level results and ad events. It leaves OnApplication,
// PlayLevel and OnGDPRSet at their empty defaults, so a pause or a consent change does not reach
// this SDK from here.
class AnalysisHelper_Progression final : public AnalysisBaseHelper {
public:
    // Keeps a reference and does not own the SDK, so the SDK must outlive every later call on this
    // backend.
    explicit AnalysisHelper_Progression(Engine::Sdk::IProgressionSdk& sdk)
        : sdk_(sdk)
    {
    }
    void Init() override;
    void OnEvent(const std::string& _event, const std::string& _flag, const std::string& _params) override;
    void OnEvent(const std::string& _event, const std::map<std::string, std::string>& _params) override;
    void OnLevelBegin(const std::string& _levelName) override;
    void OnLevelComplete(const std::string& _levelName) override;
    void OnLevelFail(const std::string& _levelName, const std::string& _reason) override;
    void OnAdEvent(AdType adType, AdStatus _status, const std::string& _place, const std::string& _sdk,
        const std::string& _info) override;

    // Static, as is KindOf: the translation depends on the enum value alone and can be checked
    // without an SDK object.
    [[nodiscard]] static Engine::Sdk::IProgressionSdk::AdAction ActionOf(AdStatus status);
    [[nodiscard]] static Engine::Sdk::IProgressionSdk::AdKind KindOf(AdType type);

private:
    Engine::Sdk::IProgressionSdk& sdk_;
};

class AnalysisHelper_Attribution final : public AnalysisBaseHelper {
public:
    AnalysisHelper_Attribution(Engine::Sdk::IAttributionSdk& sdk, std::string apiKey)
        : instance(&sdk)
        , apiKey_(std::move(apiKey))
    {
    }
    Engine::Sdk::IAttributionSdk* instance;
    int32_t first_login_time = 0;
    // The preference key of the first start's time (Unix seconds), kept by this backend.
    static constexpr std::string_view FirstLoginKey = "First_Login";

    void Init() override;
    void OnApplication(bool isPause) override;
    void OnLevelComplete(const std::string& _levelName) override;
    void OnGDPRSet(bool isAgree) override;

private:
    std::string apiKey_;
};

// OnLevelFail is not overridden, so a failed level leaves no report through this backend, while a
// begun or completed one is handled.
class AnalysisHelper_EventTracker final : public AnalysisBaseHelper {
public:
    AnalysisHelper_EventTracker(Engine::Sdk::IEventTrackerSdk& sdk, std::string appId)
        : sdk_(sdk)
        , appId_(std::move(appId))
    {
    }
    void Init() override;
    void OnEvent(const std::string& _event, const std::string& _flag, const std::string& _params) override;
    void OnEvent(const std::string& _event, const std::map<std::string, std::string>& _params) override;
    void OnLevelBegin(const std::string& _levelName) override;
    void OnLevelComplete(const std::string& _levelName) override;
    void OnAdEvent(AdType adType, AdStatus _status, const std::string& _place, const std::string& _sdk,
        const std::string& _info) override;

    [[nodiscard]] static std::string TypeText(AdType type);
    [[nodiscard]] static std::string StatusText(AdStatus status);

private:
    Engine::Sdk::IEventTrackerSdk& sdk_;
    std::string appId_;
};

class AnalysisHelper final : public SdkBaseHelper {
public:
    struct Config {
        std::string directory; // folder of the three files; empty: memory only
        std::string attributionApiKey;
        std::string eventTrackerAppId;
    };
    static constexpr const char* ProgressionFile = "progression.jsonl";
    static constexpr const char* AttributionFile = "attribution.jsonl";
    static constexpr const char* EventTrackerFile = "events.jsonl";

    explicit AnalysisHelper(Config config);

    // Declared before the SDK pointers below, so it is destroyed after them. A backend's
    // destructor must therefore not use its SDK, which is already gone by then.
    std::vector<std::unique_ptr<AnalysisBaseHelper>> analyses;

    void Init() override;
    void OnApplication(bool isPause) override;
    void OnEvent(std::string_view _event, std::string_view _flag, std::string_view _params);
    void OnEvent(std::string_view _event, const std::map<std::string, std::string>& _params);
    void OnLevelBegin(std::string_view _levelName);
    void OnLevelComplete(std::string_view _levelName);
    void OnLevelFail(std::string_view _levelName, std::string_view _reason);
    void PlayLevel(int32_t _level);
    // SDKGlobalData passes the analytics switch here, not the overall agreement. Agreeing again
    // with "True/False/True" stored therefore arrives as false.
    void OnGDPRSet(bool isAgree);
    void OnAdEvent(
        AdType adType, AdStatus _status, std::string_view _place, std::string_view _sdk, std::string_view _info);

    // The local SDKs behind the backends, for tests and tools.
    [[nodiscard]] Engine::Sdk::LocalProgressionSdk& progressionSdk() { return *progression_; }
    // The dereference needs the pointer to be set, and the returned reference is good only for as
    // long as this facade lives. The same holds for its two neighbours.
    [[nodiscard]] Engine::Sdk::LocalAttributionSdk& attributionSdk() { return *attribution_; }
    [[nodiscard]] Engine::Sdk::LocalEventTrackerSdk& eventTrackerSdk() { return *tracker_; }

    // The level and custom reports of this process, oldest first (a short journal for
    // tests and the developer; the SDK records above keep everything).
    struct Event {
        std::string kind; // "LevelBegin", "LevelComplete", "LevelFail" or "Event"
        std::string name;
        std::string flag;
        std::string param; // custom events: the parameter; level fail: the reason
    };
    static inline std::vector<Event> events;
    static constexpr size_t MaxEvents = 512;
    // Empties the journal alone; the backends and the records of their SDKs stay as they are.
    static void Reset() { events.clear(); }

private:
    // A template, so its body must be visible wherever it is called; keep the callers in the
    // source file that defines it.
    template <class F> void Each(F&& f);
    static void Journal(Event e);

    Config config_;
    std::unique_ptr<Engine::Sdk::LocalProgressionSdk> progression_;
    std::unique_ptr<Engine::Sdk::LocalAttributionSdk> attribution_;
    std::unique_ptr<Engine::Sdk::LocalEventTrackerSdk> tracker_;
};

} // namespace Tern::Sdk::Helper
