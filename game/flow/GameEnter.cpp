// Boot states and the handling of each arrived document.
#include "game/flow/GameEnter.h"

#include "framework/audio/AudioManager.h"
#include "framework/audio/LocalizationManager.h"
#include "framework/audio/NativeHelper.h"
#include "framework/audio/TernInputManager.h"
#include "framework/audio/VibrationController.h"
#include "framework/core/DelayToDo.h"
#include "framework/core/TernDebug.h"
#include "framework/data/DataManager.h"
#include "framework/resources/PoolManager.h"
#include "framework/resources/ResManager.h"
#include "game/data/DataDocument.h"
#include "game/data/DataPaths.h"
#include "game/data/GameDataHelper.h"
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "game/data/GlobalDataGroup.h"
#include "game/data/LevelData.h"
#include "game/data/QuestionData.h"
#include "game/data/RoleData.h"
#include "game/flow/GameScreens.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Material.h"
#include "services/ads/PellAdHelper.h"

using namespace TernFramework::Core;

// Boots the game by starting the services, then stepping a status field once per frame in Update.
// GameStart builds the language-dependent document paths and arms a delay that starts the sound
// warm-up. After that, Update launches each asynchronous stage and parks in an idle state, and the
// load callbacks set the next status: OnLoad counts the parsed documents, the language callback
// follows, and OnAllComplete ends the model and picture pre-load. The stages must keep this order,
// because the pre-load reads the role table that the documents fill.
void GameEnter::GameStart()
{
    TernDebug::Info("加载1");
    NativeHelper::Init();
    Tern::Localization::LocalizationManager::Create();
    TernDebug::Info("加载2");
    loadTime = Engine::Time::realtimeSinceStartup();
    Tern::Sdk::Helper::PellAdHelper::Init();
    TernDebug::Info("加载3");
    // Bound before InitData, so any use of these two switches from there on goes to the managers.
    BindSettings();
    GameHelper::InitData();
    TernDebug::Info("加载4");
    GameScreens::Open("UILoading");
    TernInputManager::Init();
    DelayToDo(this, StartDelay, [this] { status = BootState::WarmUp; });

    // RequestDocuments needs these three paths, and it cannot run before the delay above has ended
    // and the warm-up is finished.
    const std::string language = Tern::Localization::LocalizationManager::GetInstance().GetLanagues();
    QuestionPath = DataPaths::QuestionPath(language);
    OptionsPath = DataPaths::OptionsPath(language);
    LevelPath = DataPaths::LevelPath(language);
}

void GameEnter::BindSettings()
{
    // Without a manager the switch stays unbound. The bound functions look the manager up again on
    // each call instead of keeping a pointer, so they still work, reading false and writing
    // nothing, once it is gone.
    if (AudioManager::instance)
        GameHelper::SoundMuted().Bind(
            [] {
                AudioManager* audio = AudioManager::instance.Get();
                return audio && audio->muted();
            },
            [](bool muted) {
                if (AudioManager* audio = AudioManager::instance.Get())
                    audio->SetMuted(muted);
            });
    if (VibrationController::instance)
        GameHelper::Vibrate().Bind(
            [] { return VibrationController::instance && VibrationController::instance->vibrate; },
            [](bool on) {
                if (VibrationController::instance)
                    VibrationController::instance->vibrate = on;
            });
}

void GameEnter::Update()
{
    switch (status) {
    case BootState::WarmUp: {
        auto* audio = AudioManager::instance.Get();
        if (!audio) {
            TernDebug::Error("GameEnter: no audio manager; sound nodes not warmed up");
        } else {
            // Five nodes a frame spread the cost. From an empty pool the count goes 5, 10, 15, 20,
            // 25, 30, so the sixth frame passes the limit of 26 and the boot moves on.
            audio->CachePoolNode(WarmUpStep);
            if (audio->GetCacheCount() < WarmUpNodes)
                break;
        }
        // Documents has no case in this switch, so Update idles until OnLoad has counted the last
        // document.
        status = BootState::Documents;
        RequestDocuments();
        break;
    }
    case BootState::DocumentsDone:
        // Parked before the load starts, so the next frame does not start it again and a callback
        // that comes at once is not overwritten.
        status = BootState::Waiting;
        // The reference is tested on arrival because the boot object may be gone by the time the
        // table is loaded.
        Tern::Localization::LocalizationManager::GetInstance().Load([self = Engine::Ref<GameEnter>(this)] {
            if (GameEnter* boot = self.Get())
                boot->status = BootState::LanguageDone;
        });
        break;
    case BootState::LanguageDone:
        status = BootState::Waiting;
        StartPreload();
        break;
    case BootState::Loaded:
        if (auto_)
            GameHelper::LoadLevelAsync({});
        else
            GameScreens::Open("UIGameEnter");
        // Done has no case either, so the next screen or level is opened only once.
        status = BootState::Done;
        break;
    default:
        break;
    }
}

