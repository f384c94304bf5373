// The advert path: the front's eligibility and cooldown, the mediation backend's retries
// and reward pairing, the simulator's house adverts, and the SDK-less backend.
#include "ServicesFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/sdk/AdMediationSdk.h"
#include "services/ads/AdHelper_Mediation.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace Tern::Sdk::Helper;
using Engine::Sdk::SimulatedAdSdk;

namespace {

// Calls the advert front as the game does and checks what its callback hears, what is logged and
// whether its cooldown moved. Behind the front stands the SDK-less backend, the simulator started
// by StartSimulated, or nothing at all; the reward pairing test feeds events straight to a
// mediation backend instead. The front's outcome depends on levelProgress and on AdTime, the time
// of the last advert, which reads -999 before the first one. Loads, countdowns and retries need
// time to pass, so tests step the clock between a request and its result.
class AdServiceTest : public ServicesFixture {
protected:
    // The SDK holder on the simulator, consent settled (as the consent data does once the
    // player has answered), loaded and ready.
    SimulatedAdSdk& StartSimulated(float fillRate = 1.0f)
    {
        // The options are shared by the whole holder and are set before the component is added, so
        // that it starts with the simulator and the fixed seed.
        SdkHelper::options.ads = AdsMode::Simulated;
        SdkHelper::options.seed = 7;
        Engine::GameObject::Create("SdkHelper")->AddComponent<SdkHelper>();
        SimulatedAdSdk* sim = SdkHelper::Simulator();
        EXPECT_NE(sim, nullptr);
        // Set before loading begins, so that the very first load already follows it.
        sim->SetFillRate(fillRate);
        SdkHelper::Ad->BeginLoad();
        // A load answers after 1 s, so both kinds of advert have had their answer by now.
        StepSeconds(1.5);
        return *sim;
    }
    // Progression SDK ad calls as "action/kind/placement".
    static std::vector<std::string> AdCalls()
    {
        // Keeps the order of the calls and passes over records of other names. Action 0 for kind 2
        // at "SkipRound" becomes "0/2/SkipRound".
        std::vector<std::string> out;
        for (const auto& r : SdkHelper::Analysis->progressionSdk().log().records())
            if (r.name == "ad")
                out.push_back(std::to_string(r.parameters["action"].get<int>()) + "/"
                    + std::to_string(r.parameters["adType"].get<int>()) + "/"
                    + r.parameters["placement"].get<std::string>());
        return out;
    }
};

TEST_F(AdServiceTest, InterstitialsNeedLevelProgressAndTheStartTapWaitsForTheThirdLevel)
{
    SdkHelper::InitStandalone(); // the SDK-less backend: an interstitial closes at once
    struct Case {
        int32_t progress;
        const char* place;
        bool shown;
    };
    // The progress is the only thing that changes for a given place: "HomePlayBtn" is refused at 0
    // and 1 and served from 2, while the level and round ends are served from 1.
    const Case cases[] = {
        { 0, "RoundEnd", false },
        { 0, "LevelEnd", false },
        { 0, "HomePlayBtn", false },
        { 1, "RoundEnd", true },
        { 1, "LevelEndNextBtn", true },
        { 1, "HomePlayBtn", false },
        { 2, "HomePlayBtn", true },
        { 2, "LevelEnd", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place) + " at " + std::to_string(c.progress));
        // Puts the cooldown back, or an advert shown in one case would block the next.
        PellAdHelper::AdTime = -999;
        levelProgress = c.progress;
        int calls = 0;
        PellAdHelper::ShowInterstitial([&](AdType, AdStatus) { ++calls; }, c.place);
        EXPECT_EQ(calls, 1); // the caller goes on whether or not an advert was shown
        // The callback comes either way, so the moved time is what tells a shown advert from a
        // refused one.
        EXPECT_EQ(PellAdHelper::AdTime != -999, c.shown);
    }
}

