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

// A small bright coin: two inharmonic partials struck together, gone in a tenth of a second.
std::shared_ptr<Engine::AudioClip> CoinTick()
{
    SynthBuffer b(0.12, 0xC014u);
    for (auto [hz, level] : { std::pair { Note(100), 1.0f }, std::pair { Note(100) * 2.41, 0.45f } })
        b.Add(Tone { .start = 0,
            .duration = 0.12,
            .fromHz = hz,
            .toHz = hz,
            .amplitude = 0.5f * level,
            .envelope = { .attack = 0.0008, .decay = 0.03 } });
    b.NormalizePeak(0.5f);
    return b.ToClip("Coin_Tick");
}

// A dry plastic tock, lower and woodier than the button click: the pointer flicks a peg.
std::shared_ptr<Engine::AudioClip> WheelTick()
{
    SynthBuffer b(0.05, 0x71C4u);
    b.Add(Tone { .start = 0,
        .duration = 0.04,
        .fromHz = 820,
        .toHz = 560,
        .amplitude = 0.7f,
        .envelope = { .attack = 0.0005, .decay = 0.006 },
        .harmonics = SoftWave() });
    b.Add(Noise { .start = 0,
        .duration = 0.015,
        .fromHz = 1400,
        .toHz = 1100,
        .q = 5,
        .amplitude = 0.8f,
        .envelope = { .attack = 0.0003, .decay = 0.003 } });
    b.NormalizePeak(0.45f);
    return b.ToClip("Wheel_Tick");
}

// Two slightly detuned bells struck together: a shimmering ring as the wheel settles.
std::shared_ptr<Engine::AudioClip> WheelStop()
{
    constexpr double kLength = 0.9;
    SynthBuffer b(kLength, 0x5709u);
    constexpr std::array<std::pair<double, float>, 4> bell { { { 1.0, 1.0f }, { 2.0, 0.5f }, { 3.01, 0.3f },
        { 4.2, 0.15f } } };
    for (double detune : { 1.0, 1.007 })
        for (auto [ratio, level] : bell)
            b.Add(Tone { .start = 0,
                .duration = kLength,
                .fromHz = Note(86) * detune * ratio,
                .toHz = Note(86) * detune * ratio,
                .amplitude = 0.3f * level,
                .envelope = { .attack = 0.002, .decay = 0.32 / ratio } });
    b.NormalizePeak(0.6f);
    return b.ToClip("Wheel_Stop");
}

// A punchy cartoon bonk: a falling low thump under a short crack.
std::shared_ptr<Engine::AudioClip> KnockOff()
{
    SynthBuffer b(0.22, 0xB04Cu);
    b.Add(Tone { .start = 0,
        .duration = 0.2,
        .fromHz = 240,
        .toHz = 70,
        .amplitude = 0.9f,
        .envelope = { .attack = 0.001, .decay = 0.05 },
        .harmonics = SoftWave() });
    b.Add(Noise { .start = 0,
        .duration = 0.06,
        .fromHz = 2600,
        .toHz = 900,
        .q = 1.5,
        .amplitude = 1.2f,
        .envelope = { .attack = 0.0005, .decay = 0.012 } });
    b.Add(Tone { .start = 0.02,
        .duration = 0.18,
        .fromHz = 520,
        .toHz = 980,
        .amplitude = 0.2f,
        .envelope = { .attack = 0.01, .decay = 0.05 } });
    b.SoftClip(1.2f);
    b.NormalizePeak(0.75f);
    return b.ToClip("Knock_Off");
}

// A body hitting water: a wide wash of noise falling in pitch, then a few rising bubbles.
std::shared_ptr<Engine::AudioClip> FallSplash()
{
    constexpr double kLength = 0.65;
    SynthBuffer b(kLength, 0x5B1A5u);
    b.Add(Noise { .start = 0,
        .duration = 0.55,
        .fromHz = 2400,
        .toHz = 350,
        .q = 0.7,
        .amplitude = 1.0f,
        .envelope = { .attack = 0.004, .decay = 0.14 } });
    b.Add(Tone { .start = 0,
        .duration = 0.12,
        .fromHz = 160,
        .toHz = 60,
        .amplitude = 0.5f,
        .envelope = { .attack = 0.002, .decay = 0.04 } });
    for (int i = 0; i < 6; ++i) {
        const double start = 0.12 + 0.4 * b.Random();
        const double hz = 500 + 700 * b.Random();
        b.Add(Tone { .start = start,
            .duration = std::min(0.05, kLength - start),
            .fromHz = hz,
            .toHz = hz * 2.2,
            .amplitude = 0.18f,
            .envelope = { .attack = 0.002, .decay = 0.015 } });
    }
    b.NormalizePeak(0.7f);
    return b.ToClip("Fall_Splash");
}

