// The platform log: every layer above writes through these calls, which go to spdlog and
// from there to stderr (stdout is left to a program's results). The in-game console's
// rich-text tags in a message become terminal colours on a terminal and are removed
// elsewhere. LogCapture lets tests read what was logged, whatever the shown level.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Lines below `level` are not shown (they still reach every LogCapture). Info by default.
    static void SetShownLevel(LogLevel level);
    // "debug", "info", "warning" or "error"; false for anything else.
    static bool ParseLevel(std::string_view name, LogLevel& level);

    // `message` as a console shows it: <color=#rrggbb[aa]> or <color=name>, </color>, <b>,
    // </b>, <i> and </i> become terminal escapes when `terminal` is set and are removed
    // otherwise; any other text, tag-like or not, stays as it is.
    [[nodiscard]] static std::string ConsoleText(std::string_view message, bool terminal);
};

// The message of the exception being handled; call only inside a catch block.
std::string DescribeCurrentException();

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every line written while it lives (nested captures each see all lines).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<LogLine>& Lines() const { return lines_; }
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    [[nodiscard]] bool Contains(LogLevel level, std::string_view fragment) const;
    [[nodiscard]] size_t Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

} // namespace Engine
