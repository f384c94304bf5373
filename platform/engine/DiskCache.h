// Content the game makes itself from fixed inputs (painted pictures, synthesised sounds),
// kept in the data folder between runs so a later start reads it instead of making it
// again. An entry is found by a kind ("skins"), a group (a hash of the code that makes
// the kind, so new code makes everything anew) and a key (a hash of one item's inputs).
// A missing, torn or foreign file reads as nothing and the caller makes the item; a file
// that cannot be written costs nothing but the time saved. Writing a group clears the
// kind's older groups, so the folder holds one set per kind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {

// 64-bit FNV-1a of `bytes`, continuing from `seed`.
[[nodiscard]] uint64_t Fnv1a(std::span<const uint8_t> bytes, uint64_t seed = 14695981039346656037ull);
[[nodiscard]] uint64_t Fnv1a(std::string_view text, uint64_t seed = 14695981039346656037ull);

class DiskCache {
public:
    // The cache folder of the running game: "cache" in its data folder; empty without one.
    [[nodiscard]] static std::filesystem::path Folder();
    [[nodiscard]] static std::optional<std::vector<uint8_t>> Read(std::string_view kind, uint64_t group, uint64_t key);
    // True once the entry is in place (written to a temporary file and renamed).
    static bool Write(std::string_view kind, uint64_t group, uint64_t key, std::span<const uint8_t> bytes);
};

} // namespace Engine
