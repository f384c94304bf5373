/*
 * Keeps typed values in one map and mirrors them to a JSON file with three sections: ints, floats
 * and strings. A store reads the file once, in its constructor; setters change the map and raise
 * dirty_, and Save writes the whole document when dirty_ is set. Each write fills a temporary
 * beside the target, syncs it and renames it over the old file, and SaveHealth hears the outcome,
 * in a browser only once the copy to IndexedDB has ended. The static PlayerPrefs calls forward to
 * the store of the current Runtime, or to an empty one without a file when there is none.
 */
#include "platform/engine/PlayerPrefs.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SafeJson.h"
#include "platform/engine/SaveHealth.h"
#include "platform/engine/detail/RuntimeAccess.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <limits>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

#ifdef __EMSCRIPTEN__
// In a browser the data folder is in memory, copied from IndexedDB when the page opens
// (see the page's start-up) and back into it after every save. A save is only safe once
// the copy has landed, so it is the copy's outcome that save health hears: a private
// window or a full quota fails it, and the player is told progress cannot be saved.
extern "C" EMSCRIPTEN_KEEPALIVE void qb_storage_flushed(const char* target, const char* error)
{
    // An empty message means success, because the script below passes an allocated string even
    // when nothing went wrong.
    if (error != nullptr && *error != '\0')
        SaveHealth::Failed(target, error);
    else
        SaveHealth::Succeeded(target);
}

namespace {
// clang-format off
// Saves made while a copy is under way go with the next one.
EM_JS(void, qb_storage_flush, (const char* target), {
    var s = Module.qbStorage || (Module.qbStorage = { busy: false, waiting: {} });
    s.waiting[UTF8ToString(target)] = true;
    function text(value) {
        // stringToUTF8 ends the text with a zero byte, so the buffer needs one byte more than the
        // encoded length. The caller must free it.
        var size = lengthBytesUTF8(value) + 1;
        var pointer = _malloc(size);
        stringToUTF8(value, pointer, size);
        return pointer;
    }
    function run() {
        var targets = Object.keys(s.waiting);
        // One copy runs at a time. A target that arrives meanwhile stays in s.waiting and is taken
        // up by the run() that ends the callback.
        if (s.busy || targets.length === 0) return;
        // Emptied before the copy starts, so a file saved during the copy is queued for another
        // one instead of being reported with this one.
        s.waiting = {};
        s.busy = true;
        var copied = function(err) {
            s.busy = false;
            var message = err ? 'the browser refused to store it (' + (err.message || err.name || err) + ')' : "";
            if (!err && Module.qbStorageProblem) message = Module.qbStorageProblem;
            var error = text(message);
            // A copy covers the whole file system, so its single outcome holds for each target
            // that was waiting when it began.
            targets.forEach(function(t) {
                var target = text(t);
                _qb_storage_flushed(target, error);
                _free(target);
            });
            _free(error);
            run();
        };
        // The argument false copies from memory to the browser's storage; true would load the
        // other way and overwrite the new save. A throw goes through the same callback, so busy is
        // cleared and the targets hear of the failure.
        try { FS.syncfs(false, copied); } catch (e) { copied(e); }
    }
    run();
});
// clang-format on
} // namespace
#endif

namespace {
namespace fs = std::filesystem;

fs::path DirectoryOf(const std::string& path)
{
    // A bare name such as "prefs.json" has an empty parent path, which cannot be opened as a
    // folder; "." stands for it.
    const fs::path target(path);
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// Clamps to the 32-bit range; `clamped` tells whether it had to.
int32_t ToInt32(const nlohmann::json& v, bool& clamped)
{
    constexpr auto lo = std::numeric_limits<int32_t>::min();
    constexpr auto hi = std::numeric_limits<int32_t>::max();
    clamped = false;
    // Tested first because is_number_integer is true for unsigned values as well, and one above
    // the int64 range would turn negative there. 3000000000 comes back as 2147483647 with
    // `clamped` set.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        clamped = u > static_cast<uint64_t>(hi);
        return clamped ? hi : static_cast<int32_t>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        clamped = i < lo || i > hi;
        return static_cast<int32_t>(std::clamp<int64_t>(i, lo, hi));
    }
    const double d = v.get<double>();
    // Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3. The limits are checked
    // before the cast, since converting a double outside the int32 range is undefined.
    const double r = std::round(d);
    clamped = true; // not a whole number, or beyond range
    if (r <= lo)
        return lo;
    if (r >= hi)
        return hi;
    return static_cast<int32_t>(r);
}
} // namespace