TEST_F(AdServiceTest, ASecondInterstitialWithinThirtySecondsLogsTheRemainderAndGoesOnAtOnce)
{
    SdkHelper::InitStandalone();
    levelProgress = 3;
    StepSeconds(40);
    PellAdHelper::ShowInterstitial({}, "RoundEnd");
    const float shownAt = PellAdHelper::AdTime;
    ASSERT_NEAR(shownAt, Engine::Time::realtimeSinceStartup(), 0.1);
    StepSeconds(10);

    Engine::LogCapture log;
    int calls = 0;
    PellAdHelper::ShowInterstitial([&](AdType, AdStatus) { ++calls; }, "LevelEnd");
    EXPECT_EQ(calls, 1);
    // A refused request must leave the time alone; otherwise repeated requests would push the next
    // advert further and further away.
    EXPECT_EQ(PellAdHelper::AdTime, shownAt);
    const std::string prefix = "还没到CD哦 剩余: ";
    bool found = false;
    for (const auto& line : log.Lines())
        if (const size_t at = line.text.find(prefix); at != std::string::npos) {
            // The seconds stand right behind the prefix, where atof reads them and stops at the
            // first character that is not part of a number. Ten of the thirty seconds have passed,
            // so 20 remain.
            found = true;
            EXPECT_NEAR(std::atof(line.text.c_str() + at + prefix.size()), 20.0, 0.1) << line.text;
        }
    EXPECT_TRUE(found);

    // 10 + 21 = 31 s after the first advert, just past the cooldown.
    StepSeconds(21);
    PellAdHelper::ShowInterstitial({}, "LevelEnd");
    EXPECT_GT(PellAdHelper::AdTime, shownAt + 30);
}

TEST_F(AdServiceTest, TheSdkLessBackendGrantsARewardAtOnceAndRestartsTheCooldown)
{
    SdkHelper::InitStandalone();
    levelProgress = 3;
    StepSeconds(5);
    std::vector<AdStatus> seen;
    PellAdHelper::ShowRewardVideo([&](AdType, AdStatus s) { seen.push_back(s); }, "Continue");
    // A single status: this backend reports the reward and no close after it.
    EXPECT_EQ(seen, std::vector<AdStatus> { AdStatus::Reward });
    EXPECT_NEAR(PellAdHelper::AdTime, Engine::Time::realtimeSinceStartup(), 0.1);
    EXPECT_EQ(SdkHelper::Ad->GetSdkName(AdType::RewardVideo), "empty");
}

TEST_F(AdServiceTest, ARewardedHouseAdvertGrantsOnlyWhenWatchedToTheEnd)
{
    SimulatedAdSdk& sim = StartSimulated();
    levelProgress = 3;
    int granted = 0, closedUnrewarded = 0;
    // Counts the two outcomes apart, as the same callback hears both a reward and a close without
    // one.
    const auto grant = [&](AdType, AdStatus s) {
        granted += s == AdStatus::Reward ? 1 : 0;
        closedUnrewarded += s == AdStatus::Close ? 1 : 0;
    };

    // Closed early: nothing granted, the cooldown is not restarted, and the caller hears
    // once that the advert went away (a screen that hid its buttons gets them back).
    PellAdHelper::ShowRewardVideo(grant, "SkipRound");
    ASSERT_TRUE(sim.Showing());
    EXPECT_TRUE(sim.Showing()->CanClose()); // a rewarded advert can always be skipped
    // Stays short of the full length of the advert, so closing it now earns nothing.
    StepSeconds(3);
    sim.CloseShowing();
    EXPECT_FALSE(sim.Showing());
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(closedUnrewarded, 1);
    // Still the value from before any advert, so the player is not made to wait for one that was
    // skipped.
    EXPECT_EQ(PellAdHelper::AdTime, -999);
    closedUnrewarded = 0;

    // A new one is loaded after the close; this time it is watched.
    StepSeconds(1.5);
    PellAdHelper::ShowRewardVideo(grant, "SkipRound");
    ASSERT_TRUE(sim.Showing());
    // Half a second beyond the required length, so rounding in the steps cannot leave the advert
    // just short of its end.
    StepSeconds(sim.settings().rewardedSeconds + 0.5f);
    sim.CloseShowing();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(closedUnrewarded, 0) << "a rewarded advert is not also reported as closed unrewarded";
    EXPECT_NEAR(PellAdHelper::AdTime, Engine::Time::realtimeSinceStartup(), 0.1);

    // try, show, (early close: nothing more), try, show, reward
    EXPECT_EQ(AdCalls(),
        (std::vector<std::string> {
            "0/2/SkipRound", "2/2/SkipRound", "0/2/SkipRound", "2/2/SkipRound", "0/2/SkipRound" }));
}

