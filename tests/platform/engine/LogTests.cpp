// The console form of log lines: the in-game console's rich-text tags become terminal
// colours on a terminal and disappear elsewhere; the shown level hides lines from the
// console but never from a capture.
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Log;
using Engine::LogLevel;

TEST(LogConsole, TagsBecomeEscapesOnATerminalAndAreRemovedElsewhere)
{
    struct Case {
        const char* message;
        const char* plain;
        const char* terminal;
    };
    const Case cases[] = {
        { "<color=#00ff00>[Info] : x</color>\n", "[Info] : x\n", "\033[38;2;0;255;0m[Info] : x\033[0m\n" },
        { "<color=#ffff0080>a</color>b", "ab", "\033[38;2;255;255;0ma\033[0mb" },
        { "<color=yellow>w</color>", "w", "\033[38;2;255;255;0mw\033[0m" },
        // A closing tag goes back to the colour around it; one left open ends with the line.
        { "<color=red>a<color=blue>b</color>c</color>", "abc",
            "\033[38;2;255;0;0ma\033[38;2;0;0;255mb\033[0m\033[38;2;255;0;0mc\033[0m" },
        { "<color=red>open\n", "open\n", "\033[38;2;255;0;0mopen\033[0m\n" },
        { "<b>bold</b> <i>it</i>", "bold it", "\033[0m\033[1mbold\033[0m \033[0m\033[3mit\033[0m" },
        // What is not one of those tags stays as written, on a terminal too.
        { "a < b and c > d", "a < b and c > d", "a < b and c > d" },
        { "<color=#12>x</color=>", "<color=#12>x</color=>", "<color=#12>x</color=>" },
        { "<size=40>big</size> <unclosed", "<size=40>big</size> <unclosed", "<size=40>big</size> <unclosed" },
        { "", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Log::ConsoleText(c.message, false), c.plain);
        EXPECT_EQ(Log::ConsoleText(c.message, true), c.terminal);
    }
}

TEST(LogConsole, LevelsParseByNameAndTheShownLevelLeavesCapturesWhole)
{
    LogLevel level = LogLevel::Info;
    for (const auto& [name, expected] : { std::pair { "debug", LogLevel::Debug }, std::pair { "info", LogLevel::Info },
             std::pair { "warning", LogLevel::Warning }, std::pair { "error", LogLevel::Error } }) {
        ASSERT_TRUE(Log::ParseLevel(name, level)) << name;
        EXPECT_EQ(level, expected) << name;
    }
    level = LogLevel::Warning;
    for (const char* bad : { "", "Info", "warn", "verbose" }) {
        EXPECT_FALSE(Log::ParseLevel(bad, level)) << bad;
        EXPECT_EQ(level, LogLevel::Warning) << bad;
    }

    Engine::LogCapture capture;
    Log::SetShownLevel(LogLevel::Error);
    Log::Debug("quiet debug");
    Log::Info("quiet info");
    Log::Warning("quiet warning");
    Log::SetShownLevel(LogLevel::Info);
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Debug);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "quiet warning"));
}

} // namespace
