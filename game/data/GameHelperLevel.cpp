// The level operations of GameHelper that the map, the roles and the ending share.
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"

#include "framework/resources/PoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

#include <algorithm>
#include <string>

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
