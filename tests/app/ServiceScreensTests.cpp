// The services' screens on the headless host, answered by taps through the input layer:
// the consent panel's first page, the house advert's close control, the rating dialog.
#include "content/scenes/GameContent.h"
#include "framework/audio/LocalizationManager.h"
#include "framework/core/FrameworkStatics.h"
#include "framework/setup/FrameworkSetup.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/host/Host.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "services/ads/HouseAdPanel.h"
#include "services/ads/SdkHelper.h"
#include "services/consent/PrivacyPanel.h"
#include "services/consent/SDKGlobalData.h"
#include "services/review/AppReview.h"
#include "tests/support/EngineTest.h"

#include <functional>

namespace {

using namespace Tern::Sdk::Helper;

// Runs one sandbox scene or the game per test on a headless host, steps it by frames and answers
// its screens with scripted taps.
class ServiceScreensTest : public ::testing::Test {
protected:
    // The host goes first, while the statics its objects may use are still there. The options are
    // static as well and would otherwise carry a test's ad mode or consent setting into the next
    // one.
    void TearDown() override
    {
        host.reset();
        TernFramework::Core::ResetFrameworkStatics();
        SdkHelper::options = {};
    }
    // Does not touch SdkHelper::options, so a test sets those before calling it. The data folder
    // belongs to the fixture: a second Start in the same test finds the saves of the first, which
    // is how a restart is played. The caller must reset the old host before that.
    void Start(const char* scene)
    {
        TernFramework::Core::ResetFrameworkStatics();
        Engine::HostOptions options;
        options.headless = true;
        options.dataDir = data.path();
        options.resourceRoot = TestSupport::ResourceRoot();
        host = Engine::CreateHost(options);
        ASSERT_TRUE(host);
        TernFramework::Core::RegisterFrameworkKits();
        Content::RegisterGameContent(true, scene);
        host->runtime().scenes().LoadScene("Launcher");
    }
    // Checks before each step and once more after the last, so a condition already met costs no
    // frame and one met by the final frame still counts. With 10 frames there are up to 11 checks.
    bool StepUntil(const std::function<bool()>& done, int frames = 1200)
    {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            host->StepFrame();
        }
        return done();
    }
    // A tap on the middle of the active object of that name.
    bool TapOn(const char* name) { return TapOn(Engine::GameObject::Find(name)); }
    // True means only that a tap was sent, not that anything reacted; it is false for a null
    // object or one without a RectTransform. A rect at 100,200 of 80x40 is tapped at 140,220. The
    // tap is scripted for the next frame, and two frames are run so that callers can check its
    // effect at once.
    bool TapOn(Engine::GameObject* go)
    {
        auto* rt = go ? dynamic_cast<Engine::RectTransform*>(go->transform()) : nullptr;
        if (!rt)
            return false;
        const auto r = rt->WorldRect();
        host->script().Tap(host->runtime().time().frameCount + 1, { r.x + r.width / 2, r.y + r.height / 2 });
        host->StepFrame();
        host->StepFrame();
        return true;
    }

    // Declared before the host, so it is destroyed after it and the folder is still there while
    // the host shuts down.
    TestSupport::TempDir data;
    std::unique_ptr<Engine::Host> host;
};

TEST_F(ServiceScreensTest, TappingYesOnTheFirstConsentPageAgreesAndClosesThePanel)
{
    Start("PrivacySandbox");
    PrivacyPanel* panel = nullptr;
    // The panel is made some frames after the scene loads, so it is looked up anew on each check
    // until its first page is open.
    ASSERT_TRUE(StepUntil([&] {
        SDKGlobalData* d = SDKGlobalData::instance.Get();
        panel = d ? d->privacyPanel.Get() : nullptr;
        return panel && panel->CurrentPage() == 0;
    }));
    ASSERT_TRUE(TapOn("Btn_Yes"));
    // -1 is the page number of a panel that has closed.
    EXPECT_EQ(panel->CurrentPage(), -1);
    // No switch was touched, so all three stored answers are True.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("GDPR_store"), "True/True/True");
    EXPECT_EQ(SdkHelper::Simulator()->userConsent(), std::optional<bool>(true));
}

