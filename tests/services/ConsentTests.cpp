// The stored consent string and the privacy panel's pages, on a small panel built here,
// and what reaches the ad SDK before and after the player's answer.
#include "ServicesFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/ui/Image.h"
#include "services/ads/AdHelper_Mediation.h"
#include "services/consent/PrivacyPanel.h"
#include "services/consent/SDKGlobalData.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace Tern::Sdk::Helper;

namespace {

// Checks consent from its stored text up to the calls made on the ad SDK. The string tests cover
// parsing and writing alone; the panel tests then build a small panel with Build, run OnCheck and
// press buttons by number, watching the page, the stored string and the data flags. The
// parameterised test adds an ad backend whose SDK records its calls, so that their order relative
// to the answer can be compared exactly. Stored text must be in place before the consent data is
// created, and log capture must start before whatever is expected to warn. The last tests read the
// partner list shown to the player.
TEST(ConsentString, ParsesThreeBooleanWordsAndTreatsEverythingElseAsNothingStored)
{
    struct Case {
        const char* text;
        ConsentState state;
        bool valid;
    };
    // Nothing stored means not agreed but with both switches on, which is different from a stored
    // False/False/False.
    const ConsentState none { false, true, true };
    // The three words are agreed, analytics and ads, in any letter case. An empty text is valid
    // because it simply means no answer yet. One wrong word or a wrong number of words discards
    // the whole text, so the good words in True/yes/False are not kept.
    const Case cases[] = {
        { "", none, true },
        { "True/True/False", { true, true, false }, true },
        { "false/TRUE/fAlSe", { false, true, false }, true },
        { "False/False/False", { false, false, false }, true },
        { "True", none, false }, // a single word, as an older version wrote it
        { "True/True", none, false },
        { "True/True/False/True", none, false },
        { "True/yes/False", none, false },
        { "//", none, false },
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected result, so the check fails if Parse leaves the
        // flag untouched.
        bool valid = !c.valid;
        EXPECT_EQ(ConsentState::Parse(c.text, &valid), c.state) << c.text;
        EXPECT_EQ(valid, c.valid) << c.text;
    }
    // Each bit sets one field, which covers all eight states; 5, for example, is agreed and ads
    // without analytics, written as True/False/True. This also uses Parse without the validity
    // flag.
    for (int bits = 0; bits < 8; ++bits) {
        const ConsentState s { (bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0 };
        EXPECT_EQ(ConsentState::Parse(s.ToString()), s) << s.ToString();
    }
    EXPECT_EQ((ConsentState { true, true, false }).ToString(), "True/True/False");
}

class PrivacyPanelTest : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        SdkHelper::InitStandalone();
    }
    // The consent data and a panel with five pages, a background and two switches.
    void Build(const char* stored = nullptr)
    {
        // Null leaves the preference untouched, as for a player who has never answered. The text
        // has to be written before SDKGlobalData is added below, since its flags already reflect
        // it when Build returns.
        if (stored)
            Engine::PlayerPrefs::SetString("GDPR_store", stored);
        Engine::GameObject* root = Engine::GameObject::Create("SDKGlobalData");
        Engine::GameObject* panelObject = Engine::GameObject::Create("Panel");
        panelObject->transform()->SetParent(root->transform());
        panel = panelObject->AddComponent<PrivacyPanel>();
        panel->bg_trans = Engine::Ref<Engine::GameObject>(Engine::GameObject::Create("Bg"));
        // The pages get the indexes 0 to 4 that CurrentPage reports; -1 means that none is open.
        // They start inactive so that only the code under test opens one.
        for (int i = 0; i < 5; ++i) {
            Engine::GameObject* page = Engine::GameObject::Create("Page");
            page->transform()->SetParent(panelObject->transform());
            page->SetActive(false);
            panel->allPanelTransList.emplace_back(page);
        }
        for (auto* target : { &panel->analyBtnTrans, &panel->adsBtnTrans }) {
            Engine::GameObject* button = Engine::GameObject::Create("Switch");
            button->AddComponent<Engine::Image>();
            // Has to be the first child, because SwitchOn looks for the off mark at index 0.
            Engine::GameObject::Create("Off")->transform()->SetParent(button->transform());
            *target = Engine::Ref<Engine::GameObject>(button);
        }
        panelObject->SetActive(false);
        data = root->AddComponent<SDKGlobalData>();
        // Keeps the check from starting by itself, so each test decides when OnCheck runs and can
        // look at the state before it.
        data->checkOnStart = false;
        data->privacyPanel = Engine::Ref<PrivacyPanel>(panel);
    }
    // A switch counts as on only if its image is fully opaque and its off mark is hidden. If just
    // one of the two was updated it reads as off. It needs the image and child made by Build.
    static bool SwitchOn(const Engine::Ref<Engine::GameObject>& button)
    {
        const Engine::GameObject* go = button.Get();
        return go->GetComponent<Engine::Image>()->color.a == 1.0f
            && !go->transform()->GetChild(0)->gameObject()->activeSelf();
    }
    static std::string Stored() { return Engine::PlayerPrefs::GetString("GDPR_store"); }
    // This and the data pointer stay null until Build has run.
    PrivacyPanel* panel = nullptr;
    SDKGlobalData* data = nullptr;
};

