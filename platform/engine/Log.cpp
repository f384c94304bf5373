/*
 * Sends each message to a spdlog logger on stderr and to every live LogCapture. The four level
 * calls funnel into Write, which builds the console logger on first use; its sink passes each
 * formatted line through ConsoleText, so tags are resolved only on the way to stderr. Captures get
 * the raw text, tags included, and no level test, so the shown level affects stderr alone.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

namespace Engine {
namespace {
// Built on first call, so a capture made during static initialisation finds a ready list. The
// pointers are not owned: each capture adds and removes itself.
std::vector<LogCapture*>& Captures()
{
    static std::vector<LogCapture*> captures;
    return captures;
}

// Writes formatted lines to stderr, the console tags turned into colours on a terminal.
class ConsoleSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    // Decided once, at construction. Only the presence of NO_COLOR is tested, so setting it to any
    // value turns colours off.
    ConsoleSink()
        : terminal_(::isatty(::fileno(stderr)) == 1 && !std::getenv("NO_COLOR"))
    {
    }

protected:
    // base_sink calls this with its mutex held, so no lock is taken here. The line arrives with
    // its "[level]" prefix and line ending already added.
    void sink_it_(const spdlog::details::log_msg& msg) override
    {
        spdlog::memory_buf_t formatted;
        formatter_->format(msg, formatted);
        const std::string text = Log::ConsoleText(std::string_view(formatted.data(), formatted.size()), terminal_);
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
    void flush_() override { std::fflush(stderr); }

private:
    bool terminal_;
};

// The console logger replaces spdlog's default (stdout) logger on the first line written; it
// takes over the level set so far, so a program that silenced spdlog stays silent.
spdlog::logger& Console()
{
    static spdlog::logger* const console = [] {
        // Read before set_default_logger below, after which the default logger would be the new
        // one and the earlier level lost.
        const spdlog::level::level_enum level = spdlog::default_logger_raw()->level();
        auto logger = std::make_shared<spdlog::logger>("console", std::make_shared<ConsoleSink>());
        logger->set_pattern("[%l] %v");
        logger->set_level(level);
        spdlog::set_default_logger(logger);
        // The raw pointer outlives the local shared_ptr because spdlog now holds the logger as its
        // default.
        return logger.get();
    }();
    return *console;
}

spdlog::level::level_enum SpdlogLevel(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        break;
    }
    return spdlog::level::err;
}

// An empty result makes ConsoleText leave the tag in the text.
std::optional<std::array<int, 3>> TagColour(std::string_view value)
{
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        // Alpha digits are accepted for the length but never parsed; a terminal colour has no use
        // for them.
        if (hex.size() != 6 && hex.size() != 8)
            return std::nullopt;
        unsigned int rgb = 0;
        const auto [end, ec] = std::from_chars(hex.data(), hex.data() + 6, rgb, 16);
        // from_chars stops quietly at the first non-hex character, so the end must be checked too:
        // "#12g456" parses 0x12 without an error and is rejected here.
        if (ec != std::errc() || end != hex.data() + 6)
            return std::nullopt;
        // "#ff8000" gives 255, 128, 0.
        return std::array<int, 3> { static_cast<int>(rgb >> 16 & 0xff), static_cast<int>(rgb >> 8 & 0xff),
            static_cast<int>(rgb & 0xff) };
    }
    struct Named {
        std::string_view name;
        std::array<int, 3> rgb;
    };
    static constexpr Named names[] = {
        { "red", { 255, 0, 0 } },
        { "green", { 0, 255, 0 } },
        { "blue", { 0, 0, 255 } },
        { "white", { 255, 255, 255 } },
        { "black", { 0, 0, 0 } },
        { "yellow", { 255, 255, 0 } },
        { "orange", { 255, 128, 0 } },
        { "purple", { 160, 32, 240 } },
        { "grey", { 128, 128, 128 } },
        { "gray", { 128, 128, 128 } },
    };
    for (const Named& n : names)
        if (n.name == value)
            return n.rgb;
    return std::nullopt;
}
} // namespace

std::string Log::ConsoleText(std::string_view message, bool terminal)
{
    std::string out;
    out.reserve(message.size() + 16);
    // The escapes in force, outermost first: a closing tag goes back to the ones around it.
    std::vector<std::string> colours;
    int bold = 0, italic = 0;
    // The reset code clears every style at once, so whatever is still open is written again. After
    // "<color=red><color=blue>x</color>" the top of the stack is red once more.
    const auto restyle = [&] {
        out += "\033[0m";
        if (bold > 0)
            out += "\033[1m";
        if (italic > 0)
            out += "\033[3m";
        if (!colours.empty())
            out += colours.back();
    };
    size_t i = 0;
    while (i < message.size()) {
        const size_t close = message[i] == '<' ? message.find('>', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += message[i++];
            continue;
        }
        const std::string_view tag = message.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag.rfind("color=", 0) == 0) {
            std::string_view value = tag.substr(6);
            // The size test keeps a lone quote mark from counting as both ends.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            if (const auto rgb = TagColour(value)) {
                colours.push_back(fmt::format("\033[38;2;{};{};{}m", (*rgb)[0], (*rgb)[1], (*rgb)[2]));
                if (terminal)
                    out += colours.back();
            } else {
                known = false;
            }
        } else if (tag == "/color") {
            if (!colours.empty())
                colours.pop_back();
            if (terminal)
                restyle();
        } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
            // Depths rather than flags: "<b><b>x</b>" goes 1, 2, 1 and stays bold. Stopping at 0
            // keeps a stray closing tag from cancelling a later opening one.
            int& depth = tag.back() == 'b' ? bold : italic;
            depth = tag.front() == '/' ? std::max(0, depth - 1) : depth + 1;
            if (terminal)
                restyle();
        } else {
            known = false;
        }
        // Only the '<' is copied, and scanning resumes right after it, so in "<<b>" the inner tag
        // is still found.
        if (!known) {
            out += message[i++];
            continue;
        }
        i = close + 1;
    }
    if (terminal && (!colours.empty() || bold > 0 || italic > 0)) {
        // A tag left open: nothing of its style reaches the next line (the line ending stays last).
        const bool newline = !out.empty() && out.back() == '\n';
        if (newline)
            out.pop_back();
        out += "\033[0m";
        if (newline)
            out += '\n';
    }
    return out;
}

void Log::SetShownLevel(LogLevel level)
{
    // Going through Console() installs the logger first, so the level lands on the one Write uses.
    Console().set_level(SpdlogLevel(level));
}

// Matching is exact and lower case; on failure `level` keeps the caller's value.
bool Log::ParseLevel(std::string_view name, LogLevel& level)
{
    static constexpr std::pair<std::string_view, LogLevel> names[] = {
        { "debug", LogLevel::Debug },
        { "info", LogLevel::Info },
        { "warning", LogLevel::Warning },
        { "error", LogLevel::Error },
    };
    for (const auto& [n, l] : names)
        if (n == name) {
            level = l;
            return true;
        }
    return false;
}

std::string DescribeCurrentException()
{
    // Rethrowing recovers the exception's type; with none being handled, a bare throw ends the
    // program.
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void Log::Debug(std::string_view message)
{
    Write(LogLevel::Debug, message);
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
    // The message is an argument, not the format string, so braces in it print as they are.
    Console().log(SpdlogLevel(level), "{}", message);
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
    // Removal by address lets captures end in any order.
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

// Counts matching lines, not occurrences: a line holding the fragment twice adds one.
size_t LogCapture::Count(std::string_view fragment) const
{
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(),
        [&](const LogLine& line) { return line.text.find(fragment) != std::string::npos; }));
}

} // namespace Engine
