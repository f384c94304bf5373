// Typed maps of a data group and their JSON files.
#include "framework/data/DataGroup.h"

#include "framework/data/FileHandle.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace TernFramework::Core {

using nlohmann::json;

namespace {

// Parses one file into a map; `take` converts a member and returns false to skip it.
template <class V, class Take>
DataGroup::Map<V> ReadMap(const std::string& file, const std::string& groupName, Take take)
{
    DataGroup::Map<V> map;
    const std::string text = FileHandle::instance().ReadAllString(file);
    if (text.empty())
        return map;
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Engine::Log::Warning(
            fmt::format("Data group '{0}': '{1}' is not a JSON object; that map starts empty", groupName, file));
        return map;
    }
    for (auto& [key, value] : doc.items()) {
        V v {};
        if (take(value, v))
            map.emplace(key, std::move(v));
        else
            Engine::Log::Warning(
                fmt::format("Data group '{0}': '{1}': member '{2}' has the wrong type; skipped", groupName, file, key));
    }
    return map;
}

template <class V> bool WriteMap(const DataGroup& group, std::string_view mapName, const DataGroup::Map<V>& map)
{
    json doc = json::object();
    for (const auto& [key, value] : map) {
        if constexpr (std::is_same_v<V, float>)
            doc[key] = static_cast<double>(value); // exact, so Read gives back the same float
        else
            doc[key] = value;
    }
    // Text set by code may hold invalid UTF-8; it is written with replacement characters
    // rather than failing the whole file.
    return FileHandle::instance().WriteText(
        group.FileOf(mapName), doc.dump(1, ' ', false, json::error_handler_t::replace));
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
    return path.value_or(DirectoryFor(name)) + "/" + std::string(mapName);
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
            Engine::Log::Error(
                fmt::format("Data group '{0}': cannot create '{1}'; it stays in memory only", name, *path));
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

bool DataGroup::Dump() const
{
    if (!isDump)
        return false;
    // Each file is replaced on its own; all four are attempted even if one fails.
    bool ok = WriteMap(*this, "intData", intData);
    ok = WriteMap(*this, "boolData", boolData) && ok;
    ok = WriteMap(*this, "stringData", stringData) && ok;
    ok = WriteMap(*this, "floatData", floatData) && ok;
    return ok;
}

void DataGroup::Read()
{
    if (!isDump)
        return;
    intData = ReadMap<int32_t>(FileOf("intData"), name, [](const json& v, int32_t& out) {
        if (!v.is_number_integer())
            return false;
        const auto wide = v.get<int64_t>();
        if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
            return false;
        out = static_cast<int32_t>(wide);
        return true;
    });
    boolData = ReadMap<bool>(FileOf("boolData"), name, [](const json& v, bool& out) {
        if (!v.is_boolean())
            return false;
        out = v.get<bool>();
        return true;
    });
    stringData = ReadMap<std::string>(FileOf("stringData"), name, [](const json& v, std::string& out) {
        if (!v.is_string())
            return false;
        out = v.get<std::string>();
        return true;
    });
    floatData = ReadMap<float>(FileOf("floatData"), name, [](const json& v, float& out) {
        if (!v.is_number())
            return false;
        out = static_cast<float>(v.get<double>());
        return true;
    });
}

} // namespace TernFramework::Core
