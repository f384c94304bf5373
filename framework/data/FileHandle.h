// The small file utility under the data groups: existence tests, whole-file reads and
// writes, pattern listing and folder clean-up. Failures are reported through the return
// value (and a log line where a caller could not otherwise tell), never thrown, except
// for the one listing of a missing directory noted below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TernFramework::Core {

enum class TextEncoding {
    UTF8, // a leading byte-order mark is dropped
    Latin1, // each byte is one code point; converted to UTF-8
};

class FileHandle {
public:
    // The one instance, created on first use.
    static FileHandle& instance();

    [[nodiscard]] bool isExistFile(const std::string& filepath) const;
    [[nodiscard]] bool IsExistDirectory(const std::string& directorypath) const;

    // Creates the directory and its parents; true when it exists afterwards.
    bool CreateDirectory(const std::string& filepath);
    // True if the file exists or could be created empty.
    bool CreateFile(const std::string& filepath);

    // Files matching the pattern ('*' any run, '?' one character, matched against the file
    // name) in the directory and, with isSearchChild, every subdirectory. Throws
    // std::filesystem::filesystem_error (no_such_file_or_directory) when the directory does
    // not exist; none on any other failure.
    [[nodiscard]] std::optional<std::vector<std::string>> GetFilenNames(
        const std::string& directorypath, std::string_view searchpattern, bool isSearchChild);
    // True when at least one file directly in the directory matches; false on any failure.
    [[nodiscard]] bool Contains(const std::string& Path, std::string_view seachpattern);

    [[nodiscard]] static int64_t GetLineCount(const std::string& filepath);

    // WriteText and WriteAllBytes replace the file atomically (a killed process leaves the
    // old or the new content, never a torn file). All writes return false on failure.
    bool WriteText(const std::string& filepath, std::string_view content);
    bool AppendText(const std::string& filepath, std::string_view content);
    bool WriteAllBytes(const std::string& filepath, const std::vector<uint8_t>& content);
    [[nodiscard]] std::vector<uint8_t> ReadAllByte(const std::string& filepath);

    // The whole file decoded; the empty text when it cannot be opened or read.
    [[nodiscard]] std::string ReadAllString(const std::string& filepath, TextEncoding encoding);
    [[nodiscard]] std::string ReadAllString(const std::string& filepath);

    bool ClearFile(const std::string& filepath);
    bool DeleteFile(const std::string& filePath);
    // Every file of the tree, then the directory.
    bool DeleteFolder(const std::string& filePath);
    // Deletes the files directly in the directory (logging each) and the subdirectories
    // that directly hold files; other subdirectories stay.
    void CleanFolder(const std::string& filePath);

    // '*' and '?' wildcard match of a whole name.
    [[nodiscard]] static bool MatchPattern(std::string_view name, std::string_view pattern);

private:
    FileHandle() = default;
};

} // namespace TernFramework::Core
