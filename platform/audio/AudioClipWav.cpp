// RIFF/WAVE reading and writing for AudioClip: 16-bit integer PCM, mono or stereo.
// Chunks other than "fmt " and "data" are skipped; a short data chunk keeps the whole
// frames it has (with a warning), since a cut-off recording is still worth playing.
#include "platform/audio/AudioClip.h"

#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace Engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
// An extensible header puts this code in the format field and keeps the real format in its
// sub-format.
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Building the value from single bytes gives the same result on big-endian and little-endian hosts
// and needs no alignment.
uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t ReadU32(const uint8_t* p)
{
    // The bytes are widened to unsigned first; shifting a promoted int left by 24 could run into
    // its sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16)
        | (static_cast<uint32_t>(p[3]) << 24);
}
// Writes little-endian fields into a buffer sized up front.
class ByteWriter {
public:
    // The writer does no bounds checking and has no end pointer, so the buffer must have room for
    // the whole sequence of calls.
    explicit ByteWriter(uint8_t* out)
        : p_(out)
    {
    }
    void U16(uint16_t v)
    {
        *p_++ = static_cast<uint8_t>(v);
        *p_++ = static_cast<uint8_t>(v >> 8);
    }
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            *p_++ = static_cast<uint8_t>(v >> (8 * i));
    }
    // Copies exactly four characters and leaves out the string's terminator.
    void Tag(const char* tag)
    {
        std::memcpy(p_, tag, 4);
        p_ += 4;
    }

private:
    uint8_t* p_;
};

struct WavFormat {
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0;
};

} // namespace

// Walks the chunks in file order and returns from within the first data chunk, so whatever follows
// it is not read. A data chunk of size 0 gives a clip without samples, not null.
std::shared_ptr<AudioClip> AudioClip::DecodeWav(std::span<const uint8_t> bytes, std::string name)
{
    auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
        Log::Warning(fmt::format("AudioClip '{}': not a playable WAV file ({})", name, why));
        return nullptr;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("no RIFF/WAVE header");

    std::optional<WavFormat> fmt;
    size_t pos = 12;
    // Eight bytes are the chunk's tag and size; a shorter remainder ends the walk.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const uint32_t size = ReadU32(chunk + 4);
        const size_t bodyStart = pos + 8;
        const size_t available = bytes.size() - bodyStart;

        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // size is what the chunk claims and available is what the buffer really holds, so both
            // must cover the fields read below.
            if (size < 16 || available < 16)
                return fail("short fmt chunk");
            const uint8_t* body = chunk + 8;
            // The byte rate at offset 8 and the block size at offset 12 are skipped, since both
            // follow from the other fields.
            fmt = WavFormat { ReadU16(body), ReadU16(body + 2), ReadU32(body + 4), ReadU16(body + 14) };
            if (fmt->format == kFormatExtensible) {
                // The sub-format GUID starts with the plain format code.
                if (size < 40 || available < 40)
                    return fail("short extensible fmt chunk");
                // The GUID begins at offset 24, after the 16 basic bytes and 8 bytes of extension
                // fields.
                fmt->format = ReadU16(body + 24);
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Samples cannot be interpreted without the format, so the order of the two chunks
            // matters.
            if (!fmt)
                return fail("data before fmt");
            if (fmt->format != kFormatPcm)
                return fail("not integer PCM");
            if (fmt->bitsPerSample != 16)
                return fail("not 16 bits per sample");
            if (fmt->channels != 1 && fmt->channels != 2)
                return fail("only mono and stereo are supported");
            // The upper limit also ensures that the rate fits the int it is cast to below.
            if (fmt->sampleRate == 0 || fmt->sampleRate > 384000)
                return fail("bad sample rate");

            size_t dataBytes = size;
            if (dataBytes > available) {
                Log::Warning(
                    fmt::format("AudioClip '{}': WAV data chunk is cut short ({} of {} bytes)", name, available, size));
                dataBytes = available;
            }
            const size_t frameBytes = 2u * fmt->channels;
            // Integer division drops an incomplete last frame: 10 bytes of stereo at 4 bytes per
            // frame give 2 frames, so 4 samples.
            const size_t sampleCount = dataBytes / frameBytes * fmt->channels;
            std::vector<int16_t> pcm(sampleCount);
            for (size_t i = 0; i < sampleCount; ++i)
                pcm[i] = static_cast<int16_t>(ReadU16(bytes.data() + bodyStart + 2 * i));
            return FromInt16(std::move(name), static_cast<int>(fmt->sampleRate), fmt->channels, pcm);
        }
        // Chunk bodies are padded to an even length.
        const size_t next = bodyStart + static_cast<size_t>(size) + (size & 1u);
        // Where size_t has 32 bits, a huge chunk size can wrap the sum around; stopping when the
        // position does not advance prevents an endless loop. Normally a chunk of size 5 moves on
        // by 8 + 5 + 1 = 14 bytes.
        if (next <= pos)
            break;
        pos = next;
    }
    return fail("no data chunk");
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning(fmt::format("AudioClip: cannot open '{}'", path.string()));
        return nullptr;
    }
    const std::vector<uint8_t> bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    return DecodeWav(bytes, path.stem().string());
}

std::vector<uint8_t> AudioClip::EncodeWav() const
{
    const std::vector<int16_t> pcm = ToInt16();
    const auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    const auto channels = static_cast<uint16_t>(channels_);
    const auto rate = static_cast<uint32_t>(sampleRate_);

    // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the fmt chunk and 8 for the data tag
    // and size. The writes below must add up to this size.
    std::vector<uint8_t> out(44 + static_cast<size_t>(dataBytes));
    ByteWriter w(out.data());
    w.Tag("RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36 plus the data.
    w.U32(36 + dataBytes);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(kFormatPcm);
    w.U16(channels);
    w.U32(rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    w.U32(rate * channels * 2);
    w.U16(static_cast<uint16_t>(channels * 2));
    w.U16(16);
    w.Tag("data");
    // No padding byte is needed after the data, because 2 bytes per sample make its length even.
    w.U32(dataBytes);
    for (int16_t s : pcm)
        w.U16(static_cast<uint16_t>(s));
    return out;
}

bool AudioClip::SaveWav(const std::filesystem::path& path) const
{
    const std::vector<uint8_t> bytes = EncodeWav();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in an error state in which write does nothing, so this one
    // test covers both steps.
    if (!out) {
        Log::Warning(fmt::format("AudioClip '{}': cannot write '{}'", name_, path.string()));
        return false;
    }
    return true;
}

} // namespace Engine
