// The packaged documents loaded the way the boot does: seven asynchronous text loads in
// one frame, handled in whatever order they arrive, then one language table.
#include "GameDataFixture.h"
#include "game/data/DataDocument.h"
#include "game/data/DataPaths.h"
#include "game/data/GameDataHelper.h"
#include "game/data/LevelData.h"
#include "game/data/QuestionData.h"
#include "game/data/RoleData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

#include <nlohmann/json.hpp>

namespace {

// Loads the packaged documents in one burst and checks that the tables built from them fit
// together. OnLoad picks the parser by path and counts what it handled, so the arrival order does
// not matter. The test sends the requests, steps until the count is complete, follows ids from one
// table into the others, and then loads the keys and texts of one language. The language field is
// part of three paths, so the requests and OnLoad must see the same value.
class BootLoadTest : public GameDataFixture {
protected:
    // What the boot does with one arrived document.
    void OnLoad(const std::string& path, const std::string& text)
    {
        if (path == DataPaths::Question)
            QuestionData::GetInstance()->Init(QuestionData::ParseList(text));
        else if (path == DataPaths::GlobalData)
            GameDataHelper::I->Parse(text);
        else if (path == DataPaths::Role)
            std::make_shared<RoleData>()->Init(text);
        else if (path == DataPaths::Name)
            GlobalDataGroup::StoreNames(DataDocument::ParseTextArray(text, path));
        else if (path == DataPaths::QuestionPath(language))
            QuestionData::GetInstance()->ParseQuestion(DataDocument::ParseTextArray(text, path), path);
        else if (path == DataPaths::OptionsPath(language))
            QuestionData::GetInstance()->ParseOptions(DataDocument::ParseTextArray(text, path), path);
        else if (path == DataPaths::LevelPath(language))
            std::make_shared<LevelData>()->Parse(text, true, path);
        else
            return;
        // Only a recognised path gets here. An unmatched one leaves the count short, and the test
        // then fails at its check for 7.
        ++handled;
    }

    std::string language = "English";
    int handled = 0;
};

} // namespace

TEST_F(BootLoadTest, SevenDocumentsAndALanguageTableFromResources)
{
    // The helper has to exist before the first document arrives, because OnLoad reaches it through
    // GameDataHelper::I.
    Engine::GameObject::Create("GameDataHelper")->AddComponent<GameDataHelper>();
    Engine::LogCapture log;
    const std::vector<std::string> paths = { std::string(DataPaths::Question), std::string(DataPaths::GlobalData),
        std::string(DataPaths::Role), std::string(DataPaths::Name), DataPaths::QuestionPath(language),
        DataPaths::OptionsPath(language), DataPaths::LevelPath(language) };
    // The callback runs in a later frame, when the loop variable is gone, so path is captured by
    // copy.
    for (const auto& path : paths)
        Engine::Resources::LoadAsync(path)->OnCompleted([this, path](Engine::ResourceRequest& request) {
            auto text = request.As<Engine::TextAsset>();
            // A failed ASSERT leaves only this callback, not the test. The document then stays
            // uncounted and the frame loop runs to its limit.
            ASSERT_TRUE(text) << path << " did not load";
            OnLoad(path, text->text);
        });
    EXPECT_EQ(handled, 0); // nothing arrives within the requesting frame
    // Ten frames is an upper limit so that a lost document cannot hang the test; the loop ends as
    // soon as all seven are handled.
    for (int frame = 0; frame < 10 && handled < 7; ++frame)
        Step();
    ASSERT_EQ(handled, 7);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "")) << log.Lines().front().text;

    auto questions = QuestionData::GetInstance();
    ASSERT_TRUE(questions);
    EXPECT_EQ(questions->pTime, 0);
    EXPECT_FALSE(questions->dataMap.empty());
    const auto firstLevel = LevelData::GetLevel(0);
    ASSERT_TRUE(firstLevel);
    // The ids come from the level document, while the question list, texts and options come from
    // three others, so this loop shows that they agree.
    for (const auto& id : firstLevel->Questions) {
        const QuestionDataNode* q = QuestionData::GetQuestion(id);
        ASSERT_TRUE(q) << id;
        EXPECT_FALSE(q->Question.empty());
        EXPECT_GE(q->Options.size(), 2u);
        // AnswerId is an index into Options: with two options, 2 is already too large.
        EXPECT_LT(q->AnswerId, static_cast<int32_t>(q->Options.size()));
    }
    ASSERT_TRUE(RoleData::GetInstance());
    EXPECT_EQ(RoleData::GetInstance()->GetStatus(GameDefine::PlayerDefaultSkinId), 1);
    ASSERT_TRUE(GlobalDataGroup::Names());
    // The name count must be a multiple of 8: 16 passes, 17 leaves 1.
    EXPECT_EQ(GlobalDataGroup::Names()->size() % 8, 0u);
    for (auto id : { GameDataPkgId::Number_RemoveError_Consumption, GameDataPkgId::Number_Level_Get,
             GameDataPkgId::Number_LevelResult_AdReward }) {
        ASSERT_TRUE(GameDataHelper::I->GetValue(id));
        EXPECT_TRUE(GameDataHelper::I->GetValue(id)->isInt);
    }

    // Then the language table: keys first, then the texts, delivered together.
    std::vector<std::string> keys, texts;
    // These callbacks write to locals by reference, which works because the Step below delivers
    // them before the test returns.
    Engine::Resources::LoadAsync("Data/Language/Keys")->OnCompleted([&](Engine::ResourceRequest& r) {
        keys = DataDocument::ParseTextArray(r.As<Engine::TextAsset>()->text, r.path());
    });
    Engine::Resources::LoadAsync("Data/Language/" + language)->OnCompleted([&](Engine::ResourceRequest& r) {
        texts = DataDocument::ParseTextArray(r.As<Engine::TextAsset>()->text, r.path());
    });
    Step();
    EXPECT_FALSE(keys.empty());
    // Extra texts are allowed, but a key without a text at its index is not.
    EXPECT_GE(texts.size(), keys.size());
    // The capture has been open since the start, so a line of any level during either load fails
    // here, not just an error.
    EXPECT_EQ(log.Lines().size(), 0u);
}
