/*
 * Takes a screen from a request by name to its removal. OpenUI reserves a single screen's name and
 * starts the load; OnLoad receives the created object, puts it on the canvas, opens it and appends
 * it to uiList; Logic steps that list, and CloseUI or Clear takes screens out of it. Init has to
 * run before the first load completes, or the screen gets no canvas as its parent. NameList covers
 * requested and open single screens, while uiList holds just the opened ones.
 */
#include "framework/ui/UIManager.h"

#include "framework/core/FrameworkMain.h"
#include "framework/core/TernDebug.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIRoot.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <memory>

namespace TernFramework::Core {

float UIManager::ScaleFactorFor(
    float screenWidth, float screenHeight, float referenceWidth, float referenceHeight, float match)
{
    if (screenWidth <= 0 || screenHeight <= 0 || referenceWidth <= 0 || referenceHeight <= 0)
        return 1.0f;
    const float m = std::clamp(match, 0.0f, 1.0f);
    const float a = std::log2(screenWidth / referenceWidth);
    const float b = std::log2(screenHeight / referenceHeight);
    return std::exp2(a + (b - a) * m);
}

// Compares height over width: 1920x1080 gives 0.5625 against 0.75 for a 1280x960 reference, so the
// result is 1 and height decides the scale. Equal proportions give 0.
float UIManager::MatchFor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight)
{
    if (screenWidth <= 0 || referenceWidth <= 0)
        return 0.0f;
    return screenHeight / screenWidth < referenceHeight / referenceWidth ? 1.0f : 0.0f;
}

Engine::Canvas* UIManager::SetUpCanvas(Engine::Component& owner, int sortingOrder, float* scaleFactorOut)
{
    Engine::Canvas* found = owner.GetComponentInChildren<Engine::Canvas>(true);
    if (!found) {
        // A root built by code has no authored canvas: screens still need one to live on.
        Engine::RectTransform* rt = Engine::CreateUIObject("Canvas", owner.transform());
        found = rt->gameObject()->AddComponent<Engine::Canvas>();
        found->sortingOrder = sortingOrder;
        rt->gameObject()->AddComponent<Engine::CanvasScaler>();
    }
    Engine::CanvasScaler* scaler = found->GetComponent<Engine::CanvasScaler>();
    if (!scaler) {
        // The canvas is still usable without a scaler, but scaleFactorOut is left untouched, so
        // the caller keeps its earlier value.
        TernDebug::Warnning(owner.gameObject()->name() + ": the canvas has no CanvasScaler");
        return found;
    }
    // Without a framework root the scaler keeps its own reference resolution.
    if (FrameworkMain* root = FrameworkMain::instance)
        scaler->referenceResolution = root->screenSize;
    const auto sw = static_cast<float>(Engine::Screen::width());
    const auto sh = static_cast<float>(Engine::Screen::height());
    const Engine::Vector2 ref = scaler->referenceResolution;
    if (scaleFactorOut)
        *scaleFactorOut = ScaleFactorFor(sw, sh, ref.x, ref.y, scaler->matchWidthOrHeight);
    scaler->matchWidthOrHeight = MatchFor(sw, sh, ref.x, ref.y);
    return found;
}

void UIManager::Init()
{
    canvas = SetUpCanvas(*this, 10, &scaleFactor);
}

void UIManager::OpenUI(const std::string& name, std::any data, bool isSingle, std::function<void(UIRoot*)> callback)
{
    if (isSingle) {
        if (std::find(NameList.begin(), NameList.end(), name) != NameList.end())
            return;
        NameList.push_back(name);
    }
    // OnLoad gets this back through any_cast, which needs the exact type: keep
    // shared_ptr<UILoadParams> the same on both sides.
    auto params = std::make_shared<UILoadParams>();
    params->data = std::move(data);
    params->callback = std::move(callback);
    ResManager* res = ResManager::instance.Get();
    if (!res) {
        TernDebug::Error("UIManager: no resource manager to open " + name);
        // Releases the name reserved above, otherwise later requests for this screen would be
        // dropped as duplicates.
        if (isSingle)
            std::erase(NameList, name);
        return;
    }
    res->LoadRes<Engine::Prefab>(fmt::format("UI/{0}", name), 1, this, true, std::move(params));
}

void UIManager::OnLoad(const std::string& path, const NotifyObject& _obj, const std::any& _data)
{
    // A missing template has already been reported by the resource manager.
    auto* object = _obj.As<Engine::GameObject>();
    if (!object)
        return;
    auto* root = object->GetComponent<UIRoot>();
    if (!root) {
        TernDebug::Error("UIManager: the template '" + path + "' has no UIRoot; nothing opened");
        Engine::Destroy(object);
        return;
    }
    std::shared_ptr<UILoadParams> params;
    // The pointer form of any_cast returns null on another type instead of throwing; the screen
    // then opens with empty data and no callback.
    if (const auto* p = std::any_cast<std::shared_ptr<UILoadParams>>(&_data))
        params = *p;
    Engine::Canvas* target = canvas.Get();
    object->transform()->SetParent(target ? target->transform() : nullptr, false);
    // OnOpen may destroy its own screen, so a handle is taken first and tested afterwards. A
    // screen that is gone is neither listed nor passed to the callback.
    Engine::Ref<UIRoot> handle(root);
    root->OnOpen(params ? params->data : std::any {});
    if (!handle)
        return;
    uiList.push_back(handle);
    if (params && params->callback)
        params->callback(root);
}

void UIManager::Logic()
{
    // Drops screens destroyed without passing through CloseUI.
    std::erase_if(uiList, [](const Engine::Ref<UIRoot>& r) { return !r; });
    // Indexed, with the size read on each turn, because a step may add to uiList and invalidate
    // iterators.
    for (size_t i = 0; i < uiList.size(); ++i)
        if (UIRoot* root = uiList[i].Get())
            root->OnLogic();
}

void UIManager::CloseUI(UIRoot* root)
{
    if (!root)
        return;
    // Read before OnClose: a plain screen is scheduled for destruction there.
    const std::string name = root->TypeName();
    const bool single = root->isSingle;
    // An animated screen may stay visible after this call, yet it leaves uiList below at once, so
    // Logic no longer steps it while it closes, and its name can be requested again.
    root->OnClose();
    auto it
        = std::find_if(uiList.begin(), uiList.end(), [root](const Engine::Ref<UIRoot>& r) { return r.Get() == root; });
    if (it != uiList.end())
        uiList.erase(it);
    if (single)
        if (auto n = std::find(NameList.begin(), NameList.end(), name); n != NameList.end())
            NameList.erase(n);
}

void UIManager::Clear()
{
    for (auto& ref : uiList)
        if (UIRoot* root = ref.Get()) {
            // Marked first, so that a late RemoveFormCanvas, for example from a closing animation
            // that ends now, returns without destroying the object again.
            root->isDestory = true;
            root->transform()->SetParent(nullptr, false);
            Engine::Destroy(root->gameObject());
        }
    uiList.clear();
    NameList.clear();
}

} // namespace TernFramework::Core
