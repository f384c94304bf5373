// The synthesised sounds: their order, lengths and levels, and the character each
// should have (low and rough, rising, high and short), measured from the samples.
// Writes every clip to <test binary dir>/sounds/ for listening.
#include "content/audio/SoundSynth.h"

#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

using Engine::AudioClip;

namespace {

// Zero crossings per second over [from, to) seconds: a rough pitch for tonal sounds.
double CrossingRate(const AudioClip& clip, double from, double to)
{
    const auto s = clip.samples();
    const auto a = static_cast<size_t>(from * clip.sampleRate());
    const auto b = std::min(s.size(), static_cast<size_t>(to * clip.sampleRate()));
    int crossings = 0;
    for (size_t i = a + 1; i < b; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0))
            ++crossings;
    return crossings / (to - from);
}

double Rms(const AudioClip& clip)
{
    double sum = 0;
    for (float x : clip.samples())
        sum += double(x) * x;
    return std::sqrt(sum / double(clip.samples().size()));
}

} // namespace

TEST(SoundSynth, NamesFollowTheSoundNumbers)
{
    const std::vector<std::string_view> expected { "Click", "Role_Enter", "Answer_Error", "Answer_Right",
        "Ending_Role_Up", "Ending_Firework", "Coin_Tick", "Wheel_Tick", "Wheel_Stop", "Knock_Off", "Fall_Splash",
        "Win_Fanfare", "Skin_Get", "Music_Loop" };
    const auto names = SoundSynth::Names();
    EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.end()), expected);
    EXPECT_EQ(SoundSynth::Create("Applause"), nullptr);
}

TEST(SoundSynth, EverySoundIsShortUnclippedAndStartsAndEndsQuietly)
{
    struct Case {
        std::string_view name;
        float seconds;
    };
    const Case cases[] = { { "Click", 0.06f }, { "Role_Enter", 0.32f }, { "Answer_Error", 0.56f },
        { "Answer_Right", 0.7f }, { "Ending_Role_Up", 0.8f }, { "Ending_Firework", 1.5f }, { "Coin_Tick", 0.12f },
        { "Wheel_Tick", 0.05f }, { "Wheel_Stop", 0.9f }, { "Knock_Off", 0.22f }, { "Fall_Splash", 0.65f },
        { "Win_Fanfare", 1.4f }, { "Skin_Get", 1.0f }, { "Music_Loop", 8.0f } };
    const auto dir = std::filesystem::path(QB_TEST_BINARY_DIR) / "sounds";
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        const auto clip = SoundSynth::Create(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->sampleRate(), 44100);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_NEAR(clip->length(), c.seconds, 1e-4f);
        EXPECT_LT(clip->Peak(), 0.95f);
        EXPECT_GT(clip->Peak(), 0.4f);
        EXPECT_GT(Rms(*clip), 0.03);
        const auto s = clip->samples();
        EXPECT_LT(std::abs(s.front()), 0.02f);
        EXPECT_LT(std::abs(s.back()), 0.002f); // a hard stop would click
        EXPECT_TRUE(clip->SaveWav(dir / (std::string(c.name) + ".wav")));
    }
}

TEST(SoundSynth, SameNameGivesTheSameSamples)
{
    for (std::string_view name : SoundSynth::Names()) {
        const auto a = SoundSynth::Create(name);
        const auto b = SoundSynth::Create(name);
        EXPECT_TRUE(std::equal(a->samples().begin(), a->samples().end(), b->samples().begin(), b->samples().end()))
            << name;
    }
}

TEST(SoundSynth, SoundsHaveTheirIntendedCharacter)
{
    const auto error = SoundSynth::Create("Answer_Error");
    const auto right = SoundSynth::Create("Answer_Right");
    const auto up = SoundSynth::Create("Ending_Role_Up");
    // The error sound sits far below the success arpeggio.
    EXPECT_LT(CrossingRate(*error, 0.0, 0.5) * 2, CrossingRate(*right, 0.0, 0.5));
    // The arpeggio and the step-up chime both rise.
    EXPECT_GT(CrossingRate(*right, 0.23, 0.3), CrossingRate(*right, 0.0, 0.07) * 1.5);
    EXPECT_GT(CrossingRate(*up, 0.2, 0.26), CrossingRate(*up, 0.0, 0.06) * 1.3);
    // Noise-based sounds are busier than the tonal ones.
    const auto firework = SoundSynth::Create("Ending_Firework");
    EXPECT_GT(CrossingRate(*firework, 0.6, 1.2), CrossingRate(*error, 0.0, 0.5) * 4);
}

// Every sound must be told apart from every other: compared by their level envelopes and
// their brightness, no two are alike.
TEST(SoundSynth, NoTwoSoundsAreAlike)
{
    struct Print {
        std::string_view name;
        double seconds;
        double rate; // zero crossings per second over the loud part
        double centre; // time of the level's centre of mass, seconds
    };
    std::vector<Print> prints;
    for (std::string_view name : SoundSynth::Names()) {
        const auto clip = SoundSynth::Create(name);
        const auto s = clip->samples();
        double energy = 0, moment = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            const double e = double(s[i]) * s[i];
            energy += e;
            moment += e * double(i) / clip->sampleRate();
        }
        const double centre = moment / energy;
        prints.push_back(
            { name, clip->length(), CrossingRate(*clip, 0.0, std::min<double>(clip->length(), 0.3)), centre });
    }
    for (size_t a = 0; a < prints.size(); ++a)
        for (size_t b = a + 1; b < prints.size(); ++b) {
            const Print &x = prints[a], &y = prints[b];
            const bool sameLength = std::abs(x.seconds - y.seconds) < 0.1 * std::max(x.seconds, y.seconds);
            const bool samePitch = std::abs(x.rate - y.rate) < 0.15 * std::max(x.rate, y.rate);
            const bool sameShape = std::abs(x.centre - y.centre) < 0.1 * std::max(x.seconds, y.seconds);
            EXPECT_FALSE(sameLength && samePitch && sameShape) << x.name << " and " << y.name << " sound alike";
        }
}

TEST(SoundSynth, TheNewSoundsHaveTheirIntendedCharacter)
{
    const auto coin = SoundSynth::Create("Coin_Tick");
    const auto tick = SoundSynth::Create("Wheel_Tick");
    const auto click = SoundSynth::Create("Click");
    const auto knock = SoundSynth::Create("Knock_Off");
    const auto splash = SoundSynth::Create("Fall_Splash");
    const auto music = SoundSynth::Create("Music_Loop");
    // The coin rings high above the button click; the wheel's tock sits below the click.
    EXPECT_GT(CrossingRate(*coin, 0.0, 0.05), CrossingRate(*click, 0.0, 0.03) * 1.5);
    EXPECT_LT(CrossingRate(*tick, 0.005, 0.03), CrossingRate(*click, 0.005, 0.03));
    // The knock is a low thump; the splash is a noise wash.
    EXPECT_LT(CrossingRate(*knock, 0.05, 0.2), 1500);
    EXPECT_GT(CrossingRate(*splash, 0.0, 0.2), CrossingRate(*knock, 0.05, 0.2) * 2);
    // No jump where the loop wraps round, so the seam does not click.
    const auto s = music->samples();
    EXPECT_LT(std::abs(s.back() - s.front()), 0.02f);
    EXPECT_LT(music->Peak(), 0.55f);
}

TEST(SoundSynth, UnknownNameIsAWarningInTheEngineLog)
{
    Engine::LogCapture log;
    EXPECT_EQ(SoundSynth::Create("Boing"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "SoundSynth: no sound named 'Boing'"));
}