TEST_F(AdServiceTest, AnInterstitialHouseAdvertClosesOnlyAfterItsCountdownAndRunsTheCallbackThen)
{
    SimulatedAdSdk& sim = StartSimulated();
    levelProgress = 3;
    int calls = 0;
    PellAdHelper::ShowInterstitial([&](AdType, AdStatus) { ++calls; }, "LevelEnd");
    ASSERT_TRUE(sim.Showing());
    EXPECT_TRUE(SdkHelper::IsCoveringGame()); // taps go to the advert, not to the boards
    EXPECT_FALSE(sim.Showing()->CanClose());
    sim.CloseShowing(); // no close control yet
    EXPECT_TRUE(sim.Showing());
    StepSeconds(sim.settings().interstitialSeconds + 0.2f);
    // The countdown running out only allows the close; the game must not go on while the advert
    // still covers it.
    EXPECT_EQ(calls, 0);
    sim.CloseShowing();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(sim.Showing());
    EXPECT_FALSE(SdkHelper::IsCoveringGame());
}

TEST_F(AdServiceTest, NoRewardedAdvertLoadedGrantsNothing)
{
    // With a fill rate of 0 every load fails, so there is nothing to show.
    SimulatedAdSdk& sim = StartSimulated(0.0f);
    int calls = 0;
    PellAdHelper::ShowRewardVideo([&](AdType, AdStatus) { ++calls; }, "Continue");
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(sim.Showing());
    // The attempt is recorded first, as for a shown advert, but action 3 follows where a shown one
    // has action 2.
    EXPECT_EQ(AdCalls(), (std::vector<std::string> { "0/2/Continue", "3/2/Continue" }));
}

TEST_F(AdServiceTest, FailedLoadsRetryAfterTwoToSixtyFourSecondsAndASuccessStartsOver)
{
    SimulatedAdSdk& sim = StartSimulated(0.0f);
    AdHelper_Mediation* m = SdkHelper::Mediation();
    ASSERT_NE(m, nullptr);
    // Interstitials and rewarded adverts write to the same list of retries, so it is split by type
    // to check each sequence alone.
    const auto delays = [m](AdType type) {
        std::vector<float> out;
        for (const auto& r : m->retries)
            if (r.type == type)
                out.push_back(r.delay);
        return out;
    };
    // Each retry waits its delay, then the load answers after 1 s of latency.
    StepSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 8 * 1.0 + 0.5, 0.1);
    // The delay doubles up to 64 s and stays there. The eighth failure comes after 190 s of delays
    // and 8 s of latency, 198 s from the start of loading; with the 1.5 s of StartSimulated, 200 s
    // have been stepped. A ninth would need 65 s more.
    const std::vector<float> expected { 2, 4, 8, 16, 32, 64, 64, 64 };
    EXPECT_EQ(delays(AdType::Interstitial), expected);
    EXPECT_EQ(delays(AdType::RewardVideo), expected);

    sim.SetFillRate(1.0f);
    // Long enough for the pending 64 s delay and the 1 s the load takes.
    StepSeconds(66, 0.1);
    EXPECT_EQ(m->interstitialRetryAttempt, 0);
    EXPECT_TRUE(SdkHelper::Ad->IsInterstitialReady());
    // Forgets the old delays, so the list below holds only what follows the success.
    m->retries.clear();
    // The advert already loaded can still be shown; only the load that replaces it is made to
    // fail.
    sim.SetFillRate(0.0f);
    levelProgress = 3;
    PellAdHelper::ShowInterstitial({}, "LevelEnd");
    StepSeconds(sim.settings().interstitialSeconds + 0.2f, 0.1);
    sim.CloseShowing(); // the replacement load fails: the sequence starts again at 2 s
    // The load fails after 1 s and its retry is noted at once, while the 2 s delay is still
    // running, so exactly one entry is there.
    StepSeconds(1.5, 0.1);
    EXPECT_EQ(delays(AdType::Interstitial), std::vector<float> { 2 });
}

