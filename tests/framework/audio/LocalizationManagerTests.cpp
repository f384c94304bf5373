// LocalizationManager: language choice, loading the two documents, lookups and failures.
#include "framework/audio/LocalizationManager.h"
#include "framework/resources/ResManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SafeJson.h"
#include "platform/sdk/NativeBridge.h"
#include "tests/framework/core/FrameworkFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <gtest/gtest.h>

namespace LocalizationTests {
namespace {

using Tern::Localization::LocalizationManager;

// Fresh framework statics, a resource manager ticked once per frame as the resource kit
// would, and the device language set on the bridge.
class LocalizationTest : public CoreTests::FrameworkTest {
protected:
    // The bridge override is cleared here as well as in TearDown, so a test starts without a
    // language left by an earlier one. The base SetUp comes first because the later steps create
    // objects and add a hook to `runtime`.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        Engine::NativeBridge::ClearOverride();
        resources = Engine::GameObject::Create("ResManager")->AddComponent<TernFramework::Core::ResManager>();
        TernFramework::Core::ResManager::instance = resources;
        // The hook looks the manager up again on each early update and does not capture
        // `resources`. That lets a test destroy the manager and clear `instance` while the hook
        // stays registered: the lookup then yields null and the frame goes on.
        runtime->AddHook(Engine::FramePhase::EarlyUpdate, [] {
            if (auto* manager = TernFramework::Core::ResManager::instance.Get())
                manager->Logic();
        });
    }
    void TearDown() override
    {
        Engine::NativeBridge::ClearOverride();
        FrameworkTest::TearDown();
    }

    static Tern::Localization::LocalizationManager& Manager()
    {
        return TernFramework::Core::Singleton<Tern::Localization::LocalizationManager>::GetInstance();
    }
    // The country can be left out where the test does not depend on it. The override stays until
    // the next SetDevice or ClearOverride, so a test can change language halfway through.
    void SetDevice(const std::string& language, const std::string& country = "")
    {
        Engine::NativeBridge::SetOverride(language, country);
    }
    // Replaces a packaged document for this runtime.
    void Document(const std::string& path, std::string text)
    {
        auto asset = std::make_shared<Engine::TextAsset>();
        asset->text = std::move(text);
        // Registering a path again replaces the earlier asset. NeverCompletes relies on this: it
        // registers two good tables and then puts the broken one over one of them.
        runtime->resources().RegisterAsset(path, asset);
    }

