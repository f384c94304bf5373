/*
 * Turns text into a JSON document within fixed limits on size and nesting, and handles the files
 * such text comes from. Parse scans the text once, then gives it, or a copy with clamped numbers,
 * to nlohmann::json; failures come back as an error string, with overLimit set when a size or
 * depth limit was hit. ReadFile yields raw bytes that a caller can pass on, and the two UTF-8
 * functions share one sequence checker.
 */
#include "platform/engine/SafeJson.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine::SafeJson {

namespace {

// Looser than the JSON number grammar: a malformed token such as 1-2 is taken whole and left for
// the library to refuse.
bool IsNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// True when the decimal token is too large for a double (as opposed to too small, which
// the library reads as zero).
bool Overflows(std::string_view token)
{
    double value = 0;
    auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc::result_out_of_range)
        return false;
    // Order of magnitude: digits before the point (after leading zeros), plus the exponent.
    size_t e = token.find_first_of("eE");
    std::string_view mantissa = token.substr(0, e);
    if (!mantissa.empty() && mantissa.front() == '-')
        mantissa.remove_prefix(1);
    // from_chars reports too large and too small alike, so a power of ten estimate decides:
    // "1e400" gives 1 + 400 = 401 and overflows, "0.001e-400" gives -2 - 400 = -402 and does not.
    long long magnitude = 0;
    const size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const size_t firstDigit = whole.find_first_not_of('0');
    if (firstDigit != std::string_view::npos) {
        magnitude = static_cast<long long>(whole.size() - firstDigit);
    } else if (point != std::string_view::npos) {
        const std::string_view fraction = mantissa.substr(point + 1);
        const size_t nz = fraction.find_first_not_of('0');
        magnitude = nz == std::string_view::npos ? 0 : -static_cast<long long>(nz);
    }
    if (e != std::string_view::npos) {
        std::string_view exponent = token.substr(e + 1);
        bool negative = false;
        if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
            negative = exponent.front() == '-';
            exponent.remove_prefix(1);
        }
        long long x = 0;
        for (char c : exponent) {
            x = x * 10 + (c - '0');
            // Bounds x before a long run of exponent digits could overflow it.
            if (x > 1'000'000'000)
                break;
        }
        magnitude += negative ? -x : x;
    }
    return magnitude > 0;
}

} // namespace

std::string DescribeParseError(std::string_view what)
{
    // Drop the library's "[json.exception.parse_error.101] " prefix; the position is what helps.
    if (auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string_view::npos)
        what.remove_prefix(close + 2);
    // "...; last read: '<text of the document>'..." quotes the document (a key, a
    // password): everything from there on goes. What comes before it is the library's
    // own wording and the line and column.
    if (auto quoted = what.find("; last read:"); quoted != std::string_view::npos)
        what = what.substr(0, quoted);
    return std::string(what);
}

