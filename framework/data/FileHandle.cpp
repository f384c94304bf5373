// File operations of FileHandle over std::filesystem.
#include "framework/data/FileHandle.h"

#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace TernFramework::Core {

namespace fs = std::filesystem;

// Wraps std::filesystem and file streams so that most failures come back as false, an empty value
// or nullopt. The filesystem calls are given an error_code for that reason, since their other
// overloads throw. The class has no fields, so the single instance carries nothing from one call
// to the next. Listing and folder clean-up both filter names through MatchPattern. Whole-file
// replacement is handed to Engine::WriteFileAtomic, while AppendText and CreateFile open the
// target itself.
FileHandle& FileHandle::instance()
{
    static FileHandle handle;
    return handle;
}

// Symbolic links are followed; a directory, a missing path or one that cannot be examined gives
// false.
bool FileHandle::isExistFile(const std::string& filepath) const
{
    std::error_code ec;
    return fs::is_regular_file(filepath, ec);
}

bool FileHandle::IsExistDirectory(const std::string& directorypath) const
{
    std::error_code ec;
    return fs::is_directory(directorypath, ec);
}

bool FileHandle::CreateDirectory(const std::string& filepath)
{
    std::error_code ec;
    fs::create_directories(filepath, ec);
    // An error alone is not a failure: if the directory is there in the end, for instance because
    // another process just made it, the call succeeds without a log line.
    if (ec && !IsExistDirectory(filepath))
        Engine::Log::Error("Cannot create the directory '" + filepath + "': " + ec.message());
    return IsExistDirectory(filepath);
}

bool FileHandle::CreateFile(const std::string& filepath)
{
    if (isExistFile(filepath))
        return true;
    // Append mode creates a missing file but keeps the bytes of one that appeared after the check
    // above; the default mode would truncate it. The parent directory must already exist.
    std::ofstream out(filepath, std::ios::binary | std::ios::app);
    return static_cast<bool>(out) && isExistFile(filepath);
}

// Case-sensitive. For "ab.json" against "*.json" the star first takes nothing, '.' fails on 'a'
// and then on 'b', so the star grows to "ab" and the remaining ".json" matches to the end.
bool FileHandle::MatchPattern(std::string_view name, std::string_view pattern)
{
    // Iterative wildcard match with one backtrack point for the last '*'.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // Mismatch after a star: let that star take one more character and retry the pattern
            // just behind it.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which may match nothing, can remain: "a" fits "a**" but
    // not "a?".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::optional<std::vector<std::string>> FileHandle::GetFilenNames(
    const std::string& directorypath, std::string_view searchpattern, bool isSearchChild)
{
    // A regular file at this path throws too, because the test asks for a directory.
    if (!IsExistDirectory(directorypath))
        throw fs::filesystem_error("GetFilenNames: no such directory", directorypath,
            std::make_error_code(std::errc::no_such_file_or_directory));
    std::vector<std::string> files;
    std::error_code ec;
    // Generic because the recursive and the flat iterator are different types; a
    // default-constructed iterator of either type is its end.
    auto collect = [&](auto iterator) -> bool {
        for (auto it = iterator; it != decltype(iterator) {}; it.increment(ec)) {
            if (ec)
                return false;
            if (it->is_regular_file(ec) && MatchPattern(it->path().filename().string(), searchpattern))
                files.push_back(it->path().string());
        }
        // A failed increment also turns the iterator into the end, so ec is what separates a
        // finished listing from a broken one.
        return !ec;
    };
    const bool ok = isSearchChild ? collect(fs::recursive_directory_iterator(directorypath, ec))
                                  : collect(fs::directory_iterator(directorypath, ec));
    // A partial list is dropped; an empty vector therefore means that nothing matched.
    if (!ok || ec)
        return std::nullopt;
    return files;
}

