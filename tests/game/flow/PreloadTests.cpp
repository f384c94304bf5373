// The level pre-load's list of entries: pieces counted per option count in first-seen
// order, the first level's hints, one skin card per role, the clips with their question
// ids; questions the table does not know or that repeat are left out.
#include "FlowFixture.h"
#include "framework/core/FrameworkMain.h"
#include "framework/data/DataManager.h"
#include "game/data/GlobalDataGroup.h"
#include "game/data/LevelData.h"
#include "game/data/QuestionData.h"
#include "game/data/RoleData.h"
#include "game/flow/GameResLoader.h"
#include "game/flow/GameResTools.h"
#include "game/map/ChunkType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

#include <any>

namespace {

// Feeds a made-up level through GameResLoader and checks the queue of resource nodes it builds.
// SetUp puts the framework root, a question table and a role list in place, because the loader
// works from that shared data. Entries then stores a level, runs the loader's Begin and turns each
// queued node into a line of text, so a test can compare path, count and question id in one go.
// The loader stays in the fixture for tests that also look at its list of accepted questions.
class PreloadTest : public FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        {
            Engine::BuildScope scope;
            Engine::GameObject::Create("Framework")->AddComponent<TernFramework::Core::FrameworkMain>();
        }
        TernFramework::Core::DataManager::instance->CreateGroup(GlobalDataGroup::Name, false);
        auto questions = QuestionData::GetInstance();
        // The second number is the option count, which picks the piece: "a" and "c" have two
        // options, "b" and "d" three, "e" four.
        const std::pair<const char*, int> table[] = { { "a", 2 }, { "b", 3 }, { "c", 2 }, { "d", 3 }, { "e", 4 } };
        for (auto [id, options] : table) {
            QuestionDataNode q;
            q.Id = id;
            q.Video = std::string("Clip_") + id;
            q.Options.assign(static_cast<size_t>(options), "option");
            questions->dataMap[id] = q;
        }
        auto roles = std::make_shared<RoleData>();
        // One skin card is expected per role, so these 12 empty roles give the "SkinItem x12"
        // line.
        roles->dataList.resize(12);
        GlobalDataGroup::Get()->SetObject(GlobalDataGroup::RoleKey, roles);
    }
    // The entries of a pre-load of a level with these questions, as "path xcount".
    std::vector<std::string> Entries(std::vector<std::string> ids, int32_t level = 1)
    {
        // Each call stores a fresh one-row level under the same key, so a second call in one test
        // does not see the first call's questions.
        auto levels = std::make_shared<LevelData>();
        levels->dataList.push_back({ std::move(ids) });
        GlobalDataGroup::Get()->SetObject(GlobalDataGroup::LevelKey, levels);
        GameDefine::level = level;
        loader = Engine::GameObject::Create("GameResLoader")->AddComponent<GameResLoader>();
        loader->Begin();
        std::vector<std::string> out;
        // The nodes are read straight after Begin with no frame in between, so only what Begin
        // itself queues is listed.
        for (const auto& node : loader->loader->resFlowNodes) {
            std::string line = node->path + " x" + std::to_string(node->count);
            // The pointer form of any_cast gives null instead of throwing when the node holds no
            // string, so only nodes that carry an id get the " #id" ending.
            if (const auto* id = std::any_cast<std::string>(&node->data))
                line += " #" + *id;
            out.push_back(line);
        }
        return out;
    }
    GameResLoader* loader = nullptr;
};

} // namespace

// Start and End ignore the option count. For Mid only exactly 2 gives Chunk_Part_A; 0 and 1 go to
// Chunk_Part_B just like 3 and 4.
TEST(GameResTools, PiecePathsByChunkTypeAndOptionCount)
{
    EXPECT_EQ(GameResTools::GetPartAsset(ChunkType::Start, 2), "Level/Scene/Chunk_Start");
    EXPECT_EQ(GameResTools::GetPartAsset(ChunkType::End, 3), "Level/Scene/Chunk_End");
    EXPECT_EQ(GameResTools::GetPartAsset(ChunkType::Mid, 2), "Level/Scene/Chunk_Part_A");
    for (int options : { 0, 1, 3, 4 })
        EXPECT_EQ(GameResTools::GetPartAsset(ChunkType::Mid, options), "Level/Scene/Chunk_Part_B") << options;
}

// The option counts run 2, 3, 2, 3, so Part_A is seen first and both pieces end at x2. Comparing
// the whole vector also fails on an extra entry or a changed order.
TEST_F(PreloadTest, PiecesAreCountedPerPathInFirstSeenOrder)
{
    const std::vector<std::string> expected { "Level/Scene/Chunk_Start x1", "Level/Scene/Chunk_End x1",
        "Level/Scene/Circle x1", "Effect/FX_WaterRipple_01 x8", "Effect/FX_Coin_1 x3",
        "Effect/FX_Beaten_ForeHeadCross x3", "Level/Video/Clip_a x1 #a", "Level/Video/Clip_b x1 #b",
        "Level/Video/Clip_c x1 #c", "Level/Video/Clip_d x1 #d", "Level/Scene/Chunk_Part_A x2",
        "Level/Scene/Chunk_Part_B x2", "UI/UIGameSkin/SkinItem x12" };
    EXPECT_EQ(Entries({ "a", "b", "c", "d" }), expected);
}

// "b" brings in Part_B, "a" Part_A, and "e" with four options raises Part_B to x2 without moving
// it from its earlier place.
TEST_F(PreloadTest, ThreeOptionsFirstPutsTheThreeBoardPieceFirst)
{
    const auto entries = Entries({ "b", "a", "e" });
    const auto partA = std::find(entries.begin(), entries.end(), "Level/Scene/Chunk_Part_A x1");
    const auto partB = std::find(entries.begin(), entries.end(), "Level/Scene/Chunk_Part_B x2");
    ASSERT_NE(partA, entries.end());
    ASSERT_NE(partB, entries.end());
    EXPECT_LT(partB, partA);
}

TEST_F(PreloadTest, TheFirstLevelAlsoMakesThreeHints)
{
    auto first = Entries({ "a" }, 0);
    EXPECT_NE(std::find(first.begin(), first.end(), "Effect/FX_TipsHand x3"), first.end());
    auto later = Entries({ "a" }, 5);
    EXPECT_EQ(std::find(later.begin(), later.end(), "Effect/FX_TipsHand x3"), later.end());
}

TEST_F(PreloadTest, UnknownAndRepeatedQuestionsAreLeftOutWithOneLineEach)
{
    // The capture has to exist before Entries runs, or the loader's lines would be missed.
    Engine::LogCapture log;
    const auto entries = Entries({ "a", "nope", "b", "a" });
    EXPECT_EQ(log.Count("'nope'"), 1u);
    EXPECT_EQ(log.Count("'a' twice"), 1u);
    EXPECT_EQ(loader->questions, (std::vector<std::string> { "a", "b" }));
    // rfind with position 0 can match only at the start of the line, so this counts clip entries:
    // one each for "a" and "b".
    EXPECT_EQ(std::count_if(
                  entries.begin(), entries.end(), [](const std::string& e) { return e.rfind("Level/Video/", 0) == 0; }),
        2);
}
