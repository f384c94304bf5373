/*
 * Registers two scene builders by name. The one for "Game" makes the level world and the display
 * first, then creates the loader and the controller and copies the finished parts into the
 * controller's fields, so the controller is the place where world and display meet.
 */
#include "content/scenes/GameScene.h"

#include "content/audio/SoundResources.h"
#include "content/level/LevelContent.h"
#include "content/scenes/ScreenTemplates.h"
#include "framework/audio/PellSoundPlay.h"
#include "game/flow/GameController.h"
#include "game/flow/GameResLoader.h"
#include "game/screens/PlaceholderScreens.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Content {
using namespace Engine;

namespace {

void BuildGameScene(Scene&)
{
    LevelWorld world = BuildLevelWorld();
    GameDisplay display = BuildGameDisplay();

    GameObject* loaderObject = GameObject::Create("GameResLoader");
    auto* loader = loaderObject->AddComponent<GameResLoader>();

    GameObject* controllerObject = GameObject::Create("GameController");
    auto* controller = controllerObject->AddComponent<GameController>();
    // These fields are set after AddComponent has returned, so anything the controller does while
    // it is being added cannot use them yet. A new part needs its pointer copied here too.
    controller->resLoader = loader;
    controller->mapManager = world.map;
    controller->cameraController = world.camera;
    controller->roleManager = world.roles;
    controller->robotAnswer = world.robots;
    controller->gameEnding = world.ending;
    controller->curvedWorld = world.bend;
    controller->ui_GamePlay = display.gamePlay;
    controller->uI_RoundTips = display.roundTips;
    controller->uIGameSkin = display.skin;
    controller->noIntnect = display.noNetwork;
    controller->gameGuide = controllerObject->AddComponent<GameGuide>();

    auto* sound = GameObject::Create("SoundPlayer")->AddComponent<TernFramework::Core::PellSoundPlay>();
    sound->audioClips = LoadSoundPackClips();
}

void BuildLoadingScene(Scene&)
{
    GameObject::Create("LoadingScene")->AddComponent<LoadingScene>();
}

} // namespace

void RegisterGameScenes()
{
    auto& scenes = Runtime::Current()->scenes();
    scenes.Register("LoadingScene", BuildLoadingScene);
    scenes.Register("Game", BuildGameScene);
}

} // namespace Content
