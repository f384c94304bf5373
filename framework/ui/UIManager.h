// UIManager: opens screens by name from the packaged templates "UI/<name>", places them
// on its canvas, steps them once a frame and closes them.
//
// Rules: a single screen's name is registered when it is requested, so a second request
// before the first has loaded is dropped (its callback too); closing releases the
// screen's class name, so a template must be named after its screen class. Screens are
// stepped in the order they finished loading; a screen opened during the step is stepped
// in the same pass. Main thread only.
#pragma once

#include "framework/resources/IResLoadCallback.h"
#include "framework/ui/UILoadParams.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Canvas;
class CanvasScaler;
} // namespace Engine

namespace TernFramework::Core {

class UIRoot;

class UIManager : public Engine::Behaviour, public IResLoadCallback {
public:
    // Set by the UI kit; null once the manager is gone.
    static inline Engine::Ref<UIManager> instance;

    Engine::Ref<Engine::Canvas> canvas;
    std::vector<Engine::Ref<UIRoot>> uiList;
    std::vector<std::string> NameList;
    // The screen canvas's scale at start, for widgets that place UI over the world.
    float scaleFactor = 1.0f;

    // Asynchronous: the screen is created in a later frame.
    void OpenUI(
        const std::string& name, std::any data = {}, bool isSingle = true, std::function<void(UIRoot*)> callback = {});
    // Opens the screen template named after T's simple class name.
    template <class T> void OpenUI(std::any data = {}, bool isSingle = true, std::function<void(UIRoot*)> callback = {})
    {
        OpenUI(Engine::SimpleTypeName<T>(), std::move(data), isSingle, std::move(callback));
    }
    void CloseUI(UIRoot* root);
    // Destroys every open screen at once (no OnClose, no animation) and forgets every name.
    void Clear();

    // Called by the UI kit only.
    void Init();
    void Logic();

    void OnLoad(const std::string& path, const NotifyObject& _obj, const std::any& _data) override;

    // The scale of a screen against a reference resolution at match weight m (0..1).
    [[nodiscard]] static float ScaleFactorFor(
        float screenWidth, float screenHeight, float referenceWidth, float referenceHeight, float match);
    // 1 (match height) when the screen is relatively wider than the reference, else 0.
    [[nodiscard]] static float MatchFor(
        float screenWidth, float screenHeight, float referenceWidth, float referenceHeight);
    // Finds the first canvas below `owner` (making one with a scaler when there is none)
    // and points its scaler at the framework's screen size.
    static Engine::Canvas* SetUpCanvas(Engine::Component& owner, int sortingOrder, float* scaleFactorOut);
};

} // namespace TernFramework::Core
