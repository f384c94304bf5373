#include "platform/engine/PlayerPrefs.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/detail/RuntimeAccess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace Engine {

bool WriteFileAtomic(const std::string& path, std::string_view text)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string temp = path + ".tmp" + std::to_string(::getpid());

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write '" + temp + "': " + std::strerror(errno));
        return false;
    }
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Log::Error("Cannot write '" + temp + "': " + std::strerror(errno));
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename makes it the file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Log::Error("Cannot flush '" + temp + "': " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("Cannot replace '" + path + "': " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // And the rename itself must survive a crash.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

PreferenceStore::PreferenceStore(std::string filePath)
    : path_(std::move(filePath))
{
    Load();
}

void PreferenceStore::Load()
{
    if (path_.empty() || !std::filesystem::exists(path_))
        return;
    std::ifstream in(path_, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        auto doc = nlohmann::json::parse(buffer.str());
        if (!doc.is_object())
            throw std::runtime_error("top level is not an object");
        auto read = [&](const char* section, auto convert) {
            if (auto it = doc.find(section); it != doc.end() && it->is_object())
                for (auto& [key, value] : it->items())
                    convert(key, value);
        };
        read("ints", [&](const std::string& k, const nlohmann::json& v) {
            if (v.is_number_integer())
                values_[k] = v.get<int>();
        });
        read("floats", [&](const std::string& k, const nlohmann::json& v) {
            if (v.is_number())
                values_[k] = v.get<float>();
        });
        read("strings", [&](const std::string& k, const nlohmann::json& v) {
            if (v.is_string())
                values_[k] = v.get<std::string>();
        });
    } catch (const std::exception& e) {
        // Keep the damaged file for inspection rather than overwrite it with defaults.
        const std::string aside = path_ + ".corrupt";
        std::error_code ec;
        std::filesystem::rename(path_, aside, ec);
        Log::Warning("Preference file '" + path_ + "' does not parse (" + e.what() + "); moved to '" + aside
            + "', starting from defaults");
        values_.clear();
    }
}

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
    auto it = values_.find(key);
    if (it != values_.end() && it->second == Value(value))
        return;
    values_[std::string(key)] = value;
    dirty_ = true;
}

void PreferenceStore::SetFloat(std::string_view key, float value)
{
    auto it = values_.find(key);
    if (it != values_.end() && it->second == Value(value))
        return;
    values_[std::string(key)] = value;
    dirty_ = true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value)
{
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

bool PreferenceStore::Save()
{
    if (!dirty_ || path_.empty())
        return true;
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
    if (!WriteFileAtomic(path_, doc.dump(1)))
        return false;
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
void PlayerPrefs::Save()
{
    P().Save();
}

} // namespace Engine
