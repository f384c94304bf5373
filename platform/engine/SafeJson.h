// Reading JSON that comes from outside the program (saved files, packaged documents)
// without letting it crash, stall or exhaust the process: nesting and size are bounded,
// a number beyond the range of a double reads as the largest double of its sign instead
// of failing the whole document, and every error of the JSON library becomes a message.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::SafeJson {

// Far beyond anything the game writes; serialising (recursive) stays well inside the stack.
inline constexpr size_t kMaxDepth = 256;
// Saved files, settings and packaged documents are kilobytes; this bounds what a damaged
// file (or text) costs.
inline constexpr uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

struct Parsed {
    std::optional<nlohmann::json> doc; // none when refused; `error` says why
    std::string error;
    bool overLimit = false; // refused for its size or its nesting rather than its syntax
    std::vector<std::string> warnings; // numbers that were clamped, one line each
    std::vector<size_t> clampedAt; // the byte offset of each of those numbers
};

// The library's message for a text that does not parse, with the position (line and
// column) and without any of the text itself, which may hold a secret.
[[nodiscard]] std::string DescribeParseError(std::string_view what);

// Refuses a text longer than kMaxFileBytes or nested deeper than kMaxDepth.
[[nodiscard]] Parsed Parse(std::string_view text);

// The whole file; none with `error` set when it cannot be read, is larger than `limit` or
// is not a regular file (a FIFO, a device, a folder: refused without waiting on it).
[[nodiscard]] std::optional<std::string> ReadFile(
    const std::string& path, std::string& error, uintmax_t limit = kMaxFileBytes);

// Keeps a damaged file for inspection: renames it to "<path>.corrupt" (replacing an older
// one), so the next save or the defaults do not overwrite it. Returns that name.
std::string MoveAside(const std::string& path);

[[nodiscard]] bool IsValidUtf8(std::string_view text);
// Each byte that does not start a well-formed UTF-8 sequence becomes U+FFFD.
[[nodiscard]] std::string ReplaceInvalidUtf8(std::string_view text);

} // namespace Engine::SafeJson
