// Device queries through the native bridge.
#include "framework/audio/NativeHelper.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace TernFramework::Core {

// Answers device questions by handing a remembered activity to the native bridge; the app version
// comes from the engine and needs none. Queries go through Activity(), which binds on first use,
// so they also work before Init.
void NativeHelper::Init()
{
    // A repeated call replaces the stored activity with the current one.
    currentActivity = Engine::NativeActivity::Current();
}

const Engine::NativeActivity& NativeHelper::Activity()
{
    if (!currentActivity)
        Init();
    return *currentActivity;
}

std::string NativeHelper::GetAppVersion()
{
    return Engine::Application::version();
}

std::string NativeHelper::GetCountry()
{
    return Engine::NativeBridge::GetDeviceCountry(Activity());
}

std::string NativeHelper::GetLanguage()
{
    Engine::Log::Info("GetLanguage Begin");
    std::string language = Engine::NativeBridge::GetDeviceLanguage(Activity());
    Engine::Log::Info("GetLanguage Out 1  " + language);
    return language;
}

} // namespace TernFramework::Core
