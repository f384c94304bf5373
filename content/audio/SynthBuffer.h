// A mono float buffer that notes and noise bursts are mixed into, then turned into a
// clip. Everything is computed from fixed inputs (noise from a seeded generator of our
// own), so a sound comes out bit-identical on every machine.
#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace SoundSynthKit {

// Relative strengths of harmonics 1, 2, 3, ...; harmonics above the sample rate's
// comfortable range are left out, so sweeps never alias.
using Harmonics = std::vector<float>;
const Harmonics& PureWave(); // sine
const Harmonics& SoftWave(); // sine with a little second and third harmonic
const Harmonics& BrightWave(); // sawtooth-like, rolled off
const Harmonics& BuzzyWave(); // full sawtooth, many harmonics

// Attack ramps up linearly; then the level falls as exp(-t / decay). The last 8 ms of a
// note always fade to zero so nothing clicks.
struct Envelope {
    double attack = 0.005;
    double decay = 1e9;
};

struct Tone {
    double start = 0;
    double duration = 0.1;
    double fromHz = 440;
    double toHz = 440; // exponential glide across the note
    float amplitude = 0.5f;
    Envelope envelope;
    Harmonics harmonics = PureWave();
    double vibratoHz = 0;
    double vibratoDepth = 0; // fraction of the frequency
};

// White noise through a band-pass filter whose centre glides across the burst.
struct Noise {
    double start = 0;
    double duration = 0.1;
    double fromHz = 1000;
    double toHz = 1000;
    double q = 1.0;
    float amplitude = 0.5f;
    Envelope envelope;
};

class SynthBuffer {
public:
    SynthBuffer(double seconds, uint32_t seed, int sampleRate = Engine::AudioClip::kDefaultSampleRate);

    void Add(const Tone& tone);
    void Add(const Noise& noise);
    // Scales so the largest sample is exactly `peak`; silence stays silence.
    void NormalizePeak(float peak);
    // Gentle saturation for warmth in buzzy sounds; keeps |x| < 1.
    void SoftClip(float drive);

    [[nodiscard]] int sampleRate() const { return sampleRate_; }
    [[nodiscard]] std::span<const float> samples() const { return samples_; }
    [[nodiscard]] std::shared_ptr<Engine::AudioClip> ToClip(std::string name) const;

    // Deterministic uniform value in [0, 1) from the buffer's own generator, for recipes
    // that scatter events (firework crackles).
    [[nodiscard]] double Random();

private:
    [[nodiscard]] float NextNoise();
    [[nodiscard]] size_t Index(double seconds) const;

    int sampleRate_;
    uint32_t state_;
    std::vector<float> samples_;
};

} // namespace SoundSynthKit
