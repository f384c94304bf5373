// The pool and resource kits at framework start: managers under the root, reachable
// through `instance`, ticked by the root; hand-placed managers are reused.
#include "tests/framework/resources/ResourcesFixture.h"

namespace ResourcesTests {
namespace {

// Two tests look at what exists right after the root starts, and the last one steps frames. None
// of them calls Logic on a manager, so a delivery seen here can come only from the root ticking
// it.
class KitRegistrationTest : public ResourcesTest { };

TEST_F(KitRegistrationTest, CreatesBothManagersUnderTheRoot)
{
    FrameworkMain* root = CreateRoot();
    ASSERT_TRUE(PoolManager::instance);
    ASSERT_TRUE(ResManager::instance);
    EXPECT_EQ(root->poolKit->poolManager.Get(), PoolManager::instance.Get());
    EXPECT_EQ(root->resourceKit->resManager.Get(), ResManager::instance.Get());
    EXPECT_EQ(PoolManager::instance->gameObject()->name(), "PoolManager");
    EXPECT_EQ(ResManager::instance->gameObject()->name(), "ResManager");
    EXPECT_EQ(PoolManager::instance->gameObject()->parent(), root->gameObject());
    EXPECT_EQ(ResManager::instance->gameObject()->parent(), root->gameObject());
    EXPECT_TRUE(PoolManager::instance->DestoryPool && PoolManager::instance->DontDestoryPool);
}

TEST_F(KitRegistrationTest, ReusesManagersPlacedUnderTheRoot)
{
    // The root is put together by hand below, so the kits are registered explicitly before
    // FrameworkMain is added.
    RegisterPoolKit();
    RegisterResourceKit();
    PoolManager* placedPools = nullptr;
    ResManager* placedRes = nullptr;
    {
        Engine::BuildScope scope;
        auto* object = Engine::GameObject::Create("Framework");
        // Both managers hang under the object before it gets its FrameworkMain. Their object names
        // differ from the default "PoolManager" and "ResManager", so reuse cannot depend on the
        // name.
        placedPools = Engine::GameObject::Create("MyPools", object->transform())->AddComponent<PoolManager>();
        placedRes = Engine::GameObject::Create("MyRes", object->transform())->AddComponent<ResManager>();
        object->AddComponent<FrameworkMain>();
    }
    EXPECT_EQ(PoolManager::instance.Get(), placedPools);
    EXPECT_EQ(ResManager::instance.Get(), placedRes);
}

TEST_F(KitRegistrationTest, TheRootDeliversLoadsInTheFrameAfterTheRequest)
{
    RegisterTemplate("A");
    CreateRoot();
    Step(); // the root's first frame
    BusLog bus;
    LoadLog receiver;
    ResManager::instance->LoadRes("A", 2, &receiver, true);
    Step();
    // The bus carries one post per copy plus the closing "All", while the receiver is called for
    // the two copies alone.
    EXPECT_EQ(bus.cmds, (std::vector<std::string> { "A", "A", "All" }));
    EXPECT_EQ(receiver.paths.size(), 2u);
}

} // namespace
} // namespace ResourcesTests
