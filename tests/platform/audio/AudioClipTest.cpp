// AudioClip: shape checks, 16-bit conversion and WAV reading and writing.
#include "platform/audio/AudioClip.h"

#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

using Engine::AudioClip;

namespace {

// Builds RIFF files chunk by chunk, so each malformed case differs from a good file in
// one place only.
class WavBytes {
public:
    // Appends the tag, a little-endian size and the body. A declared size replaces only the number
    // written, so a chunk can claim more than it holds. The pad byte follows the real body length
    // and is not counted in the size, as RIFF requires.
    WavBytes& Chunk(const char* tag, const std::vector<uint8_t>& body, std::optional<uint32_t> declared = {})
    {
        Tag(tag);
        U32(declared.value_or(static_cast<uint32_t>(body.size())));
        bytes_.insert(bytes_.end(), body.begin(), body.end());
        if (body.size() % 2)
            bytes_.push_back(0);
        return *this;
    }
    // Writes the basic 16-byte format body, low byte first. Byte rate and frame size are derived
    // from the other fields: 8000 Hz, 2 channels and 16 bits give 32000 bytes per second and 4
    // bytes per frame.
    WavBytes& Fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits)
    {
        std::vector<uint8_t> b;
        auto u16 = [&](uint16_t v) {
            b.push_back(uint8_t(v));
            b.push_back(uint8_t(v >> 8));
        };
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                b.push_back(uint8_t(v >> (8 * i)));
        };
        u16(format);
        u16(channels);
        u32(rate);
        u32(rate * channels * bits / 8);
        u16(uint16_t(channels * bits / 8));
        u16(bits);
        return Chunk("fmt ", b);
    }
    WavBytes& Data(const std::vector<int16_t>& pcm, std::optional<uint32_t> declared = {})
    {
        std::vector<uint8_t> b;
        // Samples go out low byte first: -200 is 0xFF38 and becomes 0x38, 0xFF.
        for (int16_t s : pcm) {
            b.push_back(uint8_t(s));
            b.push_back(uint8_t(uint16_t(s) >> 8));
        }
        return Chunk("data", b, declared);
    }
    // Puts the RIFF header in front of a copy of the chunks, in the order they were added, so a
    // test can misplace them on purpose.
    [[nodiscard]] std::vector<uint8_t> Build() const
    {
        std::vector<uint8_t> out;
        for (char c : std::string("RIFF"))
            out.push_back(uint8_t(c));
        // The RIFF size counts the four letters of "WAVE" and the chunks, but not the 8 bytes
        // before them. A 24-byte fmt chunk and a 16-byte data chunk give 44, in a file of 52
        // bytes.
        const auto size = uint32_t(bytes_.size() + 4);
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(size >> (8 * i)));
        for (char c : std::string("WAVE"))
            out.push_back(uint8_t(c));
        out.insert(out.end(), bytes_.begin(), bytes_.end());
        return out;
    }

private:
    // Copies four characters without checking the length, which is why "fmt " carries its trailing
    // space.
    void Tag(const char* t) { bytes_.insert(bytes_.end(), t, t + 4); }
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(uint8_t(v >> (8 * i)));
    }
    std::vector<uint8_t> bytes_;
};

std::filesystem::path TestFile(const std::string& name)
{
    return std::filesystem::path(QB_TEST_BINARY_DIR) / name;
}

} // namespace

TEST(AudioClip, LengthCountsFramesNotSamples)
{
    // 44100 samples in two channels are 22050 frames, one second at this rate; counting samples
    // would give two.
    const auto stereo = AudioClip::FromFloat("s", 22050, 2, std::vector<float>(22050 * 2, 0.1f));
    EXPECT_EQ(stereo->frameCount(), 22050u);
    EXPECT_FLOAT_EQ(stereo->length(), 1.0f);

    const auto tone = AudioClip::Sine("tone", 440, 0.25f, 0.5f);
    // No rate is passed, and 11025 frames in 0.25 s show that Sine defaults to 44100 Hz.
    EXPECT_EQ(tone->frameCount(), 11025u);
    EXPECT_NEAR(tone->Peak(), 0.5f, 1e-3f);
}

TEST(AudioClip, RejectsImpossibleShapesAsEmpty)
{
    struct Case {
        int rate;
        int channels;
        size_t samples;
    };
    // Each case has one fault. Twelve samples divide evenly into three channels, so there the
    // channel count alone is refused; eleven samples cannot fill whole stereo frames.
    for (const Case c : { Case { 0, 1, 10 }, Case { -44100, 1, 10 }, Case { 44100, 3, 12 }, Case { 44100, 0, 10 },
             Case { 44100, 2, 11 } }) {
        const AudioClip clip("bad", c.rate, c.channels, std::vector<float>(c.samples, 0.5f));
        EXPECT_TRUE(clip.empty()) << c.rate << " Hz, " << c.channels << " channels, " << c.samples;
        // Length must be 0 even for a rate of 0, where dividing frames by rate would not give a
        // usable number.
        EXPECT_EQ(clip.length(), 0.0f);
    }
}

TEST(AudioClip, Int16ConversionClampsAndZeroesNonFinite)
{
    const auto clip = AudioClip::FromFloat("c", 8000, 1,
        { 1.5f, -2.0f, 0.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() });
    // Values beyond full scale clamp to the 16-bit limits, but infinity becomes silence like NaN
    // instead of clamping to 32767.
    const std::vector<int16_t> expected { 32767, -32768, 16384, 0, 0 };
    EXPECT_EQ(clip->ToInt16(), expected);
}