TEST_F(PrivacyPanelTest, AFirstTimePlayerSeesTheFirstPageAndAgreeingStoresEverythingAllowed)
{
    Build();
    EXPECT_FALSE(data->isAleadyAagree);
    // Both permissions are on before any answer, so it is the missing agreement, not these flags,
    // that has to hold the ads back.
    EXPECT_TRUE(data->isAnalyticsOKAllow && data->isADSAllow);
    data->OnCheck();
    EXPECT_EQ(panel->CurrentPage(), 0);
    EXPECT_TRUE(SdkHelper::IsCoveringGame());
    EXPECT_TRUE(panel->bg_trans->activeSelf());
    EXPECT_FALSE(data->isAleadyLoadADS); // ads wait for the choice
    // Button 1 is the agreement on the first page. It stores the answer, starts ad loading and
    // closes the panel in one step, with no frame in between.
    panel->OnClickBtn(1);
    EXPECT_EQ(Stored(), "True/True/True");
    EXPECT_TRUE(data->isAleadyLoadADS);
    EXPECT_EQ(panel->CurrentPage(), -1);
    EXPECT_FALSE(data->isAleadyPrivacyPanelShow);
    EXPECT_FALSE(SdkHelper::IsCoveringGame());
    // The last attribution call shows that the analytics permission was passed on as well.
    EXPECT_EQ(SdkHelper::Analysis->attributionSdk().log().records().back().name, "optIn");
}

