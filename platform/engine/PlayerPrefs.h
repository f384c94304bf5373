// The preference store: typed int / float / string values under string keys, kept in
// one JSON file in the persistent data directory. Writes are atomic (temporary file,
// fsync, rename, fsync of the directory), so a process killed mid-write leaves either
// the old or the new file. The frame loop flushes at the end of any frame that changed
// a value, on pause and on quit.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <system_error>
#include <variant>

namespace Engine {

class PreferenceStore {
public:
    // Reads `filePath` if it exists and removes temporaries left by killed saves. A file
    // that does not parse (or is larger than SafeJson::kMaxFileBytes) is moved aside (to
    // "<file>.corrupt") with a warning and the store starts empty. A value out of range is
    // clamped with a warning naming its key; the other values are kept.
    explicit PreferenceStore(std::string filePath);

    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    // Infinity is stored as the largest float of its sign; NaN is refused. Both warn.
    void SetFloat(std::string_view key, float value);
    // Invalid UTF-8 (in the key or the value) is stored with U+FFFD in its place, with a
    // warning, so what is saved reads back the same.
    void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes now if anything changed since the last write; returns false on failure and
    // never throws. After a failure the next attempts are skipped, each time for twice as
    // many calls (up to kMaxBackOff), so an unwritable directory costs one try now and
    // then; `ignoreBackOff` (pause, quit) tries at once.
    bool Save(bool ignoreBackOff = false);
    static constexpr int kFirstBackOff = 30;
    static constexpr int kMaxBackOff = 1800;
    [[nodiscard]] bool dirty() const { return dirty_; }
    [[nodiscard]] const std::string& filePath() const { return path_; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    int backOff_ = 0; // calls still to skip
    int nextBackOff_ = kFirstBackOff;
};

// Writes `text` to `path` atomically (temporary "<path>.tmp<pid>", fsync, rename, fsync of
// the directory); used by every save of the game. Reports to SaveHealth, so a failing
// file is logged once.
// `mode` is that of a new file (0600 for one holding a secret), before the umask.
bool WriteFileAtomic(const std::string& path, std::string_view text, mode_t mode = 0644);
// The same without reporting: `error` describes a failure.
bool TryWriteFileAtomic(const std::string& path, std::string_view text, std::string& error, mode_t mode = 0644);
// Writes and fsyncs `path` in place (no rename); for files that a later step publishes.
bool WriteFileSynced(const std::string& path, std::string_view text, std::string& error, mode_t mode = 0644);
void SyncDirectory(const std::string& directory);
// Creates `directory` (and its parents) when missing; the folder made here is for its owner
// only (0700: saved progress and the SDK settings are the player's own). One that exists
// keeps its mode. False, with `ec` set, when it cannot be made.
bool CreatePrivateFolder(const std::string& directory, std::error_code& ec);
// Removes "<prefix>...tmp<pid>" files of `directory` left by processes that no longer run
// (a save killed between writing its temporary and the rename); returns how many.
int RemoveStaleTemporaries(const std::string& directory, std::string_view prefix = "");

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