// On failure doc stays empty and error is set. A clamped number is no failure: it is listed in
// clampedAt and warnings, with its byte offset in the original text.
Parsed Parse(std::string_view text)
{
    Parsed out;
    if (text.size() > kMaxFileBytes) {
        out.error = fmt::format("{0} bytes, more than the limit of {1}", text.size(), kMaxFileBytes);
        out.overLimit = true;
        return out;
    }
    // One pass over the text outside strings: bound the nesting and rewrite numbers the
    // library would refuse as a whole-document error.
    std::string rewritten;
    bool rewriting = false;
    // First input byte not yet copied to rewritten; without an overflow nothing is copied. For
    // [1e400,2] the "[" and the largest number are appended, this moves to 6, and the tail ",2]"
    // follows after the loop.
    size_t copiedUpTo = 0;
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that an escaped quote does not end the string and
            // later brackets are not misread as structure.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                out.error = fmt::format("nested deeper than {0} levels at byte {1}", kMaxDepth, i);
                out.overLimit = true;
                return out;
            }
        } else if (c == ']' || c == '}') {
            // An unmatched closer must not wrap the unsigned depth; the library refuses the
            // document later.
            if (depth > 0)
                --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i;
            while (end < text.size() && IsNumberChar(text[end]))
                ++end;
            const std::string_view token = text.substr(i, end - i);
            if (Overflows(token)) {
                if (!rewriting) {
                    rewriting = true;
                    rewritten.reserve(text.size());
                }
                rewritten.append(text.substr(copiedUpTo, i - copiedUpTo));
                const bool negative = token.front() == '-';
                rewritten += negative ? "-1.7976931348623157e308" : "1.7976931348623157e308";
                copiedUpTo = end;
                out.clampedAt.push_back(i);
                out.warnings.push_back(fmt::format("the number {0} at byte {1} is beyond range; read as {2}",
                    token.size() > 40 ? std::string(token.substr(0, 40)) + "..." : std::string(token), i,
                    negative ? "the lowest number" : "the largest number"));
            }
            // Leaves i on the token's last byte, as the loop's ++i steps past it. The scan always
            // advances, because c itself is a number character and end is at least i + 1.
            i = end - 1;
        }
    }
    if (rewriting)
        rewritten.append(text.substr(copiedUpTo));
    try {
        out.doc = nlohmann::json::parse(rewriting ? std::string_view(rewritten) : text);
    } catch (const nlohmann::json::exception& e) {
        out.error = DescribeParseError(e.what());
        out.doc.reset();
    }
    return out;
}

// Returns the bytes read, or nullopt with error set; success leaves error alone. Once the open has
// succeeded, each return needs its own close, and errno is turned into text before close can
// change it.
std::optional<std::string> ReadFile(const std::string& path, std::string& error, uintmax_t limit)
{
    // Opened without blocking, so that a FIFO or a device in the file's place cannot hold
    // the caller in open(); anything but a regular file is then refused before a read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (static_cast<uintmax_t>(info.st_size) > limit) {
        error = fmt::format("{0} bytes, more than the limit of {1}", static_cast<uintmax_t>(info.st_size), limit);
        ::close(fd);
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(info.st_size), '\0');
    size_t got = 0;
    while (true) {
        // Growing a full buffer also keeps the requested length above zero, so a read of 0 bytes
        // means end of file. An empty file therefore still makes one read, unless the limit is 0.
        if (got == text.size()) {
            // The file may have grown since fstat; read on up to the limit.
            if (text.size() >= limit)
                break;
            text.resize(std::min<uintmax_t>(limit, text.size() + 4096));
        }
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    return text;
}

// The error_code overload keeps a failed rename from throwing. The name comes back either way, so
// it does not prove that the file was moved. On POSIX an earlier file of that name is replaced.
std::string MoveAside(const std::string& path)
{
    const std::string aside = path + ".corrupt";
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    return aside;
}

namespace {
// Length of the well-formed UTF-8 sequence at `i`, or 0.
size_t SequenceLength(std::string_view s, size_t i)
{
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80)
        return 1;
    size_t n = 0;
    // Range allowed for the second byte. 0xE0 and 0xF0 raise lo to refuse overlong forms, and 0xF4
    // lowers hi to stay within U+10FFFF. E2 82 AC gives 3; E0 80 80 gives 0, as 0x80 is below
    // 0xA0.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            lo = 0xA0;
        if (c == 0xED)
            hi = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            lo = 0x90;
        if (c == 0xF4)
            hi = 0x8F;
    } else
        return 0;
    // Must come before the continuation bytes are read: a sequence cut off by the end of the text
    // counts as malformed.
    if (i + n > s.size())
        return 0;
    if (b(i + 1) < lo || b(i + 1) > hi)
        return 0;
    for (size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF)
            return 0;
    return n;
}
} // namespace

bool IsValidUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t n = SequenceLength(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string ReplaceInvalidUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = SequenceLength(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Steps over the bad byte alone, so a valid character right after a broken sequence
            // survives: E2 82 followed by "b" becomes two replacement characters and "b". The
            // output can thus be longer than the input.
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

} // namespace Engine::SafeJson
