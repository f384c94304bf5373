// A headless autoplay run of three levels, with one death and its revival, and the three
// analytics files it leaves: every call of every SDK in order, against what a reader of
// the game's rules expects. Times are not compared.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every scratch folder of these runs is named after them.
struct TempDir : TestSupport::TempDir {
    TempDir()
        : TestSupport::TempDir("qb-autoplay")
    {
    }
};

// "name {parameters}" per line of a JSON-lines file.
std::vector<std::string> Calls(const fs::path& file)
{
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) {
            out.push_back("unparsable: " + line);
            continue;
        }
        EXPECT_TRUE(j.contains("time") && j["time"].is_number_integer()) << line;
        out.push_back(j.value("name", "?") + " " + j.value("parameters", nlohmann::json::object()).dump());
    }
    return out;
}

std::string Design(const char* event)
{
    return fmt::format(R"(design {{"event":"{}","value":1.0}})", event);
}
std::string Progression(const char* level, const char* status)
{
    return std::string(status) == "start"
        ? fmt::format(R"(progression {{"progression":"{}","status":"start"}})", level)
        : fmt::format(R"(progression {{"progression":"{}","score":1,"status":"{}"}})", level, status);
}
// Action: 0 undefined, 2 show. Kind: 2 rewarded video, 4 interstitial.
std::string Ad(int action, int kind, const char* network, const char* placement)
{
    return fmt::format(
        R"(ad {{"action":{},"adType":{},"network":"{}","placement":"{}"}})", action, kind, network, placement);
}
std::string Tracked(const char* event, const char* key, const char* value)
{
    return fmt::format(R"(event {{"event":"{}","params":{{"{}":"{}"}},"value":0}})", event, key, value);
}
std::string TrackedAd(const char* event, const char* level, const char* placement)
{
    return fmt::format(
        R"(event {{"event":"{}","params":{{"Lv":"{}","Placement":"{}"}},"value":0}})", event, level, placement);
}
std::string Page(const char* kind, const char* level)
{
    return fmt::format(R"({} {{"page":"{}"}})", kind, level);
}