    // Not an owning pointer: the component belongs to its game object. Once a test has destroyed
    // that object, this must not be used again.
    TernFramework::Core::ResManager* resources = nullptr;
};

TEST_F(LocalizationTest, DeviceLanguageSelectsTheLanguageName)
{
    struct Case {
        const char* language;
        const char* country;
        const char* name;
    };
    // Chinese is the one language with two names. Exactly "CN" gives "Chinese", and the other
    // countries tried, "cn" included, give "ChineseTraditional". Languages without a table of
    // their own, such as "it", fall back to "English".
    const Case cases[] = {
        { "ko", "KR", "Korean" }, { "zh", "CN", "Chinese" }, { "zh", "TW", "ChineseTraditional" },
        { "zh", "cn", "ChineseTraditional" }, // the country compares exactly
        { "zh", "HK", "ChineseTraditional" }, { "es", "MX", "Spanish" }, { "fr", "FR", "French" },
        { "de", "AT", "German" }, { "ar", "EG", "Arabic" }, { "pt", "BR", "SerboCroatian" }, { "ja", "JP", "Japanese" },
        { "en-US", "US", "English" }, { "en", "GB", "English" }, { "it", "IT", "English" },
        { "KO", "KR", "English" }, // so does the language
        { "ko", "CN", "Korean" }, // the country only matters for Chinese
    };
    // The same manager answers all the rows, so a name remembered from one row would fail the next
    // one that differs.
    for (const Case& c : cases) {
        SetDevice(c.language, c.country);
        EXPECT_EQ(Manager().GetLanagues(), c.name) << c.language << "/" << c.country;
    }
}

TEST_F(LocalizationTest, LanguageQueryIsLoggedAndAskedEachTime)
{
    Engine::LogCapture log;
    SetDevice("ko");
    EXPECT_EQ(Manager().GetLanagues(), "Korean");
    EXPECT_TRUE(log.Contains("GetLanguage Begin"));
    // The two spaces before "ko" are part of the expected text.
    EXPECT_TRUE(log.Contains("GetLanguage Out 1  ko"));
    // The manager is not reset between the two queries, so "French" shows that the bridge is read
    // again on the second call.
    SetDevice("fr");
    EXPECT_EQ(Manager().GetLanagues(), "French");
}

TEST_F(LocalizationTest, LoadDeliversBothDocumentsThenCompletesOnce)
{
    SetDevice("en", "US");
    EXPECT_EQ(Manager().GetText("game_round"), "game_round"); // before Load: the key

    int completions = 0;
    // Load returns before anything is delivered, and the completion runs inside a later Step. The
    // lambda captures locals by reference, which works because those frames run within this test.
    Manager().Load([&] {
        ++completions;
        // Both tables are in place by the time the completion runs.
        EXPECT_EQ(Manager().GetText("game_round"), "Question {0}");
    });
    // loadTime counts the documents still on the way: 2 right after Load, 1 when one has arrived,
    // 0 when the language is ready.
    EXPECT_EQ(Manager().loadTime, 2);
    EXPECT_EQ(Manager().GetText("game_round"), "game_round"); // still loading

    // More frames than the load needs, so that a completion running a second time would be counted
    // too.
    for (int frame = 0; frame < 10; ++frame)
        Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Manager().loadTime, 0);
    // The completion is dropped after it has run, so the manager keeps no references to the
    // caller's locals.
    EXPECT_FALSE(Manager().callback);
    EXPECT_EQ(Manager().GetText("game_pleaseAnswer"), "Please answer!");
    EXPECT_EQ(Manager().GetText("no_such_key"), "no_such_key");
}

