// Every packaged data document and the language tables: any text gives a table (maybe
// empty) and log lines, never a crash; the language tables refuse a bad document with
// the runtime error that the resource manager reports, and nothing else.
#include "framework/audio/LocalizationManager.h"
#include "framework/data/DataManager.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/DataDocument.h"
#include "game/data/GameDataHelper.h"
#include "game/data/LevelData.h"
#include "game/data/QuestionData.h"
#include "game/data/RoleData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

#include <memory>
#include <stdexcept>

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

    // The text as both language tables, delivered as the resource manager delivers them.
    // Each entry of a key list that is taken is then its own text.
    using Tern::Localization::LocalizationManager;
    static LocalizationManager& language = LocalizationManager::GetInstance();
    auto asset = std::make_shared<Engine::TextAsset>();
    asset->text = std::string(text);
    const TernFramework::Core::NotifyObject document(asset);
    language.KeyFind.clear();
    language.textList.clear();
    language.loadTime = 2;
    for (const char* path : { LocalizationManager::keyPath, "Data/Language/English" }) {
        try {
            language.OnLoad(path, document, {});
        } catch (const std::runtime_error&) {
            // a refused document: reported by the resource manager as a load error
        }
    }
    for (const auto& [key, position] : language.KeyFind)
        FUZZ_CHECK(language.GetText(key) == key);
    FUZZ_CHECK(language.GetText("\x01not a key") == "\x01not a key");
    return 0;
}
