/*
 * Keeps each cache entry as one file: a header with magic, key, size and hash, followed by the
 * payload. Reading and writing both build their path from the kind, the group and the key, so
 * equal inputs meet at the same file, and without a data folder both simply fail. A write creates
 * the group folder, sweeps the kind's older groups, fills a temporary file and renames it into
 * place. A read returns bytes only when the header, the length and the hash all agree.
 */
#include "platform/engine/DiskCache.h"

#include "platform/engine/Application.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = { 'Q', 'B', 'C', 'A', 'C', 'H', 'E', '1' };

// magic, key, payload size, payload hash, then the payload.
struct Header {
    // Header is written and read as raw memory, 32 bytes without padding in the machine's byte
    // order. A change of fields needs a new kMagic, or old files would be read with the wrong
    // layout.
    char magic[8];
    uint64_t key;
    uint64_t size;
    uint64_t hash;
};

fs::path GroupFolder(std::string_view kind, uint64_t group)
{
    const fs::path root = DiskCache::Folder();
    // An empty root must stay empty; joining a name to it would give a path relative to the
    // working directory. Kind "skins" with group 0x2a becomes "skins-000000000000002a".
    return root.empty() ? root : root / fmt::format("{}-{:016x}", kind, group);
}

// Older groups of a kind go the first time this run writes one of the kind.
void ClearOlderGroups(std::string_view kind, const fs::path& keep)
{
    static std::mutex mutex;
    static std::set<std::string> cleared;
    const std::lock_guard lock(mutex);
    // The kind is marked before the sweep, so there is one sweep per kind and run, even if some
    // removals fail.
    if (!cleared.insert(std::string(kind)).second)
        return;
    std::error_code ec;
    const std::string prefix = std::string(kind) + "-";
    for (const auto& entry : fs::directory_iterator(keep.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // The length test spares kinds that merely share a prefix: for "skins" a match has 6 + 16
        // = 22 characters, while "skins-big-" plus 16 digits has 26 and stays.
        if (entry.path() != keep && name.rfind(prefix, 0) == 0 && name.size() == prefix.size() + 16)
            fs::remove_all(entry.path(), ec);
    }
}

} // namespace

uint64_t Fnv1a(std::span<const uint8_t> bytes, uint64_t seed)
{
    uint64_t h = seed;
    for (uint8_t b : bytes) {
        // The product wraps modulo 2^64. Passing one result as the next seed gives the hash of
        // both inputs joined.
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t Fnv1a(std::string_view text, uint64_t seed)
{
    return Fnv1a(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), seed);
}

fs::path DiskCache::Folder()
{
    const std::string& data = Application::persistentDataPath();
    return data.empty() ? fs::path() : fs::path(data) / "cache";
}

std::optional<std::vector<uint8_t>> DiskCache::Read(std::string_view kind, uint64_t group, uint64_t key)
{
    const fs::path folder = GroupFolder(kind, group);
    if (folder.empty())
        return std::nullopt;
    std::ifstream in(folder / fmt::format("{:016x}.bin", key), std::ios::binary);
    Header header {};
    // The size limit, 256 MiB, is checked before the allocation below, so a damaged header cannot
    // demand a huge buffer.
    if (!in || !in.read(reinterpret_cast<char*>(&header), sizeof header)
        || std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.key != key || header.size > (256u << 20))
        return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(header.size));
    // Bytes left over after the payload also reject the file.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))
        || in.peek() != std::char_traits<char>::eof() || Fnv1a(bytes) != header.hash)
        return std::nullopt;
    return bytes;
}

bool DiskCache::Write(std::string_view kind, uint64_t group, uint64_t key, std::span<const uint8_t> bytes)
{
    const fs::path folder = GroupFolder(kind, group);
    if (folder.empty())
        return false;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return false;
    ClearOlderGroups(kind, folder);
    const fs::path file = folder / fmt::format("{:016x}.bin", key);
    // A cache needs no fsync: a file torn by a crash fails its hash and is made again.
    const fs::path temporary = folder / fmt::format("{:016x}.{}.tmp", key, ::getpid());
    Header header {};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.key = key;
    header.size = bytes.size();
    header.hash = Fnv1a(bytes);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out write errors while the temporary file can still be dropped; the
        // block then closes the stream before the rename.
        if (!out.flush()) {
            out.close();
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace Engine
