// Typed maps of a data group and their JSON files.
#include "framework/data/DataGroup.h"

#include "framework/data/FileHandle.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SafeJson.h"
#include "platform/engine/SaveHealth.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace TernFramework::Core {

using nlohmann::json;

namespace {

namespace fs = std::filesystem;

constexpr const char* kMapNames[] = { "intData", "boolData", "stringData", "floatData" };
// Present while a save's new files are complete but not all in place yet.
constexpr const char* kCommitMark = ".commit";
constexpr const char* kNewSuffix = ".new";

// Keeps a damaged file for inspection; the next save writes a fresh one in its place.
void MoveAside(const std::string& file, const std::string& groupName, const std::string& why)
{
    const std::string aside = Engine::SafeJson::MoveAside(file);
    Engine::Log::Warning(
        fmt::format("Data group '{0}': '{1}' {2}; moved to '{3}', that map starts empty", groupName, file, why, aside));
}

// Parses one file into a map; `take` converts a member and returns false to skip it.
template <class V, class Take>
DataGroup::Map<V> ReadMap(const std::string& file, const std::string& groupName, Take take)
{
    DataGroup::Map<V> map;
    std::error_code ec;
    if (!fs::exists(file, ec))
        return map;
    std::string error;
    auto text = Engine::SafeJson::ReadFile(file, error);
    if (!text) {
        MoveAside(file, groupName, "cannot be read (" + error + ")");
        return map;
    }
    if (text->empty())
        return map;
    if (!Engine::SafeJson::IsValidUtf8(*text)) {
        Engine::Log::Warning(
            fmt::format("Data group '{0}': '{1}' holds invalid UTF-8; read with U+FFFD in its place", groupName, file));
        *text = Engine::SafeJson::ReplaceInvalidUtf8(*text);
    }
    auto parsed = Engine::SafeJson::Parse(*text);
    for (const auto& warning : parsed.warnings)
        Engine::Log::Warning(fmt::format("Data group '{0}': '{1}': {2}", groupName, file, warning));
    if (!parsed.doc) {
        MoveAside(file, groupName, "does not parse (" + parsed.error + ")");
        return map;
    }
    if (!parsed.doc->is_object()) {
        MoveAside(file, groupName, "is not a JSON object");
        return map;
    }
    for (auto& [key, value] : parsed.doc->items()) {
        V v {};
        std::string note;
        if (take(value, v, note)) {
            if (!note.empty())
                Engine::Log::Warning(
                    fmt::format("Data group '{0}': '{1}': member '{2}' {3}", groupName, file, key, note));
            map.emplace(key, std::move(v));
        } else {
            Engine::Log::Warning(
                fmt::format("Data group '{0}': '{1}': member '{2}' has the wrong type; skipped", groupName, file, key));
        }
    }
    return map;
}

template <class V> std::string EncodeMap(const DataGroup& group, const DataGroup::Map<V>& map)
{
    json doc = json::object();
    for (const auto& [key, value] : map) {
        if constexpr (std::is_same_v<V, float>) {
            if (std::isnan(value)) {
                Engine::Log::Warning(fmt::format(
                    "Data group '{0}': float '{1}' is NaN, which cannot be saved; left out", group.name, key));
                continue;
            }
            // exact, so Read gives back the same float; infinity as the largest float
            doc[key] = static_cast<double>(
                std::clamp(value, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()));
        } else {
            doc[key] = value;
        }
    }
    // Text set by code may hold invalid UTF-8; it is written with replacement characters
    // rather than failing the whole file.
    return doc.dump(1, ' ', false, json::error_handler_t::replace);
}

} // namespace

DataGroup::DataGroup(std::string _name, bool _isDump)
    : name(std::move(_name))
    , isDump(_isDump)
{
}

std::string DataGroup::DirectoryFor(std::string_view groupName)
{
    return fmt::format("{0}/{1}/", Engine::Application::persistentDataPath(), groupName);
}

std::string DataGroup::FileOf(std::string_view mapName) const
{
    // Not value_or: its argument is evaluated even when a path is set, and DirectoryFor
    // asks the running engine for the data path.
    return (path ? *path : DirectoryFor(name)) + "/" + std::string(mapName);
}

void DataGroup::Init()
{
    if (isDump) {
        path = DirectoryFor(name);
        auto& files = FileHandle::instance();
        if (files.IsExistDirectory(*path)) {
            Read();
            return;
        }
        if (!files.CreateDirectory(*path))
            Engine::SaveHealth::Failed(
                *path, fmt::format("Data group '{0}': cannot create '{1}'; it stays in memory only", name, *path));
    }
    intData.clear();
    boolData.clear();
    floatData.clear();
    stringData.clear();
}

void DataGroup::SetInt(std::string_view key, int32_t _data)
{
    intData.insert_or_assign(std::string(key), _data);
}
void DataGroup::SetBool(std::string_view key, bool _data)
{
    boolData.insert_or_assign(std::string(key), _data);
}
void DataGroup::SetFloat(std::string_view key, float _data)
{
    floatData.insert_or_assign(std::string(key), _data);
}
void DataGroup::SetString(std::string_view key, std::string_view _data)
{
    stringData.insert_or_assign(std::string(key), std::string(_data));
}
void DataGroup::SetObject(std::string_view key, std::any _data)
{
    objData.insert_or_assign(std::string(key), std::move(_data));
}

namespace {
template <class M, class D> auto Find(const M& map, std::string_view key, D&& fallback)
{
    auto it = map.find(key);
    return it != map.end() ? it->second : typename M::mapped_type(std::forward<D>(fallback));
}
} // namespace

