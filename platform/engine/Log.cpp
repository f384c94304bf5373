/*
 * Sends each message to spdlog and copies it to every live LogCapture. Captures add themselves to
 * a shared list when constructed and leave it when destroyed, and Write walks that list without
 * locking.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace Engine {
namespace {
std::vector<LogCapture*>& Captures()
{
    // Built on first use, so a capture created during static initialization still finds a valid
    // list.
    static std::vector<LogCapture*> captures;
    return captures;
}
} // namespace

std::string DescribeCurrentException()
{
    try {
        // Rethrows the current exception to learn its type; with none active, this terminates the
        // program.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void Log::Info(std::string_view message)
{
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message)
{
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message)
{
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message)
{
    switch (level) {
    case LogLevel::Info:
        // Passed as an argument, so braces in the message aren't parsed as a format.
        spdlog::info("{}", message);
        break;
    case LogLevel::Warning:
        spdlog::warn("{}", message);
        break;
    case LogLevel::Error:
        spdlog::error("{}", message);
        break;
    }
    for (LogCapture* capture : Captures())
        capture->lines_.push_back({ level, std::string(message) });
}

LogCapture::LogCapture()
{
    Captures().push_back(this);
}

LogCapture::~LogCapture()
{
    auto& all = Captures();
    // Removes by address, so captures may end in any order.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool LogCapture::Contains(std::string_view fragment) const
{
    return Count(fragment) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const
{
    return std::any_of(lines_.begin(), lines_.end(),
        [&](const LogLine& line) { return line.level == level && line.text.find(fragment) != std::string::npos; });
}

size_t LogCapture::Count(std::string_view fragment) const
{
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(),
        [&](const LogLine& line) { return line.text.find(fragment) != std::string::npos; }));
}

} // namespace Engine