TEST(AudioClip, WavFileRoundTripKeepsEverySample)
{
    std::vector<int16_t> pcm;
    // 7919 is odd, so its multiples modulo 65536 do not repeat within 2000 steps: the samples
    // start at -32768, -24849 and spread over the whole range. The two extremes added below keep
    // the count even, as stereo needs.
    for (int i = 0; i < 2000; ++i)
        pcm.push_back(int16_t((i * 7919) % 65536 - 32768));
    pcm.push_back(32767);
    pcm.push_back(-32768);
    const auto clip = AudioClip::FromInt16("orig", 22050, 2, pcm);
    const auto path = TestFile("round_trip.wav");
    ASSERT_TRUE(clip->SaveWav(path));

    const auto loaded = AudioClip::LoadWav(path);
    ASSERT_NE(loaded, nullptr);
    // A loaded clip is named after the file without its extension, not after the clip that was
    // saved.
    EXPECT_EQ(loaded->name(), "round_trip");
    EXPECT_EQ(loaded->sampleRate(), 22050);
    EXPECT_EQ(loaded->channels(), 2);
    EXPECT_EQ(loaded->ToInt16(), pcm);
    // The file holds nothing beyond the 12-byte RIFF header, a 24-byte fmt chunk, an 8-byte data
    // header and the samples: 44 + 2002 * 2 = 4048 bytes.
    EXPECT_EQ(std::filesystem::file_size(path), 44 + pcm.size() * 2);
}

TEST(AudioClip, MissingFileLoadsAsNull)
{
    EXPECT_EQ(AudioClip::LoadWav(TestFile("no_such_file.wav")), nullptr);
    // Saving does not create missing directories; it reports failure.
    EXPECT_FALSE(AudioClip("x", 8000, 1, { 0.f }).SaveWav(TestFile("no_such_dir/x.wav")));
}

TEST(AudioClip, DecodeSkipsOddSizedChunksAndReadsExtensibleFormat)
{
    // An odd-length LIST chunk is padded; getting the padding wrong misses "data".
    auto plain = WavBytes().Fmt(1, 1, 8000, 16).Chunk("LIST", { 1, 2, 3 }).Data({ 100, -200, 300 }).Build();
    auto clip = AudioClip::DecodeWav(plain, "plain");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->ToInt16(), (std::vector<int16_t> { 100, -200, 300 }));

    std::vector<uint8_t> ext(40, 0);
    const uint8_t head[] = { 0xFE, 0xFF, 2, 0, 0x44, 0xAC, 0, 0, 0x10, 0xB1, 2, 0, 4, 0, 16, 0, 22, 0, 16, 0 };
    std::memcpy(ext.data(), head, sizeof head);
    ext[24] = 1; // sub-format: PCM
    clip = AudioClip::DecodeWav(WavBytes().Chunk("fmt ", ext).Data({ 1, 2, 3, 4 }).Build(), "ext");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 44100);
    // Four samples in two channels make two frames.
    EXPECT_EQ(clip->frameCount(), 2u);
}

TEST(AudioClip, DecodeKeepsWholeFramesOfACutOffDataChunk)
{
    // The chunk claims 400 bytes but holds 12, and 11 after the cut. A stereo frame takes 4 bytes,
    // so two frames survive and the last 3 bytes are dropped.
    auto bytes = WavBytes().Fmt(1, 2, 8000, 16).Data({ 1, 2, 3, 4, 5, 6 }, 400).Build();
    bytes.pop_back(); // half a sample gone too
    const auto clip = AudioClip::DecodeWav(bytes, "cut");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->ToInt16(), (std::vector<int16_t> { 1, 2, 3, 4 }));
}

TEST(AudioClip, DecodeRefusesWhatItCannotPlay)
{
    const std::vector<int16_t> pcm { 1, 2, 3, 4 };
    struct Case {
        const char* why;
        std::vector<uint8_t> bytes;
    };
    // The huge chunk guards the size arithmetic. 0xFFFFFFFF plus its pad byte wraps to 0 in 32
    // bits, and skipping 0 bytes would land exactly on the good fmt chunk that follows, so the
    // file would wrongly decode.
    const Case cases[] = {
        { "empty", {} },
        { "not RIFF", { 'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E' } },
        { "8-bit", WavBytes().Fmt(1, 1, 8000, 8).Data(pcm).Build() },
        { "float", WavBytes().Fmt(3, 1, 8000, 32).Data(pcm).Build() },
        { "3 channels", WavBytes().Fmt(1, 3, 8000, 16).Data({ 1, 2, 3 }).Build() },
        { "rate 0", WavBytes().Fmt(1, 1, 0, 16).Data(pcm).Build() },
        { "data before fmt", WavBytes().Data(pcm).Fmt(1, 1, 8000, 16).Build() },
        { "no data", WavBytes().Fmt(1, 1, 8000, 16).Build() },
        { "short fmt", WavBytes().Chunk("fmt ", { 1, 0, 1, 0 }).Data(pcm).Build() },
        { "huge chunk", WavBytes().Chunk("junk", {}, 0xFFFFFFFFu).Fmt(1, 1, 8000, 16).Data(pcm).Build() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AudioClip::DecodeWav(c.bytes, "bad"), nullptr) << c.why;
}

TEST(AudioClip, RefusedWavIsAWarningInTheEngineLog)
{
    // The capture has to exist before the decode that logs.
    Engine::LogCapture log;
    const std::vector<uint8_t> bytes { 'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E' };
    EXPECT_EQ(AudioClip::DecodeWav(bytes, "broken"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
    // The whole text is compared, so rewording the warning, or changing how it names the clip or
    // the cause, fails here.
    EXPECT_EQ(log.Lines()[0].text, "AudioClip 'broken': not a playable WAV file (no RIFF/WAVE header)");
}