TEST_F(PrivacyPanelTest, StoredSwitchesShowOnTheSettingsPageAndDecliningLeavesTheBanner)
{
    // Not agreed, analytics on, ads off: the player is asked again, but the panel starts from the
    // switches chosen earlier.
    Build("False/True/False");
    EXPECT_FALSE(data->isADSAllow);
    data->OnCheck();
    EXPECT_TRUE(panel->isAnaOk);
    EXPECT_FALSE(panel->isAdsOk);
    EXPECT_TRUE(SwitchOn(panel->analyBtnTrans));
    EXPECT_FALSE(SwitchOn(panel->adsBtnTrans));

    // Pairs of button and the page expected after it. From page 0 the path goes through 1 to the
    // settings on 2, and on to the question on 3; button 9 goes back to the settings, and button
    // 10 declines and leaves the banner, page 4.
    const std::pair<int, int> steps[] = { { 2, 1 }, { 4, 2 }, { 7, 3 }, { 9, 2 }, { 7, 3 }, { 10, 4 } };
    for (const auto& [button, page] : steps) {
        panel->OnClickBtn(button);
        EXPECT_EQ(panel->CurrentPage(), page) << "after button " << button;
    }
    // Declining writes the same text again: agreement stays false and the switches keep their
    // values.
    EXPECT_EQ(Stored(), "False/True/False");
    EXPECT_TRUE(data->isArriveGDPRBanner);
    EXPECT_FALSE(panel->bg_trans->activeSelf());
    EXPECT_FALSE(SdkHelper::IsCoveringGame()); // the banner leaves the game playable
    EXPECT_TRUE(data->isAleadyLoadADS); // declined: ads load, without consent
    EXPECT_EQ(SdkHelper::Analysis->attributionSdk().log().records().back().name, "optIn"); // analytics stay on

    // The banner's button reopens the settings; agreeing there closes the panel.
    panel->OnClickBtn(11);
    EXPECT_EQ(panel->CurrentPage(), 2);
    // Button 6 flips the ads switch and stores it at once, while the first word stays False
    // because the player has not agreed yet.
    panel->OnClickBtn(6);
    EXPECT_EQ(Stored(), "False/True/True");
    panel->OnClickBtn(8); // both on and come from the banner: agree
    EXPECT_EQ(Stored(), "True/True/True");
    EXPECT_EQ(panel->CurrentPage(), -1);
}

TEST_F(PrivacyPanelTest, TheSettingsButtonOpensTheSettingsPageAndNoThereAgreesAgain)
{
    Build("True/True/True");
    data->OnCheck(); // agreed: straight to ad loading, no panel
    EXPECT_EQ(panel->CurrentPage(), -1);
    EXPECT_TRUE(data->isAleadyLoadADS);

    auto* button = Engine::GameObject::Create("Privacy")->AddComponent<SettingLinkButton>();
    // The button decides whether to stay visible once a frame has run, so its state means nothing
    // before this step.
    Step();
    EXPECT_TRUE(button->gameObject()->activeSelf()); // consent applies to this player
    // Opens page 2 directly, skipping the first two pages that a new player passes through.
    button->OnCall();
    EXPECT_EQ(panel->CurrentPage(), 2);
    panel->OnClickBtn(8);
    EXPECT_EQ(panel->CurrentPage(), -1);
    // The mark for having come from the settings button must be cleared on closing.
    EXPECT_FALSE(data->isFromSetPanel);
    EXPECT_EQ(Stored(), "True/True/True");
}

TEST_F(PrivacyPanelTest, YesOnTheFirstPageAfterSwitchingBothOffEarlierAllowsBoth)
{
    Build("False/False/False");
    data->OnCheck();
    EXPECT_EQ(panel->CurrentPage(), 0);
    // Calls the handler directly instead of by button number. Yes on this page overrides the
    // stored switches, turning False/False/False into True/True/True.
    panel->OnClick_YesBtn_Panel_1();
    EXPECT_EQ(Stored(), "True/True/True");
    EXPECT_TRUE(data->isAnalyticsOKAllow && data->isADSAllow);
}

TEST_F(PrivacyPanelTest, AConsentStringOfAnOlderFormIsNamedOnceAndAskedAgain)
{
    // Must exist before Build, because the text is read and the warning given while the consent
    // data is being created.
    Engine::LogCapture log;
    Build("yes");
    EXPECT_EQ(log.Count("\"GDPR_store\" is not in the agreed/analytics/ads form"), 1u);
    EXPECT_FALSE(data->isAleadyAagree);
    // The unreadable text is treated like no answer, so the first page opens as it does for a new
    // player.
    data->OnCheck();
    EXPECT_EQ(panel->CurrentPage(), 0);
}

