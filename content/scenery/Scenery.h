// The level's scenery: spectators on the banks, trees behind them, rocks at the water's
// edge and sparkles on the water, thousands of instances in a handful of instanced draws
// (one painter each), gently animated by moving their instance objects. Built under a
// given parent along a track of a given extent; the layout follows from the seed alone
// (the shared random generator is left alone, so the game's draws do not change).
#pragma once

#include <cstdint>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Content {

// The track runs along +z from startZ to endZ, halfWidth to each side of x = 0, over
// water at waterLevel; the banks stand at y = 0.
struct TrackExtent {
    float startZ = 0.0f;
    float endZ = 120.0f;
    float halfWidth = 3.0f;
    float waterLevel = -0.6f;
};

struct SceneryOptions {
    float spectatorsPerMetre = 6.0f; // both banks together
    float treesPerMetre = 0.6f;
    float rocksPerMetre = 0.5f;
    float sparklesPerMetre = 16.0f;
    int sparkleCount = -1; // when >= 0, exactly this many sparkles whatever the length
    uint32_t seed = 20261224u;
};

// Object names under the returned "Scenery" object: "Banks", "Spectators", "TreeTrunks",
// "TreeCrowns", "Rocks", "Sparkles" (the last five carry one painter each). A track of no
// length (endZ <= startZ) gets the banks and empty painters.
Engine::GameObject* BuildScenery(
    Engine::Transform* parent, const TrackExtent& track, const SceneryOptions& options = {});

} // namespace Content
