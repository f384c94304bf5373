/*
 * Answers the static application and screen calls from the ApplicationState of the current
 * runtime. Each accessor goes through A(), which looks the runtime up anew on every call, so no
 * state is cached here. The setters and Quit just store a value in that state and return.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/detail/RuntimeAccess.h"

namespace Engine {
namespace {
ApplicationState& A()
{
    if (Runtime* rt = detail::RequireRuntime("Application"))
        return rt->app();
    // Misuse: reads see defaults, writes are dropped.
    static ApplicationState fallback;
    // With no runtime, SetTargetFrameRate(60) stores 60 in the fallback, but the next
    // targetFrameRate() resets it here and returns -1.
    fallback = ApplicationState {};
    return fallback;
}
} // namespace

const std::string& Application::productName()
{
    return A().productName;
}
const std::string& Application::version()
{
    return A().version;
}
const std::string& Application::persistentDataPath()
{
    return A().persistentDataPath;
}
int Application::targetFrameRate()
{
    return A().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps)
{
    A().targetFrameRate = fps;
}
NetworkReachability Application::internetReachability()
{
    return A().reachability;
}
bool Application::isPaused()
{
    return A().isPaused;
}
void Application::Quit()
{
    A().quitRequested = true;
}

int Screen::width()
{
    return A().screenWidth;
}
int Screen::height()
{
    return A().screenHeight;
}
float Screen::dpi()
{
    return A().dpi;
}
int Screen::sleepTimeout()
{
    return A().sleepTimeout;
}
void Screen::SetSleepTimeout(int timeout)
{
    A().sleepTimeout = timeout;
}

} // namespace Engine
