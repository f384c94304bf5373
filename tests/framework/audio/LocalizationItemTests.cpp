// LocalizationItem: texts written into the nodes' components once, by component kind.
#include "framework/audio/LocalizationItem.h"
#include "framework/audio/LocalizationItemTypes.h"
#include "framework/audio/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/WorldLabel.h"
#include "tests/framework/core/FrameworkFixture.h"

#include <gtest/gtest.h>

namespace LocalizationTests {
namespace {

using Tern::Localization::LocalizationItem;
using Tern::Localization::LocalizationItemTypes;
using Tern::Localization::LocalizationManager;

// Stands in for a widget that keeps a format text (the number texts).
class FormatText : public Engine::Behaviour {
public:
    // The starting value doubles as a marker: a text that still reads "{0}" was not written to.
    std::string format = "{0}";
};

// A kind name of its own, so that TearDown can unregister it without touching the kinds the
// program uses.
constexpr const char* kFormatType = "FormatTextForTests";

// Sets up a two-entry text table and a test widget kind. LocalizationItem looks each key up in the
// manager, then passes the text to the setter registered for the entry's kind. The text table and
// the setters are both reached through shared objects, so SetUp fills the table afresh and
// TearDown takes the test kind out again.
class LocalizationItemTest : public CoreTests::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        auto& manager = TernFramework::Core::Singleton<LocalizationManager>::GetInstance();
        // Each key maps to a position in textList: "level" gives 1, and entry 1 is "Level {0}".
        manager.KeyFind = { { "title", 0 }, { "level", 1 } };
        manager.textList = { "Quiz!", "Level {0}" };
        LocalizationItemTypes::RegisterField<FormatText>(kFormatType, &FormatText::format);
    }
    void TearDown() override
    {
        // A null setter removes the kind.
        LocalizationItemTypes::Register(kFormatType, nullptr);
        FrameworkTest::TearDown();
    }
};

TEST_F(LocalizationItemTest, FillsEachNodeByItsKind)
{
    Engine::Label* label = nullptr;
    Engine::WorldLabel* worldLabel = nullptr;
    Engine::Label* untouched = nullptr;
    FormatText* number = nullptr;
    {
        // The items take effect when the scope closes, which is why the components are declared
        // outside the block and checked after it.
        Engine::BuildScope scope; // the nodes are set before Awake, as a template would
        auto* root = Engine::GameObject::Create("Screen");
        label = Engine::GameObject::Create("Title", root->transform())->AddComponent<Engine::Label>();
        untouched = Engine::GameObject::Create("Plain", root->transform())->AddComponent<Engine::Label>();
        untouched->text = "as authored";
        number = Engine::GameObject::Create("Level", root->transform())->AddComponent<FormatText>();
        worldLabel = Engine::GameObject::Create("Name", root->transform())->AddComponent<Engine::WorldLabel>();
        auto* item = root->AddComponent<LocalizationItem>();
        item->localizationItems = {
            { label, "title", Engine::SimpleTypeName<Engine::Label>() }, { number, "level", kFormatType },
            { worldLabel, "level", Engine::SimpleTypeName<Engine::WorldLabel>() },
            { untouched, "title", "SomethingElse" }, // a kind without a setter: left alone
        };
    }
    // Kind names carry no namespace, so the plain "Label" used in the other tests names the same
    // kind.
    EXPECT_EQ(Engine::SimpleTypeName<Engine::Label>(), "Label");
    EXPECT_EQ(Engine::SimpleTypeName<Engine::WorldLabel>(), "WorldLabel");
    EXPECT_EQ(worldLabel->text, "Level {0}");
    EXPECT_EQ(label->text, "Quiz!");
    // The placeholder arrives unfilled, because this widget keeps a format and puts the number in
    // itself.
    EXPECT_EQ(number->format, "Level {0}");
    // The key "title" exists, so the unknown kind is the sole reason this text survives.
    EXPECT_EQ(untouched->text, "as authored");

    // Written once: a later table does not reach existing components.
    TernFramework::Core::Singleton<LocalizationManager>::GetInstance().textList = { "Other", "Other" };
    Step();
    EXPECT_EQ(label->text, "Quiz!");
}

TEST_F(LocalizationItemTest, UnknownKeyShowsTheKeyAndBadNodesAreSkipped)
{
    // Opened before the build block so that it catches warnings logged as the scope closes.
    Engine::LogCapture log;
    Engine::Label* label = nullptr;
    FormatText* wrongKind = nullptr;
    {
        Engine::BuildScope scope;
        auto* root = Engine::GameObject::Create("Screen");
        label = root->AddComponent<Engine::Label>();
        // A live component of the wrong kind: its entry below claims "Label", so the setter has to
        // check the type before it writes.
        wrongKind = root->AddComponent<FormatText>();
        auto* gone = Engine::GameObject::Create("Gone", root->transform())->AddComponent<Engine::Label>();
        // The reference is taken while the component is alive, and the object is then destroyed at
        // once, leaving an entry that points to nothing when the item runs.
        Engine::Ref<Engine::Component> goneRef(gone);
        Engine::DestroyImmediate(gone->gameObject());
        // The two bad entries come first, so the good label is filled only if the item carries on
        // past them.
        root->AddComponent<LocalizationItem>()->localizationItems = {
            { goneRef, "title", "Label" },
            { wrongKind, "title", "Label" },
            { label, "missing_key", "Label" },
        };
    }
    // "missing_key" is not in KeyFind, so the key itself is shown in place of a text.
    EXPECT_EQ(label->text, "missing_key");
    EXPECT_EQ(wrongKind->format, "{0}");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no component for key title"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "is not a Label"));
}

TEST_F(LocalizationItemTest, RegistrationReplacesAndRemoves)
{
    EXPECT_TRUE(LocalizationItemTypes::IsRegistered("Label"));
    EXPECT_FALSE(LocalizationItemTypes::IsRegistered("TernTextNumberForTests"));
    // Tells the outcomes apart: 1 if the first setter stayed, 10 if the second replaced it, 11 if
    // both ran.
    int calls = 0;
    LocalizationItemTypes::Register("TernTextNumberForTests", [&](Engine::Component&, const std::string&) { ++calls; });
    LocalizationItemTypes::Register(
        "TernTextNumberForTests", [&](Engine::Component&, const std::string&) { calls += 10; });
    auto* target = Engine::GameObject::Create("Target")->AddComponent<FormatText>();
    (*LocalizationItemTypes::Find("TernTextNumberForTests"))(*target, "x");
    EXPECT_EQ(calls, 10);
    // Needed beyond the check that follows: the setter refers to the local counter, so it must not
    // stay registered after the test returns.
    LocalizationItemTypes::Register("TernTextNumberForTests", nullptr);
    EXPECT_FALSE(LocalizationItemTypes::IsRegistered("TernTextNumberForTests"));
}

} // namespace
} // namespace LocalizationTests