TEST_F(PrivacyPanelTest, SettingButtonHidesItselfWhenConsentDoesNotApply)
{
    // Nothing is stored and OnCheck is not run here, in contrast to the test above where the
    // button stays visible.
    Build();
    auto* button = Engine::GameObject::Create("Privacy")->AddComponent<SettingLinkButton>();
    Step();
    EXPECT_FALSE(button->gameObject()->activeSelf());
}

// An ad SDK that writes down every call the game makes of it and passes it on to the
// simulator: what would have reached the ad network, in order.
class RecordingAdSdk final : public Engine::Sdk::IAdMediationSdk {
public:
    // Keeps a reference and no copy, so the vector must outlive this object.
    explicit RecordingAdSdk(std::vector<std::string>& calls)
        : calls_(calls)
    {
    }
    [[nodiscard]] std::string ShortName() const override { return sim_.ShortName(); }
    // The listener goes straight to the simulator, so callbacks reach the game without passing
    // through this class and leave no entry.
    void SetListener(Engine::Sdk::IAdMediationListener* listener) override { sim_.SetListener(listener); }
    void SetSdkKey(const std::string& key) override
    {
        // Each entry is written before the call is passed on. If the simulator calls back at once
        // and the game answers with another call, the list still shows cause before effect.
        calls_.emplace_back("key");
        sim_.SetSdkKey(key);
    }
    void Initialize() override
    {
        calls_.emplace_back("start");
        sim_.Initialize();
    }
    void SetHasUserConsent(bool consent) override
    {
        // The flag is part of the entry, so one comparison of the list checks both when consent
        // was given and which answer it was.
        calls_.emplace_back(consent ? "consent=yes" : "consent=no");
        sim_.SetHasUserConsent(consent);
    }
    void LoadInterstitial(const std::string& unit) override
    {
        // The unit id is left out, so the expected list depends on the kind and order of calls
        // only.
        calls_.emplace_back("load interstitial");
        sim_.LoadInterstitial(unit);
    }
    void LoadRewarded(const std::string& unit) override
    {
        calls_.emplace_back("load rewarded");
        sim_.LoadRewarded(unit);
    }
    void ShowInterstitial(const std::string& unit) override
    {
        calls_.emplace_back("show interstitial");
        sim_.ShowInterstitial(unit);
    }
    void ShowRewarded(const std::string& unit) override
    {
        calls_.emplace_back("show rewarded");
        sim_.ShowRewarded(unit);
    }
    void CreateBanner(const std::string& unit, Engine::Sdk::BannerPosition at, Engine::Color back) override
    {
        calls_.emplace_back("create banner");
        sim_.CreateBanner(unit, at, back);
    }
    void ShowBanner(const std::string& unit) override
    {
        calls_.emplace_back("show banner");
        sim_.ShowBanner(unit);
    }
    void HideBanner(const std::string& unit) override
    {
        calls_.emplace_back("hide banner");
        sim_.HideBanner(unit);
    }
    // Questions asked of the SDK itself, and its clock, send nothing.
    [[nodiscard]] bool IsInterstitialReady(const std::string& unit) const override
    {
        return sim_.IsInterstitialReady(unit);
    }
    [[nodiscard]] bool IsRewardedReady(const std::string& unit) const override { return sim_.IsRewardedReady(unit); }
    void Tick(float delta) override { sim_.Tick(delta); }

private:
    std::vector<std::string>& calls_;
    Engine::Sdk::SimulatedAdSdk sim_ { {} };
};

struct AdvertOrderCase {
    const char* name;
    const char* stored; // null: a first start
    std::vector<int> answer; // the panel's buttons pressed; empty: no panel expected
    bool personalised; // the consent flag the SDK is given
};

// GoogleTest finds this overload through the namespace of the type and uses it to show a case by
// name in its messages.
void PrintTo(const AdvertOrderCase& c, std::ostream* out)
{
    *out << c.name;
}

