// The track: lays the chunks out under one parent and steps the level along it. The
// characters stay near the origin; at each step the whole track slides towards them by
// one step length while they run across the bridge.
#pragma once

#include "game/map/IGameController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Transform;
}
class MapChunk;
struct LevelDataNode;

class MapManager : public Engine::Behaviour {
public:
    // Slide speed of the track, units per second.
    static constexpr float BridgeSpeed = 22.0f;

    GameControllerRef controller;
    Engine::Ref<Engine::Transform> chunkParent;
    std::vector<Engine::Ref<MapChunk>> chunks;
    int32_t CurrentId = 0;
    Engine::Vector3 nextPos { 0.0f };

    // Questions that cannot be played (unknown id, a piece without boards) are left out
    // with a log line; the level goes on with the others.
    void CreateMap(const LevelDataNode& levelData);
    [[nodiscard]] MapChunk* GetCurrentChunk() const;
    [[nodiscard]] bool isEnd() const;
    [[nodiscard]] bool IsLastQuestion() const;
    void MoveStep();
    void BridgeMove();

    // The steps the track slides: off the start piece, off a question piece, and off the
    // last question onto the end piece (shorter: the lift stands at the end's entry). The
    // pieces are laid out by the same lengths (their Distance), so a chunk arrives where
    // the last one stood.
    static constexpr float StartStep = 28.5f;
    static constexpr float QuestionStep = 26.3f;
    static constexpr float EndStep = 18.8f;
    // The length of the step from chunk `current` in a track of `count` chunks.
    [[nodiscard]] static float StepLength(int32_t current, int32_t count);

private:
    MapChunk* TakePiece(std::string_view path);
};
