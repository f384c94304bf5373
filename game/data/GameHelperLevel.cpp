// The level operations of GameHelper: level names and events for analytics, the
// level-scene load, and what the map, the roles and the ending share.
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"

#include "framework/core/SceneHelper.h"
#include "framework/data/StoreTools.h"
#include "framework/resources/PoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "services/ads/SdkHelper.h"
#include "services/analytics/AnalysisHelper.h"
#include "services/analytics/LevelSource.h"

#include <algorithm>
#include <string>

using Tern::Sdk::Helper::AnalysisHelper;

namespace {
// The analytics facade; null before the SDK holder has made it (nothing is reported).
AnalysisHelper* Analysis()
{
    return Tern::Sdk::Helper::SdkHelper::Analysis.get();
}
} // namespace

std::string GameHelper::LevelFormat(int32_t _level)
{
    return Tern::Sdk::Helper::LevelSource::Format(_level);
}

namespace {
std::string LevelName()
{
    return "Level_" + GameHelper::LevelFormat(GameDefine::level_progress);
}
} // namespace

void GameHelper::OnLevelBegin()
{
    if (AnalysisHelper* a = Analysis())
        a->OnLevelBegin(LevelName());
}

void GameHelper::OnLevelComplete()
{
    if (AnalysisHelper* a = Analysis())
        a->OnLevelComplete(LevelName());
}

void GameHelper::OnLevelFail(std::string_view _Fail)
{
    if (AnalysisHelper* a = Analysis())
        a->OnLevelFail(LevelName(), _Fail);
}

void GameHelper::OnCustomLevelBegin()
{
    const std::string param = LevelFormat(GameDefine::level);
    if (AnalysisHelper* a = Analysis())
        a->OnEvent("Level_Begin", "Level", param);
    if (GameDefine::level_once_begin < GameDefine::level) {
        if (AnalysisHelper* a = Analysis())
            a->OnEvent("Level_start_distinct", "Level", param);
        GameDefine::level_once_begin = GameDefine::level;
        TernFramework::Core::StoreTools::SetInt(GameKeys::LevelOnceBegin, GameDefine::level_once_begin);
    }
}

void GameHelper::OnCustomLevelPass()
{
    if (AnalysisHelper* a = Analysis())
        a->OnEvent("Level_complete_distinct", "Level", LevelFormat(GameDefine::level_progress));
}

void GameHelper::OnCustomLevelEvent(std::string_view _event, std::string_view _params)
{
    if (AnalysisHelper* a = Analysis())
        a->OnEvent(_event, LevelFormat(GameDefine::level_progress), _params);
}

void GameHelper::LoadLevelAsync(std::function<void(Engine::AsyncOperation&)> callback)
{
    TernFramework::Core::SceneHelper::LoadSceneAsync("Game", std::move(callback));
}

int32_t GameHelper::GetRank(int32_t _id)
{
    // The rank is a function of the level. The shared generator stays seeded with the level
    // number, so that the ending's staircase and whatever is drawn after it are the same for
    // every player of that level.
    Engine::Random::InitState(static_cast<uint32_t>(_id));
    const int32_t r = Engine::Random::Range(-5, 5);
    return std::max(1, 3000 - 15 * _id + r);
}

bool GameHelper::isGuide()
{
    return GameDefine::level == 0;
}

TernFramework::Core::PoolNode* GameHelper::CreateEffect(std::string_view _path, const Engine::Vector3& _pos)
{
    auto* pools = TernFramework::Core::PoolManager::instance.Get();
    if (!pools) {
        Engine::Log::Warning("CreateEffect: no pool manager for '" + std::string(_path) + "'");
        return nullptr;
    }
    TernFramework::Core::PoolNode* node = pools->Get(_path, true);
    if (!node) {
        Engine::Log::Warning("CreateEffect: no free '" + std::string(_path) + "' in the scene pool");
        return nullptr;
    }
    node->transform()->SetPosition(_pos);
    return node;
}