// Walks the pages 0, 1, 2, 3 and 4. The same two button names serve each page with another
// meaning, so the page number is checked after each tap that should turn it; a missed tap then
// shows up where it happened.
TEST_F(ServiceScreensTest, DecliningWithTheAdsSwitchOffStoresItAndLoadsAdvertsWithoutConsent)
{
    Start("PrivacySandbox");
    PrivacyPanel* panel = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        SDKGlobalData* d = SDKGlobalData::instance.Get();
        panel = d ? d->privacyPanel.Get() : nullptr;
        return panel && panel->CurrentPage() == 0;
    }));
    ASSERT_TRUE(TapOn("Btn_No"));
    EXPECT_EQ(panel->CurrentPage(), 1);
    ASSERT_TRUE(TapOn("Btn_No")); // "Settings"
    EXPECT_EQ(panel->CurrentPage(), 2);
    // The switch is reached through the panel's own reference instead of by name.
    ASSERT_TRUE(TapOn(panel->adsBtnTrans.Get()));
    EXPECT_FALSE(panel->isAdsOk);
    ASSERT_TRUE(TapOn("Btn_Yes")); // "Accept" with a switch off asks again
    EXPECT_EQ(panel->CurrentPage(), 3);
    ASSERT_TRUE(TapOn("Btn_No")); // "Decline"
    EXPECT_EQ(panel->CurrentPage(), 4);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("GDPR_store"), "False/True/False");
    ASSERT_NE(SdkHelper::Simulator(), nullptr);
    EXPECT_EQ(SdkHelper::Simulator()->userConsent(), std::optional<bool>(false));
    // Declining does not stop adverts: loading has gone ahead, with the consent given to the SDK
    // as false.
    EXPECT_TRUE(SDKGlobalData::instance->isAleadyLoadADS);
    EXPECT_FALSE(SdkHelper::IsCoveringGame());
}

TEST_F(ServiceScreensTest, TheGameLoadsNoAdvertUntilThePanelIsAnsweredAndARestartLoadsAtOnce)
{
    // Set before Start, since the game reads them while it comes up. They stay in force for the
    // restart below, because only TearDown clears them.
    SdkHelper::options.ads = AdsMode::Simulated;
    SdkHelper::options.askConsent = true;
    Start("");
    PrivacyPanel* panel = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        SDKGlobalData* d = SDKGlobalData::instance.Get();
        panel = d ? d->privacyPanel.Get() : nullptr;
        return panel && panel->CurrentPage() == 0;
    }));
    // The level is up under the panel and wants its banner; nothing has been asked of
    // the ad SDK, and no answer is stored.
    StepUntil([] { return false; }, 300);
    // The wait above has a condition that is never true, so it runs all 300 frames and gives an
    // early request time to show itself.
    Engine::Sdk::SimulatedAdSdk* sim = SdkHelper::Simulator();
    ASSERT_NE(sim, nullptr);
    EXPECT_FALSE(sim->initialized());
    EXPECT_FALSE(sim->banner().created || sim->banner().visible);
    EXPECT_FALSE(SdkHelper::Ad->IsInterstitialReady() || SdkHelper::Ad->IsRewardReady());
    // No value at all, which differs from false: the player has not been asked to the end yet.
    EXPECT_FALSE(sim->userConsent().has_value());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("GDPR_store"));

    // The button is looked up under the first page, so an object of the same name elsewhere in the
    // running game cannot be tapped by mistake.
    Engine::Transform* page = panel->allPanelTransList[0]->transform();
    ASSERT_TRUE(TapOn(page->Find("Btn_Yes")->gameObject()));
    EXPECT_EQ(sim->userConsent(), std::optional<bool>(true));
    EXPECT_TRUE(StepUntil([&] { return SdkHelper::Ad->IsInterstitialReady() && sim->banner().visible; }, 120));

    // A restart with the answer stored: no panel, and the SDK starts in the first frames.
    host->runtime().Quit();
    // The old host must be gone before Start clears the statics. The sim and panel pointers belong
    // to it, so from here the simulator is asked for again.
    host.reset();
    Start("");
    ASSERT_TRUE(StepUntil([] { return SdkHelper::Simulator() && SdkHelper::Simulator()->initialized(); }, 10));
    EXPECT_EQ(SdkHelper::Simulator()->userConsent(), std::optional<bool>(true));
    // The stored answer alone must account for the consent; a panel shown again would mean it was
    // not read back.
    EXPECT_FALSE(SDKGlobalData::instance->isAleadyPrivacyPanelShow);
}