TEST_F(LocalizationTest, PortugueseDevicesReadTheSerboCroatianTable)
{
    SetDevice("pt", "BR");
    bool done = false;
    Manager().Load([&] { done = true; });
    StepFrames(5);
    ASSERT_TRUE(done);

    // The expected values are read from the packaged files, so the test follows their content.
    // Keys and texts pair by position: text i belongs to key i.
    std::ifstream keysFile(TestSupport::ResourceRoot() + "/Data/Language/Keys.json");
    std::ifstream textsFile(TestSupport::ResourceRoot() + "/Data/Language/SerboCroatian.json");
    auto keys = nlohmann::json::parse(keysFile);
    auto texts = nlohmann::json::parse(textsFile);
    // Equal sizes show that no key was lost while the table was built. The assert stops the test
    // before a lookup loop that would make little sense otherwise.
    ASSERT_EQ(Manager().KeyFind.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(Manager().GetText(keys[i].get<std::string>()), texts[i].get<std::string>());
}

TEST_F(LocalizationTest, KeyWithoutATextShowsTheKey)
{
    SetDevice("en");
    Document("Data/Language/Keys", R"(["a", "b"])");
    // One text for two keys: "a" at position 0 finds "A", while "b" at position 1 has nothing. The
    // shorter table still counts as loaded, so loadTime reaches 0.
    Document("Data/Language/English", R"(["A"])");
    Manager().Load({}); // no completion wanted: must not fail
    StepFrames(3);
    EXPECT_EQ(Manager().loadTime, 0);
    EXPECT_EQ(Manager().GetText("a"), "A");
    EXPECT_EQ(Manager().GetText("b"), "b");
}

// A broken document stops the language from loading: the resource manager logs the
// error for its path and the completion never runs (boot waits, as on the device).
struct BrokenDocument {
    // Names both the document to replace and the path expected in the error line.
    const char* path;
    std::string text;
    const char* reason = ""; // also in the error line
};

// Deriving from the fixture as well as the parameter interface gives each broken document the same
// set-up as the plain tests.
class LocalizationBrokenTest : public LocalizationTest, public ::testing::WithParamInterface<BrokenDocument> { };

TEST_P(LocalizationBrokenTest, NeverCompletes)
{
    SetDevice("en");
    Document("Data/Language/Keys", R"(["a", "b"])");
    Document("Data/Language/English", R"(["A", "B"])");
    // Replaces one of the two good documents, so exactly one fails and the failure can be pinned
    // on its path.
    Document(GetParam().path, GetParam().text);

    Engine::LogCapture log;
    int completions = 0;
    Manager().Load([&] { ++completions; });
    StepFrames(5);
    EXPECT_EQ(completions, 0);
    // The good document was delivered and the broken one was not: 2 - 1 = 1. The count never
    // reaches 0, which is why the completion stays unrun.
    EXPECT_EQ(Manager().loadTime, 1);
    EXPECT_TRUE(log.Contains(std::string("Res Load Error: ") + GetParam().path));
    EXPECT_TRUE(log.Contains(GetParam().reason));
}

// In order: a repeated key, an object in place of an array, an element that is not a string, text
// that ends early, nesting that is too deep, and a file that is too large. The last is valid JSON
// padded with blanks: five characters around kMaxFileBytes spaces make it five over the limit, so
// size alone rejects it.
INSTANTIATE_TEST_SUITE_P(Documents, LocalizationBrokenTest,
    ::testing::Values(BrokenDocument { "Data/Language/Keys", R"(["a", "b", "a"])" },
        BrokenDocument { "Data/Language/Keys", R"({"a": 0})" },
        BrokenDocument { "Data/Language/English", R"(["A", 2])" },
        BrokenDocument { "Data/Language/English", R"(["A", )" },
        BrokenDocument { "Data/Language/English", std::string(100000, '['), "nested deeper than" },
        BrokenDocument { "Data/Language/Keys", "[\"a\"" + std::string(Engine::SafeJson::kMaxFileBytes, ' ') + "]",
            "more than the limit" }));

TEST_F(LocalizationTest, MissingLanguageTableNeverCompletes)
{
    SetDevice("en");
    Document("Data/Language/Keys", R"(["a"])");
    // The loader itself yields no asset, so this covers a failed load, where the cases above cover
    // content that cannot be used.
    runtime->resources().Register("Data/Language/English", [] { return std::shared_ptr<Engine::Asset>(); });
    Engine::LogCapture log;
    int completions = 0;
    Manager().Load([&] { ++completions; });
    StepFrames(5);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(log.Contains("Res Load Error: Data/Language/English"));
    EXPECT_EQ(Manager().GetText("a"), "a");
}

TEST_F(LocalizationTest, LoadWithoutAResourceManagerIsLoggedAndSkipped)
{
    // Destroyed at once, because Load is called in this same frame and must already find no
    // manager.
    Engine::DestroyImmediate(resources->gameObject());
    TernFramework::Core::ResManager::instance = nullptr;
    Engine::LogCapture log;
    bool done = false;
    Manager().Load([&] { done = true; });
    StepFrames(3);
    EXPECT_FALSE(done);
    EXPECT_TRUE(log.Contains("no resource manager"));
}

// A manager reset while its documents are on the way is not called into.
TEST_F(LocalizationTest, ResetManagerMissesItsDeliveries)
{
    SetDevice("en");
    Manager().Load({});
    // Both deliveries are still pending when the manager goes away, and the frames below run while
    // none exists. The Manager() call at the end makes a new one, whose key table must be empty.
    TernFramework::Core::Singleton<LocalizationManager>::Reset();
    StepFrames(5);
    EXPECT_TRUE(Manager().KeyFind.empty());
}

} // namespace
} // namespace LocalizationTests
