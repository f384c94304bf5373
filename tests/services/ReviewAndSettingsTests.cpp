// The review prompt over the local review service, the SDK settings file and network
// reachability.
#include "ServicesFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SafeJson.h"
#include "platform/sdk/LinkOpener.h"
#include "platform/sdk/Reachability.h"
#include "services/review/AppReview.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Tern::Sdk::Helper;
using Engine::Sdk::ReviewChoice;

namespace {

// Replaces the review dialog with a presenter that counts how often it is shown and holds its
// callback, so a test decides when the player answers and with what.
class ReviewTest : public ServicesFixture {
protected:
    // The presenter captures the fixture, not the component, so both members below serve whichever
    // component was made. It is set before a test shows anything, so the first dialog is counted
    // as well.
    AppReview* Make()
    {
        auto* review = Engine::GameObject::Create("AppReview")->AddComponent<AppReview>();
        review->localService()->SetPresenter([this](std::function<void(ReviewChoice)> chosen) {
            ++dialogs;
            pending = std::move(chosen);
        });
        return review;
    }
    int dialogs = 0;
    // Empty until a dialog has been presented, and calling an empty std::function throws, so a
    // test must make sure that a dialog came up before it answers.
    std::function<void(ReviewChoice)> pending;
};

// The network check belongs to Show alone. With no network Show neither logs nor makes a request,
// while OpenReview on the same component goes straight on to a request and a dialog.
TEST_F(ReviewTest, WithoutNetworkShowAsksNothingButOpenReviewStillDoes)
{
    AppReview* review = Make();
    runtime->app().reachability = Engine::NetworkReachability::NotReachable;
    Engine::LogCapture log;
    review->Show();
    // Frames run before the count is read, so a request that starts some frames later would be
    // caught too.
    StepFrames(3);
    EXPECT_EQ(review->localService()->requests(), 0);
    EXPECT_FALSE(log.Contains("Show Review"));
    review->OpenReview();
    StepFrames(3);
    EXPECT_EQ(review->localService()->requests(), 1);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(log.Contains("Show Review"));
}

// Follows one flow to its end and then a second one after the answer Never. The log line "open
// review over !" marks the end of a flow, so its count tells how many have ended.
TEST_F(ReviewTest, TheDialogsChoiceEndsTheFlowAndNeverIsKeptForLaterRequests)
{
    AppReview* review = Make();
    // Mobile data counts as a network here, so Show goes ahead.
    runtime->app().reachability = Engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    Engine::LogCapture log;
    review->Show();
    EXPECT_TRUE(log.Contains("Show Review"));
    StepFrames(2);
    // An assertion that stops the test, because the lines below call the callback that only a
    // presented dialog sets.
    ASSERT_EQ(dialogs, 1);
    // The flow stays open for as long as the dialog waits for its answer.
    EXPECT_FALSE(log.Contains("open review over !"));
    pending(ReviewChoice::Never);
    pending(ReviewChoice::Stars5); // a second tap on a closing dialog changes nothing
    StepFrames(2);
    EXPECT_EQ(log.Count("open review over !"), 1u);
    // Only the first answer is recorded; the five stars given after it add no second entry.
    EXPECT_EQ(review->localService()->choices(), std::vector<ReviewChoice> { ReviewChoice::Never });

    review->Show();
    StepFrames(3);
    EXPECT_EQ(dialogs, 1); // not shown again, and the flow still ends well
    EXPECT_EQ(log.Count("open review over !"), 2u);
}

TEST_F(ReviewTest, ARequestErrorIsLoggedWithItsCodeAndNothingIsLaunched)
{
    AppReview* review = Make();
    // The code given here must come back at the end of the logged text, as
    // "requestFlowOperation:-3".
    review->localService()->FailNextRequest(-3);
    Engine::LogCapture log;
    review->OpenReview();
    StepFrames(3);
    EXPECT_TRUE(log.Contains("requestFlowOperation:-3"));
    EXPECT_EQ(review->localService()->launches(), 0);
    EXPECT_EQ(dialogs, 0);
}

TEST_F(ReviewTest, ASecondComponentRemovesItselfAndTheFirstStays)
{
    AppReview* first = Make();
    Engine::GameObject* later = Engine::GameObject::Create("Later");
    auto* second = later->AddComponent<AppReview>();
    // The extra component is looked for only after a frame has run. From here on the pointer to it
    // must not be used, since the component is gone while its game object stays.
    Step();
    EXPECT_EQ(AppReview::I, first);
    EXPECT_EQ(later->GetComponent<AppReview>(), nullptr);
    (void)second;
}

class SdkSettingsTest : public ServicesFixture { };

// With no file present the call writes one, and the second call takes the reading path. Comparing
// the JSON of both results shows that what was written reads back unchanged, and the format checks
// show that the defaults pass the file's own rules.
TEST_F(SdkSettingsTest, TheFirstRunWritesTheDefaultsAndLaterRunsReadThem)
{
    const std::filesystem::path file = std::filesystem::path(dataDir.path()) / SdkSettings::FileName;
    ASSERT_FALSE(std::filesystem::exists(file));
    const SdkSettings first = SdkSettings::LoadOrCreate(dataDir.path());
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(SdkSettings::IsSdkKey(first.sdkKey));
    EXPECT_TRUE(SdkSettings::IsAdUnitId(first.interstitialUnit));
    EXPECT_TRUE(SdkSettings::IsAttributionKey(first.attributionApiKey));
    EXPECT_TRUE(SdkSettings::IsEventTrackerAppId(first.eventTrackerAppId));
    const SdkSettings again = SdkSettings::LoadOrCreate(dataDir.path());
    EXPECT_EQ(again.ToJson(), first.ToJson());
}

// A file over a limit is renamed rather than overwritten. That run uses the defaults without
// writing them, the next run writes a new file, and the one after reads it without a log line.
TEST_F(SdkSettingsTest, AFileBeyondTheLimitsIsMovedAsideWithOneWarningAndTheDefaultsServe)
{
    namespace fs = std::filesystem;
    const std::string file = (fs::path(dataDir.path()) / SdkSettings::FileName).string();
    struct Case {
        const char* what;
        void (*make)(const std::string& file);
        const char* reason;
    };
    // The first file is one byte over the size limit: the stream is a temporary that closes at the
    // end of its statement, so the resize works on a finished file. The second holds 1,048,576
    // opening brackets and must fail for its depth, so the reason expected differs.
    const Case cases[] = {
        { "larger than the limit",
            [](const std::string& f) {
                std::ofstream(f) << '[';
                fs::resize_file(f, Engine::SafeJson::kMaxFileBytes + 1);
            },
            "more than the limit" },
        { "nested too deep", [](const std::string& f) { std::ofstream(f) << std::string(1 << 20, '['); },
            "nested deeper than" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left, so the renamed file found below can only come from
        // this case.
        fs::remove(file + ".corrupt");
        c.make(file);
        // Taken before the load, to show afterwards that the file was moved whole and not cut or
        // rewritten.
        const auto size = fs::file_size(file);
        Engine::LogCapture log;
        const SdkSettings s = SdkSettings::LoadOrCreate(dataDir.path());
        EXPECT_EQ(s.ToJson(), SdkSettings::Defaults().ToJson());
        // Stops the test unless there is exactly one line, since the checks below read the first
        // entry.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find(file + ": "), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.reason), std::string::npos) << log.Lines()[0].text;
        EXPECT_FALSE(fs::exists(file));
        ASSERT_TRUE(fs::exists(file + ".corrupt")) << "kept for the player to mend";
        EXPECT_EQ(fs::file_size(file + ".corrupt"), size);
        // The next start writes the defaults and reads them back quietly.
        (void)SdkSettings::LoadOrCreate(dataDir.path());
        EXPECT_TRUE(fs::exists(file));
        // Drops whatever the writing run logged, so the empty log below speaks for the reading run
        // alone.
        log.Clear();
        EXPECT_EQ(SdkSettings::LoadOrCreate(dataDir.path()).ToJson(), SdkSettings::Defaults().ToJson());
        EXPECT_TRUE(log.Lines().empty());
        fs::remove(file);
    }
}

// Fields are judged one at a time: a refused value falls back to its default and is logged by
// name, while its neighbours, even inside the same nested object, keep what the document gave
// them.
TEST_F(SdkSettingsTest, ABadValueIsNamedWithoutItsValueAndOnlyThatFieldFallsBack)
{
    // Sixteen characters long, so the length is right and only the letters Z break the rule.
    const std::string badUnit = "12345678ZZZZZZZZ";
    const std::string goodUnit = "00AB00CD00EF0011";
    const std::string key(86, 'k');
    const std::string doc = R"({"sdkKey":")" + key + R"(","interstitialUnit":")" + badUnit + R"(","rewardedUnit":")"
        + goodUnit + R"(","simulator":{"fillRate":1.5,"loadLatency":0.25}})";
    Engine::LogCapture log;
    const SdkSettings s = SdkSettings::Parse(doc, "sdk-settings.json");
    EXPECT_EQ(s.sdkKey, key);
    EXPECT_EQ(s.rewardedUnit, goodUnit);
    EXPECT_EQ(s.interstitialUnit, SdkSettings::Defaults().interstitialUnit);
    EXPECT_EQ(s.simulator.fillRate, SdkSettings::Defaults().simulator.fillRate);
    // 0.25 has an exact binary form, so comparing floats for equality holds here.
    EXPECT_EQ(s.simulator.loadLatency, 0.25f);
    EXPECT_EQ(log.Count("sdk-settings.json: \"interstitialUnit\" is not 16 hexadecimal digits"), 1u);
    EXPECT_EQ(log.Count("\"simulator.fillRate\""), 1u);
    // Neither the refused value nor the accepted key may appear in any line, whichever field the
    // line is about.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(badUnit), std::string::npos);
        EXPECT_EQ(line.text.find(key), std::string::npos);
    }

    struct Format {
        bool (*check)(std::string_view);
        const char* good;
        const char* bad;
    };
    // Each bad value breaks one rule: the first is 15 digits instead of 16, the second has small
    // letters where capitals are needed, and the third has the right 32 characters but ends in G,
    // which is not hexadecimal.
    const Format formats[] = {
        { SdkSettings::IsAdUnitId, "abcdef0123456789", "abcdef012345678" },
        { SdkSettings::IsAttributionKey, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "abcdefghijklmnopqrstuvwxyz012345" },
        { SdkSettings::IsEventTrackerAppId, "0123456789ABCDEF0123456789ABCDEF", "0123456789ABCDEF0123456789ABCDEG" },
    };
    for (const Format& f : formats) {
        EXPECT_TRUE(f.check(f.good)) << f.good;
        EXPECT_FALSE(f.check(f.bad)) << f.bad;
    }
    // A key has 86 characters: 85 are too few, 85 and an exclamation mark have the length but a
    // character that is not allowed, and 43 dashes with 43 underscores pass.
    EXPECT_FALSE(SdkSettings::IsSdkKey(std::string(85, 'k')));
    EXPECT_FALSE(SdkSettings::IsSdkKey(std::string(85, 'k') + "!"));
    EXPECT_TRUE(SdkSettings::IsSdkKey(std::string(43, '-') + std::string(43, '_')));
}

