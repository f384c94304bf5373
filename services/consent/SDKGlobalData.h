// The player's consent to the use of their data for analytics and for advertising: kept
// in the preference store as "agreed/analytics/ads" (e.g. "True/True/False"), handed to
// the ad and analytics services, and asked for through the privacy panel.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <functional>
#include <string>
#include <string_view>

namespace Tern::Sdk::Helper {

class PrivacyPanel;

struct ConsentState {
    bool agreed = false;
    bool analytics = true;
    bool ads = true;

    // Three boolean words joined by "/". Anything else is not a stored consent and gives
    // the defaults; `valid` is then false, except for the empty text of a missing key.
    [[nodiscard]] static ConsentState Parse(std::string_view text, bool* valid = nullptr);
    [[nodiscard]] std::string ToString() const;
    friend bool operator==(const ConsentState&, const ConsentState&) = default;
};

class SDKGlobalData : public Engine::Behaviour {
public:
    static inline Engine::Ref<SDKGlobalData> instance;

    std::string GDPR = "GDPR_store";
    std::function<void()> initDelegate;
    bool isAleadyPrivacyPanelShow = false;
    bool isAleadyLoadADS = false;
    bool isAleadyAagree = false;
    bool isGDPRUser = false;
    bool isAnalyticsOKAllow = true;
    bool isADSAllow = true;
    bool isArriveGDPRBanner = false;
    bool isFromSetPanel = false;
    Engine::Ref<PrivacyPanel> privacyPanel;
    // Runs OnCheck when the component starts (the launcher scene's choice).
    bool checkOnStart = true;
    // False where no consent is asked for in this run (a test of the game's flow): the
    // component then settles at start as for a player consent does not apply to, and ads
    // load at once. True (the default): ads wait for OnCheck and the player's answer.
    bool consentApplies = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnCheck();
    void JudgeIsNeedShowGDPR();
    void LoadAds();
    void Show();

    [[nodiscard]] bool IsAleadyAgree() const { return isAleadyAagree; }
    void IsAleadyAgree(bool value);
    [[nodiscard]] bool IsAnalyticsAllow() const { return isAnalyticsOKAllow; }
    void IsAnalyticsAllow(bool value);
    [[nodiscard]] bool IsADAllow() const { return isADSAllow; }
    void IsADAllow(bool value);

    void ReadStored();
    void SaveConsent();
};

} // namespace Tern::Sdk::Helper