bool FileHandle::Contains(const std::string& Path, std::string_view seachpattern)
{
    std::error_code ec;
    for (auto it = fs::directory_iterator(Path, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && MatchPattern(it->path().filename().string(), seachpattern))
            return true;
    return false;
}

int64_t FileHandle::GetLineCount(const std::string& filepath)
{
    std::ifstream in(filepath, std::ios::binary);
    if (!in)
        return 0;
    int64_t lines = 0;
    bool pending = false; // characters after the last newline make one more line
    char buffer[8192];
    // The last, short block sets the fail state but still delivers bytes, so gcount must be
    // checked too. A file of 10000 bytes arrives as 8192, then 1808, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            if (buffer[i] == '\n') {
                ++lines;
                pending = false;
            } else {
                pending = true;
            }
        }
    }
    // "a\nb" counts 2, "a\n" counts 1 and an empty file 0.
    return lines + (pending ? 1 : 0);
}

bool FileHandle::WriteText(const std::string& filepath, std::string_view content)
{
    return Engine::WriteFileAtomic(filepath, content);
}

bool FileHandle::AppendText(const std::string& filepath, std::string_view content)
{
    std::ofstream out(filepath, std::ios::binary | std::ios::app);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return static_cast<bool>(out);
}

bool FileHandle::WriteAllBytes(const std::string& filepath, const std::vector<uint8_t>& content)
{
    // The length is passed explicitly, so zero bytes in the content do not cut it short.
    return Engine::WriteFileAtomic(
        filepath, std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
}

// An empty result stands for an empty file as well as for one that cannot be opened.
std::vector<uint8_t> FileHandle::ReadAllByte(const std::string& filepath)
{
    std::ifstream in(filepath, std::ios::binary);
    if (!in)
        return {};
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string FileHandle::ReadAllString(const std::string& filepath, TextEncoding encoding)
{
    std::ifstream in(filepath, std::ios::binary);
    if (!in)
        return {};
    // The extra parentheses keep this a variable; without them the line would declare a function.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return {};
    if (encoding == TextEncoding::UTF8) {
        if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
            bytes.erase(0, 3);
        // The bytes are returned without checking that they are valid UTF-8.
        return bytes;
    }
    std::string text;
    text.reserve(bytes.size());
    // Must be unsigned: with a signed char, bytes from 0x80 up would be negative and pass the
    // ASCII test. Each of those becomes two bytes, for example 0xE9 gives 0xC3 0xA9.
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

std::string FileHandle::ReadAllString(const std::string& filepath)
{
    return ReadAllString(filepath, TextEncoding::UTF8);
}

bool FileHandle::ClearFile(const std::string& filepath)
{
    DeleteFile(filepath);
    return CreateFile(filepath);
}

bool FileHandle::DeleteFile(const std::string& filePath)
{
    std::error_code ec;
    // Removing a missing file is not an error for the library but returns false here.
    return fs::remove(filePath, ec) && !ec;
}

bool FileHandle::DeleteFolder(const std::string& filePath)
{
    std::error_code ec;
    fs::remove_all(filePath, ec);
    // A folder that was already missing counts as deleted.
    return !ec && !IsExistDirectory(filePath);
}

void FileHandle::CleanFolder(const std::string& filePath)
{
    std::error_code ec;
    // Entries are collected before anything is deleted, because changing a directory during
    // iteration leaves it unspecified what the iterator still sees.
    std::vector<fs::directory_entry> entries;
    for (auto it = fs::directory_iterator(filePath, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        entries.push_back(*it);
    for (const auto& entry : entries) {
        if (entry.is_regular_file(ec)) {
            // A read-only file would refuse deletion on platforms that honour the flag.
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ec);
            fs::remove(entry.path(), ec);
            Engine::Log::Info("delete: " + entry.path().string());
        } else if (entry.is_directory(ec) && Contains(entry.path().string(), "*")) {
            DeleteFolder(entry.path().string());
        }
    }
}

} // namespace TernFramework::Core
