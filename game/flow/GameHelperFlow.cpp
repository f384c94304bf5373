// The level operations of GameHelper: level names for analytics and
// the level-scene load.
#include "framework/core/SceneHelper.h"
#include "framework/data/StoreTools.h"
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "services/placeholder/AnalysisHelper.h"

#include <algorithm>
#include <fmt/format.h>

using Tern::Sdk::Helper::AnalysisHelper;

std::string GameHelper::LevelFormat(int32_t _level)
{
    return fmt::format("{:0>4}", std::min(_level, 1000));
}

namespace {
std::string LevelName()
{
    return "Level_" + GameHelper::LevelFormat(GameDefine::level_progress);
}
} // namespace

void GameHelper::OnLevelBegin()
{
    AnalysisHelper::OnLevelBegin(LevelName());
}

void GameHelper::OnLevelComplete()
{
    AnalysisHelper::OnLevelComplete(LevelName());
}

void GameHelper::OnLevelFail(std::string_view _Fail)
{
    AnalysisHelper::OnLevelFail(LevelName(), _Fail);
}

void GameHelper::OnCustomLevelBegin()
{
    const std::string param = LevelFormat(GameDefine::level);
    AnalysisHelper::OnEvent("Level_Begin", "Level", param);
    if (GameDefine::level_once_begin < GameDefine::level) {
        AnalysisHelper::OnEvent("Level_start_distinct", "Level", param);
        GameDefine::level_once_begin = GameDefine::level;
        TernFramework::Core::StoreTools::SetInt(GameKeys::LevelOnceBegin, GameDefine::level_once_begin);
    }
}

void GameHelper::OnCustomLevelPass()
{
    AnalysisHelper::OnEvent("Level_complete_distinct", "Level", LevelFormat(GameDefine::level_progress));
}

void GameHelper::OnCustomLevelEvent(std::string_view _event, std::string_view _params)
{
    AnalysisHelper::OnEvent(_event, LevelFormat(GameDefine::level_progress), _params);
}

void GameHelper::LoadLevelAsync(std::function<void(Engine::AsyncOperation&)> callback)
{
    TernFramework::Core::SceneHelper::LoadSceneAsync("Game", std::move(callback));
}
