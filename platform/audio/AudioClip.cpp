// AudioClip construction, generated clips and sample conversion.
#include "platform/audio/AudioClip.h"

#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name))
{
    // The channel test comes before the remainder, so a channel count of 0 cannot cause a division
    // by zero. After a rejection the default rate and channel count remain, and length() returns
    // 0.
    if (sampleRate <= 0 || (channels != 1 && channels != 2) || samples.size() % channels != 0) {
        Log::Warning(fmt::format("AudioClip '{}': rejected {} samples at {} Hz with {} channels", name_, samples.size(),
            sampleRate, channels));
        return;
    }
    sampleRate_ = sampleRate;
    channels_ = channels;
    samples_ = std::move(samples);
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(
    std::string name, int sampleRate, int channels, std::vector<float> samples)
{
    return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(
    std::string name, int sampleRate, int channels, std::span<const int16_t> samples)
{
    std::vector<float> converted(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just below 1. ToInt16 multiplies by
    // the same factor, so 16-bit samples survive the round trip unchanged.
    std::transform(
        samples.begin(), samples.end(), converted.begin(), [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return FromFloat(std::move(name), sampleRate, channels, std::move(converted));
}

std::shared_ptr<AudioClip> AudioClip::Generate(
    std::string name, float seconds, const std::function<float(double)>& generator, int sampleRate)
{
    // Rounding matters because 0.01f is slightly below 0.01: at 44100 Hz the product falls just
    // short of 441, and truncating would lose a frame. A negative duration gives no frames at the
    // default rate.
    const double frames = std::max(0.0, std::round(static_cast<double>(seconds) * sampleRate));
    std::vector<float> samples(static_cast<size_t>(frames));
    // Time is computed from the index, not summed up, so rounding error does not build up over a
    // long clip.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = generator(static_cast<double>(i) / sampleRate);
    return FromFloat(std::move(name), sampleRate, 1, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Sine(std::string name, float hz, float seconds, float amplitude, int sampleRate)
{
    return Generate(
        std::move(name), seconds,
        [=](double t) { return amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * t)); },
        sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, float seconds, int sampleRate)
{
    return Generate(
        std::move(name), seconds, [](double) { return 0.0f; }, sampleRate);
}

float AudioClip::length() const
{
    // Counts frames, not samples, so a stereo clip is not reported as twice as long.
    return static_cast<float>(static_cast<double>(frameCount()) / sampleRate_);
}

float AudioClip::Peak() const
{
    float peak = 0;
    // A NaN sample fails the comparison inside max and leaves the peak as it was.
    for (float s : samples_)
        peak = std::max(peak, std::abs(s));
    return peak;
}

std::vector<int16_t> AudioClip::ToInt16() const
{
    std::vector<int16_t> out(samples_.size());
    std::transform(samples_.begin(), samples_.end(), out.begin(), [](float s) {
        // NaN would pass through clamp and has no integer value. Infinities also become silence
        // here, not full scale.
        if (!std::isfinite(s))
            return int16_t { 0 };
        // The upper limit is needed since 1.0 scales to 32768, one more than int16_t can hold; 0.5
        // gives 16384.
        return static_cast<int16_t>(std::lround(std::clamp(s * 32768.0f, -32768.0f, 32767.0f)));
    });
    return out;
}

} // namespace Engine
