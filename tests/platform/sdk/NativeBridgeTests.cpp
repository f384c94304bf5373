// Device locale from the POSIX environment and the command-line override.
#include "platform/sdk/NativeBridge.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Engine::DeviceLocale;
using Engine::LocaleEnvironment;
using Engine::NativeActivity;
using Engine::NativeBridge;

// Checks how a locale name splits into language and country, which of three environment variables
// supplies the name, and how an override replaces the result. The plain tests hand strings
// straight to the parser or to LocaleEnvironment, while the fixture tests go through
// NativeActivity and NativeBridge. The fixture tests change the process environment and the
// override, which outlive a single test, so the fixture puts both back afterwards.
TEST(NativeBridgeTests, ParsesLocaleNames)
{
    struct Case {
        const char* name;
        const char* language;
        const char* country;
    };
    const Case cases[] = {
        { "ko_KR.UTF-8", "ko", "KR" },
        { "zh_TW.UTF-8", "zh", "TW" },
        { "pt_BR@euro", "pt", "BR" },
        { "de_DE.ISO-8859-1@euro", "de", "DE" },
        { "fr", "fr", "" },
        { "en-US", "en", "US" },
        { "JA_JP", "ja", "JP" },
        { "zh_cn", "zh", "cn" }, // the country is kept as written: only "CN" selects Chinese
        { "C", "en", "" },
        { "C.UTF-8", "en", "" },
        { "POSIX", "en", "" },
        { "", "en", "" },
    };
    // The name is streamed into each failure because all the cases share the same two assertions.
    for (const Case& c : cases) {
        DeviceLocale locale = Engine::ParseLocaleName(c.name);
        EXPECT_EQ(locale.language, c.language) << c.name;
        EXPECT_EQ(locale.country, c.country) << c.name;
    }
}

TEST(NativeBridgeTests, LocaleVariablesFollowPosixPrecedence)
{
    // The first non-empty value wins, so an empty one counts as unset. With all three empty the
    // result stays empty here; it is the parser that turns "" into "en".
    EXPECT_EQ((LocaleEnvironment { "ko_KR.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8" }.Effective()), "ko_KR.UTF-8");
    EXPECT_EQ((LocaleEnvironment { "", "fr_FR.UTF-8", "de_DE.UTF-8" }.Effective()), "fr_FR.UTF-8");
    EXPECT_EQ((LocaleEnvironment { "", "", "de_DE.UTF-8" }.Effective()), "de_DE.UTF-8");
    EXPECT_EQ((LocaleEnvironment { "", "", "" }.Effective()), "");
}

class NativeBridgeEnv : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = LocaleEnvironment::FromProcess();
        NativeBridge::ClearOverride();
    }
    void TearDown() override
    {
        Restore("LC_ALL", saved_.lcAll);
        Restore("LC_MESSAGES", saved_.lcMessages);
        Restore("LANG", saved_.lang);
        NativeBridge::ClearOverride();
    }
    // An empty saved value is restored by unsetting the variable. The final 1 makes setenv
    // overwrite whatever the test left behind.
    static void Restore(const char* name, const std::string& value)
    {
        if (value.empty())
            unsetenv(name);
        else
            setenv(name, value.c_str(), 1);
    }
    LocaleEnvironment saved_;
};

TEST_F(NativeBridgeEnv, ReadsTheProcessEnvironment)
{
    setenv("LANG", "es_ES.UTF-8", 1);
    unsetenv("LC_MESSAGES");
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    // The activity is fetched again after each change of the environment, so the test does not
    // depend on an older one noticing it.
    NativeActivity activity = NativeActivity::Current();
    EXPECT_EQ(NativeBridge::GetDeviceLanguage(activity), "zh");
    EXPECT_EQ(NativeBridge::GetDeviceCountry(activity), "CN");

    unsetenv("LC_ALL");
    activity = NativeActivity::Current();
    EXPECT_EQ(NativeBridge::GetDeviceLanguage(activity), "es");
    EXPECT_EQ(NativeBridge::GetDeviceCountry(activity), "ES");

    setenv("LANG", "C", 1);
    activity = NativeActivity::Current();
    EXPECT_EQ(NativeBridge::GetDeviceLanguage(activity), "en");
    EXPECT_EQ(NativeBridge::GetDeviceCountry(activity), "");
}

TEST_F(NativeBridgeEnv, OverrideWinsPartByPart)
{
    NativeActivity activity(LocaleEnvironment { "", "", "ko_KR.UTF-8" });
    // An empty part of the override leaves that part to the environment: "zh" replaces "ko", but
    // the country is still "KR".
    NativeBridge::SetOverride("zh", "");
    EXPECT_EQ(NativeBridge::GetDeviceLanguage(activity), "zh");
    EXPECT_EQ(NativeBridge::GetDeviceCountry(activity), "KR");

    NativeBridge::SetOverride("zh", "TW");
    EXPECT_EQ(NativeBridge::GetDeviceCountry(activity), "TW");

    NativeBridge::ClearOverride();
    EXPECT_EQ(NativeBridge::GetDeviceLanguage(activity), "ko");
    EXPECT_EQ(NativeBridge::GetDeviceCountry(activity), "KR");
}

} // namespace