// Opening truncates `path` at once, so its old content is gone even if the write then fails. After
// a successful open, a failure also removes the file, so no partial one stays behind.
bool WriteFileSynced(const std::string& path, std::string_view text, std::string& error)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "Cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    size_t written = 0;
    // write may accept fewer bytes than asked: if 4 of 10 go through, the next call offers the
    // remaining 6. An interrupted call is repeated, and empty text skips the loop and gives an
    // empty file.
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // The message is built before close and unlink, as either may overwrite errno.
            error = "Cannot write '" + path + "': " + std::strerror(errno);
            ::close(fd);
            ::unlink(path.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    // The data must be on disk before a rename makes it the file.
    if (::fsync(fd) != 0) {
        error = "Cannot flush '" + path + "': " + std::strerror(errno);
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    // A delayed write error can surface as late as close, so its result counts too. The descriptor
    // must not be closed a second time, which is why this branch only removes the file.
    if (::close(fd) != 0) {
        error = "Cannot flush '" + path + "': " + std::strerror(errno);
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

// Best effort: failures are not reported, so a folder that cannot be synced does not turn a
// completed rename into a failed save.
void SyncDirectory(const std::string& directory)
{
    int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

bool TryWriteFileAtomic(const std::string& path, std::string_view text, std::string& error)
{
    // The temporary sits in the target's own folder because rename works only within one file
    // system. The process id keeps two processes apart and lets RemoveStaleTemporaries tell whose
    // file it is, as in "prefs.json.tmp4242". Within one process, writes to the same path must not
    // overlap.
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    if (!WriteFileSynced(temp, text, error))
        return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = "Cannot replace '" + path + "': " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // And the rename itself must survive a crash.
    SyncDirectory(DirectoryOf(path).string());
    return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view text)
{
    std::string error;
    if (!TryWriteFileAtomic(path, text, error)) {
        SaveHealth::Failed(path, error);
        return false;
    }
#ifdef __EMSCRIPTEN__
    // Success is not reported here: qb_storage_flushed does that when the copy ends. In a browser,
    // true therefore means only that the file is in the in-memory file system.
    qb_storage_flush(path.c_str());
#else
    SaveHealth::Succeeded(path);
#endif
    return true;
}

int RemoveStaleTemporaries(const std::string& directory, std::string_view prefix)
{
    int removed = 0;
    std::error_code ec;
    // The error_code forms keep the scan from throwing; a folder that is missing or cannot be read
    // ends the loop.
    for (auto it = fs::directory_iterator(directory, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        // The last ".tmp" counts, in case the name holds an earlier one. A name that ends right
        // after it carries no process id and is left alone.
        const size_t tmp = name.rfind(".tmp");
        if (tmp == std::string::npos || tmp + 4 == name.size())
            continue;
        const std::string_view digits = std::string_view(name).substr(tmp + 4);
        // Nine digits at most keep the number within a 32-bit pid_t and stop stol from throwing.
        // "prefs.json.tmp4242" yields 4242, while "prefs.json.tmp42x" is skipped.
        if (digits.find_first_not_of("0123456789") != std::string_view::npos || digits.size() > 9)
            continue;
        // Signal 0 in the test below sends nothing and only asks whether the process exists; EPERM
        // means it does but belongs to another user. A file with this process's own id is taken as
        // a leftover of an earlier process with that id, so the sweep must not run during a save
        // of a matching file.
        const auto pid = static_cast<pid_t>(std::stol(std::string(digits)));
        // A live process other than this one may be saving right now.
        if (pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM))
            continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) {
            ++removed;
        }
    }
    if (removed > 0)
        Log::Info(
            "Removed " + std::to_string(removed) + " temporary file(s) of interrupted saves in '" + directory + "'");
    return removed;
}

PreferenceStore::PreferenceStore(std::string filePath)
    : path_(std::move(filePath))
{
    // The prefix limits the sweep to temporaries of this one file, and it runs before this store
    // can have written any itself.
    if (!path_.empty())
        RemoveStaleTemporaries(DirectoryOf(path_).string(), fs::path(path_).filename().string() + ".tmp");
    Load();
}

void PreferenceStore::Load()
{
    std::error_code ec;
    if (path_.empty() || !fs::exists(path_, ec))
        return;
    auto fail = [&](const std::string& why) {
        // Keep the damaged file for inspection rather than overwrite it with defaults.
        const std::string aside = SafeJson::MoveAside(path_);
        Log::Warning("Preference file '" + path_ + "' does not parse (" + why + "); moved to '" + aside
            + "', starting from defaults");
        values_.clear();
    };
    std::string error;
    auto text = SafeJson::ReadFile(path_, error);
    if (!text)
        return fail(error);
    // Replacing bad bytes before parsing costs a few characters instead of the whole file, since
    // JSON text must be valid UTF-8.
    if (!SafeJson::IsValidUtf8(*text)) {
        Log::Warning("Preference file '" + path_ + "' holds invalid UTF-8; read with U+FFFD in its place");
        *text = SafeJson::ReplaceInvalidUtf8(*text);
    }
    auto parsed = SafeJson::Parse(*text);
    for (const auto& warning : parsed.warnings)
        Log::Warning("Preference file '" + path_ + "': " + warning);
    if (!parsed.doc)
        return fail(parsed.error);
    const nlohmann::json& doc = *parsed.doc;
    if (!doc.is_object())
        return fail("top level is not an object");
    // Because of dirty_, an entry that was dropped here also disappears from the file at the next
    // successful Save, even if no setter is called.
    auto warn = [&](const char* section, const std::string& key, const std::string& what) {
        Log::Warning("Preference file '" + path_ + "': " + section + " '" + key + "' " + what);
        dirty_ = true; // write back what is now held, so the file and the store agree
    };
    // A section that is missing or not an object is passed over without a warning. All sections
    // fill the same map, so a key present in both "ints" and "strings" ends up with the string,
    // which is read later.
    auto read = [&](const char* section, auto convert) {
        if (auto it = doc.find(section); it != doc.end() && it->is_object())
            for (auto& [key, value] : it->items())
                convert(key, value);
    };
    read("ints", [&](const std::string& k, const nlohmann::json& v) {
        if (!v.is_number()) {
            warn("int", k, "is " + std::string(v.type_name()) + ", not a number; dropped");
            return;
        }
        bool clamped = false;
        const int32_t i = ToInt32(v, clamped);
        if (clamped)
            warn("int", k, "is " + v.dump() + ", not a 32-bit integer; read as " + std::to_string(i));
        values_[k] = i;
    });
    read("floats", [&](const std::string& k, const nlohmann::json& v) {
        if (!v.is_number()) {
            warn("float", k, "is " + std::string(v.type_name()) + ", not a number; dropped");
            return;
        }
        const double d = v.get<double>();
        // The comparison is made in double because casting a value beyond the float range is
        // undefined. 1e39 becomes the largest float, about 3.4e38.
        constexpr double top = std::numeric_limits<float>::max();
        if (d > top || d < -top) {
            const float f = d > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
            warn("float", k, "is " + v.dump() + ", beyond the float range; read as " + std::to_string(f));
            values_[k] = f;
        } else {
            values_[k] = static_cast<float>(d);
        }
    });
    read("strings", [&](const std::string& k, const nlohmann::json& v) {
        if (v.is_string())
            values_[k] = v.get<std::string>();
        else
            warn("string", k, "is " + std::string(v.type_name()) + ", not a string; dropped");
    });
}

// A value of another type counts as absent and is not converted: after SetFloat("volume", 1),
// GetInt("volume", 7) returns 7. The other getters follow the same rule.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second)
                                                                            : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                  : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value)
{
    // Checked before the lookup, so the value is compared and stored under the key that the file
    // will hold. Getters take their key as given, so the value is found again only under the
    // replaced key.
    if (!SafeJson::IsValidUtf8(key)) {
        Log::Warning("Preference int: a key of invalid UTF-8 is stored with U+FFFD in its place");
        return SetInt(SafeJson::ReplaceInvalidUtf8(key), value);
    }
    auto it = values_.find(key);
    // An unchanged value leaves dirty_ alone, so setting the same number every frame causes no
    // writes. The type is part of the comparison: int 1 over float 1 is a change.
    if (it != values_.end() && it->second == Value(value))
        return;
    values_[std::string(key)] = value;
    dirty_ = true;
}

void PreferenceStore::SetFloat(std::string_view key, float value)
{
    // JSON has no form for NaN or infinity; they would be written as null, which Load drops as not
    // a number.
    if (std::isnan(value)) {
        Log::Warning("Preference float '" + std::string(key) + "': NaN cannot be saved; the value is not changed");
        return;
    }
    if (std::isinf(value)) {
        value = value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
        Log::Warning("Preference float '" + std::string(key) + "': infinity is stored as " + std::to_string(value));
    }
    if (!SafeJson::IsValidUtf8(key)) {
        Log::Warning("Preference float: a key of invalid UTF-8 is stored with U+FFFD in its place");
        return SetFloat(SafeJson::ReplaceInvalidUtf8(key), value);
    }
    auto it = values_.find(key);
    if (it != values_.end() && it->second == Value(value))
        return;
    values_[std::string(key)] = value;
    dirty_ = true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value)
{
    if (!SafeJson::IsValidUtf8(key) || !SafeJson::IsValidUtf8(value)) {
        const std::string cleanKey = SafeJson::ReplaceInvalidUtf8(key);
        Log::Warning("Preference string '" + cleanKey + "': invalid UTF-8 is stored with U+FFFD in its place");
        return SetString(cleanKey, SafeJson::ReplaceInvalidUtf8(value));
    }
    auto it = values_.find(key);
    if (it != values_.end() && it->second == Value(std::string(value)))
        return;
    values_[std::string(key)] = std::string(value);
    dirty_ = true;
}

bool PreferenceStore::HasKey(std::string_view key) const
{
    return values_.find(key) != values_.end();
}

// Removing nothing must not raise dirty_, or a repeated delete would rewrite the file each time.
void PreferenceStore::DeleteKey(std::string_view key)
{
    auto it = values_.find(key);
    if (it == values_.end())
        return;
    values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll()
{
    if (values_.empty())
        return;
    values_.clear();
    dirty_ = true;
}

bool PreferenceStore::Save(bool ignoreBackOff)
{
    // A store without a path reports success and writes nothing, so its callers need no special
    // case.
    if (!dirty_ || path_.empty())
        return true;
    // Each skipped call uses up one step: with backOff_ at 30, the next 30 calls return false and
    // the 31st tries again.
    if (backOff_ > 0 && !ignoreBackOff) {
        --backOff_;
        return false;
    }
    // The text is complete before the file is touched, so a failure to encode leaves the saved
    // file as it was.
    std::string text;
    try {
        nlohmann::json doc = { { "ints", nlohmann::json::object() }, { "floats", nlohmann::json::object() },
            { "strings", nlohmann::json::object() } };
        for (auto& [key, value] : values_) {
            if (auto* i = std::get_if<int>(&value))
                doc["ints"][key] = *i;
            else if (auto* f = std::get_if<float>(&value))
                doc["floats"][key] = *f;
            else
                doc["strings"][key] = std::get<std::string>(value);
        }
        // The setters keep the text valid; replacing is the last guard, never a throw.
        text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        Log::Error("Preference file '" + path_ + "': cannot encode the values (" + e.what() + "); not saved");
        return false;
    }
    if (!WriteFileAtomic(path_, text)) {
        // Failures in a row skip 30, 60, 120, 240, 480 and 960 calls, then 1800, as 1920 exceeds
        // the limit. A failed forced attempt lengthens the wait too. dirty_ stays set, so the
        // values are tried again.
        backOff_ = nextBackOff_;
        nextBackOff_ = std::min(nextBackOff_ * 2, kMaxBackOff);
        return false;
    }
    backOff_ = 0;
    nextBackOff_ = kFirstBackOff;
    dirty_ = false;
    return true;
}

namespace {
PreferenceStore& P()
{
    if (Runtime* rt = detail::RequireRuntime("PlayerPrefs"))
        return rt->prefs();
    // Misuse: reads see defaults, writes are dropped (nothing is stored anywhere).
    static PreferenceStore fallback { std::string() };
    // Replaced on each call, so a value set through one call is not seen by the next, and the
    // empty path keeps Save from writing. The returned reference is for immediate use only.
    fallback = PreferenceStore { std::string() };
    return fallback;
}
} // namespace

int PlayerPrefs::GetInt(std::string_view k, int d)
{
    return P().GetInt(k, d);
}
float PlayerPrefs::GetFloat(std::string_view k, float d)
{
    return P().GetFloat(k, d);
}
std::string PlayerPrefs::GetString(std::string_view k, std::string_view d)
{
    return P().GetString(k, d);
}
void PlayerPrefs::SetInt(std::string_view k, int v)
{
    P().SetInt(k, v);
}
void PlayerPrefs::SetFloat(std::string_view k, float v)
{
    P().SetFloat(k, v);
}
void PlayerPrefs::SetString(std::string_view k, std::string_view v)
{
    P().SetString(k, v);
}
bool PlayerPrefs::HasKey(std::string_view k)
{
    return P().HasKey(k);
}
void PlayerPrefs::DeleteKey(std::string_view k)
{
    P().DeleteKey(k);
}
void PlayerPrefs::DeleteAll()
{
    P().DeleteAll();
}
// Obeys the back-off and discards the result, so after a failed write this call may do nothing;
// the values stay dirty for a later attempt.
void PlayerPrefs::Save()
{
    P().Save();
}

} // namespace Engine
