// What the map, the characters and the ending need from the level's round controller.
// The round controller implements it; tests drive the world parts with a small stand-in.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class MapManager;
class RoleManager;
class CameraController;
class GameEnding;
class CurvedWorldController;

class IGameController {
public:
    virtual ~IGameController() = default;

    // The component that implements this interface; links expire with it.
    virtual Engine::Behaviour* ControllerBehaviour() = 0;
    virtual MapManager* GetMapManager() = 0;
    virtual RoleManager* GetRoleManager() = 0;
    virtual CameraController* GetCameraController() = 0;
    virtual GameEnding* GetGameEnding() = 0;
    // May be null: a scene without the bend.
    virtual CurvedWorldController* GetCurvedWorld() = 0;
    // True while the player may still pick a board.
    [[nodiscard]] virtual bool GetCanTouch() const = 0;
    // The ending is over: the player dances and the level is won.
    virtual void GameWin() = 0;
};

// A weak link to the round controller: reads as null once its component is destroyed,
// so a late tween or timer never calls into a controller that is gone.
class GameControllerRef {
public:
    GameControllerRef() = default;
    GameControllerRef(std::nullptr_t) { }
    GameControllerRef(IGameController* controller)
        : owner_(controller ? controller->ControllerBehaviour() : nullptr)
        , link_(controller)
    {
    }
    [[nodiscard]] IGameController* Get() const { return owner_ ? link_ : nullptr; }
    IGameController* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Engine::Ref<Engine::Behaviour> owner_;
    IGameController* link_ = nullptr;
};
