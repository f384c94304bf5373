/*
 * Keeps the consent answer in the preference store and passes it to the ad and analytics services.
 * Awake reads the stored text, and Start, which depends on it, either goes on to loading ads or
 * opens the panel. The panel's answers come back through the setters, each of which saves at once;
 * only the one for the agreement also informs the services.
 */
#include "services/consent/SDKGlobalData.h"

#include "framework/core/TernDebug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/ads/AdHelper.h"
#include "services/ads/SdkHelper.h"
#include "services/analytics/AnalysisHelper.h"
#include "services/consent/PrivacyPanel.h"

#include <optional>
#include <vector>

namespace Tern::Sdk::Helper {

namespace {
// Case is ignored but spaces are not: "TRUE" is true, " true" is nullopt. The cast to unsigned
// char is needed because tolower is undefined for negative values.
std::optional<bool> ParseBool(std::string_view word)
{
    std::string lower(word);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    return std::nullopt;
}
} // namespace

ConsentState ConsentState::Parse(std::string_view text, bool* valid)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Empty parts are kept, so "True/True/" gives three parts and fails on the last, while empty
    // text gives one empty part.
    while (true) {
        const size_t slash = text.find('/', start);
        parts.push_back(text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    ConsentState state;
    if (valid)
        *valid = parts.size() == 1 && text.empty();
    if (parts.size() != 3)
        return state;
    const auto a = ParseBool(parts[0]), b = ParseBool(parts[1]), c = ParseBool(parts[2]);
    if (!a || !b || !c)
        return state;
    if (valid)
        *valid = true;
    return { *a, *b, *c };
}

std::string ConsentState::ToString() const
{
    const auto word = [](bool v) { return v ? "True" : "False"; };
    return std::string(word(agreed)) + "/" + word(analytics) + "/" + word(ads);
}

void SDKGlobalData::Awake()
{
    instance = Engine::Ref<SDKGlobalData>(this);
    ReadStored();
    Engine::DontDestroyOnLoad(gameObject());
}

void SDKGlobalData::Start()
{
    if (!consentApplies)
        JudgeIsNeedShowGDPR(); // not a consent user: a stored agreement is passed on, then ads load
    else if (checkOnStart)
        OnCheck();
}

void SDKGlobalData::OnDestroy()
{
    // A later component may have taken over instance in its Awake; the check keeps this one from
    // clearing it.
    if (instance.Get() == this)
        instance = {};
}

void SDKGlobalData::ReadStored()
{
    const std::string text = Engine::PlayerPrefs::GetString(GDPR, "");
    bool valid = true;
    const ConsentState s = ConsentState::Parse(text, &valid);
    if (!valid)
        // An older or damaged form: asked again rather than guessed. The text itself is
        // the player's choice, not a secret, but it is not needed to say what happened.
        TernFramework::Core::TernDebug::Warnning(
            "SDKGlobalData: the stored consent \"" + GDPR + "\" is not in the agreed/analytics/ads form; asking again");
    isAleadyAagree = s.agreed;
    isAnalyticsOKAllow = s.analytics;
    isADSAllow = s.ads;
}

void SDKGlobalData::SaveConsent()
{
    Engine::PlayerPrefs::SetString(GDPR, ConsentState { isAleadyAagree, isAnalyticsOKAllow, isADSAllow }.ToString());
}

void SDKGlobalData::OnCheck()
{
    // Set before the decision below, which would otherwise load ads without asking.
    isGDPRUser = true;
    JudgeIsNeedShowGDPR();
    // The callback runs even while the panel still waits for an answer. It is called through a
    // copy, so it may replace initDelegate while running.
    if (auto cb = initDelegate)
        cb();
}

void SDKGlobalData::JudgeIsNeedShowGDPR()
{
    if (isAleadyAagree) {
        // The ad service gets the flag before loading begins, so the first load already goes by
        // the player's choice.
        if (SdkHelper::Ad)
            SdkHelper::Ad->SetGPDRFlag(isADSAllow);
        LoadAds();
    } else if (isGDPRUser) {
        Show();
    } else {
        LoadAds();
    }
}

void SDKGlobalData::IsAleadyAgree(bool value)
{
    // Tested before the assignment below: a first agreement turns both switches on, so
    // "False/False/True" becomes "True/True/True", while agreeing again leaves "True/False/True"
    // as it is.
    if (value && !isAleadyAagree) {
        isAnalyticsOKAllow = true;
        isADSAllow = true;
    }
    isAleadyAagree = value;
    SaveConsent();
    if (SdkHelper::Ad)
        SdkHelper::Ad->SetGPDRFlag(isADSAllow);
    // A refusal gets here as well: ads load either way, with the flag telling the service what was
    // allowed. Ads already started are not loaded again.
    if (!isAleadyLoadADS)
        LoadAds();
    if (SdkHelper::Analysis)
        SdkHelper::Analysis->OnGDPRSet(isAnalyticsOKAllow);
}

void SDKGlobalData::IsAnalyticsAllow(bool value)
{
    isAnalyticsOKAllow = value;
    SaveConsent();
}

void SDKGlobalData::IsADAllow(bool value)
{
    isADSAllow = value;
    SaveConsent();
}

void SDKGlobalData::LoadAds()
{
    isAleadyLoadADS = true;
    if (SdkHelper::Ad)
        SdkHelper::Ad->BeginLoad();
}

void SDKGlobalData::Show()
{
    if (PrivacyPanel* panel = privacyPanel.Get())
        panel->Show();
}

} // namespace Tern::Sdk::Helper
