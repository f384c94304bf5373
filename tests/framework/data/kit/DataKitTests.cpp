// The data kit at framework start: one manager under the root, reachable through
// `instance`, with the group "Default"; a manager placed by hand is reused.
#include "framework/core/FrameworkMain.h"
#include "framework/data/DataKitRegistration.h"
#include "framework/data/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "tests/support/FrameworkTest.h"

using namespace TernFramework::Core;

namespace {

// Builds a framework root and checks which manager the data kit ends up using. The kit is
// registered in SetUp, before any root exists, and CreateRoot adds FrameworkMain last, so a
// manager placed by hand is already under the root by then.
class DataKitTest : public TestSupport::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        RegisterDataKit();
    }
    FrameworkMain* CreateRoot(bool withManager)
    {
        // Stays open until the function returns, so the root, the placed manager and FrameworkMain
        // are all built inside one scope.
        Engine::BuildScope scope;
        auto* object = Engine::GameObject::Create("Framework");
        if (withManager)
            placed = Engine::GameObject::Create("MyData", object->transform())->AddComponent<DataManager>();
        return object->AddComponent<FrameworkMain>();
    }
    // Stays null unless CreateRoot was asked to place a manager.
    DataManager* placed = nullptr;
};

} // namespace

TEST_F(DataKitTest, CreatesTheManagerAndTheDefaultGroup)
{
    FrameworkMain* root = CreateRoot(false);
    ASSERT_TRUE(DataManager::instance);
    EXPECT_EQ(root->dataKit->dataManager.Get(), DataManager::instance.Get());
    EXPECT_EQ(DataManager::instance->gameObject()->name(), "DataManager");
    EXPECT_EQ(DataManager::instance->gameObject()->parent(), root->gameObject());
    ASSERT_TRUE(DataManager::instance->Default);
    // Null because the name is taken, which shows that "Default" is really registered.
    EXPECT_EQ(DataManager::instance->CreateGroup("Default", false), nullptr);
    EXPECT_EQ(DataManager::instance->GetGroup("Default"), DataManager::instance->Default);
}

TEST_F(DataKitTest, ReusesAManagerPlacedUnderTheRoot)
{
    CreateRoot(true);
    EXPECT_EQ(DataManager::instance.Get(), placed);
    EXPECT_TRUE(placed->Default);
    // Only "Default" is there.
    EXPECT_EQ(placed->cacheData.size(), 1u);
}
