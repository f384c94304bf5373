// How each value type is written under a key of the engine's preference store. All saved
// progress and settings go through these helpers, so the encodings below are the format of
// the save file and must not change.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace TernFramework::Core {

class StoreTools {
public:
    StoreTools() = delete;

    // The store's native 32-bit integer; `_v` when the key is absent.
    static void SetInt(std::string_view _key, int32_t _v);
    [[nodiscard]] static int32_t GetInt(std::string_view _key, int32_t _v = 0);

    // Native integer 1 / 0. Only a stored 1 reads as true (a stored 2 is false).
    static void SetBool(std::string_view _key, bool _v);
    [[nodiscard]] static bool GetBool(std::string_view _key, bool _v = false);

    static void SetFloat(std::string_view _key, float _v);
    [[nodiscard]] static float GetFloat(std::string_view _key, float _v = 0);

    static void SetString(std::string_view _key, std::string_view _v);
    [[nodiscard]] static std::string GetString(std::string_view _key, std::string_view _v = "");

    // A string holding the decimal text, as the native integer is only 32 bits wide.
    // Throws std::invalid_argument (not a decimal number) or std::out_of_range (too large)
    // when the stored text does not read back; `_v` when the key is absent.
    static void SetLong(std::string_view _key, int64_t _v);
    [[nodiscard]] static int64_t GetLong(std::string_view _key, int64_t _v = 0);

    // A string of the decimal elements joined by "," ("1,0,2"); an empty array is stored
    // as the empty text. Reads back none for an absent or empty text; otherwise one element
    // per ","-separated piece, an empty piece giving 0 (a piece that is not a number also
    // gives 0, with a warning, so a damaged save never stops the boot).
    static void SetIntArray(std::string_view _key, std::span<const int32_t> _value);
    [[nodiscard]] static std::optional<std::vector<int32_t>> GetIntArray(std::string_view _key);

    static void Delete(std::string_view _key);
    // Removes every key of the app.
    static void Clean();
};

} // namespace TernFramework::Core
