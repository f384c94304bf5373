// A named set of typed key-value maps shared by the parts of the game through the data
// manager, optionally backed by four JSON files in the persistent data directory:
// "<data dir>/<name>/" + "/intData", "/boolData", "/stringData", "/floatData", each one
// JSON object of that map. The object map is memory only.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace TernFramework::Core {

class DataGroup {
public:
    template <class V> using Map = std::map<std::string, V, std::less<>>;

    // Does not touch the disk; Init() does.
    DataGroup(std::string _name, bool _isDump);

    // The four typed maps are independent: one key may hold an int, a bool, a float and a
    // string at once.
    Map<int32_t> intData;
    Map<bool> boolData;
    Map<float> floatData;
    Map<std::string> stringData;
    // Shared objects in memory (parsed tables, cached textures), usually shared_ptr<T>.
    Map<std::any> objData;
    std::string name;
    std::optional<std::string> path; // directory text when persisted
    bool isDump = false;

    // Persisted groups: fills the maps from an existing directory, or creates it.
    void Init();

    void SetInt(std::string_view key, int32_t _data);
    void SetBool(std::string_view key, bool _data);
    void SetFloat(std::string_view key, float _data);
    void SetString(std::string_view key, std::string_view _data);
    void SetObject(std::string_view key, std::any _data);

    [[nodiscard]] int32_t GetInt(std::string_view key, int32_t _default = 0) const;
    [[nodiscard]] bool GetBool(std::string_view key, bool _default = false) const;
    [[nodiscard]] float GetFloat(std::string_view key, float _default = 0) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view _default = "") const;
    [[nodiscard]] std::any GetObject(std::string_view key, std::any _default = {}) const;
    // The object under key when it is a shared_ptr<T>; null when absent or of another kind.
    template <class T> [[nodiscard]] std::shared_ptr<T> GetObject(std::string_view key) const
    {
        auto it = objData.find(key);
        if (it == objData.end())
            return nullptr;
        if (auto* held = std::any_cast<std::shared_ptr<T>>(&it->second))
            return *held;
        return nullptr;
    }

    // Removes the key from every map, the object map included.
    void Remove(std::string_view _key);
    void Clear();

    // Writes the four typed maps to their files as one set: after a kill at any moment the
    // group reads back as the whole old or the whole new save. Does nothing and returns
    // false for a group that is not persisted.
    bool Dump() const;
    // Reads the four files (finishing or discarding an interrupted save first); a file that
    // is missing or empty gives an empty map of its type, one that does not parse is moved
    // aside to "<file>.corrupt" (so the next save does not overwrite it) and gives an empty
    // map; the others are left alone. A value out of range is clamped with a warning. The
    // object map is left unchanged.
    void Read();

    // Puts a complete interrupted save in place or drops an incomplete one, and removes the
    // temporaries of killed saves.
    void Recover() const;

    // The directory text of a persisted group of this name.
    [[nodiscard]] static std::string DirectoryFor(std::string_view groupName);
    // The file of one typed map ("intData", "boolData", "stringData", "floatData").
    [[nodiscard]] std::string FileOf(std::string_view mapName) const;
};

} // namespace TernFramework::Core
