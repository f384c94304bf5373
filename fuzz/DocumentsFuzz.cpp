// Every packaged data document and the language tables: any text gives a table (maybe
// empty) and log lines, never a throw or a crash.
#include "framework/data/DataManager.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/DataDocument.h"
#include "game/data/GameDataHelper.h"
#include "game/data/LevelData.h"
#include "game/data/QuestionData.h"
#include "game/data/RoleData.h"
#include "platform/engine/GameObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Runtime();
    static GameDataHelper* helper = Engine::GameObject::Create("GameData")->AddComponent<GameDataHelper>();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    auto records = QuestionData::ParseList(text, "Data/Question");
    auto texts = DataDocument::ParseTextArray(text, "Data/Question/Question_English");
    QuestionData table;
    table.Init(records);
    table.ParseQuestion(texts);
    table.ParseOptions(texts);

    auto level = std::make_shared<LevelData>();
    level->Parse(text, false);
    if (!level->dataList.empty())
        FUZZ_CHECK(level->GetData(-7) != nullptr);

    auto roles = std::make_shared<RoleData>();
    roles->Init(text);

    helper->Parse(text);
    return 0;
}
