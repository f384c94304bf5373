// The two loggers and the facade's logger choice.
#include "framework/core/TernDebug.h"

#include "framework/core/FrameworkMain.h"
#include "platform/engine/Log.h"

namespace TernFramework::Core {

// Sends framework messages to the platform log through one of two loggers, chosen when first
// needed or by an explicit Init. Both wrap warnings and errors in the same tagged line built here
// and differ in colours and in whether info is written.
std::string TernDebug::Format(std::string_view flag, std::string_view message, std::string_view color)
{
    // The placeholders take the colour first, unlike the parameters: flag "Error", message "x" and
    // "#ffffff" give "<color=#ffffff>[Error] : x</color>".
    return fmt::format("<color={0}>[{1}] : {2}</color>", color, flag, message);
}

void TernDebug::Init()
{
    const FrameworkMain* root = FrameworkMain::instance;
    if (!root || root->isDev)
        logInstance = std::make_unique<TernDebugLog>();
    else
        logInstance = std::make_unique<TernReleaseLog>();
}

TernBaseLog& TernDebug::Logger()
{
    // The choice is kept, so a later change of isDev has no effect until Init runs again.
    if (!logInstance)
        Init();
    return *logInstance;
}

void TernDebugLog::Info(const std::string& message)
{
    Engine::Log::Info(TernDebug::Format("Info", message, "#00ff00"));
}
void TernDebugLog::Warning(const std::string& message)
{
    Engine::Log::Warning(TernDebug::Format("Warning", message, "#ffff00"));
}
void TernDebugLog::Error(const std::string& message)
{
    Engine::Log::Error(TernDebug::Format("Error", message, "#00ff00"));
}

void TernReleaseLog::Info(const std::string&) { }
void TernReleaseLog::Warning(const std::string& message)
{
    Engine::Log::Warning(TernDebug::Format("Warning", message, "#ffffff"));
}
void TernReleaseLog::Error(const std::string& message)
{
    Engine::Log::Error(TernDebug::Format("Error", message, "#ffffff"));
}

} // namespace TernFramework::Core
