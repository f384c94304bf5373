/*
 * Puts the game's static state back to its starting values, assigning the progress and counts
 * before ShareProgress so that the reset numbers are what it passes on, and resetting the services
 * last.
 */
#include "game/data/GameStatics.h"

#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "services/ads/PellAdHelper.h"
#include "services/analytics/AnalysisHelper.h"

void ResetGameStatics()
{
    GameDefine::level_progress = -1;
    GameDefine::level_once_begin = -1;
    GameDefine::level = 0;
    GameDefine::money = 0;
    GameDefine::title = 0;
    GameDefine::titleProgress = 0;
    GameDefine::PlayerSkinId = 0;
    GameDefine::PlayerDefaultSkinId = 0;
    GameHelper::SoundMuted().Unbind();
    GameHelper::Vibrate().Unbind();
    GameHelper::ShareProgress();
    Tern::Sdk::Helper::AnalysisHelper::Reset();
    Tern::Sdk::Helper::PellAdHelper::Reset();
}