// Opened on its own, a sandbox loads the language table itself: the consent panel it shows
// reads in words, never in the keys of its texts.
TEST_F(ServiceScreensTest, TheSandboxesConsentPanelShowsTextsNotKeys)
{
    for (const char* scene : { "HouseAdSandbox", "PrivacySandbox" }) {
        SCOPED_TRACE(scene);
        SdkHelper::options.askConsent = true; // as the game asks: the house advert waits for consent
        Start(scene);
        PrivacyPanel* panel = nullptr;
        ASSERT_TRUE(StepUntil([&] {
            SDKGlobalData* d = SDKGlobalData::instance.Get();
            panel = d ? d->privacyPanel.Get() : nullptr;
            return panel && panel->CurrentPage() == 0;
        }));
        host->StepFrame();
        const auto& table = Tern::Localization::LocalizationManager::GetInstance();
        // With an empty table no text could match a key, and the loop below would prove nothing.
        ASSERT_FALSE(table.KeyFind.empty());
        int shown = 0;
        for (const Engine::Label* label : panel->gameObject()->GetComponentsInChildren<Engine::Label>()) {
            if (label->text.empty())
                continue;
            ++shown;
            EXPECT_FALSE(table.KeyFind.contains(label->text)) << label->gameObject()->name() << ": " << label->text;
        }
        EXPECT_GE(shown, 4); // the title, the main text and the two buttons' captions
        // Ends this scene's host before the next pass calls Start.
        host.reset();
    }
}

TEST_F(ServiceScreensTest, TheHouseAdvertsCloseControlAppearsAtTheEndAndATapGrantsTheReward)
{
    Start("HouseAdSandbox");
    Engine::Sdk::SimulatedAdSdk* sim = nullptr;
    // The SDK's advert and the panel that draws it are separate objects, so both are waited for.
    ASSERT_TRUE(StepUntil([&] {
        sim = SdkHelper::Simulator();
        return sim && sim->Showing() && HouseAdPanel::current.Get();
    }));
    int rewards = 0;
    // Only Reward is counted, so other statuses sent through the same callback leave the count
    // alone, and a reward given twice would fail the check for 1.
    SdkHelper::Ad->RewardCallback = [&](AdType, AdStatus s) { rewards += s == AdStatus::Reward ? 1 : 0; };
    ASSERT_TRUE(StepUntil([&] { return sim->Showing()->Finished(); }));
    // The advert has run out, but the panel gets one more frame to bring up its close control
    // before the tap looks for it.
    host->StepFrame();
    ASSERT_TRUE(TapOn("Btn_Close"));
    EXPECT_FALSE(sim->Showing());
    EXPECT_EQ(rewards, 1);
    // The SDK's side ends with the tap; the panel object may take a few frames more to go.
    EXPECT_TRUE(StepUntil([] { return !HouseAdPanel::current.Get(); }, 10));
}

// The banner strip draws over the game's screens but under a full-screen advert.
TEST_F(ServiceScreensTest, TheBannerDrawsBelowAFullScreenAdvert)
{
    Start("HouseAdSandbox");
    ASSERT_TRUE(StepUntil([] { return HouseAdPanel::current.Get() != nullptr; }));
    // Walks up from the object itself to the nearest canvas that draws separately, as that one's
    // sorting order decides what covers what. A nested canvas that does not is passed over; null
    // if there is none.
    const auto drawnBy = [](Engine::GameObject* go) {
        for (Engine::Transform* t = go->transform(); t; t = t->parent())
            if (auto* canvas = t->gameObject()->GetComponent<Engine::Canvas>(); canvas && canvas->drawsSeparately())
                return canvas;
        return static_cast<Engine::Canvas*>(nullptr);
    };
    Engine::Canvas* advert = drawnBy(HouseAdPanel::current->gameObject());
    // Made straight from its template, so the test need not wait for a banner to load.
    Engine::GameObject* banner
        = Engine::Instantiate(Engine::Resources::Load<Engine::Prefab>(HouseBanner::TemplatePath));
    ASSERT_TRUE(advert && banner);
    Engine::Canvas* strip = drawnBy(banner);
    ASSERT_TRUE(strip);
    // Together with the last check this fixes the order from back to front: game screens, banner
    // strip, full-screen advert.
    EXPECT_GT(advert->sortingOrder, strip->sortingOrder);
    Engine::Canvas* screens = TernFramework::Core::UIManager::instance->canvas.Get();
    ASSERT_TRUE(screens);
    EXPECT_GT(strip->sortingOrder, screens->sortingOrder);
}

TEST_F(ServiceScreensTest, TappingLaterClosesTheRatingDialog)
{
    Start("RatingSandbox");
    ASSERT_TRUE(StepUntil([] { return UIRateDialog::current.Get() != nullptr; }));
    ASSERT_TRUE(TapOn("Btn_Later"));
    EXPECT_TRUE(StepUntil([] { return !UIRateDialog::current.Get(); }, 10));
    ASSERT_NE(AppReview::I, nullptr);
    // Compares the whole list, so a second choice recorded by the same tap would fail as well.
    EXPECT_EQ(AppReview::I->localService()->choices(),
        std::vector<Engine::Sdk::ReviewChoice> { Engine::Sdk::ReviewChoice::Later });
}

} // namespace
