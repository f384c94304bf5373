// A decoded sound: interleaved PCM frames at a fixed sample rate, mono or stereo.
// Clips are immutable once made and shared (std::shared_ptr<const AudioClip>) between
// the components that play them and the device voices that are playing them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    AudioClip() = default;
    // Samples are interleaved, nominally in [-1, 1]. Bad arguments (rate <= 0, channels
    // other than 1 or 2, a sample count that is not whole frames) log a warning and leave
    // the clip empty, which every device refuses to play.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    [[nodiscard]] static std::shared_ptr<AudioClip> FromFloat(
        std::string name, int sampleRate, int channels, std::vector<float> samples);
    [[nodiscard]] static std::shared_ptr<AudioClip> FromInt16(
        std::string name, int sampleRate, int channels, std::span<const int16_t> samples);
    // Mono clip of `seconds` length whose sample at time t is generator(t).
    [[nodiscard]] static std::shared_ptr<AudioClip> Generate(std::string name, float seconds,
        const std::function<float(double t)>& generator, int sampleRate = kDefaultSampleRate);
    [[nodiscard]] static std::shared_ptr<AudioClip> Sine(
        std::string name, float hz, float seconds, float amplitude = 0.5f, int sampleRate = kDefaultSampleRate);
    [[nodiscard]] static std::shared_ptr<AudioClip> Silence(
        std::string name, float seconds, int sampleRate = kDefaultSampleRate);

    // 16-bit PCM WAV (RIFF "WAVE", mono or stereo). A file that cannot be read or decoded
    // logs a warning and gives null. The clip is named after the file's stem.
    [[nodiscard]] static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& path);
    [[nodiscard]] static std::shared_ptr<AudioClip> DecodeWav(std::span<const uint8_t> bytes, std::string name);
    [[nodiscard]] std::vector<uint8_t> EncodeWav() const;
    // Writes EncodeWav() to `path`; false (and a warning) if the file cannot be written.
    [[nodiscard]] bool SaveWav(const std::filesystem::path& path) const;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int sampleRate() const { return sampleRate_; }
    [[nodiscard]] int channels() const { return channels_; }
    [[nodiscard]] size_t frameCount() const { return channels_ ? samples_.size() / channels_ : 0; }
    // Seconds of playback at pitch 1.
    [[nodiscard]] float length() const;
    [[nodiscard]] bool empty() const { return samples_.empty(); }
    [[nodiscard]] std::span<const float> samples() const { return samples_; }
    // Largest absolute sample value.
    [[nodiscard]] float Peak() const;
    // Samples scaled to 16 bits, clamped to the representable range.
    [[nodiscard]] std::vector<int16_t> ToInt16() const;

private:
    std::string name_;
    int sampleRate_ = kDefaultSampleRate;
    int channels_ = 1;
    std::vector<float> samples_;
};

} // namespace Engine