// A short brass call: three quick notes and a held major chord ("ta-ta-ta-taaa").
std::shared_ptr<Engine::AudioClip> WinFanfare()
{
    constexpr double kLength = 1.4;
    SynthBuffer b(kLength, 0xFA4Fu);
    const Envelope blow { .attack = 0.02, .decay = 0.5 };
    const std::array<int, 3> calls { 67, 67, 72 }; // G4 G4 C5
    for (size_t i = 0; i < calls.size(); ++i)
        b.Add(Tone { .start = 0.13 * static_cast<double>(i),
            .duration = 0.11,
            .fromHz = Note(calls[i]),
            .toHz = Note(calls[i]),
            .amplitude = 0.4f,
            .envelope = blow,
            .harmonics = BrightWave() });
    for (int note : { 72, 76, 79, 84 }) // C5 E5 G5 C6, held
        b.Add(Tone { .start = 0.4,
            .duration = kLength - 0.4,
            .fromHz = Note(note),
            .toHz = Note(note),
            .amplitude = 0.22f,
            .envelope = { .attack = 0.03, .decay = 0.45 },
            .harmonics = BrightWave(),
            .vibratoHz = 5.5,
            .vibratoDepth = 0.004 });
    b.Add(Noise { .start = 0.4,
        .duration = 0.08,
        .fromHz = 6000,
        .toHz = 4000,
        .q = 2,
        .amplitude = 0.2f,
        .envelope = { .attack = 0.001, .decay = 0.02 } });
    b.SoftClip(1.1f);
    b.NormalizePeak(0.8f);
    return b.ToClip("Win_Fanfare");
}

// A magic shimmer: a fast pentatonic run upward over a soft swell, for a new skin.
std::shared_ptr<Engine::AudioClip> SkinGet()
{
    constexpr double kLength = 1.0;
    SynthBuffer b(kLength, 0x5C1Du);
    const std::array<int, 8> run { 74, 76, 79, 81, 86, 88, 91, 93 }; // D E G A pentatonic, two octaves
    for (size_t i = 0; i < run.size(); ++i) {
        const double start = 0.05 * static_cast<double>(i);
        b.Add(Tone { .start = start,
            .duration = kLength - start,
            .fromHz = Note(run[i]),
            .toHz = Note(run[i]),
            .amplitude = 0.22f,
            .envelope = { .attack = 0.003, .decay = 0.16 } });
    }
    b.Add(Tone { .start = 0,
        .duration = kLength,
        .fromHz = Note(62),
        .toHz = Note(62),
        .amplitude = 0.25f,
        .envelope = { .attack = 0.25, .decay = 0.3 },
        .harmonics = SoftWave(),
        .vibratoHz = 4,
        .vibratoDepth = 0.006 });
    b.NormalizePeak(0.7f);
    return b.ToClip("Skin_Get");
}

// Four bars of a light, bouncy tune at 120 beats a minute (8 s), made to loop: C - G - Am - F
// with a bass on each beat, a plucked chord after it and a little melody on top. Every note
// ends inside the loop, so the seam does not click.
std::shared_ptr<Engine::AudioClip> MusicLoop()
{
    constexpr double kBeat = 0.5;
    constexpr int kBars = 4;
    SynthBuffer b(kBeat * 4 * kBars, 0x3051Cu);
    struct Chord {
        int bass;
        std::array<int, 3> notes;
    };
    const std::array<Chord, kBars> chords { { { 48, { 64, 67, 72 } }, { 43, { 62, 67, 71 } }, { 45, { 64, 69, 72 } },
        { 41, { 65, 69, 72 } } } };
    // Melody: (beat within the loop in halves, note); 0 is a rest.
    const std::array<int, 32> melody { 76, 0, 79, 0, 76, 74, 72, 0, 74, 0, 79, 0, 74, 71, 67, 0, 72, 0, 76, 0, 81, 79,
        76, 0, 77, 0, 76, 74, 72, 0, 0, 0 };
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = chords[static_cast<size_t>(bar)];
        for (int beat = 0; beat < 4; ++beat) {
            const double at = (bar * 4 + beat) * kBeat;
            b.Add(Tone { .start = at,
                .duration = kBeat * 0.9,
                .fromHz = Note(beat % 2 ? c.bass + 12 : c.bass),
                .toHz = Note(beat % 2 ? c.bass + 12 : c.bass),
                .amplitude = 0.35f,
                .envelope = { .attack = 0.005, .decay = 0.2 },
                .harmonics = SoftWave() });
            for (int note : c.notes)
                b.Add(Tone { .start = at + kBeat * 0.5,
                    .duration = kBeat * 0.45,
                    .fromHz = Note(note),
                    .toHz = Note(note),
                    .amplitude = 0.09f,
                    .envelope = { .attack = 0.003, .decay = 0.08 },
                    .harmonics = BrightWave() });
        }
    }
    for (size_t i = 0; i < melody.size(); ++i) {
        if (melody[i] == 0)
            continue;
        b.Add(Tone { .start = static_cast<double>(i) * kBeat * 0.5,
            .duration = kBeat * 0.48,
            .fromHz = Note(melody[i]),
            .toHz = Note(melody[i]),
            .amplitude = 0.2f,
            .envelope = { .attack = 0.004, .decay = 0.18 },
            .harmonics = SoftWave(),
            .vibratoHz = 5,
            .vibratoDepth = 0.003 });
    }
    b.NormalizePeak(0.5f);
    return b.ToClip("Music_Loop");
}

struct Recipe {
    std::string_view name;
    std::shared_ptr<Engine::AudioClip> (*make)();
};

// In sound-number order: entry i is the recipe of sound number i.
constexpr std::array<Recipe, 14> kRecipes { {
    { "Click", Click },
    { "Role_Enter", RoleEnter },
    { "Answer_Error", AnswerError },
    { "Answer_Right", AnswerRight },
    { "Ending_Role_Up", EndingRoleUp },
    { "Ending_Firework", EndingFirework },
    { "Coin_Tick", CoinTick },
    { "Wheel_Tick", WheelTick },
    { "Wheel_Stop", WheelStop },
    { "Knock_Off", KnockOff },
    { "Fall_Splash", FallSplash },
    { "Win_Fanfare", WinFanfare },
    { "Skin_Get", SkinGet },
    { "Music_Loop", MusicLoop },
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
