// The two data-driven components: the material named in the "Default" group, and the
// animator state read from the "PellPlayAnimatorState" group.
#include "framework/data/DataManager.h"
#include "framework/data/PellMaterialChange.h"
#include "framework/data/PellPlayAnimatorState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "tests/support/EngineTest.h"

using namespace TernFramework::Core;

namespace {

// Runs the two data-driven components against a real manager and fake targets. The fakes record
// what reaches them, and engine steps carry a component through Start and, for a material, through
// the later arrival of the load. The values come from the manager's groups, so the fixture sets up
// the manager before any component exists. MaterialAsset adds nothing to its base; its type alone
// sets it apart from other assets.
class MaterialAsset : public Engine::Asset { };

class FakeRenderer : public Engine::Component, public IMaterialTarget {
public:
    bool SetMaterial(const std::shared_ptr<Engine::Asset>& material) override
    {
        // The cast also gives null for a null pointer, so a load that found nothing is refused
        // like an asset of the wrong type, and current keeps its value.
        if (!std::dynamic_pointer_cast<MaterialAsset>(material))
            return false;
        current = material;
        return true;
    }
    std::shared_ptr<Engine::Asset> current;
};

class FakeAnimator : public Engine::Component, public IAnimatorStatePlayer {
public:
    void Play(const std::string& state) override { played.push_back(state); }
    // Keeps order and repeats, so playing a state twice would show up in the comparisons.
    std::vector<std::string> played;
};

class PellComponentsTest : public TestSupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        auto* object = Engine::GameObject::Create("DataManager");
        manager = object->AddComponent<DataManager>();
        DataManager::instance = manager;
        manager->Create();
    }
    DataManager* manager = nullptr;
};

} // namespace

TEST_F(PellComponentsTest, MaterialFromDefaultGroup)
{
    auto red = std::make_shared<MaterialAsset>();
    // The name in the group is only the last part of the path: "Red" leads to "Material/Red".
    runtime->resources().RegisterAsset("Material/Red", red);
    // This asset exists but is no material, so the name "Text" loads and must then be turned down
    // by the renderer.
    runtime->resources().RegisterAsset("Material/Text", std::make_shared<Engine::TextAsset>());

    struct Case {
        const char* value; // "HairName" in the Default group; null: unset
        bool expectRed;
    };
    for (Case c : { Case { "Red", true }, Case { nullptr, false }, Case { "", false }, Case { "Text", false },
             Case { "Missing", false } }) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        // Needed for the unset case, which would otherwise still find "Red" from the round before.
        manager->Default->Remove("HairName");
        if (c.value)
            manager->Default->SetString("HairName", c.value);
        auto* object = Engine::GameObject::Create("Hair");
        auto* renderer = object->AddComponent<FakeRenderer>();
        auto* change = object->AddComponent<PellMaterialChange>();
        // Fills the renderer field from the same object, so the renderer has to be added first.
        change->Reset();
        EXPECT_EQ(change->renderer.Get(), renderer);
        StepFrames(3); // Start, then the load arrives
        EXPECT_EQ(renderer->current, c.expectRed ? red : nullptr);
        Engine::Destroy(object);
        Step();
    }
}

TEST_F(PellComponentsTest, MaterialArrivingAfterTheComponentWentIsDropped)
{
    runtime->resources().RegisterAsset("Material/Red", std::make_shared<MaterialAsset>());
    manager->Default->SetString("HairName", "Red");
    auto* object = Engine::GameObject::Create("Hair");
    object->AddComponent<FakeRenderer>();
    object->AddComponent<PellMaterialChange>()->Reset();
    // One step only: with more, the load could finish before the object is destroyed, and the late
    // arrival would not be tested.
    Step(); // Start requests the material
    Engine::Destroy(object);
    StepFrames(2); // completes with a dead target: nothing to touch
    // There is no value left to compare; the test passes when the late load causes no crash.
    SUCCEED();
}

TEST_F(PellComponentsTest, AnimatorStateFromGroupOrField)
{
    // Builds an actor whose own state is "Idle", lets it start, and returns what its animator was
    // told to play.
    auto play = [&](const std::string& readFromData) {
        auto* object = Engine::GameObject::Create("Actor");
        auto* animator = object->AddComponent<FakeAnimator>();
        auto* component = object->AddComponent<PellPlayAnimatorState>();
        component->animator = animator;
        component->state = "Idle";
        component->readFromData = readFromData;
        Step();
        // Copied before the destroy, because the list goes away with the animator.
        auto played = animator->played;
        Engine::Destroy(object);
        Step();
        return played;
    };
    // Without the group the field's state plays.
    EXPECT_EQ(play("Pose"), (std::vector<std::string> { "Idle" }));

    PellPlayAnimatorState::GolbalInit();
    auto group = manager->GetGroup(PellPlayAnimatorState::GroupName);
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->isDump);
    // The component looks up its readFromData text as a key, so "Pose" now yields "Dance" in place
    // of "Idle".
    PellPlayAnimatorState::GolbalSet("Pose", "Dance");
    EXPECT_EQ(play("Pose"), (std::vector<std::string> { "Dance" }));
    EXPECT_EQ(play(""), (std::vector<std::string> { "Idle" }));
    EXPECT_EQ(play("Other"), (std::vector<std::string> { "Idle" })); // key absent: state kept
    // With the key gone, the component falls back to its field although the group still exists.
    PellPlayAnimatorState::GolbalDel("Pose");
    EXPECT_EQ(play("Pose"), (std::vector<std::string> { "Idle" }));
}
