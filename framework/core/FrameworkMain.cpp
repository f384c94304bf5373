// Root creation, kit construction order and the per-frame kit tick.
#include "framework/core/FrameworkMain.h"

#include "framework/core/TernDebug.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace TernFramework::Core {

FrameworkMain::~FrameworkMain()
{
    if (instance == this)
        instance = nullptr;
}

template <class Kit> void FrameworkMain::Build(std::unique_ptr<Kit>& field)
{
    // Each kit initialises before the next exists: later managers are not there yet.
    field = std::make_unique<Kit>();
    field->OnInit();
    kitArr.push_back(field.get());
}

void FrameworkMain::Awake()
{
    instance = this;
    Engine::DontDestroyOnLoad(gameObject());
    TernDebug::Init();
    Build(uiKit);
    Build(dataKit);
    Build(audioKit);
    Build(poolKit);
    Build(eventKit);
    Build(taskKit);
    Build(resourceKit);
}

void FrameworkMain::Update()
{
    const float deltaTime = Engine::Time::unscaledDeltaTime();
    for (FrameworKit* kit : kitArr)
        kit->OnUpdate(deltaTime);
}

void FrameworkMain::OnApplicationPause(bool pause)
{
    if (!isAlwaysLight)
        return;
    Engine::Screen::SetSleepTimeout(pause ? Engine::SleepTimeout::SystemSetting : Engine::SleepTimeout::NeverSleep);
}

} // namespace TernFramework::Core