TEST_F(AdServiceTest, TheRewardIsReportedOnceWhenBothTheRewardAndTheCloseHaveComeInEitherOrder)
{
    struct Case {
        const char* name;
        std::vector<char> events; // 'r' reward earned, 'c' closed
        std::vector<AdStatus> reported;
    };
    // Reward and close are each passed on as they come in, in either order. The last case shows
    // that a second reward for the same advert is dropped.
    const Case cases[] = {
        { "reward then close", { 'r', 'c' }, { AdStatus::Reward, AdStatus::Close } },
        { "close then reward", { 'c', 'r' }, { AdStatus::Close, AdStatus::Reward } },
        { "close only", { 'c' }, { AdStatus::Close } },
        { "a late second reward", { 'r', 'c', 'r' }, { AdStatus::Reward, AdStatus::Close } },
    };
    // Keeps the rewarded events alone; the other two kinds are not part of this test.
    struct Recorder : IAdHelperCallback {
        std::vector<AdStatus> seen;
        void RewardedVideo(AdType, AdStatus s) override { seen.push_back(s); }
        void Interstitial(AdType, AdStatus) override { }
        void Banner(AdType, AdStatus) override { }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new backend for each case, so no reward or close noted in one is paired with an event
        // of the next.
        auto* m = Engine::GameObject::Create("Backend")->AddComponent<AdHelper_Mediation>();
        Recorder recorder;
        m->SetAdHelperCallback(&recorder);
        m->callTimes = 0; // as a show sets it
        const Engine::Sdk::AdInfo info { "u", "net" };
        for (char e : c.events)
            e == 'r' ? m->OnRewardedReceivedReward(info) : m->OnRewardedHidden(info);
        EXPECT_EQ(recorder.seen, c.reported);
        // The recorder ends with this round of the loop while the component lives on, so the
        // backend must let go of it first.
        m->SetAdHelperCallback(nullptr);
    }
}

TEST_F(AdServiceTest, TheSimulatorIsTheSameUnderTheSameSeedAndNamesTheServingNetwork)
{
    // Writes the start and the answers to interstitial loads as one line each: "i+" with the
    // network's name for a filled load, "i-" with the error's code name for a failed one.
    struct Listener : Engine::Sdk::IAdMediationListener {
        std::vector<std::string> log;
        void OnSdkInitialized() override { log.push_back("init"); }
        void OnInterstitialLoaded(const Engine::Sdk::AdInfo& i) override { log.push_back("i+" + i.networkName); }
        void OnInterstitialLoadFailed(const std::string&, const Engine::Sdk::AdError& e) override
        {
            log.push_back("i-" + e.codeName);
        }
        void OnInterstitialDisplayed(const Engine::Sdk::AdInfo&) override { }
        void OnInterstitialDisplayFailed(const Engine::Sdk::AdError&, const Engine::Sdk::AdInfo&) override { }
        void OnInterstitialClicked(const Engine::Sdk::AdInfo&) override { }
        void OnInterstitialHidden(const Engine::Sdk::AdInfo&) override { }
        void OnRewardedLoaded(const Engine::Sdk::AdInfo&) override { }
        void OnRewardedLoadFailed(const std::string&, const Engine::Sdk::AdError&) override { }
        void OnRewardedDisplayed(const Engine::Sdk::AdInfo&) override { }
        void OnRewardedDisplayFailed(const Engine::Sdk::AdError&, const Engine::Sdk::AdInfo&) override { }
        void OnRewardedClicked(const Engine::Sdk::AdInfo&) override { }
        void OnRewardedReceivedReward(const Engine::Sdk::AdInfo&) override { }
        void OnRewardedHidden(const Engine::Sdk::AdInfo&) override { }
    };
    // Builds a simulator and a listener of its own, so two runs share nothing but the seed they
    // are given.
    const auto run = [](uint32_t seed) {
        SimulatedAdSdk sim({ 0.5f, 0.5f, 1, 1, seed });
        Listener l;
        sim.SetListener(&l);
        sim.Initialize();
        sim.CreateBanner("b", Engine::Sdk::BannerPosition::BottomCenter, Engine::Color(0, 0, 0, 0));
        for (int i = 0; i < 40; ++i) {
            sim.LoadInterstitial("i");
            sim.Tick(0.3f);
            sim.Tick(0.3f);
            if (sim.IsInterstitialReady("i")) {
                sim.ShowInterstitial("i");
                // Lets the countdown pass, as a close before its end has no effect and the advert
                // would stay up into the next round.
                sim.Tick(2);
                sim.CloseShowing();
            }
        }
        return l.log;
    };
    const auto a = run(11);
    // Compares the whole log: which loads were filled, by which network, with which error and in
    // which order.
    EXPECT_EQ(a, run(11));
    EXPECT_NE(a, run(12));
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.front(), "init");
    const auto filled = std::count_if(a.begin(), a.end(), [](const std::string& s) { return s.starts_with("i+"); });
    // 9 to 31 filled loads out of 40 leave room for the luck of the seed, but rule out a simulator
    // that fills nearly always or nearly never.
    EXPECT_GT(filled, 8);
    EXPECT_LT(filled, 32);
}

