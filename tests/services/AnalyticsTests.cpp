// What each analytics SDK receives for the game's reports, the first-start date, a failing
// backend, and a file that cannot be written.
#include "ServicesFixture.h"

#include "framework/data/StoreTools.h"
#include "platform/engine/Log.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

using namespace Tern::Sdk::Helper;

namespace {

// Drives the analytics helper on a clock the test controls and reads back the calls logged by its
// progression, attribution and event tracker SDKs. Make builds and starts a fresh helper; a test
// then notes a log's size, sends a report and compares what Since finds past that size. One report
// visits the backends in list order, progression first, then attribution, then the event tracker,
// which the failure test relies on. Stored values and the clock have to be set before Make,
// because the first start is settled there.
class AnalyticsTest : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        // The lambda reads the member on each call, so a test moves time just by changing now. It
        // captures this and is therefore only usable while the fixture lives.
        Engine::WallClock::SetForTests([this] { return now; });
    }
    // Assigning the new helper destroys the previous one, so references taken from an earlier Make
    // must not be used afterwards. Init has already logged calls when this returns, so tests
    // compare against a starting size rather than an empty log.
    AnalysisHelper& Make(std::string directory = {})
    {
        helper = std::make_unique<AnalysisHelper>(AnalysisHelper::Config { std::move(directory), "K", "A" });
        helper->Init();
        return *helper;
    }
    // "name {params}" of every call since the last Mark.
    static std::vector<std::string> Since(const Engine::Sdk::AnalyticsLog& log, size_t from)
    {
        std::vector<std::string> out;
        // The starting index is the log size noted before the action, so a size equal to the
        // current one gives an empty list. The dump is compact with keys in alphabetical order,
        // and the expected strings have to be written the same way.
        for (size_t i = from; i < log.records().size(); ++i)
            out.push_back(log.records()[i].name + " " + log.records()[i].parameters.dump());
        return out;
    }
    int64_t now = 1'800'000'000;
    std::unique_ptr<AnalysisHelper> helper;
};

TEST_F(AnalyticsTest, ARewardedVideoForContinueReachesTheTrackerAsTypeAndStatusEvents)
{
    AnalysisHelper& a = Make();
    auto& tracker = a.eventTrackerSdk().log();
    auto& progression = a.progressionSdk().log();
    const size_t t0 = tracker.records().size(), p0 = progression.records().size();
    a.OnAdEvent(AdType::RewardVideo, AdStatus::Ready, "Continue", "net", "0003");
    a.OnAdEvent(AdType::RewardVideo, AdStatus::Playing, "Continue", "net", "0003");
    // Ready becomes TryBegin and Playing becomes Begin, each prefixed with RV for a rewarded
    // video. The level and placement are passed on, while the network name is not.
    EXPECT_EQ(Since(tracker, t0),
        (std::vector<std::string> {
            R"(event {"event":"RV_TryBegin","params":{"Lv":"0003","Placement":"Continue"},"value":0})",
            R"(event {"event":"RV_Begin","params":{"Lv":"0003","Placement":"Continue"},"value":0})" }));
    // The same two reports keep the network here but lose the level. Ready has no matching action
    // and goes out as 0, Playing as 2; the ad type 2 is the number checked for RewardVideo in the
    // table test below.
    EXPECT_EQ(Since(progression, p0),
        (std::vector<std::string> { R"(ad {"action":0,"adType":2,"network":"net","placement":"Continue"})",
            R"(ad {"action":2,"adType":2,"network":"net","placement":"Continue"})" }));
}

