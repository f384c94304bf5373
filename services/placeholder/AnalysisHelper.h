// PLACEHOLDER analytics facade until the analytics service lands: events are kept in
// memory (in order, for tests and the autoplay bot) and written to the log at info level.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tern::Sdk::Helper {

class AnalysisHelper {
public:
    AnalysisHelper() = delete;

    struct Event {
        std::string kind; // "LevelBegin", "LevelComplete", "LevelFail" or "Event"
        std::string name; // level name or custom event name
        std::string flag; // custom events: the flag; level fail: empty
        std::string param; // custom events: the parameter; level fail: the reason
    };

    // Oldest first; bounded so a long autoplay run does not grow without end.
    static inline std::vector<Event> events;
    static constexpr size_t MaxEvents = 4096;

    static void OnLevelBegin(std::string_view _level);
    static void OnLevelComplete(std::string_view _level);
    static void OnLevelFail(std::string_view _level, std::string_view _reason);
    static void OnEvent(std::string_view _event, std::string_view _flag, std::string_view _param);
    static void Reset() { events.clear(); }
};

} // namespace Tern::Sdk::Helper
