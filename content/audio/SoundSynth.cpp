// Recipes of the game's sounds. Each is short and peaks at a fixed level below full
// scale, so several can overlap without distorting. Pitches are equal-tempered notes.
#include "content/audio/SoundSynth.h"

#include "content/audio/SynthBuffer.h"
#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

using namespace SoundSynthKit;

namespace {

// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
double Note(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A soft tick, like a light switch with a felt pad.
std::shared_ptr<Engine::AudioClip> Click()
{
    SynthBuffer b(0.06, 0x0C11C4u);
    b.Add(Tone { .start = 0,
        .duration = 0.045,
        .fromHz = 1900,
        .toHz = 1100,
        .amplitude = 0.6f,
        .envelope = { .attack = 0.0008, .decay = 0.008 },
        .harmonics = SoftWave() });
    b.Add(Noise { .start = 0,
        .duration = 0.02,
        .fromHz = 3500,
        .toHz = 2500,
        .q = 2,
        .amplitude = 0.5f,
        .envelope = { .attack = 0.0005, .decay = 0.003 } });
    b.NormalizePeak(0.5f);
    return b.ToClip("Click");
}

// A bubble pop carried on a short rising whoosh: someone hops into place.
std::shared_ptr<Engine::AudioClip> RoleEnter()
{
    SynthBuffer b(0.32, 0x407E37u);
    b.Add(Noise { .start = 0,
        .duration = 0.3,
        .fromHz = 500,
        .toHz = 3200,
        .q = 1.2,
        .amplitude = 0.8f,
        .envelope = { .attack = 0.14, .decay = 0.05 } });
    b.Add(Tone { .start = 0.1,
        .duration = 0.12,
        .fromHz = 280,
        .toHz = 820,
        .amplitude = 0.9f,
        .envelope = { .attack = 0.002, .decay = 0.035 },
        .harmonics = SoftWave() });
    b.NormalizePeak(0.6f);
    return b.ToClip("Role_Enter");
}

// Two low, rough notes falling a fourth: unmistakably "no", but not harsh.
std::shared_ptr<Engine::AudioClip> AnswerError()
{
    SynthBuffer b(0.56, 0xE4404u);
    const Envelope hold { .attack = 0.01, .decay = 0.35 };
    for (double detune : { 1.0, 1.012 }) {
        b.Add(Tone { .start = 0,
            .duration = 0.2,
            .fromHz = Note(50) * detune,
            .toHz = Note(50) * detune * 0.98,
            .amplitude = 0.35f,
            .envelope = hold,
            .harmonics = BuzzyWave() });
        b.Add(Tone { .start = 0.2,
            .duration = 0.36,
            .fromHz = Note(45) * detune,
            .toHz = Note(45) * detune * 0.94,
            .amplitude = 0.35f,
            .envelope = hold,
            .harmonics = BuzzyWave() });
    }
    b.SoftClip(1.5f);
    b.NormalizePeak(0.7f);
    return b.ToClip("Answer_Error");
}

// A quick major arpeggio up to the octave, with a sparkle on top.
std::shared_ptr<Engine::AudioClip> AnswerRight()
{
    SynthBuffer b(0.7, 0xA4517u);
    const std::array<int, 4> notes { 72, 76, 79, 84 }; // C5 E5 G5 C6
    for (size_t i = 0; i < notes.size(); ++i) {
        const double start = 0.075 * static_cast<double>(i);
        const bool last = i + 1 == notes.size();
        b.Add(Tone { .start = start,
            .duration = 0.7 - start,
            .fromHz = Note(notes[i]),
            .toHz = Note(notes[i]),
            .amplitude = 0.4f,
            .envelope = { .attack = 0.004, .decay = last ? 0.22 : 0.1 },
            .harmonics = BrightWave() });
    }
    b.Add(Tone { .start = 0.225,
        .duration = 0.475,
        .fromHz = Note(96),
        .toHz = Note(96),
        .amplitude = 0.12f,
        .envelope = { .attack = 0.003, .decay = 0.12 } });
    b.NormalizePeak(0.75f);
    return b.ToClip("Answer_Right");
}

// A bell with a bell's uneven overtones, on top of a short upward glide: stepping up.
std::shared_ptr<Engine::AudioClip> EndingRoleUp()
{
    SynthBuffer b(0.8, 0xE0D1Bu);
    b.Add(Tone { .start = 0,
        .duration = 0.26,
        .fromHz = Note(67),
        .toHz = Note(79),
        .amplitude = 0.35f,
        .envelope = { .attack = 0.03, .decay = 0.2 },
        .harmonics = SoftWave() });
    // Partials of a small bell, relative to its strike note.
    constexpr std::array<std::pair<double, float>, 3> bell { { { 1.0, 1.0f }, { 2.76, 0.4f }, { 5.4, 0.15f } } };
    for (auto [strike, start] : { std::pair { Note(84), 0.18 }, std::pair { Note(91), 0.34 } }) {
        for (auto [ratio, level] : bell)
            b.Add(Tone { .start = start,
                .duration = 0.8 - start,
                .fromHz = strike * ratio,
                .toHz = strike * ratio,
                .amplitude = 0.3f * level,
                .envelope = { .attack = 0.002, .decay = 0.25 / ratio + 0.05 } });
    }
    b.NormalizePeak(0.7f);
    return b.ToClip("Ending_Role_Up");
}

// A whistling rocket, a soft thump, then a scatter of crackles fading away.
std::shared_ptr<Engine::AudioClip> EndingFirework()
{
    constexpr double kLength = 1.5;
    SynthBuffer b(kLength, 0xF14E3u);
    b.Add(Tone { .start = 0,
        .duration = 0.5,
        .fromHz = 900,
        .toHz = 2300,
        .amplitude = 0.2f,
        .envelope = { .attack = 0.15, .decay = 0.4 },
        .vibratoHz = 14,
        .vibratoDepth = 0.01 });
    b.Add(Noise { .start = 0,
        .duration = 0.5,
        .fromHz = 1500,
        .toHz = 4000,
        .q = 3,
        .amplitude = 0.25f,
        .envelope = { .attack = 0.2, .decay = 0.3 } });
    b.Add(Tone { .start = 0.5,
        .duration = 0.5,
        .fromHz = 90,
        .toHz = 40,
        .amplitude = 0.8f,
        .envelope = { .attack = 0.003, .decay = 0.12 } });
    b.Add(Noise { .start = 0.5,
        .duration = 0.7,
        .fromHz = 400,
        .toHz = 150,
        .q = 0.7,
        .amplitude = 0.9f,
        .envelope = { .attack = 0.002, .decay = 0.12 } });
    for (int i = 0; i < 40; ++i) {
        const double start = 0.56 + 0.82 * b.Random();
        const double hz = 2000 + 5000 * b.Random();
        const auto level = static_cast<float>((0.35 + 0.65 * b.Random()) * (1.4 - start) / 0.85);
        b.Add(Noise { .start = start,
            .duration = std::min(0.03, kLength - start),
            .fromHz = hz,
            .toHz = hz * 0.8,
            .q = 4,
            .amplitude = 1.6f * level,
            .envelope = { .attack = 0.0005, .decay = 0.006 } });
    }
    b.NormalizePeak(0.85f);
    return b.ToClip("Ending_Firework");
}

struct Recipe {
    std::string_view name;
    std::shared_ptr<Engine::AudioClip> (*make)();
};

constexpr std::array<Recipe, 6> kRecipes { {
    { "Click", Click },
    { "Role_Enter", RoleEnter },
    { "Answer_Error", AnswerError },
    { "Answer_Right", AnswerRight },
    { "Ending_Role_Up", EndingRoleUp },
    { "Ending_Firework", EndingFirework },
} };

constexpr std::array<std::string_view, kRecipes.size()> kNames = [] {
    std::array<std::string_view, kRecipes.size()> names {};
    for (size_t i = 0; i < kRecipes.size(); ++i)
        names[i] = kRecipes[i].name;
    return names;
}();

} // namespace

std::span<const std::string_view> SoundSynth::Names()
{
    return kNames;
}

std::shared_ptr<Engine::AudioClip> SoundSynth::Create(std::string_view name)
{
    for (const Recipe& r : kRecipes)
        if (r.name == name)
            return r.make();
    Engine::Log::Warning(fmt::format("SoundSynth: no sound named '{}'", name));
    return nullptr;
}
