/*
 * Shows the simulator's adverts by polling it. On each logic tick the panel copies the showing
 * advert into its widgets, and taps go back to the simulator as calls, so the advert's state stays
 * there and the panel closes itself once nothing is showing. The banner strip works apart from the
 * panel: one object, made from a template when first wanted, then switched on and off by Sync.
 */
#include "services/ads/HouseAdPanel.h"

#include "framework/audio/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/ads/SdkHelper.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tern::Sdk::Helper {

namespace {
// The advertised games: a name (never translated), the line under it by key with its
// English text, the backdrop (dark enough for white text to read on it).
struct Creative {
    const char* title;
    const char* bodyKey;
    const char* body;
    Engine::Color colour;
};
constexpr std::array<Creative, 3> Creatives { {
    { "Quiz Bridge Pro", "ad_body_1", "Ten new bridges every week!", Engine::Color(0.78f, 0.3f, 0.05f, 1) },
    { "Brain Sprint", "ad_body_2", "Race your friends to the answer.", Engine::Color(0.12f, 0.36f, 0.8f, 1) },
    { "Tiny Farm", "ad_body_3", "Grow, harvest, repeat.", Engine::Color(0.1f, 0.45f, 0.2f, 1) },
} };

std::string Text(const char* key, const char* english, const std::string& arg = {})
{
    return Tern::Localization::LocalizationManager::TextOr(key, english, arg);
}

Engine::Ref<Engine::GameObject>& BannerObject()
{
    static Engine::Ref<Engine::GameObject> banner;
    return banner;
}
} // namespace

bool HouseAdPanel::IsOpen()
{
    const auto* ui = TernFramework::Core::UIManager::instance.Get();
    return ui && std::find(ui->NameList.begin(), ui->NameList.end(), "HouseAdPanel") != ui->NameList.end();
}

std::string HouseAdPanel::CountdownText(bool rewarded, float remaining)
{
    // Rounding up keeps the number above zero until the time is really over: 4.2 s left reads 5
    // and 0.1 s reads 1. Zero or a negative time gives 0 and takes the finished texts below.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, remaining)));
    if (seconds <= 0)
        return rewarded ? Text("ad_reward_earned", "Reward earned") : "";
    const std::string n = std::to_string(seconds);
    return rewarded ? Text("ad_reward_in", "Reward in {0}", n) : Text("ad_close_in", "Close in {0}", n);
}

void HouseAdPanel::OnOpen(const std::any& data)
{
    current = Engine::Ref<HouseAdPanel>(this);
    Refresh();
}

void HouseAdPanel::OnLogic()
{
    UIRoot::OnLogic();
    Refresh();
}

void HouseAdPanel::Refresh()
{
    Engine::Sdk::SimulatedAdSdk* sdk = SdkHelper::Simulator();
    // With no advert to read, the widgets stay as they are and the panel closes. A tap on the
    // close button ends here too, through the Refresh in OnClickClose.
    if (!sdk || !sdk->Showing()) {
        if (!isDestory)
            Close();
        return;
    }
    const auto& ad = *sdk->Showing();
    const bool rewarded = ad.kind == Engine::Sdk::SimulatedAdSdk::Kind::Rewarded;
    // A creative number outside the table takes its nearest end: -1 gives entry 0 and 7 gives
    // entry 2. The upper bound is written out, so it must follow the length of Creatives.
    const Creative& c = Creatives[static_cast<size_t>(std::clamp(ad.creative, 0, 2))];
    // Each widget reference is tested on its own, so a panel without one of them still fills the
    // others.
    if (auto* bg = background.Get())
        bg->color = c.colour;
    if (auto* t = title.Get())
        t->text = c.title;
    if (auto* b = body.Get())
        b->text = Text(c.bodyKey, c.body);
    if (auto* n = network.Get())
        n->text = Text("ad_by", "Advert by {0}", ad.info.networkName);
    if (auto* cd = countdown.Get())
        cd->text = CountdownText(rewarded, ad.remaining);
    if (auto* go = closeButton.Get())
        go->SetActive(ad.CanClose());
    if (auto* l = closeLabel.Get())
        l->text = rewarded && !ad.Finished() ? Text("ad_skip", "Skip") : "X";
}

void HouseAdPanel::OnClickClose()
{
    if (Engine::Sdk::SimulatedAdSdk* sdk = SdkHelper::Simulator())
        sdk->CloseShowing();
    // Refreshing now lets the panel react within the same tap instead of at the next tick.
    Refresh();
}

void HouseAdPanel::OnClickAd()
{
    if (Engine::Sdk::SimulatedAdSdk* sdk = SdkHelper::Simulator())
        sdk->ClickShowing();
}

void HouseBanner::Sync(Engine::Sdk::SimulatedAdSdk* sdk)
{
    // A null simulator counts as no banner wanted, which hides an existing strip. It also means
    // sdk can be dereferenced wherever want is true.
    const bool want = sdk && sdk->banner().created && sdk->banner().visible;
    auto& ref = BannerObject();
    Engine::GameObject* go = ref.Get();
    if (want && !go) {
        // Without the template (a test without content) there is no strip to draw.
        Engine::Runtime* runtime = Engine::Runtime::Current();
        if (!runtime || !runtime->resources().Exists(TemplatePath))
            return;
        auto prefab = Engine::Resources::Load<Engine::Prefab>(TemplatePath);
        if (!prefab)
            return;
        go = Engine::Instantiate(prefab);
        if (!go)
            return;
        // The strip outlives scene loads, so later calls find it through the stored reference. If
        // that reference yields no object, the next wanted banner makes a new one.
        Engine::DontDestroyOnLoad(go);
        ref = Engine::Ref<Engine::GameObject>(go);
    }
    if (!go)
        return;
    if (go->activeSelf() != want)
        go->SetActive(want);
    // The colour is copied on every call, not just at creation, so a changed background reaches a
    // strip already on screen.
    if (want)
        if (auto* banner = go->GetComponent<HouseBanner>())
            if (auto* s = banner->strip.Get())
                s->color = sdk->banner().background;
}

} // namespace Tern::Sdk::Helper
