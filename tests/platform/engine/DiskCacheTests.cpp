// The data folder's cache of made content: what is written reads back; a torn, altered or
// foreign file reads as nothing; a new group of a kind clears the kind's older groups.
#include "platform/engine/DiskCache.h"
#include "tests/support/EngineTest.h"

#include <filesystem>
#include <fstream>

using Engine::DiskCache;

namespace {
// Writes entries through DiskCache::Write and asks for them again with DiskCache::Read, naming
// each by kind, group and key. Between the two, the tests go behind the cache's back: they damage,
// copy or plant files under DiskCache::Folder(), at the paths EntryFile works out. EntryFile
// therefore has to follow the cache's own folder and file naming, or the damage lands beside the
// entry being read.
class DiskCacheTest : public TestSupport::EngineTest { };

std::filesystem::path EntryFile(const char* kind, uint64_t group, uint64_t key)
{
    // The fixed part of the name takes 38 characters and the terminator one, so a kind may have up
    // to 25 before snprintf cuts the path. Group 1 and key 7 of "things" give
    // things-0000000000000001/0000000000000007.bin.
    char name[64];
    std::snprintf(name, sizeof name, "%s-%016llx/%016llx.bin", kind, static_cast<unsigned long long>(group),
        static_cast<unsigned long long>(key));
    return DiskCache::Folder() / name;
}
} // namespace

TEST_F(DiskCacheTest, WhatIsWrittenReadsBackAndNothingElseDoes)
{
    ASSERT_FALSE(DiskCache::Folder().empty());
    const std::vector<uint8_t> bytes { 1, 2, 3, 250, 0, 7 };
    // A miss before the write shows that the later hit comes from this write.
    EXPECT_FALSE(DiskCache::Read("things", 1, 42).has_value());
    ASSERT_TRUE(DiskCache::Write("things", 1, 42, bytes));
    EXPECT_EQ(DiskCache::Read("things", 1, 42), bytes);
    EXPECT_FALSE(DiskCache::Read("things", 1, 43).has_value()) << "another key";
    EXPECT_FALSE(DiskCache::Read("things", 2, 42).has_value()) << "another group";
    EXPECT_FALSE(DiskCache::Read("other", 1, 42).has_value()) << "another kind";
    ASSERT_TRUE(DiskCache::Write("things", 1, 44, {}));
    // An empty entry is still an entry: the result must hold an empty vector, since an optional
    // without a value would not compare equal.
    EXPECT_EQ(DiskCache::Read("things", 1, 44), std::vector<uint8_t> {});
}

TEST_F(DiskCacheTest, ATornOrAlteredFileReadsAsNothing)
{
    const std::vector<uint8_t> bytes(1000, 9);
    const struct {
        const char* name;
        void (*damage)(const std::filesystem::path&);
    } cases[] = {
        { "cut short", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 500); } },
        { "a byte changed",
            [](const std::filesystem::path& f) {
                std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
                // Overwriting in place keeps the file's length, so a check of the size alone would
                // not notice this damage.
                io.seekp(600);
                io.put('x');
            } },
        { "bytes added",
            [](const std::filesystem::path& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "more"; } },
        { "another file's name",
            [](const std::filesystem::path& f) { std::filesystem::copy_file(f, EntryFile("things", 1, 8)); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(DiskCache::Folder());
        ASSERT_TRUE(DiskCache::Write("things", 1, 7, bytes));
        c.damage(EntryFile("things", 1, 7));
        // In the copy case entry 7 stays whole and the copy under key 8 is the one that must be
        // refused.
        const uint64_t key = std::string_view(c.name) == "another file's name" ? 8 : 7;
        EXPECT_FALSE(DiskCache::Read("things", 1, key).has_value());
        // Made again, it is written over the damaged file.
        ASSERT_TRUE(DiskCache::Write("things", 1, key, bytes));
        EXPECT_EQ(DiskCache::Read("things", 1, key), bytes);
    }
}

TEST_F(DiskCacheTest, ANewGroupClearsTheKindsOlderGroupsOnly)
{
    const std::vector<uint8_t> bytes { 5 };
    // Left by an earlier build: an older group of the kind, and another kind.
    const auto plant = [&](const char* kind, uint64_t group) {
        // The planted file is not a valid entry, which is enough here because only its presence is
        // checked.
        std::filesystem::create_directories(EntryFile(kind, group, 1).parent_path());
        std::ofstream(EntryFile(kind, group, 1)) << "old";
    };
    plant("pictures", 3);
    plant("noises", 3);
    ASSERT_TRUE(DiskCache::Write("pictures", 4, 1, bytes));
    EXPECT_FALSE(std::filesystem::exists(EntryFile("pictures", 3, 1).parent_path()));
    EXPECT_TRUE(std::filesystem::exists(EntryFile("noises", 3, 1)));
    EXPECT_EQ(DiskCache::Read("pictures", 4, 1), bytes);
}
