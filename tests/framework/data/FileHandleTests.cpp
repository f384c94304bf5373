// The file helper: wildcard listing, reads of missing or marked files, and folder clean-up.
#include "framework/data/FileHandle.h"
#include "platform/engine/Log.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace TernFramework::Core;
namespace fs = std::filesystem;

namespace {

// Checks the file helper against real files in a temporary directory. Write plants a file and its
// parent folders without going through the helper, so a fault in the helper cannot hide in the
// setup. Names cuts a listing down to sorted file names, which keeps the comparisons free of the
// directory's own order. The helper is one shared instance, while dir belongs to the fixture and
// is new for each test.
class FileHandleTest : public ::testing::Test {
protected:
    void Write(const std::string& relative, const std::string& text = "x")
    {
        const fs::path path = fs::path(dir.path()) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string At(const std::string& relative) const { return dir.path() + "/" + relative; }
    static std::vector<std::string> Names(std::vector<std::string> paths)
    {
        for (auto& p : paths)
            p = fs::path(p).filename().string();
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    TestSupport::TempDir dir;
    FileHandle& files = FileHandle::instance();
};

} // namespace

TEST_F(FileHandleTest, PatternMatch)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    // The pattern must cover the whole name, so "a.json.bak" fails on "*.json". For "abcbd" the
    // first star takes nothing and the second takes "cb"; "abc" has no "d" left to end on. A "?"
    // needs exactly one character, and an empty pattern does not match "x".
    const Case cases[] = {
        { "a.json", "*.json", true },
        { "a.json.bak", "*.json", false },
        { "intData", "*", true },
        { "ab", "a?", true },
        { "a", "a?", false },
        { "abcbd", "a*b*d", true },
        { "abc", "a*b*d", false },
        { "", "*", true },
        { "x", "", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileHandle::MatchPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST_F(FileHandleTest, ListingWithAndWithoutSubdirectories)
{
    Write("a.json");
    Write("b.txt");
    Write("sub/c.json");
    Write("sub/deeper/d.json");
    EXPECT_EQ(Names(*files.GetFilenNames(dir.path(), "*.json", false)), (std::vector<std::string> { "a.json" }));
    EXPECT_EQ(Names(*files.GetFilenNames(dir.path(), "*.json", true)),
        (std::vector<std::string> { "a.json", "c.json", "d.json" }));
    EXPECT_TRUE(files.Contains(dir.path(), "*.txt"));
    EXPECT_FALSE(files.Contains(dir.path(), "d.json")); // only directly in the folder
    // A missing folder is a plain no for Contains, whereas listing it throws, so a caller of
    // GetFilenNames has to be ready for the exception.
    EXPECT_FALSE(files.Contains(At("missing"), "*"));
    EXPECT_THROW((void)files.GetFilenNames(At("missing"), "*", true), fs::filesystem_error);
}

TEST_F(FileHandleTest, ReadsAndWrites)
{
    // A missing file reads the same as an empty one; only isExistFile tells them apart.
    EXPECT_EQ(files.ReadAllString(At("missing")), "");
    EXPECT_TRUE(files.ReadAllByte(At("missing")).empty());

    ASSERT_TRUE(files.WriteText(At("t"),
        "\xEF\xBB\xBF"
        "one\ntwo"));
    EXPECT_EQ(files.ReadAllString(At("t")), "one\ntwo"); // mark dropped
    EXPECT_EQ(FileHandle::GetLineCount(At("t")), 2);
    // The text is now "one", "two" and "three" with a final newline. That newline ends the third
    // line and does not start a fourth, while "two" counted before without one.
    ASSERT_TRUE(files.AppendText(At("t"), "\nthree\n"));
    EXPECT_EQ(FileHandle::GetLineCount(At("t")), 3);
    EXPECT_EQ(FileHandle::GetLineCount(At("missing")), 0);

    ASSERT_TRUE(files.WriteAllBytes(At("latin"), { 'c', 0xE9 }));
    // In Latin-1 the byte E9 is U+00E9, which takes the two bytes C3 A9 in UTF-8. The byte read
    // below does no such conversion.
    EXPECT_EQ(files.ReadAllString(At("latin"), TextEncoding::Latin1), "c\xC3\xA9");
    EXPECT_EQ(files.ReadAllByte(At("latin")), (std::vector<uint8_t> { 'c', 0xE9 }));

    ASSERT_TRUE(files.ClearFile(At("t")));
    EXPECT_TRUE(files.isExistFile(At("t")));
    EXPECT_EQ(files.ReadAllString(At("t")), "");
    // Creating a file that already exists succeeds, but a missing parent folder is not made and
    // gives false.
    EXPECT_TRUE(files.CreateFile(At("t")));
    EXPECT_FALSE(files.CreateFile(At("no/such/dir/f")));
    EXPECT_TRUE(files.DeleteFile(At("t")));
    EXPECT_FALSE(files.isExistFile(At("t")));

    EXPECT_TRUE(files.CreateDirectory(At("x/y/z")));
    EXPECT_TRUE(files.IsExistDirectory(At("x/y/z")));
    Write("x/y/z/f");
    EXPECT_TRUE(files.DeleteFolder(At("x")));
    EXPECT_FALSE(files.IsExistDirectory(At("x")));
}

TEST_F(FileHandleTest, CleanFolderDeletesFilesAndFilledSubfolders)
{
    Write("root/a");
    Write("root/b");
    // With the write permission gone, the clean-up has to delete a read-only file as well.
    fs::permissions(At("root/b"), fs::perms::owner_read, fs::perm_options::replace);
    Write("root/filled/c");
    Write("root/nested/only/d"); // "nested" holds no file directly: it stays
    Engine::LogCapture log;
    files.CleanFolder(At("root"));
    EXPECT_FALSE(fs::exists(At("root/a")));
    EXPECT_FALSE(fs::exists(At("root/b")));
    EXPECT_FALSE(fs::exists(At("root/filled")));
    EXPECT_TRUE(fs::exists(At("root/nested/only/d")));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "delete: " + At("root/a")));
    // Exactly two lines, although the filled subfolder and its file went too.
    EXPECT_EQ(log.Count("delete: "), 2u);
}