TEST_F(AdServiceTest, TheBannerIsWantedFromTheLevelOnAndShownOnceLoadingHasBegun)
{
    SimulatedAdSdk& sim = StartSimulated();
    EXPECT_TRUE(sim.banner().created);
    EXPECT_EQ(sim.banner().position, Engine::Sdk::BannerPosition::BottomCenter);
    // An alpha of 0 makes the banner's background fully transparent.
    EXPECT_EQ(sim.banner().background.a, 0.0f);
    // Loading creates the banner but leaves it hidden until the game asks for it.
    EXPECT_FALSE(sim.banner().visible);
    PellAdHelper::ShowBanner();
    EXPECT_TRUE(sim.banner().visible);
    PellAdHelper::HideBanner();
    EXPECT_FALSE(sim.banner().visible);
}

TEST_F(AdServiceTest, AnUnknownPlacementIsNamedOnceAndStillServed)
{
    SdkHelper::InitStandalone();
    levelProgress = 3;
    Engine::LogCapture log;
    int granted = 0;
    for (int i = 0; i < 2; ++i)
        PellAdHelper::ShowRewardVideo([&](AdType, AdStatus) { ++granted; }, "Replay");
    // Both requests are granted though the second follows at once: the cooldown does not hold back
    // rewarded adverts.
    EXPECT_EQ(granted, 2);
    EXPECT_EQ(log.Count("unknown rewarded placement \"Replay\""), 1u);
}

TEST_F(AdServiceTest, WithoutAnAdServiceNoAdvertIsShownAndTheLogSaysSoOnce)
{
    // No SDK holder and no standalone services: a scene without the framework's services.
    levelProgress = 3;
    Engine::LogCapture log;
    std::vector<AdStatus> interstitial, rewarded;
    // The two kinds differ on purpose: an interstitial has to answer so the game can continue,
    // while a rewarded request stays silent, as any answer could be taken for a reward.
    PellAdHelper::ShowInterstitial([&](AdType, AdStatus s) { interstitial.push_back(s); }, "LevelEnd");
    PellAdHelper::ShowRewardVideo([&](AdType, AdStatus s) { rewarded.push_back(s); }, "Continue");
    PellAdHelper::ShowBanner();
    EXPECT_EQ(interstitial, std::vector<AdStatus> { AdStatus::Close }); // the game goes on at once
    EXPECT_TRUE(rewarded.empty()); // nothing granted
    EXPECT_FALSE(PellAdHelper::IsRewardVideo());
    // Four calls have met the missing service by now, the query above included, and they share one
    // line.
    EXPECT_EQ(log.Count("no ad service"), 1u);
}

} // namespace