void GameEnter::RequestDocuments()
{
    auto* data = DataManager::instance.Get();
    if (data) {
        data->CreateGroup(GlobalDataGroup::Name, true);
        // Stays null without a data manager; OnObjectLoad tests for that before storing pictures.
        skinTexCache = data->CreateGroup("SkinTexCache", false);
    } else {
        TernDebug::Error("GameEnter: no data manager; the data groups are missing");
    }
    auto* res = ResManager::instance.Get();
    if (!res) {
        TernDebug::Error("GameEnter: no resource manager; the documents cannot be requested");
        return;
    }
    const std::string documents[] = { std::string(DataPaths::Question), std::string(DataPaths::GlobalData),
        std::string(DataPaths::Role), std::string(DataPaths::Name), QuestionPath, OptionsPath, LevelPath };
    for (const std::string& path : documents) {
        res->LoadRes<Engine::TextAsset>(path, 1, this, false);
        // The total is complete only after the loop, so OnLoad's comparison relies on replies
        // arriving after this method returns.
        ++loadDocCount;
    }
}

void GameEnter::OnLoad(const std::string& path, const NotifyObject& _obj, const std::any& _data)
{
    auto* asset = _obj.As<Engine::TextAsset>();
    // Documents that did not load were reported by the resource manager; the boot then
    // waits here behind the loading cover, as it does for one that never arrives.
    if (!asset)
        return;
    const std::string& text = asset->text;
    if (path == DataPaths::Question) {
        if (auto table = QuestionData::GetInstance())
            table->Init(QuestionData::ParseList(text));
    } else if (path == DataPaths::GlobalData) {
        if (GameDataHelper* helper = GameDataHelper::I.Get())
            helper->Parse(text);
        else
            TernDebug::Error("GameEnter: no global data holder for " + path);
    } else if (path == DataPaths::Role) {
        // Nothing here holds the new table after this line, so it lasts only if Init keeps a share
        // of it; StartPreload later fetches it through GetInstance. The level table below works
        // the same way.
        std::make_shared<RoleData>()->Init(text);
    } else if (path == DataPaths::Name) {
        GlobalDataGroup::StoreNames(DataDocument::ParseTextArray(text, path));
    } else if (path == QuestionPath) {
        if (auto table = QuestionData::GetInstance())
            table->ParseQuestion(DataDocument::ParseTextArray(text, path), path);
    } else if (path == OptionsPath) {
        if (auto table = QuestionData::GetInstance())
            table->ParseOptions(DataDocument::ParseTextArray(text, path), path);
    } else if (path == LevelPath) {
        std::make_shared<LevelData>()->Parse(text, true, path);
    } else {
        // Leaves before the count, so an unknown path cannot stand in for one of the requested
        // documents.
        return;
    }
    // A document whose holder is missing still counts, so the boot goes on without its data. With
    // seven requests, the seventh arrival moves the state on.
    ++loadTimes;
    if (loadTimes == loadDocCount)
        status = BootState::DocumentsDone;
}

void GameEnter::StartPreload()
{
    loader_ = std::make_shared<ResFlowLoader>(this);
    auto roles = RoleData::GetInstance();
    auto* pools = PoolManager::instance.Get();
    Engine::Transform* poolNode = pools ? pools->transform() : nullptr;
    if (roles) {
        // Models are made in several copies under the pool's node, while pictures are loaded once
        // each with no parent. All models are queued ahead of the first picture.
        for (const RoleDataNode& role : roles->dataList)
            loader_->Add(role.Model, GameDefine::ModelCacheNumber, 10, true, poolNode, false, true);
        for (const RoleDataNode& role : roles->dataList)
            loader_->Add(role.Texture, 1, 5, false, nullptr, true, false);
    } else {
        TernDebug::Error("GameEnter: no role table; no character models made");
    }
    // No completion function is passed; the end is reported through OnAllComplete. Begin is called
    // even with no roles queued.
    loader_->Begin({});
}

void GameEnter::OnObjectLoad(const NotifyObject& target, const std::string& path, int32_t left, const std::any& data)
{
    TernDebug::Info(path + " : " + std::to_string(left));
    // Models come through this callback too, so the path picks out the skin pictures. Each is
    // stored under its full path, which is the key for finding it again.
    if (path.find("Texture/Skin") != std::string::npos && skinTexCache)
        if (auto texture = std::dynamic_pointer_cast<Engine::Texture2D>(target.asset()))
            skinTexCache->SetObject(path, texture);
}

void GameEnter::OnAllComplete()
{
    // Only the state changes here; Update opens the next screen on a following frame.
    status = BootState::Loaded;
}