// Unlike a file over the limits, one that is merely broken JSON stays under its own name with its
// text untouched, so it can still be corrected by hand.
TEST_F(SdkSettingsTest, AFileThatDoesNotParseIsKeptAndTheDefaultsAreUsed)
{
    const std::filesystem::path file = std::filesystem::path(dataDir.path()) / SdkSettings::FileName;
    std::ofstream(file) << "{ \"sdkKey\": ";
    Engine::LogCapture log;
    const SdkSettings s = SdkSettings::LoadOrCreate(dataDir.path());
    EXPECT_EQ(s.ToJson(), SdkSettings::Defaults().ToJson());
    EXPECT_EQ(log.Count("sdk-settings.json: not a JSON object"), 1u);
    std::ifstream in(file);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "{ \"sdkKey\": ");
}

TEST_F(SdkSettingsTest, TemporariesOfKilledSavesGoAtTheNextStart)
{
    // A finished child gives a pid that no longer runs; this process runs.
    const pid_t dead = ::fork();
    // The child leaves through _exit, so it runs none of the parent's exit handlers and flushes no
    // copied stream buffers. It is then waited for, because an ended child that nobody has reaped
    // still holds its pid.
    if (dead == 0)
        ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    // A temporary is named after the settings file with ".tmp" and the pid of the process that
    // saves, which is how a leftover is told from a save under way.
    const std::string base = dataDir.path() + "/" + SdkSettings::FileName + ".tmp";
    std::ofstream(base + std::to_string(dead)) << "{";
    std::ofstream(base + std::to_string(::getppid())) << "{";
    (void)SdkSettings::LoadOrCreate(dataDir.path());
    EXPECT_FALSE(std::filesystem::exists(base + std::to_string(dead)));
    EXPECT_TRUE(std::filesystem::exists(base + std::to_string(::getppid()))) << "a running process may be saving";
}