class AdvertConsentOrderTest : public PrivacyPanelTest, public ::testing::WithParamInterface<AdvertOrderCase> {
protected:
    // The ad facade on the mediation backend, its SDK recording into `calls`.
    void UseRecordingAds()
    {
        Engine::GameObject* holder = Engine::GameObject::Create("Ads");
        // The facade is given a function that builds its backend. Capturing this lets that
        // function hand the recording list to the SDK and keep a reference to the component for
        // the check set up below.
        SdkHelper::Ad = std::make_unique<AdHelper>([this, holder]() -> IAdCommpent* {
            auto* m = holder->AddComponent<AdHelper_Mediation>();
            m->sdkKey = "key";
            m->interstitialUnit = "i";
            m->rewardedUnit = "r";
            m->bannerUnit = "b";
            // The recorder is in place before the component is handed over, so the facade never
            // sees this backend without it.
            m->SetSdk(std::make_unique<RecordingAdSdk>(calls));
            backend = Engine::Ref<AdHelper_Mediation>(m);
            return m;
        });
        SdkHelper::Ad->Init();
        // Copied after Init, when the backend has been made; an earlier copy would refer to
        // nothing. The check holds its own copy and so does not reach back into the fixture.
        Engine::Ref<AdHelper_Mediation> alive = backend;
        SdkHelper::Ad->backendAlive = [alive] { return alive.Get() != nullptr; };
    }
    std::vector<std::string> calls;
    Engine::Ref<AdHelper_Mediation> backend;
};

TEST_P(AdvertConsentOrderTest, NothingReachesTheAdSdkBeforeTheAnswerAndLoadingStartsRightAfterIt)
{
    const AdvertOrderCase& c = GetParam();
    // Installed before the consent data exists, so that no early call can go to another SDK
    // unrecorded.
    UseRecordingAds();
    Build(c.stored);
    // Asked for before any answer, so the wish has to be remembered; it turns up as the last entry
    // of the expected list.
    PellAdHelper::ShowBanner(); // the level scene wants its banner from the start
    data->OnCheck();
    StepFrames(2);
    if (!c.answer.empty()) {
        EXPECT_EQ(panel->CurrentPage(), 0);
        // Gives anything started by a timer the chance to show up before the list is checked for
        // being empty.
        StepSeconds(5);
        EXPECT_EQ(calls, std::vector<std::string> {}) << "before the answer";
        EXPECT_FALSE(data->isAleadyLoadADS);
        EXPECT_FALSE(SdkHelper::Ad->IsInterstitialReady() || SdkHelper::Ad->IsRewardReady());
        for (int button : c.answer)
            panel->OnClickBtn(button);
        // Agreeing closes the panel, while declining leaves the banner on page 4. This holds
        // because the only case with buttons and no personalised ads ends in a decline.
        EXPECT_EQ(panel->CurrentPage(), c.personalised ? -1 : 4);
        StepFrames(2);
    } else {
        EXPECT_EQ(panel->CurrentPage(), -1);
    }
    // The answer goes to the SDK first, then the key and the start; once it is up, the
    // banner is made, both adverts are asked for and the wanted banner is shown.
    const std::vector<std::string> expected { c.personalised ? "consent=yes" : "consent=no", "key", "start",
        "create banner", "load interstitial", "load rewarded", "show banner" };
    // The whole list is compared, so a repeated load or a second consent call fails as much as a
    // wrong order.
    EXPECT_EQ(calls, expected);
    // Loading takes simulated time, so the adverts are ready only some time after they were asked
    // for.
    StepSeconds(1.5);
    EXPECT_TRUE(SdkHelper::Ad->IsInterstitialReady() && SdkHelper::Ad->IsRewardReady());
}

