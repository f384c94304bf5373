// The preference store: typed int / float / string values under string keys, kept in
// one JSON file in the persistent data directory. Writes are atomic (temporary file,
// fsync, rename, fsync of the directory), so a process killed mid-write leaves either
// the old or the new file. The frame loop flushes at the end of any frame that changed
// a value, on pause and on quit.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class PreferenceStore {
public:
    // Reads `filePath` if it exists. A file that does not parse is moved aside (to
    // "<file>.corrupt") with a warning and the store starts empty.
    explicit PreferenceStore(std::string filePath);

    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes now if anything changed since the last write; returns false on failure.
    bool Save();
    [[nodiscard]] bool dirty() const { return dirty_; }
    [[nodiscard]] const std::string& filePath() const { return path_; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

// Writes `text` to `path` atomically; used by every save of the game.
bool WriteFileAtomic(const std::string& path, std::string_view text);

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

} // namespace Engine