// The file holds the keys: created for its owner only (whatever the umask), and an older
// one that others could read is made private.
TEST_F(SdkSettingsTest, TheSettingsFileIsReadableByItsOwnerOnly)
{
    namespace fs = std::filesystem;
    const fs::path file = fs::path(dataDir.path()) / SdkSettings::FileName;
    // With a umask of 0 nothing is masked out, so the permissions found are those the code itself
    // asked for. The umask belongs to the whole process and is put back right after the call.
    const mode_t umask = ::umask(0);
    (void)SdkSettings::LoadOrCreate(dataDir.path());
    ::umask(umask);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // Turns 0600 into 0644, as an older file might have; loading it must bring it back to 0600
    // without a log line.
    fs::permissions(file, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    Engine::LogCapture log;
    EXPECT_EQ(SdkSettings::LoadOrCreate(dataDir.path()).ToJson(), SdkSettings::Defaults().ToJson());
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(log.Lines().empty());
}

// A file cut off anywhere (in the key, after it, in a number) is named with the line and
// column where it stops, and not a character of it reaches the log.
TEST_F(SdkSettingsTest, AFileCutOffLogsWhereButNothingOfItsText)
{
    // 11 characters and 75 more make 86, a valid key, so the whole file can be loaded with it at
    // the end of the test.
    const std::string key = "Secret7Key_" + std::string(75, 'q');
    // 1e999 is beyond the range of a double, so it is well-formed JSON that still cannot be
    // stored.
    const std::string whole = "{\n  \"sdkKey\": \"" + key + "\",\n  \"simulator\": {\"loadLatency\": 1e999}\n}\n";
    const std::filesystem::path file = std::filesystem::path(dataDir.path()) / SdkSettings::FileName;
    // The first cut falls 20 characters into the key, after nine of its q's; the second just
    // behind the closing quote; the third after "1e9", inside the number.
    for (const size_t cut : { whole.find(key) + 20, whole.find(key) + key.size() + 1, whole.find("1e999") + 3 }) {
        std::ofstream(file, std::ios::trunc) << whole.substr(0, cut);
        Engine::LogCapture log;
        (void)SdkSettings::LoadOrCreate(dataDir.path());
        EXPECT_EQ(log.Count("sdk-settings.json: not a JSON object (parse error at line "), 1u) << cut;
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(line.text.find("Secret7"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("qqqq"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("last read"), std::string::npos) << line.text;
        }
    }
    // A whole file with an out-of-range number: the position, not the number.
    std::ofstream(file, std::ios::trunc) << whole;
    Engine::LogCapture log;
    // A number out of range does not spoil the rest of the file: the key is still taken from it.
    EXPECT_EQ(SdkSettings::LoadOrCreate(dataDir.path()).sdkKey, key);
    EXPECT_EQ(log.Count("a number at byte"), 1u);
    EXPECT_FALSE(log.Contains("1e999"));
}

// Feeds route tables as text, so the result does not depend on the machine's own network. A route
// counts when its destination is all zeros and the lowest bit of its flags, which marks it as up,
// is set: 0003 passes and 0002 does not.
TEST(Reachability, ADefaultRouteThatIsUpMeansReachable)
{
    const std::string header = "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n";
    struct Case {
        const char* name;
        std::string table;
        bool reachable;
    };
    const Case cases[] = {
        { "default route", header + "eth0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\n", true },
        { "only a local net", header + "eth0\t0001A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\n", false },
        { "default route down", header + "eth0\t00000000\t0101A8C0\t0002\t0\t0\t0\t00000000\n", false },
        { "empty", header, false },
        { "garbage", "nonsense", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::Sdk::HasDefaultRoute(c.table), c.reachable) << c.name;
    // True must give "not reachable" by itself, even on a machine that has a route. With false the
    // table decides, and one that cannot be opened counts as no network.
    EXPECT_EQ(Engine::Sdk::ReadReachability(true), Engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Engine::Sdk::ReadReachability(false, "/nonexistent/route"), Engine::NetworkReachability::NotReachable);
}

} // namespace

namespace {

TEST(LinkOpener, OnlyPlainHttpLinksAreTaken)
{
    struct Case {
        const char* url;
        bool safe;
    };
    // Only http and https with something after the slashes pass, query characters included. The
    // next three refusals have another scheme or none, and the three after them start well but
    // hold a space, a line break or a quote.
    const Case cases[] = {
        { "https://example.com/privacy", true },
        { "http://example.com/a?b=c&d=e", true },
        { "https://", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "--help", false },
        { "https://example.com/a b", false },
        { "https://example.com/\n--flag", false },
        { "https://example.com/\"$(reboot)\"", false },
        { "", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::Sdk::LinkOpener::IsSafeLink(c.url), c.safe) << c.url;
    Engine::LogCapture log;
    // The list is shared by the whole process and may already hold links, so its size is compared
    // with an earlier one and not with zero.
    const size_t before = Engine::Sdk::LinkOpener::requested().size();
    EXPECT_FALSE(Engine::Sdk::LinkOpener::Open("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "refused"));
    EXPECT_EQ(Engine::Sdk::LinkOpener::requested().size(), before);
}

// Children of this process that have ended but not been reaped.
int Zombies()
{
    int zombies = 0;
    // Entries of /proc that are not processes have no such stat file, and a process may end during
    // the scan; in both cases no line is read and the entry is skipped.
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string line;
        if (!std::getline(in, line))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces, so read after the last ')'.
        const size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        // For "12 (a b) Z 7 ..." this leaves " Z 7 ...", from which the state Z and the parent 7
        // are read. Both start at zero, so a line that is too short counts as nothing.
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        long parent = 0;
        rest >> state >> parent;
        // Adds one only when both conditions hold, so zombies of other programs are left out.
        zombies += state == 'Z' && parent == ::getpid();
    }
    return zombies;
}

// An opener that takes its time (as one waiting for the browser does) is reaped when it
// ends, not left as a zombie per link.
TEST(LinkOpener, AnOpenerThatEndsLaterLeavesNoZombie)
{
    TestSupport::TempDir bin;
    const std::string opener = bin.path() + "/xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nsleep 0.2\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // Copied before PATH is changed, since the pointer from getenv may no longer be valid after
    // setenv.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.path() + ":" + path).c_str(), 1);
    // A static that outlives the test, so it is switched off again below, before other tests open
    // links.
    Engine::Sdk::LinkOpener::launchBrowser = true;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Engine::Sdk::LinkOpener::Open("https://example.com/" + std::to_string(i)));
    Engine::Sdk::LinkOpener::launchBrowser = false;
    ::setenv("PATH", path.c_str(), 1);
    // Each opener sleeps 200 ms, so this wait leaves about a second for them to end and be reaped
    // before the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    EXPECT_EQ(Zombies(), 0);
}

} // namespace