// The flag expected by the SDK follows the final answer, not the stored text: False/True/False
// followed by button 1 gives consent=yes. True/True/False needs no answer and loads at once with
// consent=no. The names become part of the test names, so they must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Players, AdvertConsentOrderTest,
    ::testing::Values(AdvertOrderCase { "FirstStartAgreed", nullptr, { 1 }, true },
        // No, Settings, the ads switch off, Accept (asks again), Decline.
        AdvertOrderCase { "FirstStartDeclinedWithoutPersonalisedAds", nullptr, { 2, 4, 6, 7, 10 }, false },
        AdvertOrderCase { "DeclinedBeforeIsAskedAgain", "False/True/False", { 1 }, true },
        AdvertOrderCase { "StoredAgreementLoadsAtOnce", "True/True/True", {}, true },
        AdvertOrderCase { "StoredAgreementWithoutPersonalisedAds", "True/True/False", {}, false }),
    [](const ::testing::TestParamInfo<AdvertOrderCase>& info) { return std::string(info.param.name); });

TEST(PrivacySetting, PartnersAreListedByTypeAndBadEntriesAreNamed)
{
    Engine::LogCapture log;
    const Setting s = Setting::Parse(R"({"dataList":[
        {"name":"A1","link":"https://a1","type":0},
        {"name":"N1","link":"https://n1","type":1,"name_show":false},
        {"name":"A2","link":"https://a2","type":0,"active":false},
        {"name":"N2","link":"https://n2","type":1},
        {"name":"Bad","type":3},
        {"name":"A3","link":"https://a3","type":0}]})",
        "PrivacyViewSetting");
    // Type 0 is an ad partner and type 1 an analytics partner. A2 is left out as inactive and N1
    // because its name is not to be shown.
    EXPECT_EQ(PrivacyPanel::PartnerText(s, SettingNodeType::Ad), "A1,A3");
    EXPECT_EQ(PrivacyPanel::PartnerText(s, SettingNodeType::Analysis), "N2");
    // Six entries go in and five stay: the one with type 3 is dropped, while hidden and inactive
    // ones are kept and only skipped when the text is made.
    EXPECT_EQ(s.dataList.size(), 5u);
    EXPECT_TRUE(log.Contains("PrivacyViewSetting: dataList[4]"));
    // Valid JSON of the wrong shape, here an array at the top, also gives an empty list.
    EXPECT_TRUE(Setting::Parse("[]", "X").dataList.empty());
    EXPECT_EQ(PrivacyPanel::PartnerText(Setting::Parse(R"({"dataList":[]})", "X"), SettingNodeType::Ad), "");
    // The document is bounded like every other one: too deep is refused at once, named.
    EXPECT_TRUE(Setting::Parse(std::string(100000, '['), "Deep").dataList.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Deep: not JSON (nested deeper than"));
}

TEST(PrivacySetting, AFlagOfTheWrongTypeFallsBackToItsDefaultWithOneWarning)
{
    Engine::LogCapture log;
    const Setting s = Setting::Parse(R"({"dataList":[
        {"name":"A1","link":"https://a1","type":0,"active":"false"},
        {"name":"A2","link":"https://a2","type":0,"name_show":0},
        {"name":"N1","link":"https://n1","type":1,"active":null,"name_show":[true]}]})",
        "PrivacyViewSetting");
    ASSERT_EQ(s.dataList.size(), 3u);
    // The text "false" is not a boolean and is read as true, so A1 is still listed. A wrong flag
    // never costs the entry itself.
    EXPECT_EQ(PrivacyPanel::PartnerText(s, SettingNodeType::Ad), "A1,A2");
    EXPECT_EQ(PrivacyPanel::PartnerText(s, SettingNodeType::Analysis), "N1");
    EXPECT_EQ(log.Count("PrivacyViewSetting: dataList[0].active is a JSON string, not true or false"), 1u);
    EXPECT_EQ(log.Count("PrivacyViewSetting: dataList[2].name_show is a JSON array"), 1u);
    // One warning for each wrong flag: one in A1, one in A2 and two in N1, where null counts as
    // wrong as well.
    EXPECT_EQ(log.Count("not true or false; read as true"), 4u);
}

} // namespace
