// The level's batched pre-load and its end.
#include "game/flow/GameResLoader.h"

#include "framework/core/NotifacitionManager.h"
#include "framework/core/TernDebug.h"
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "game/data/LevelData.h"
#include "game/data/QuestionData.h"
#include "game/data/RoleData.h"
#include "game/flow/GameController.h"
#include "game/flow/GameResTools.h"
#include "game/map/ChunkType.h"
#include "game/map/MapManager.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <set>

using namespace TernFramework::Core;

// Pre-loads what one level needs and then lays out its track. Begin reads the level's question
// list, drops unknown and repeated ids, and queues effects, track parts, clips and skin items on a
// single batched loader. OnObjectLoad files each clip under its question id as it arrives, and
// GetVideo looks it up there. When the batch ends, OnLoadingOver builds the map from the kept
// questions before announcing that the level is ready.
void GameResLoader::AddPart(const std::string& path)
{
    // Option counts of 3, 2 and 3 give two entries in first-seen order: the three-option part with
    // count 2 and the two-option part with count 1.
    auto it = std::find_if(PartLoad.begin(), PartLoad.end(), [&](const auto& p) { return p.first == path; });
    if (it == PartLoad.end())
        PartLoad.emplace_back(path, 1);
    else
        ++it->second;
}

void GameResLoader::Begin()
{
    loadTime = Engine::Time::realtimeSinceStartup();
    levelData = LevelData::GetLevel(GameDefine::level);
    if (!levelData)
        TernDebug::Error(
            "GameResLoader: no level table; level " + std::to_string(GameDefine::level) + " has no questions");

    loader = std::make_shared<ResFlowLoader>(this);
    Engine::Transform* parent = transform();
    loader->Add(GameResTools::ChunkStart, 1, 10, true, parent);
    loader->Add(GameResTools::ChunkEnd, 1, 10, true, parent);
    loader->Add(GameResTools::GetRoleCircle(), 1, 10, true, parent);
    loader->Add(GameResTools::GetWaterEffect(), 8, 10, true, parent);
    loader->Add(GameResTools::GetCoinEffect(), 3, 10, true, parent);
    loader->Add(GameResTools::GetFaceAttack(), 3, 10, true, parent);
    if (GameHelper::isGuide())
        loader->Add(GameResTools::GetGuideEffect(), 3, 10, true, parent);

    // A level naming A, B, A and an unknown X keeps A and B, in that order.
    std::set<std::string, std::less<>> seen;
    if (levelData) {
        for (const std::string& id : levelData->Questions) {
            const QuestionDataNode* question = QuestionData::GetQuestion(id);
            if (!question) {
                TernDebug::Error("GameResLoader: level " + std::to_string(GameDefine::level) + " names question '" + id
                    + "', which is not in the question table; it is left out");
                continue;
            }
            // The clip cache holds one clip per id, so a question named twice is played once.
            if (!seen.insert(id).second) {
                TernDebug::Error("GameResLoader: level " + std::to_string(GameDefine::level) + " names question '" + id
                    + "' twice; played once");
                continue;
            }
            questions.push_back(id);
            // The middle part is chosen by how many options the question has, so only the kinds
            // this level uses are loaded.
            AddPart(GameResTools::GetPartAsset(ChunkType::Mid, static_cast<int32_t>(question->Options.size())));
            // The question id travels with the request and comes back as the data of OnObjectLoad,
            // which has no other link from a clip to its question.
            loader->Add(std::string(GameResTools::VideoPrefix) + question->Video, 1, 5, false, nullptr, true, false)
                .data
                = question->Id;
        }
    }
    // Queued after the loop, when the count of each part is final.
    for (const auto& [path, count] : PartLoad)
        loader->Add(path, count, 10, true, parent);
    // One skin item per role, placed under its own parent rather than under this object.
    if (auto roles = RoleData::GetInstance())
        loader->Add(GameResTools::GetSkinItem(), static_cast<int32_t>(roles->dataList.size()), 15, false,
            skinItemParent.Get(), true, true);

    auto self = Engine::Ref<GameResLoader>(this);
    loader->Begin([self] {
        if (GameResLoader* me = self.Get())
            me->OnLoadingOver();
    });
}

std::shared_ptr<Engine::Asset> GameResLoader::GetVideo(std::string_view _question) const
{
    // Null means that no clip was filed for this id, so callers must check.
    auto it = VideoCache.find(_question);
    return it == VideoCache.end() ? nullptr : it->second;
}

void GameResLoader::OnObjectLoad(
    const NotifyObject& target, const std::string& path, int32_t left, const std::any& data)
{
    if (path.find("Video") == std::string::npos)
        return;
    // The pointer form of the cast gives null on another type instead of throwing, so a clip
    // queued without a string id is skipped.
    const auto* id = std::any_cast<std::string>(&data);
    if (!id)
        return;
    // An id already present keeps its first clip.
    VideoCache.emplace(*id, target.asset());
}

void GameResLoader::OnLoadingOver()
{
    GameController* game = controller.Get();
    MapManager* map = game ? game->mapManager.Get() : nullptr;
    if (map && levelData) {
        // The track is laid out from the playable questions only.
        LevelDataNode playable;
        // Only the question list is filled in; the other fields of this node keep their defaults.
        playable.Questions = questions;
        map->CreateMap(playable);
    } else {
        TernDebug::Error("GameResLoader: no map manager or level; the track is not laid out");
    }
    // Both messages go out even when no track was laid, so the loading cover is still told to
    // close. The map comes first because listeners to OnResLoadOver may use it.
    NotifacitionManager::Post(NotifyType::Msg_OnLoadingUICmd, "Close");
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, GameCmd::OnResLoadOver);
    TernDebug::Info("Level pre-load took " + std::to_string(Engine::Time::realtimeSinceStartup() - loadTime) + " s");
}
