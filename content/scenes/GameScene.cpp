/*
 * Assembles the level scene from separately built parts and registers it beside the loading scene.
 * RegisterGameScenes gives the scene registry two builder functions under fixed names, and a
 * scene's objects are made when its builder runs. BuildGameScene makes the world and the display,
 * then joins them through one GameController that holds pointers into both.
 */
#include "content/scenes/GameScene.h"

#include "content/audio/SoundResources.h"
#include "content/level/LevelContent.h"
#include "content/scenes/ScreenTemplates.h"
#include "framework/audio/MusicPlayer.h"
#include "framework/audio/PellSoundPlay.h"
#include "game/flow/GameController.h"
#include "game/flow/GameResLoader.h"
#include "game/screens/Screens.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Content {
using namespace Engine;

namespace {

void BuildGameScene(Scene&)
{
    // World and display come first because the controller's fields below are filled from the
    // pointers they return.
    LevelWorld world = BuildLevelWorld();
    GameDisplay display = BuildGameDisplay();

    GameObject* loaderObject = GameObject::Create("GameResLoader");
    auto* loader = loaderObject->AddComponent<GameResLoader>();

    GameObject* controllerObject = GameObject::Create("GameController");
    auto* controller = controllerObject->AddComponent<GameController>();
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
    // The music goes on from the last level (or starts); it dips under the clips' own sound.
    using TernFramework::Core::MusicPlayer;
    using TernFramework::Core::SoundPack;
    const auto music = static_cast<size_t>(SoundPack::Music_Loop);
    // The enum value is the index into the clip list, so a list too short to hold it starts no
    // music here instead of being read past its end.
    if (music < sound->audioClips.size())
        MusicPlayer::Play(sound->audioClips[music]);
    // Ducking needs both the display and its video panel; if either is absent, this step is
    // skipped.
    if (UI_GamePlay* gamePlay = display.gamePlay)
        if (UI_VideoPlayer* clipPanel = gamePlay->uI_VideoPlayer.Get())
            MusicPlayer::DuckUnder(clipPanel->videoAudio.Get());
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