int32_t DataGroup::GetInt(std::string_view key, int32_t _default) const
{
    return Find(intData, key, _default);
}
bool DataGroup::GetBool(std::string_view key, bool _default) const
{
    return Find(boolData, key, _default);
}
float DataGroup::GetFloat(std::string_view key, float _default) const
{
    return Find(floatData, key, _default);
}
std::string DataGroup::GetString(std::string_view key, std::string_view _default) const
{
    return Find(stringData, key, _default);
}
std::any DataGroup::GetObject(std::string_view key, std::any _default) const
{
    return Find(objData, key, std::move(_default));
}

void DataGroup::Remove(std::string_view _key)
{
    auto erase = [&](auto& map) {
        if (auto it = map.find(_key); it != map.end())
            map.erase(it);
    };
    erase(intData);
    erase(boolData);
    erase(floatData);
    erase(stringData);
    erase(objData);
}

void DataGroup::Clear()
{
    intData.clear();
    boolData.clear();
    floatData.clear();
    stringData.clear();
    objData.clear();
}

void DataGroup::Recover() const
{
    if (!path)
        return;
    const std::string dir = *path;
    const std::string mark = dir + "/" + kCommitMark;
    std::error_code ec;
    const bool complete = fs::exists(mark, ec);
    bool changed = false;
    for (const char* map : kMapNames) {
        const std::string next = FileOf(map) + kNewSuffix;
        if (!fs::exists(next, ec))
            continue;
        changed = true;
        if (complete)
            fs::rename(next, FileOf(map), ec); // the set was complete: finish putting it in place
        else
            fs::remove(next, ec); // the set was never finished: the old files stand
    }
    if (complete) {
        fs::remove(mark, ec);
        changed = true;
    }
    if (changed) {
        Engine::SyncDirectory(dir);
        Engine::Log::Info(
            fmt::format("Data group '{0}': {1} an interrupted save", name, complete ? "finished" : "discarded"));
    }
    Engine::RemoveStaleTemporaries(dir);
}

bool DataGroup::Dump() const
{
    if (!isDump)
        return false;
    Recover();
    const std::string dir = path ? *path : DirectoryFor(name);
    // The four files change together: each new file is written and flushed beside the
    // old one, a mark then says the set is complete, the files are renamed into place and
    // the mark is dropped. A process killed at any moment leaves either no mark (the old
    // set stands; the new files are discarded on the next open) or a mark over a complete
    // new set (the next open finishes the renames).
    const std::string texts[] = { EncodeMap(*this, intData), EncodeMap(*this, boolData), EncodeMap(*this, stringData),
        EncodeMap(*this, floatData) };
    std::string error;
    bool ok = true;
    for (size_t i = 0; i < 4 && ok; ++i)
        ok = Engine::WriteFileSynced(FileOf(kMapNames[i]) + kNewSuffix, texts[i], error);
    if (ok) {
        // Only the mark's existence counts, so it needs no flush of its own: the flush of
        // the directory makes it and the new names durable together.
        const std::string mark = dir + "/" + kCommitMark;
        const int fd = ::open(mark.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ok = fd >= 0;
        if (ok)
            ::close(fd);
        else
            error = "Cannot write '" + mark + "': " + std::strerror(errno);
        Engine::SyncDirectory(dir);
    }
    if (!ok) {
        std::error_code ec;
        for (const char* map : kMapNames)
            fs::remove(FileOf(map) + kNewSuffix, ec);
        Engine::SaveHealth::Failed(dir, fmt::format("Data group '{0}': {1}", name, error));
        return false;
    }
    for (const char* map : kMapNames) {
        if (::rename((FileOf(map) + kNewSuffix).c_str(), FileOf(map).c_str()) != 0) {
            // The mark stays: the next open (or save) finishes the set.
            Engine::SaveHealth::Failed(
                dir, fmt::format("Data group '{0}': cannot replace '{1}': {2}", name, FileOf(map), strerror(errno)));
            return false;
        }
    }
    Engine::SyncDirectory(dir);
    // A mark that outlives a crash here only makes the next open look for new files.
    std::error_code ec;
    fs::remove(dir + "/" + kCommitMark, ec);
    Engine::SaveHealth::Succeeded(dir);
    return true;
}

void DataGroup::Read()
{
    if (!isDump)
        return;
    Recover();
    intData = ReadMap<int32_t>(FileOf("intData"), name, [](const json& v, int32_t& out, std::string& note) {
        if (!v.is_number_integer())
            return false;
        constexpr auto lo = std::numeric_limits<int32_t>::min();
        constexpr auto hi = std::numeric_limits<int32_t>::max();
        const auto wide = v.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(v.get<uint64_t>(), hi))
                                                 : std::clamp<int64_t>(v.get<int64_t>(), lo, hi);
        out = static_cast<int32_t>(wide);
        if (json(out) != v)
            note = fmt::format("is {0}, not a 32-bit integer; read as {1}", v.dump(), out);
        return true;
    });
    boolData = ReadMap<bool>(FileOf("boolData"), name, [](const json& v, bool& out, std::string&) {
        if (!v.is_boolean())
            return false;
        out = v.get<bool>();
        return true;
    });
    stringData = ReadMap<std::string>(FileOf("stringData"), name, [](const json& v, std::string& out, std::string&) {
        if (!v.is_string())
            return false;
        out = v.get<std::string>();
        return true;
    });
    floatData = ReadMap<float>(FileOf("floatData"), name, [](const json& v, float& out, std::string& note) {
        if (!v.is_number())
            return false;
        const double d = v.get<double>();
        constexpr double top = std::numeric_limits<float>::max();
        out = static_cast<float>(std::clamp(d, -top, top));
        if (d != std::clamp(d, -top, top))
            note = fmt::format("is {0}, beyond the float range; read as {1}", v.dump(), out);
        return true;
    });
}

} // namespace TernFramework::Core
