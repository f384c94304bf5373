// The characters' runs: every board-run move (none, jump, back jump, roll) ends on the
// destination and reports exactly one arrival; the bridge run reports its own command;
// the crowd's draw pool holds each model as often as the pool has instances of it.
#include "tests/game/map/MapFixture.h"

#include "game/data/RoleData.h"
#include "game/roles/RoleController.h"
#include "game/roles/RoleManager.h"
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace WorldTests {
namespace {

class RoleRunTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Engine::BuildScope scope;
        auto* crowd = Create("Crowd");
        crowd->SetActive(false); // no pooled models: the crowd's own start is not wanted
        roles = crowd->AddComponent<RoleManager>();
        role = Create("Runner")->AddComponent<RoleController>();
    }
    RoleManager* roles = nullptr;
    RoleController* role = nullptr;
};

TEST_F(RoleRunTest, EveryBoardRunMoveEndsOnTheDestinationWithOneArrival)
{
    struct Case {
        const char* name;
        std::vector<int32_t> weights; // none, Jump, Jump_Back, Roll
        bool isJump;
        int32_t jumpsId;
        float arrival; // seconds
    };
    // 4 units to the gate and 8.54 on to the board at 7.5 per second: 1.67 s of running.
    // A jump leaves the path once the gate is passed (0.53 s) and lands 0.88 s later; a back
    // jump runs on to 2 units short (1.14 s, leaping 0.4 s before) and lands 0.667 s later;
    // a roll keeps the path.
    const Case cases[] = {
        { "no jump drawn", { 100, 0, 0, 0 }, true, -1, 1.67f },
        { "jump", { 0, 100, 0, 0 }, true, 0, 1.41f },
        { "back jump", { 0, 0, 100, 0 }, true, 1, 1.94f },
        { "roll", { 0, 0, 0, 100 }, true, 2, 1.67f },
        { "jumps not allowed", { 0, 100, 0, 0 }, false, -1, 1.67f },
    };
    Step();
    const Engine::Vector3 gate { 0, 0, 4 }, dest { 3, 0, 12 };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        role->transform()->SetPosition({ 0, 0, 0 });
        roles->jumpIdRandom.emplace(c.weights, 100);
        roles->roles = { role };
        roles->ReadyToRun();
        CmdLog log;
        const float start = Engine::Time::time();
        roles->RunByPos(role, dest, { gate }, true, 0.0f, c.isJump, nullptr);
        EXPECT_EQ(role->jumpsId, c.jumpsId);
        StepSeconds(4.0);
        ASSERT_EQ(log.Count("RunSelectOver"), 1u);
        EXPECT_NEAR(log.entries[0].time - start, c.arrival, 0.08f);
        EXPECT_NEAR(glm::length(role->transform()->position() - dest), 0.0f, 1e-3f);
    }
}

TEST_F(RoleRunTest, ARunWithACallbackReportsToItInsteadOfTheCount)
{
    Step();
    roles->jumpIdRandom.emplace(std::vector<int32_t> { 100 }, 100);
    roles->roles = { role };
    CmdLog log;
    int arrived = 0;
    roles->RunByPos(role, { 0, 0, 5 }, { { 0, 0, 2 } }, true, 0.2f, false, [&] { ++arrived; });
    StepSeconds(0.2);
    EXPECT_EQ(arrived, 0) << "the run waits for its delay";
    StepSeconds(1.5);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(log.entries.empty());

    roles->ReadyToRun();
    roles->RunByPos(role, { 0, 0, 0 }, { { 0, 0, 3 } }, false, 0.0f, true, nullptr);
    StepSeconds(0.75); // 3 + 3 units at 10 per second
    EXPECT_EQ(log.Count("RunBridgeOver"), 1u);
}

TEST_F(RoleRunTest, AnArrivalFromARunBeforeTheLatestCountDoesNotCount)
{
    Step();
    roles->jumpIdRandom.emplace(std::vector<int32_t> { 100 }, 100);
    roles->roles = { role };
    CmdLog log;
    roles->ReadyToRun();
    roles->RunByPos(role, { 0, 0, 20 }, { { 0, 0, 10 } }, false, 0.0f, true, nullptr); // 2 s over the bridge
    StepSeconds(0.5);
    roles->ReadyToRun(); // the boards open while the crowd is still on the bridge
    StepSeconds(2.5);
    EXPECT_EQ(log.Count("RunBridgeOver"), 0u);
    EXPECT_EQ(roles->RunCount, 1);
    roles->RunByPos(role, { 2, 0, 22 }, { { 1, 0, 21 } }, true, 0.0f, false, nullptr);
    StepSeconds(1.0);
    EXPECT_EQ(log.Count("RunSelectOver"), 1u);
}

TEST_F(RoleRunTest, TheDrawPoolHoldsEachModelOncePerInstanceLessThePlayersOwn)
{
    std::string doc = "[";
    for (int i = 0; i < 6; ++i)
        doc += std::string(i ? "," : "") + "{\"Id\": " + std::to_string(i) + ", \"Model\": \"Role/Model/M"
            + std::to_string(i) + "\", \"Texture\": \"Texture/Skin/S" + std::to_string(i)
            + "\", \"Price\": 0, \"Name\": \"N\"}";
    auto table = std::make_shared<RoleData>();
    table->Init(doc + "]");
    GlobalDataGroup::Get()->SetObject(GlobalDataGroup::RoleKey, table);
    GameDefine::PlayerSkinId = 2;
    roles->CreateRoles(); // no models are pooled: the draws find none but still use up entries
    GameDefine::PlayerSkinId = 0;
    ASSERT_EQ(roles->RandomIdPool.size(), 29u);
    EXPECT_EQ(roles->RandomLen, 29 - 7);
    std::map<int32_t, int> counts;
    for (int32_t id : roles->RandomIdPool)
        ++counts[id];
    for (int32_t id = 0; id < 6; ++id)
        EXPECT_EQ(counts[id], id == 2 ? 4 : 5) << "model " << id;
    EXPECT_TRUE(roles->roles.empty());
}

} // namespace
} // namespace WorldTests