TEST_F(AnalyticsTest, TypeStatusAndActionTablesCoverEveryValue)
{
    using P = AnalysisHelper_Progression;
    using T = AnalysisHelper_EventTracker;
    using A = Engine::Sdk::IProgressionSdk::AdAction;
    struct Row {
        AdStatus status;
        const char* text;
        A action;
    };
    // The two SDKs translate a status independently, so a row may be known to one and not the
    // other: Loaded is undefined as text but has its own action. Reward and Close share the text
    // End. The value 42 lies outside the listed statuses and checks the fallback.
    const Row rows[] = {
        { AdStatus::Playing, "Begin", A::Show },
        { AdStatus::Fail, "Undefine", A::Undefined },
        { AdStatus::Ready, "TryBegin", A::Undefined },
        { AdStatus::Reward, "End", A::Undefined },
        { AdStatus::Close, "End", A::Undefined },
        { AdStatus::PlayFail, "err", A::FailedShow },
        { AdStatus::Loaded, "Undefine", A::Loaded },
        { AdStatus::Click, "Undefine", A::Clicked },
        { static_cast<AdStatus>(42), "Undefine", A::Undefined },
    };
    for (const Row& r : rows) {
        EXPECT_EQ(T::StatusText(r.status), r.text) << static_cast<int>(r.status);
        EXPECT_EQ(P::ActionOf(r.status), r.action) << static_cast<int>(r.status);
    }
    EXPECT_EQ(T::TypeText(AdType::Banner), "Banner");
    EXPECT_EQ(T::TypeText(AdType::Interstitial), "Interstitial");
    EXPECT_EQ(T::TypeText(AdType::RewardVideo), "RV");
    EXPECT_EQ(T::TypeText(static_cast<AdType>(9)), "Undefine");
    // Compared as plain numbers because these are what appears as adType in the logged ad call. An
    // unknown type gives 0.
    EXPECT_EQ(static_cast<int>(P::KindOf(AdType::Banner)), 6);
    EXPECT_EQ(static_cast<int>(P::KindOf(AdType::Interstitial)), 4);
    EXPECT_EQ(static_cast<int>(P::KindOf(AdType::RewardVideo)), 2);
    EXPECT_EQ(static_cast<int>(P::KindOf(static_cast<AdType>(9))), 0);
}

TEST_F(AnalyticsTest, AttributionCountsTheFifthAndTenthLevelOnlyOnTheFirstDay)
{
    struct Case {
        int32_t progress;
        int64_t secondsSinceFirstStart;
        const char* sent; // empty: nothing
    };
    // Progress is one behind the level it reports: 4 gives 0005 and 9 gives 0010. The day ends
    // before second 86400, so 86399 still counts and 86400 does not. Progress 3 and 5 show that
    // the neighbours of the fifth level send nothing.
    const Case cases[] = {
        { 4, 3600, R"(event {"event":"LevelComplete_0005","value":"0005"})" },
        { 4, 86399, R"(event {"event":"LevelComplete_0005","value":"0005"})" },
        { 4, 86400, "" },
        { 9, 10, R"(event {"event":"LevelComplete_0010","value":"0010"})" },
        { 5, 10, "" },
        { 3, 10, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + " after " + std::to_string(c.secondsSinceFirstStart));
        // A stored zero counts as no first start, so the next Make records the current time as
        // one. This and the clock reset have to come before Make, and the clock may move on only
        // after it.
        TernFramework::Core::StoreTools::SetInt("First_Login", 0);
        now = 1'800'000'000;
        AnalysisHelper& a = Make();
        now += c.secondsSinceFirstStart;
        // The level number in the event comes from this progress value; the name passed to
        // OnLevelComplete contains no number at all.
        levelProgress = c.progress;
        auto& log = a.attributionSdk().log();
        const size_t from = log.records().size();
        a.OnLevelComplete("Level_x");
        const auto sent = Since(log, from);
        if (*c.sent)
            EXPECT_EQ(sent, std::vector<std::string> { c.sent });
        else
            EXPECT_TRUE(sent.empty());
    }
}

