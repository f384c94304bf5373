// The preference-store encodings: what each helper writes under its key and how the
// text or integer found there reads back.
#include "framework/data/StoreTools.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/support/EngineTest.h"

#include <stdexcept>

using namespace TernFramework::Core;
using Engine::PlayerPrefs;

namespace {
using StoreToolsTest = TestSupport::EngineTest;
} // namespace

// Fixes the stored form of each helper's values by writing through StoreTools and reading through
// PlayerPrefs, or the other way round, since a round trip alone would not show a changed encoding.
// A bool is kept as an integer, and a long or an integer array as text. An absent key gives the
// caller's fallback, or no value for an array. Bad text is treated by type: a long throws, while
// an array puts 0 in place of the damaged piece.
TEST_F(StoreToolsTest, BoolIsNativeOneOrZeroAndOnlyOneReadsTrue)
{
    StoreTools::SetBool("on", true);
    StoreTools::SetBool("off", false);
    EXPECT_EQ(PlayerPrefs::GetInt("on", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("off", -1), 0);

    struct Case {
        int stored;
        bool expected;
    };
    for (Case c : { Case { 1, true }, Case { 0, false }, Case { 2, false }, Case { -1, false } }) {
        PlayerPrefs::SetInt("b", c.stored);
        // The fallback is true on purpose: the false for 0, 2 and -1 can then only come from the
        // stored value.
        EXPECT_EQ(StoreTools::GetBool("b", true), c.expected) << "stored " << c.stored;
    }
    EXPECT_TRUE(StoreTools::GetBool("absent", true));
    EXPECT_FALSE(StoreTools::GetBool("absent", false));
}

TEST_F(StoreToolsTest, NativeTypesFallBackToTheGivenValueWhenAbsent)
{
    StoreTools::SetInt("i", -7);
    StoreTools::SetFloat("f", 0.25f);
    StoreTools::SetString("s", "text");
    EXPECT_EQ(StoreTools::GetInt("i", 3), -7);
    EXPECT_FLOAT_EQ(StoreTools::GetFloat("f", 1), 0.25f);
    EXPECT_EQ(StoreTools::GetString("s", "d"), "text");
    EXPECT_EQ(StoreTools::GetInt("none", 3), 3);
    EXPECT_FLOAT_EQ(StoreTools::GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(StoreTools::GetString("none", "d"), "d");
}

TEST_F(StoreToolsTest, LongIsDecimalTextAndBadTextRaises)
{
    // This is 2^53 + 1, the first whole number a double cannot hold; a detour through double would
    // end in 992.
    StoreTools::SetLong("t", 9'007'199'254'740'993LL);
    EXPECT_EQ(PlayerPrefs::GetString("t"), "9007199254740993");
    EXPECT_EQ(StoreTools::GetLong("t"), 9'007'199'254'740'993LL);
    // The lowest value has no positive counterpart in 64 bits, so reading the digits first and
    // negating afterwards would overflow.
    StoreTools::SetLong("neg", INT64_MIN);
    EXPECT_EQ(StoreTools::GetLong("neg"), INT64_MIN);
    EXPECT_EQ(StoreTools::GetLong("absent", 42), 42);

    // An empty text under an existing key is an error, unlike an absent key. "12x" must fail as a
    // whole and not be read as 12.
    for (const char* bad : { "", "12x", "abc", "1.5" }) {
        PlayerPrefs::SetString("bad", bad);
        EXPECT_THROW((void)StoreTools::GetLong("bad"), std::invalid_argument) << bad;
    }
    // The digits are well formed but exceed 64 bits, which raises a different exception from
    // malformed text.
    PlayerPrefs::SetString("big", "99999999999999999999");
    EXPECT_THROW((void)StoreTools::GetLong("big"), std::out_of_range);
}

TEST_F(StoreToolsTest, IntArrayTextAndReadBack)
{
    const std::vector<int32_t> written { 3, 0, 7 };
    StoreTools::SetIntArray("a", written);
    EXPECT_EQ(PlayerPrefs::GetString("a"), "3,0,7");
    EXPECT_EQ(StoreTools::GetIntArray("a"), written);

    StoreTools::SetIntArray("one", std::vector<int32_t> { -12 });
    EXPECT_EQ(PlayerPrefs::GetString("one"), "-12");

    StoreTools::SetIntArray("empty", std::vector<int32_t> {});
    // The fallback "x" does not come back, so the key was really written, with empty text. Reading
    // it as an array still gives no value, just as for an absent key.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
    EXPECT_EQ(StoreTools::GetIntArray("empty"), std::nullopt);
    EXPECT_EQ(StoreTools::GetIntArray("absent"), std::nullopt);

    struct Case {
        const char* text;
        std::vector<int32_t> expected;
    };
    // Each comma separates two pieces and an empty piece counts as 0, so "," gives two zeros and
    // "3,,7" keeps 7 at index 2.
    const Case cases[] = {
        { "3,,7", { 3, 0, 7 } }, { ",", { 0, 0 } }, { "1,", { 1, 0 } }, { ",5", { 0, 5 } }, { "1,0,2", { 1, 0, 2 } },
        { "x,4", { 0, 4 } }, // damaged piece: 0 at its place, with a warning
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetString("t", c.text);
        EXPECT_EQ(StoreTools::GetIntArray("t"), c.expected) << c.text;
    }
}

TEST_F(StoreToolsTest, DeleteAndCleanRemoveKeys)
{
    StoreTools::SetInt("a", 1);
    StoreTools::SetString("b", "x");
    // Delete touches the one key; "b" has to stay until Clean.
    StoreTools::Delete("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    StoreTools::Clean();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(StoreToolsTest, ValuesSurviveARestart)
{
    StoreTools::SetIntArray("RoleStatus", std::vector<int32_t> { 1, 0, 1 });
    StoreTools::SetBool("SoundSetting", true);
    // Too large for 32 bits, so a narrowed value would show after the restart.
    StoreTools::SetLong("First_Login", 1'700'000'000'123LL);
    Step();
    // No save is asked for explicitly, so the values must have outlived the old engine without
    // one.
    Boot();
    EXPECT_EQ(StoreTools::GetIntArray("RoleStatus"), (std::vector<int32_t> { 1, 0, 1 }));
    EXPECT_TRUE(StoreTools::GetBool("SoundSetting"));
    EXPECT_EQ(StoreTools::GetLong("First_Login"), 1'700'000'000'123LL);
}
