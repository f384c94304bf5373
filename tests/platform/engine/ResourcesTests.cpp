// The resource registry: later-frame delivery, providers, templates and confined paths.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineTest.h"

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {
// Each test runs a runtime whose resource root is a temporary directory with Data/Doc.json in it
// and Secret.json beside Data. A test asks the registry for a path, calls Step() so that an
// asynchronous request can finish in a frame, and then reads the request or the captured log.
class ResourcesTest : public TestSupport::EngineTest {
protected:
    // Boots on the temporary root instead of calling EngineTest::SetUp, so the paths in these
    // tests resolve against the files written here.
    void SetUp() override
    {
        std::filesystem::create_directories(root.path() + "/Data");
        // The stream is a temporary object, so the file is flushed and closed at the end of the
        // statement and is complete before Boot runs.
        std::ofstream(root.path() + "/Data/Doc.json") << "[1,2,3]";
        std::ofstream(root.path() + "/Secret.json") << "secret";
        Boot(root.path());
    }
    TestSupport::TempDir root;
};

// Records what value held when Awake ran. After a test sets 5, awakeValue tells three cases apart:
// -1 means Awake never ran, 0 that it ran too early, 5 that it ran after the field was set.
struct Marker : Behaviour {
    int value = 0;
    int awakeValue = -1;
    void Awake() override { awakeValue = value; }
};
} // namespace

TEST_F(ResourcesTest, FileLoadCompletesInALaterFrame)
{
    auto request = runtime->resources().LoadAsync("Data/Doc");
    int calls = 0;
    request->OnCompleted([&](ResourceRequest& r) {
        ++calls;
        // ASSERT_TRUE leaves just this lambda when it fails. The test body goes on, and the call
        // count is still checked below.
        ASSERT_TRUE(r.As<TextAsset>());
        EXPECT_EQ(r.As<TextAsset>()->text, "[1,2,3]");
        EXPECT_EQ(r.asset()->name, "Doc");
    });
    // No frame has passed yet, which is what lets a caller attach its callback after LoadAsync has
    // returned.
    EXPECT_FALSE(request->isDone());
    Step();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(calls, 1);
}

TEST_F(ResourcesTest, MissingAndEscapingPathsLoadAsMissingWithOneLineNamingThePath)
{
    LogCapture log;
    // Data/Nope is well formed but has no file; the others break the path rules. Data/../Secret
    // would end at a file that exists inside the root, so its refusal shows that the spelling
    // counts and not just the place it leads to.
    for (const char* path :
        { "Data/Nope", "../Secret", "Data/../Secret", "/etc/passwd", "Data\\Doc", "", "Data//Doc" }) {
        SCOPED_TRACE(path);
        // The quotes make the empty path testable: searching for an empty text succeeds in any
        // line, while '' has to be there.
        const std::string quoted = "'" + std::string(path) + "'";
        log.Clear();
        auto request = runtime->resources().LoadAsync(path);
        Step();
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->asset(), nullptr);
        EXPECT_EQ(runtime->resources().Load(path), nullptr);
        ASSERT_EQ(log.Lines().size(), 2u); // one for each load
        EXPECT_NE(log.Lines()[0].text.find(quoted), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[1].text.find(quoted), std::string::npos) << log.Lines()[1].text;
    }
    EXPECT_EQ(log.Count("leaves the resource root"), 2u); // the last path
}

TEST_F(ResourcesTest, LoadsCompleteInTheOrderTheyWereMade)
{
    runtime->resources().RegisterAsset("Data/Made", std::make_shared<TextAsset>());
    std::vector<std::string> order;
    // The list mixes a file, an asset in memory, a missing path and a repeat. A missing path still
    // gets its callback, and the repeated one is reported twice. The returned request is not kept,
    // so the callback has to run without the caller holding it.
    for (const char* path : { "Data/Doc", "Data/Made", "Data/Nope", "Data/Doc" })
        runtime->resources().LoadAsync(path)->OnCompleted([&](ResourceRequest& r) { order.push_back(r.path()); });
    Step();
    EXPECT_EQ(order, (std::vector<std::string> { "Data/Doc", "Data/Made", "Data/Nope", "Data/Doc" }));
}

TEST_F(ResourcesTest, TemplatesInstantiateIndependentCopies)
{
    // Inside the builder, root is the new object and hides the fixture's directory of the same
    // name. The value is set after AddComponent returns, so Awake has to wait until the builder
    // has finished.
    runtime->resources().RegisterPrefab("Role/Model/Test", [](GameObject& root) {
        auto* head = GameObject::Create("mixamorig:Head", root.transform());
        head->AddComponent<Marker>()->value = 5;
    });
    auto request = runtime->resources().LoadAsync("Role/Model/Test");
    Step();
    auto prefab = request->As<Prefab>();
    ASSERT_TRUE(prefab);
    GameObject* a = Instantiate(prefab);
    GameObject* b = Instantiate(prefab);
    ASSERT_NE(a, b);
    // The copy is named after the last part of the path: Role/Model/Test gives Test.
    EXPECT_EQ(a->name(), "Test");
    auto* ma = a->GetComponentInChildren<Marker>();
    auto* mb = b->GetComponentInChildren<Marker>();
    ASSERT_TRUE(ma && mb);
    EXPECT_NE(ma, mb);
    EXPECT_EQ(ma->awakeValue, 5); // Awake saw the builder's values
    // A change to one copy would show in the other if they shared the component.
    ma->value = 9;
    EXPECT_EQ(mb->value, 5);
}

TEST_F(ResourcesTest, SafePathRules)
{
    // The paths need not exist: UI/UIGameMain has no file under this root and still passes. A true
    // result is about the form of the path and does not promise that a load succeeds.
    struct Case {
        const char* path;
        bool safe;
    } cases[] = { { "Data/Question", true }, { "UI/UIGameMain", true }, { "a/../b", false }, { "./a", false },
        { "/abs", false }, { "a\\b", false }, { "a/", false }, { "C:/x", false } };
    for (auto& c : cases)
        EXPECT_EQ(ResourceRegistry::IsSafePath(c.path), c.safe) << c.path;
}

TEST_F(ResourcesTest, SymbolicLinksDoNotLeadOutOfTheRoot)
{
    TestSupport::TempDir outside;
    std::ofstream(outside.path() + "/pw.json") << "outside";
    std::filesystem::create_symlink(outside.path() + "/pw.json", root.path() + "/Data/pw.json");
    // Here the link is a directory in the middle of the path and pw.json itself is an ordinary
    // file, so looking at the last part alone would not find the link.
    std::filesystem::create_directory_symlink(outside.path(), root.path() + "/Linked");
    std::filesystem::create_symlink(root.path() + "/Data/Doc.json", root.path() + "/Data/Alias.json");
    LogCapture log;
    for (const char* path : { "Data/pw", "Linked/pw" }) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::Load(path), nullptr);
        // Exists has to agree with Load, or a caller that asks first would be promised an asset it
        // cannot get.
        EXPECT_FALSE(runtime->resources().Exists(path));
        auto request = Resources::LoadAsync(path);
        Step();
        Step();
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->asset(), nullptr);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "symbolic link"));
    // A link that stays inside the root is an ordinary file.
    auto alias = std::dynamic_pointer_cast<TextAsset>(Resources::Load("Data/Alias"));
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->text, "[1,2,3]");
}
