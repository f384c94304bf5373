// The services as the launcher scene and the templates hold them: the SDK holder, the
// consent data with its privacy panel, the review prompt, and the looks of the house
// advert, the banner and the rating dialog. Three sandbox scenes show each screen alone:
// "HouseAdSandbox", "PrivacySandbox" (and "PrivacySettingsSandbox", the panel opened from
// the settings screen) and "RatingSandbox".
#pragma once

namespace Content {

// The banner strip draws over the game and its screens (the UI manager's canvas is at 10,
// toasts at 100); a full-screen advert draws over the banner; the consent panel (1000)
// over everything.
inline constexpr int BannerSortingOrder = 900;
inline constexpr int HouseAdSortingOrder = 950;

void RegisterServiceTemplates();
// Inside the launcher scene's builder: the objects that live for the whole run. The
// consent check runs when they start if SdkHelper::options asks for it and the caller
// does not say otherwise. Adverts wait for the player's answer; only a run that asks for
// no consent and leaves the check to the start loads them at once. A caller that passes
// false runs SDKGlobalData::OnCheck itself.
void AddServiceObjects(bool checkConsentOnStart = true);
void RegisterServiceSandboxes();

} // namespace Content