TEST_F(AnalyticsTest, TheFirstStartIsStoredOnceAndKeptByLaterStarts)
{
    Make();
    EXPECT_EQ(TernFramework::Core::StoreTools::GetInt("First_Login"), 1'800'000'000);
    now += 5000;
    // Stands for a later launch: the helper is new, but the stored value outlives it and must win
    // over the clock, which is now 5000 seconds ahead.
    Make();
    EXPECT_EQ(TernFramework::Core::StoreTools::GetInt("First_Login"), 1'800'000'000);
    // Attribution sits at index 1 of the backend list. The cast yields null if that order changes,
    // and the assertion then stops the test before the pointer is used.
    auto* attribution = dynamic_cast<AnalysisHelper_Attribution*>(helper->analyses[1].get());
    ASSERT_NE(attribution, nullptr);
    EXPECT_EQ(attribution->first_login_time, 1'800'000'000);
}

TEST_F(AnalyticsTest, ACustomEventAndALevelFailReachTheirSdks)
{
    AnalysisHelper& a = Make();
    auto& p = a.progressionSdk().log();
    auto& at = a.attributionSdk().log();
    auto& t = a.eventTrackerSdk().log();
    size_t p0 = p.records().size(), a0 = at.records().size(), t0 = t.records().size();
    a.OnEvent("GameProgress", "0007", "GameWin");
    // The progression SDK gets only the event name with the value 1.0. The key and its text reach
    // the event tracker alone, as one entry under params.
    EXPECT_EQ(Since(p, p0), std::vector<std::string> { R"(design {"event":"GameProgress","value":1.0})" });
    EXPECT_EQ(Since(t, t0),
        std::vector<std::string> { R"(event {"event":"GameProgress","params":{"0007":"GameWin"},"value":0})" });

    // The attribution size is deliberately left as it was, so the check below covers both the
    // custom event and the failed level.
    p0 = p.records().size(), t0 = t.records().size();
    a.OnLevelFail("Level_0007", "Round_2");
    EXPECT_EQ(Since(p, p0),
        std::vector<std::string> { R"(progression {"progression":"Level_0007","score":1,"status":"fail"})" });
    EXPECT_EQ(at.records().size(), a0);
    EXPECT_EQ(t.records().size(), t0); // the failed level's page is never ended
}

TEST_F(AnalyticsTest, AFailingBackendCostsTheLaterOnesThatReportOnly)
{
    struct Throwing : AnalysisBaseHelper {
        bool armed = true;
        void OnLevelBegin(const std::string&) override
        {
            // Exchange clears the flag while reading it, so only the first call throws and the
            // second report passes through.
            if (std::exchange(armed, false))
                throw std::runtime_error("offline");
        }
    };
    AnalysisHelper& a = Make();
    // Index 1 places the thrower behind progression and ahead of the event tracker, so one backend
    // has already reported when it throws and another is still waiting.
    a.analyses.insert(a.analyses.begin() + 1, std::make_unique<Throwing>());
    auto& p = a.progressionSdk().log();
    auto& t = a.eventTrackerSdk().log();
    const size_t p0 = p.records().size(), t0 = t.records().size();
    Engine::LogCapture log;
    EXPECT_NO_THROW(a.OnLevelBegin("Level_0001"));
    EXPECT_EQ(p.records().size(), p0 + 1);
    EXPECT_EQ(t.records().size(), t0);
    EXPECT_TRUE(log.Contains("offline"));
    // The failure costs one report only: the list is intact, and the next report reaches the event
    // tracker again.
    a.OnLevelBegin("Level_0001");
    EXPECT_EQ(t.records().size(), t0 + 1);
}

TEST_F(AnalyticsTest, EachSdkAppendsJsonLinesToItsOwnFileAndAnUnwritableOneWarnsOnce)
{
    const std::filesystem::path dir = std::filesystem::path(dataDir.path()) / "analytics";
    AnalysisHelper& a = Make(dir.string());
    a.OnLevelBegin("Level_0000");
    for (const char* file :
        { AnalysisHelper::ProgressionFile, AnalysisHelper::AttributionFile, AnalysisHelper::EventTrackerFile }) {
        std::ifstream in(dir / file);
        int lines = 0;
        for (std::string line; std::getline(in, line); ++lines) {
            // With exceptions turned off, a broken line comes back as a discarded value, and the
            // assertion names it before any field is read.
            const auto j = nlohmann::json::parse(line, nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << file << ": " << line;
            EXPECT_EQ(j["time"], now);
            EXPECT_TRUE(j["name"].is_string() && j["parameters"].is_object()) << line;
            // The account keys are never written.
            EXPECT_EQ(line.find("\"K\""), std::string::npos);
            EXPECT_EQ(line.find("\"A\""), std::string::npos);
        }
        // A missing file also yields no lines, so without this check the loop above would pass
        // having tested nothing.
        EXPECT_GT(lines, 0) << file;
    }

    // A folder where the file should be: nothing can be appended.
    const std::filesystem::path blocked = std::filesystem::path(dataDir.path()) / "blocked";
    std::filesystem::create_directories(blocked / AnalysisHelper::ProgressionFile);
    // Capturing starts before Make because the initialize call is already a record to be written,
    // and so can already cause the warning.
    Engine::LogCapture log;
    AnalysisHelper& b = Make(blocked.string());
    for (int i = 0; i < 5; ++i)
        b.OnLevelBegin("Level_0000");
    // Six progression records fail to be written, yet the warning appears once; the in-memory log
    // still keeps them all.
    EXPECT_EQ(log.Count("cannot write \"progression.jsonl\""), 1u);
    EXPECT_EQ(b.progressionSdk().log().records().size(), 6u); // initialize and five starts, in memory
    // Two calls made during start-up plus the five level starts.
    EXPECT_EQ(b.eventTrackerSdk().log().records().size(), 7u);
}

} // namespace
