// What happens when the characters enter or leave a chunk: nothing on the start chunk,
// the bridge run on question chunks, the lift and the ranking on the end chunk.
#pragma once

#include "game/map/IGameController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Tern::Lerp {
class TernLerpAnimation;
}
namespace Engine {
class WorldLabel;
class Transform;
} // namespace Engine
class MapChunk;
class GameEnding_Step;

class ChunkEvent : public Engine::Behaviour {
public:
    Engine::Ref<MapChunk> chunk; // set by the chunk when it is created

    virtual void Enter(IGameController* controller) { }
    virtual void Exit(IGameController* controller) { }
};

class ChunkEvent_Begin : public ChunkEvent { };

class ChunkEvent_Play : public ChunkEvent {
public:
    void Enter(IGameController* controller) override;
};

class ChunkEvent_End : public ChunkEvent {
public:
    Engine::Ref<Tern::Lerp::TernLerpAnimation> UpAni; // the lift
    Engine::Ref<Engine::WorldLabel> scroe; // unused
    Engine::Ref<Engine::Transform> playerConainer;
    Engine::Ref<GameEnding_Step> step; // the player's own step

    void Enter(IGameController* controller) override;
    void Exit(IGameController* controller) override;
};
