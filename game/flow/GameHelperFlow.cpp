// The level operations of GameHelper: level names for analytics and
// the level-scene load.
#include "framework/core/SceneHelper.h"
#include "framework/data/StoreTools.h"
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "services/ads/SdkHelper.h"
#include "services/analytics/AnalysisHelper.h"

#include <algorithm>
#include <fmt/format.h>

using Tern::Sdk::Helper::AnalysisHelper;

namespace {
// The analytics facade; null before the SDK holder has made it (nothing is reported).
AnalysisHelper* Analysis()
{
    // The pointer is borrowed from the holder, so the callers fetch it anew for each report
    // instead of storing it.
    return Tern::Sdk::Helper::SdkHelper::Analysis.get();
}
} // namespace

// Pads with zeros on the left to four places and caps at 1000: 7 gives "0007", 250 gives "0250",
// and 1000 and 1001 both give "1000", so levels above the cap share one name.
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
    // Begin events use level, while the pass event and the custom events below use level_progress.
    const std::string param = LevelFormat(GameDefine::level);
    if (AnalysisHelper* a = Analysis())
        a->OnEvent("Level_Begin", "Level", param);
    // Sends the distinct start once per level: with a mark of 4 and level 5 both events go out and
    // the mark becomes 5; a retry of level 5 sends only "Level_Begin".
    if (GameDefine::level_once_begin < GameDefine::level) {
        if (AnalysisHelper* a = Analysis())
            a->OnEvent("Level_start_distinct", "Level", param);
        GameDefine::level_once_begin = GameDefine::level;
        // Stored at once, so a restart of the game does not count the same level as newly begun.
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
    // The padded level is the parameter's name and the step is its value, as in "GameProgress",
    // "0005", "GameStart".
    if (AnalysisHelper* a = Analysis())
        a->OnEvent(_event, LevelFormat(GameDefine::level_progress), _params);
}

void GameHelper::LoadLevelAsync(std::function<void(Engine::AsyncOperation&)> callback)
{
    TernFramework::Core::SceneHelper::LoadSceneAsync("Game", std::move(callback));
}
