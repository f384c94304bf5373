// A headless timing run of the boot's data load: the framework root with its kits, then
// the seven data documents and a language table requested through the resource manager
// in one frame and parsed into the game's tables. Prints the wall time, the frames it
// took and the process's peak memory.
//
//   boot_load_run [resources dir] [language]
#include "framework/core/FrameworkMain.h"
#include "framework/core/FrameworkStatics.h"
#include "framework/data/DataManager.h"
#include "framework/resources/IResLoadCallback.h"
#include "framework/resources/ResManager.h"
#include "framework/setup/FrameworkSetup.h"
#include "game/data/DataDocument.h"
#include "game/data/DataPaths.h"
#include "game/data/GameDataHelper.h"
#include "game/data/GlobalDataGroup.h"
#include "game/data/LevelData.h"
#include "game/data/QuestionData.h"
#include "game/data/RoleData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sys/resource.h>

using namespace TernFramework::Core;

namespace {
// Request asks for nine text documents in one go. As the runtime steps, OnLoad receives each one,
// parses it into the game's tables by its path and raises handled. main steps frames until handled
// reaches nine, then prints keys and texts with the figures it reads from the tables.
class BootLoader : public Engine::Behaviour, public IResLoadCallback {
public:
    // Set before Request and left alone until the loads are done, since OnLoad rebuilds the paths
    // from it to tell the documents apart.
    std::string language = "English";
    int handled = 0;
    size_t keys = 0, texts = 0;

    void Request()
    {
        // The seven data documents, then the key list and the texts of the language: nine in all,
        // the number main waits for.
        for (const std::string& path :
            { std::string(DataPaths::Question), std::string(DataPaths::GlobalData), std::string(DataPaths::Role),
                std::string(DataPaths::Name), DataPaths::QuestionPath(language), DataPaths::OptionsPath(language),
                DataPaths::LevelPath(language), std::string("Data/Language/Keys"), "Data/Language/" + language })
            ResManager::instance->LoadRes(path, 1, this, false);
    }

    void OnLoad(const std::string& path, const NotifyObject& obj, const std::any&) override
    {
        // An object that is not a TextAsset leaves handled as it is, so the run then ends at the
        // frame limit with a failure status.
        auto* asset = obj.As<Engine::TextAsset>();
        if (!asset)
            return;
        const std::string& text = asset->text;
        auto table = QuestionData::GetInstance();
        if (!table)
            return;
        if (path == DataPaths::Question)
            table->Init(QuestionData::ParseList(text));
        else if (path == DataPaths::GlobalData)
            GameDataHelper::I->Parse(text);
        else if (path == DataPaths::Role)
            std::make_shared<RoleData>()->Init(text);
        else if (path == DataPaths::Name)
            GlobalDataGroup::StoreNames(DataDocument::ParseTextArray(text, path));
        else if (path == DataPaths::QuestionPath(language))
            table->ParseQuestion(DataDocument::ParseTextArray(text, path), path);
        else if (path == DataPaths::OptionsPath(language))
            table->ParseOptions(DataDocument::ParseTextArray(text, path), path);
        else if (path == DataPaths::LevelPath(language))
            std::make_shared<LevelData>()->Parse(text, true, path);
        else if (path == "Data/Language/Keys")
            keys = DataDocument::ParseTextArray(text, path).size();
        else
            texts = DataDocument::ParseTextArray(text, path).size();
        // Reached after the parser has returned; a path that matches none of the tests above is
        // taken as the language's texts.
        ++handled;
    }
};
} // namespace

int main(int argc, char** argv)
{
    const std::string resources = argc > 1 ? argv[1] : "resources";
    const std::string language = argc > 2 ? argv[2] : "English";
    auto dataDir = std::filesystem::temp_directory_path() / "quiz-bridge-boot-run";
    // Leftovers of an earlier run are removed, so that saved data cannot change what is measured.
    std::filesystem::remove_all(dataDir);

    // The clock starts before the runtime is built, so the time printed includes the start of the
    // engine and framework.
    const auto start = std::chrono::steady_clock::now();
    Engine::RuntimeConfig config;
    config.dataDir = dataDir.string();
    config.resourceRoot = resources;
    Engine::Runtime runtime(config);
    RegisterFrameworkKits();
    Engine::GameObject::Create("FrameworkMain")->AddComponent<FrameworkMain>();
    // The boot makes the group the tables live in.
    if (!DataManager::instance || !DataManager::instance->CreateGroup(GlobalDataGroup::Name, true)) {
        std::fprintf(stderr, "boot load: the data kit did not start\n");
        return 1;
    }
    // Needed before the requests, as OnLoad parses the global data through GameDataHelper::I.
    Engine::GameObject::Create("GameDataHelper")->AddComponent<GameDataHelper>();
    auto* loader = Engine::GameObject::Create("Boot")->AddComponent<BootLoader>();
    loader->language = language;
    loader->Request();
    int frames = 0;
    // 600 steps of 1/60 s are 10 s of game time; the limit keeps a document that does not arrive
    // from hanging the run.
    while (loader->handled < 9 && frames < 600) {
        runtime.Step(1.0 / 60.0);
        ++frames;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto questions = QuestionData::GetInstance();
    // On Linux ru_maxrss is in KiB, so 204800 is printed as 200.0 MiB.
    std::printf("boot load (%s): %d of 9 documents in %d frames, %.1f ms wall, peak RSS %.1f MiB\n", language.c_str(),
        loader->handled, frames, ms, static_cast<double>(usage.ru_maxrss) / 1024.0);
    const auto first = LevelData::GetLevel(0);
    std::printf("  %zu questions, %zu in the first level, %zu keys, %zu texts\n",
        questions ? questions->dataMap.size() : 0, first ? first->Questions.size() : 0, loader->keys, loader->texts);
    // Done while runtime still exists, as it is destroyed when main returns.
    ResetFrameworkStatics();
    std::filesystem::remove_all(dataDir);
    return loader->handled == 9 ? 0 : 1;
}