TEST(AutoplayAnalytics, ThreeLevelsWithOneRevivalLeaveTheExpectedCallsInEachFile)
{
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    // Offline: the review prompt depends on the machine's network otherwise. Every log line
    // is shown, so that the check for settings in the log sees them all.
    const std::string command
        = fmt::format("\"{}\" --headless --autoplay --levels 3 --seed 6 --accuracy 0.85 "
                      "--revivals 1 --ads simulated --offline --log-level debug --data-dir \"{}\" > \"{}\" 2>&1",
            QB_GAME_BINARY, dir.path.string(), (dir.path / "run.log").string());
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir.path / "run.log");
    {
        std::ifstream log(dir.path / "run.log");
        const std::string text((std::istreambuf_iterator<char>(log)), {});
        ASSERT_NE(text.find("level 1 won round=1 revivals=1"), std::string::npos) << text.substr(text.size() - 2000);
        // The key and the unit ids are settings and never reach the log.
        for (const char* secret : { "local-simulator-key", "0000000000000001", "LOCALATTRIBUTIONKEY" })
            EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
    const fs::path analytics = dir.path / "analytics";

    // The player agrees on the consent panel at start: attribution opts in.
    const std::vector<std::string> attribution {
        R"(initialize {"keyGiven":true})",
        R"(setAppStore {"store":"android"})",
        "connect {}",
        "subscribeAdRevenue {}",
        "optIn {}",
    };
    EXPECT_EQ(Calls(analytics / "attribution.jsonl"), attribution);

    // Level 1 (index 0): a wrong answer in round 1, a fail, the revival advert ("Continue":
    // tried, shown, reward), the win. No interstitial in the first level.
    // Level 2: the first surviving round shows an interstitial ("RoundEnd"); the later ones
    // fall in its 30 s cooldown. The game stands still under an advert, so the cooldown has
    // run out when the win screen opens ("LevelEnd"); leaving it is in that one's cooldown.
    // Level 3: the start tap's interstitial is in that one's cooldown; then one "RoundEnd".
    const std::vector<std::string> progression {
        "initialize {}",
        Design("GameProgress"), // GameReady
        Progression("Level_0000", "start"),
        Design("Level_Begin"),
        Design("Level_start_distinct"),
        Design("GameProgress"), // GameStart
        Progression("Level_0000", "fail"),
        Design("GameProgress"), // GameFail
        Ad(0, 2, "HouseAds", "Continue"), // tried
        Ad(2, 2, "HouseAds", "Continue"), // shown
        Ad(0, 2, "HouseAds", "Continue"), // rewarded
        Progression("Level_0000", "complete"),
        Design("GameProgress"), // GameWin
        Design("Level_complete_distinct"),

        Design("GameProgress"),
        Progression("Level_0001", "start"),
        Design("Level_Begin"),
        Design("Level_start_distinct"),
        Design("GameProgress"),
        Ad(0, 4, "HouseAds", "RoundEnd"),
        Ad(2, 4, "HouseAds", "RoundEnd"),
        Ad(0, 4, "HouseAds", "RoundEnd"), // closed
        Progression("Level_0001", "complete"),
        Design("GameProgress"),
        Design("Level_complete_distinct"),
        Ad(0, 4, "LocalExchange", "LevelEnd"),
        Ad(2, 4, "LocalExchange", "LevelEnd"),
        Ad(0, 4, "LocalExchange", "LevelEnd"),

        Design("GameProgress"),
        Progression("Level_0002", "start"),
        Design("Level_Begin"),
        Design("Level_start_distinct"),
        Design("GameProgress"),
        Ad(0, 4, "OfflineBidder", "RoundEnd"),
        Ad(2, 4, "OfflineBidder", "RoundEnd"),
        Ad(0, 4, "OfflineBidder", "RoundEnd"),
        Progression("Level_0002", "complete"),
        Design("GameProgress"),
        Design("Level_complete_distinct"),
    };
    EXPECT_EQ(Calls(analytics / "progression.jsonl"), progression);

    const std::vector<std::string> events {
        R"(backgroundTracking {"enabled":true})",
        R"(start {"appIdGiven":true,"channel":"0.1.0","custom":""})",
        Tracked("GameProgress", "0000", "GameReady"),
        Page("pageBegin", "Level_0000"),
        Tracked("Level_Begin", "Level", "0000"),
        Tracked("Level_start_distinct", "Level", "0000"),
        Tracked("GameProgress", "0000", "GameStart"),
        Tracked("GameProgress", "0000", "GameFail"),
        TrackedAd("RV_TryBegin", "0000", "Continue"),
        TrackedAd("RV_Begin", "0000", "Continue"),
        TrackedAd("RV_End", "0000", "Continue"),
        Page("pageEnd", "Level_0000"),
        Tracked("GameProgress", "0000", "GameWin"),
        Tracked("Level_complete_distinct", "Level", "0000"),

        Tracked("GameProgress", "0001", "GameReady"),
        Page("pageBegin", "Level_0001"),
        Tracked("Level_Begin", "Level", "0001"),
        Tracked("Level_start_distinct", "Level", "0001"),
        Tracked("GameProgress", "0001", "GameStart"),
        TrackedAd("Interstitial_TryBegin", "0001", "RoundEnd"),
        TrackedAd("Interstitial_Begin", "0001", "RoundEnd"),
        TrackedAd("Interstitial_End", "0001", "RoundEnd"),
        Page("pageEnd", "Level_0001"),
        Tracked("GameProgress", "0001", "GameWin"),
        Tracked("Level_complete_distinct", "Level", "0001"),
        TrackedAd("Interstitial_TryBegin", "0001", "LevelEnd"),
        TrackedAd("Interstitial_Begin", "0001", "LevelEnd"),
        TrackedAd("Interstitial_End", "0001", "LevelEnd"),

        Tracked("GameProgress", "0002", "GameReady"),
        Page("pageBegin", "Level_0002"),
        Tracked("Level_Begin", "Level", "0002"),
        Tracked("Level_start_distinct", "Level", "0002"),
        Tracked("GameProgress", "0002", "GameStart"),
        TrackedAd("Interstitial_TryBegin", "0002", "RoundEnd"),
        TrackedAd("Interstitial_Begin", "0002", "RoundEnd"),
        TrackedAd("Interstitial_End", "0002", "RoundEnd"),
        Page("pageEnd", "Level_0002"),
        Tracked("GameProgress", "0002", "GameWin"),
        Tracked("Level_complete_distinct", "Level", "0002"),
    };
    EXPECT_EQ(Calls(analytics / "events.jsonl"), events);

    // The settings file was made with its defaults on this first run.
    EXPECT_TRUE(fs::exists(dir.path / "sdk-settings.json"));
}

} // namespace
