// The level as an editor would author it: the chunk pieces, the marker ring and the
// effects at their resource paths, the level components of every character model, the
// world of the level scene (track parent, water, crowd, rivals, ending, camera set-ups),
// and the "LevelSandbox" scene, where the level's round controller plays a track by itself
// for screenshots.
#pragma once

#include "platform/engine/Object.h"

#include <string_view>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine
class MapManager;
class RoleManager;
class RobotAnswer;
class GameEnding;
class CameraController;
class CurvedWorldController;

namespace Content {

struct RoleTableEntry;

// Chunk_Start, Chunk_Part_A (2 boards), Chunk_Part_B (3 boards), Chunk_End, Circle and the
// four pooled effects.
void RegisterLevelContent();

// The models are authored about 1.8 units tall; the level shows them at 0.12 (rivals) and
// 0.2 (the player) of their size, so DecorateLevelRole enlarges the body under the root.
inline constexpr float RoleAuthoredHeight = 1.8f;
inline constexpr float LevelRoleBodyScale = 7.0f;

// The level components of a character model: the role controller, its pool node, a
// kinematic body with a capsule, the name label and a blob shadow. Pass it to
// RegisterRoleModels.
void DecorateLevelRole(Engine::GameObject& root, const RoleTableEntry& role);

// The scene side of a level, built inside a scene builder. The crowd is a child of the
// sliding track parent, so the characters ride along while the track slides under them.
struct LevelWorld {
    Engine::Ref<MapManager> map;
    Engine::Ref<Engine::Transform> chunkParent;
    Engine::Ref<RoleManager> roles;
    Engine::Ref<RobotAnswer> robots;
    Engine::Ref<GameEnding> ending;
    Engine::Ref<CameraController> camera;
    Engine::Ref<CurvedWorldController> bend;
    Engine::Ref<Engine::Transform> poolParent; // parent of the scene pool's objects
};
LevelWorld BuildLevelWorld();

// Reads the role, question, level and name tables into "GlobalData" at once. For the
// sandbox and tests; the game's boot loads them in the background. False (logged) when a
// document is missing.
bool LoadLevelTablesNow(std::string_view language = "English");

// Makes the character models into the persistent pool, as the boot does (the level's own
// pre-loader makes the chunk pieces). Completes a frame later.
void PreloadLevelRoles();

void RegisterLevelSandbox();

} // namespace Content
