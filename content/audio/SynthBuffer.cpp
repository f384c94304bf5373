// SynthBuffer: additive tones, band-passed noise, envelopes and level shaping.
#include "content/audio/SynthBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SoundSynthKit {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFadeOut = 0.008;

// The level at t seconds into a note. Both branches give 1 at t = attack, so the ramp meets the
// decay without a step. With attack 0.002 and decay 0.035, the level at t = 0.037 is exp(-1),
// about 0.37.
double EnvelopeAt(const Envelope& e, double t, double duration)
{
    double level = e.attack > 0 && t < e.attack ? t / e.attack : std::exp(-(t - e.attack) / e.decay);
    const double left = duration - t;
    // The fade multiplies the envelope instead of replacing it: 4 ms before the end, the level is
    // half of what the decay alone gives.
    if (left < kFadeOut)
        level *= std::max(0.0, left / kFadeOut);
    return level;
}

// Frequency at fraction u of a glide, exponential so a sweep sounds even.
double GlideAt(double from, double to, double u)
{
    // Both frequencies must be above zero for the ratio to work. Halfway from 280 to 820 Hz this
    // gives about 479 Hz, the geometric mean, not 550.
    return from * std::pow(to / from, u);
}

} // namespace

const Harmonics& PureWave()
{
    static const Harmonics h { 1.0f };
    return h;
}
const Harmonics& SoftWave()
{
    static const Harmonics h { 1.0f, 0.18f, 0.06f };
    return h;
}
const Harmonics& BrightWave()
{
    static const Harmonics h { 1.0f, 0.45f, 0.25f, 0.14f, 0.08f, 0.04f };
    return h;
}
const Harmonics& BuzzyWave()
{
    static const Harmonics h = [] {
        Harmonics out;
        for (int k = 1; k <= 24; ++k)
            out.push_back(1.0f / static_cast<float>(k));
        return out;
    }();
    return h;
}

// A zero seed is swapped for a fixed constant, because xorshift would stay at zero forever and
// yield constant noise.
SynthBuffer::SynthBuffer(double seconds, uint32_t seed, int sampleRate)
    : sampleRate_(sampleRate)
    , state_(seed ? seed : 0x9E3779B9u)
    , samples_(static_cast<size_t>(std::lround(std::max(0.0, seconds) * sampleRate)), 0.0f)
{
}

size_t SynthBuffer::Index(double seconds) const
{
    // Clamped to the buffer at both ends, so a note that starts early or runs past the end is cut
    // and the Add loops never write outside samples_.
    return std::min(samples_.size(), static_cast<size_t>(std::max(0.0, std::round(seconds * sampleRate_))));
}

void SynthBuffer::Add(const Tone& tone)
{
    const size_t begin = Index(tone.start);
    const size_t end = Index(tone.start + tone.duration);
    const double nyquistGuard = 0.45 * sampleRate_;
    double phase = 0;
    // A zero duration makes begin equal end, so the division by the duration below is never
    // reached.
    for (size_t i = begin; i < end; ++i) {
        const double t = static_cast<double>(i - begin) / sampleRate_;
        double hz = GlideAt(tone.fromHz, tone.toHz, t / tone.duration);
        if (tone.vibratoHz > 0)
            hz *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        double sum = 0;
        for (size_t k = 0; k < tone.harmonics.size(); ++k) {
            const double n = static_cast<double>(k + 1);
            // Higher harmonics are only higher still, so the loop can stop here. At 44.1 kHz the
            // limit is 19845 Hz: a 4000 Hz tone keeps four harmonics and drops the fifth.
            if (hz * n >= nyquistGuard)
                break;
            sum += tone.harmonics[k] * std::sin(n * phase);
        }
        samples_[i] += static_cast<float>(tone.amplitude * EnvelopeAt(tone.envelope, t, tone.duration) * sum);
        // Phase is accumulated from the current frequency, not computed from t, so glides and
        // vibrato bend the pitch without jumps. Wrapping at a full turn is inaudible because each
        // harmonic is a whole multiple.
        phase = std::fmod(phase + kTwoPi * hz / sampleRate_, kTwoPi);
    }
}

void SynthBuffer::Add(const Noise& noise)
{
    const size_t begin = Index(noise.start);
    const size_t end = Index(noise.start + noise.duration);
    // Chamberlin state-variable filter; stable while f stays well below 1.
    double low = 0, band = 0;
    const double damping = 1.0 / std::max(0.5, noise.q);
    for (size_t i = begin; i < end; ++i) {
        const double t = static_cast<double>(i - begin) / sampleRate_;
        const double hz = std::min(GlideAt(noise.fromHz, noise.toHz, t / noise.duration), 0.2 * sampleRate_);
        const double f = 2.0 * std::sin(std::numbers::pi * hz / sampleRate_);
        const double input = NextNoise();
        // Order matters: low uses the previous sample's band, high uses the new low, and band, the
        // output, is updated last.
        low += f * band;
        const double high = input - low - damping * band;
        band += f * high;
        samples_[i] += static_cast<float>(noise.amplitude * EnvelopeAt(noise.envelope, t, noise.duration) * band);
    }
}

void SynthBuffer::NormalizePeak(float peak)
{
    float current = 0;
    for (float s : samples_)
        current = std::max(current, std::abs(s));
    // Silence would divide by zero below.
    if (current <= 0)
        return;
    const float scale = peak / current;
    for (float& s : samples_)
        s *= scale;
}

void SynthBuffer::SoftClip(float drive)
{
    const float norm = std::tanh(drive);
    // Dividing by tanh(drive) keeps a sample of 1 at 1 while lifting quieter ones: with drive 1.5,
    // 0.5 becomes about 0.70. Drive must not be zero.
    for (float& s : samples_)
        s = std::tanh(drive * s) / norm;
}

std::shared_ptr<Engine::AudioClip> SynthBuffer::ToClip(std::string name) const
{
    return Engine::AudioClip::FromFloat(std::move(name), sampleRate_, 1, samples_);
}

double SynthBuffer::Random()
{
    // xorshift32: tiny, fast and the same everywhere, unlike the standard distributions.
    state_ ^= state_ << 13;
    // Noise bursts and Random() advance the same state, so reordering them in a recipe changes the
    // samples that follow.
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 4294967296.0;
}

float SynthBuffer::NextNoise()
{
    return static_cast<float>(2.0 * Random() - 1.0);
}

} // namespace SoundSynthKit
