/*
 * Reads the opening of a Matroska file in one forward pass over the bytes in memory, copying out a
 * few fields and skipping the rest by size. ReadWebmHeader checks the file header, enters the
 * segment and walks its top-level elements until the tracks are read or the first cluster begins.
 * The parsing helpers share one Reader, whose position moves with each read, so an element's
 * header must be read before its data and its end taken before its children. Damage in the file
 * header is an error, while damage inside the segment ends that part of the walk and keeps what
 * was already found.
 */
#include "platform/video/detail/WebmHeader.h"

#include <cstring>

namespace Engine::detail {
namespace {

// Matroska element ids (with their length markers, as they stand in the file).
constexpr uint32_t kEbml = 0x1A45DFA3;
constexpr uint32_t kDocType = 0x4282;
constexpr uint32_t kSegment = 0x18538067;
constexpr uint32_t kInfo = 0x1549A966;
constexpr uint32_t kTimecodeScale = 0x2AD7B1;
constexpr uint32_t kDuration = 0x4489;
constexpr uint32_t kTracks = 0x1654AE6B;
constexpr uint32_t kTrackEntry = 0xAE;
constexpr uint32_t kTrackType = 0x83;
constexpr uint32_t kCodecId = 0x86;
constexpr uint32_t kDefaultDuration = 0x23E383;
constexpr uint32_t kVideo = 0xE0;
constexpr uint32_t kPixelWidth = 0xB0;
constexpr uint32_t kPixelHeight = 0xBA;
constexpr uint32_t kCluster = 0x1F43B675;
// Cannot clash with a stated size: a size field carries at most 56 value bits.
constexpr uint64_t kUnknownSize = ~0ull;

// A bounds-checked cursor over bytes it does not own, so the buffer must outlive it. The position
// stays at or below size_, which keeps the subtraction size_ - pos_ used in the checks from
// wrapping.
class Reader {
public:
    Reader(const uint8_t* data, size_t size)
        : data_(data)
        , size_(size)
    {
    }

    [[nodiscard]] bool atEnd() const { return pos_ >= size_; }
    [[nodiscard]] size_t position() const { return pos_; }

    // An element's id and data size; false at the end or on a malformed header.
    bool Element(uint32_t& id, uint64_t& size)
    {
        uint64_t raw = 0;
        // Ids longer than four bytes are refused here, so the narrowing below loses nothing.
        if (!VarInt(raw, true) || raw > 0xFFFFFFFFu)
            return false;
        id = static_cast<uint32_t>(raw);
        return VarInt(size, false);
    }

    bool Skip(uint64_t size)
    {
        // Comparing with the bytes left, instead of adding to the position, keeps a huge size from
        // overflowing.
        if (size == kUnknownSize || size > size_ - pos_)
            return false;
        pos_ += static_cast<size_t>(size);
        return true;
    }

    bool Unsigned(uint64_t size, uint64_t& value)
    {
        if (size > 8 || size > size_ - pos_)
            return false;
        // Most significant byte first: the bytes 01 F4 give 1 * 256 + 244 = 500. A size of 0 gives
        // 0.
        value = 0;
        for (uint64_t i = 0; i < size; ++i)
            value = (value << 8) | data_[pos_++];
        return true;
    }

    bool Float(uint64_t size, double& value)
    {
        uint64_t bits = 0;
        if ((size != 4 && size != 8) || !Unsigned(size, bits))
            return false;
        // The bits are already assembled into an integer, so copying them into a float of the same
        // width is right whatever the machine's byte order.
        if (size == 4) {
            const auto narrow = static_cast<uint32_t>(bits);
            float f = 0;
            std::memcpy(&f, &narrow, sizeof f);
            value = f;
        } else {
            std::memcpy(&value, &bits, sizeof value);
        }
        return true;
    }

    bool String(uint64_t size, std::string& value)
    {
        if (size > size_ - pos_ || size > 256)
            return false;
        value.assign(reinterpret_cast<const char*>(data_ + pos_), static_cast<size_t>(size));
        // Drops zero padding at the end. For a string that is empty or all zeros the search
        // returns npos, and npos + 1 wraps to 0, which clears it.
        value.erase(value.find_last_not_of('\0') + 1);
        pos_ += static_cast<size_t>(size);
        return true;
    }

    // The end of an element of `size` starting here (the whole rest for an unknown size).
    [[nodiscard]] size_t EndOf(uint64_t size) const
    {
        // A size running past the data is cut to the end, so callers can use the result as a loop
        // bound without another check.
        return size == kUnknownSize || size > size_ - pos_ ? size_ : pos_ + static_cast<size_t>(size);
    }

    // Narrows reading to the segment, so that nothing after it is taken for one of its children.
    void Limit(size_t end) { size_ = end; }
    [[nodiscard]] size_t limit() const { return size_; }

private:
    // EBML variable-length integers: the count of leading zero bits of the first byte
    // gives the length; ids keep their marker bit, sizes lose it (all ones: unknown).
    bool VarInt(uint64_t& value, bool keepMarker)
    {
        if (pos_ >= size_)
            return false;
        const uint8_t first = data_[pos_];
        int length = 1;
        // For a first byte of 0x40 the loop stops at length 2; a first byte of 0 runs to 9 and is
        // refused below.
        while (length <= 8 && !(first & (0x80 >> (length - 1))))
            ++length;
        if (length > 8 || static_cast<size_t>(length) > size_ - pos_)
            return false;
        // As a size, 0x82 becomes 2 and the pair 40 02 also becomes 2; as an id, 0x82 stays 0x82.
        value = keepMarker ? first : (first & (0xFF >> length));
        bool allOnes = value == (0xFFu >> length);
        for (int i = 1; i < length; ++i) {
            const uint8_t b = data_[pos_ + static_cast<size_t>(i)];
            value = (value << 8) | b;
            allOnes = allOnes && b == 0xFF;
        }
        pos_ += static_cast<size_t>(length);
        if (!keepMarker && allOnes)
            value = kUnknownSize;
        return true;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Matches the whole id exactly; one not in the table is returned unchanged.
std::string CodecName(const std::string& id)
{
    static const std::pair<const char*, const char*> names[] = { { "V_VP9", "vp9" }, { "V_VP8", "vp8" },
        { "V_AV1", "av1" }, { "A_OPUS", "opus" }, { "A_VORBIS", "vorbis" } };
    for (const auto& [matroska, name] : names)
        if (id == matroska)
            return name;
    return id;
}

struct Track {
    uint64_t type = 0;
    std::string codec;
    uint64_t frameNs = 0;
    uint64_t width = 0;
    uint64_t height = 0;
};

// Fills `track` from the children up to `end`, in whatever order they come. False means a child
// could not be read, and the caller then drops the track.
bool ReadTrack(Reader& r, size_t end, Track& track)
{
    while (r.position() < end) {
        uint32_t id = 0;
        uint64_t size = 0;
        if (!r.Element(id, size))
            return false;
        bool ok = true;
        if (id == kTrackType)
            ok = r.Unsigned(size, track.type);
        else if (id == kCodecId)
            ok = r.String(size, track.codec);
        else if (id == kDefaultDuration)
            ok = r.Unsigned(size, track.frameNs);
        else if (id == kVideo) {
            // The picture size sits one level deeper, so the video element is entered instead of
            // skipped.
            const size_t videoEnd = r.EndOf(size);
            while (ok && r.position() < videoEnd) {
                uint32_t vid = 0;
                uint64_t vsize = 0;
                ok = r.Element(vid, vsize);
                if (ok && vid == kPixelWidth)
                    ok = r.Unsigned(vsize, track.width);
                else if (ok && vid == kPixelHeight)
                    ok = r.Unsigned(vsize, track.height);
                else if (ok)
                    ok = r.Skip(vsize);
            }
        } else
            ok = r.Skip(size);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

std::optional<WebmHeader> ReadWebmHeader(const std::vector<uint8_t>& bytes, std::string& error)
{
    Reader r(bytes.data(), bytes.size());
    uint32_t id = 0;
    uint64_t size = 0;
    if (!r.Element(id, size) || id != kEbml) {
        error = "not a WebM file";
        return std::nullopt;
    }
    const size_t headerEnd = r.EndOf(size);
    std::string docType;
    while (r.position() < headerEnd) {
        if (!r.Element(id, size) || !(id == kDocType ? r.String(size, docType) : r.Skip(size))) {
            error = "its file header is damaged";
            return std::nullopt;
        }
    }
    if (docType != "webm" && docType != "matroska") {
        error = "not a WebM file (document type '" + docType + "')";
        return std::nullopt;
    }
    if (!r.Element(id, size) || id != kSegment) {
        error = "it has no segment";
        return std::nullopt;
    }
    // A segment of unknown size, as live recordings have, reaches to the end of the data.
    r.Limit(r.EndOf(size));

    WebmHeader header;
    uint64_t timecodeScale = 1000000; // nanoseconds per tick, Matroska's default
    double duration = 0;
    bool video = false;
    bool tracksRead = false;
    while (!r.atEnd() && !tracksRead) {
        if (!r.Element(id, size))
            break;
        if (id == kCluster)
            break; // the pictures start: everything the header says has been said
        // Taken before any child is read, since EndOf counts from the current position.
        const size_t end = r.EndOf(size);
        if (id == kInfo) {
            while (r.position() < end) {
                uint32_t iid = 0;
                uint64_t isize = 0;
                if (!r.Element(iid, isize))
                    break;
                const bool ok = iid == kTimecodeScale ? r.Unsigned(isize, timecodeScale)
                    : iid == kDuration                ? r.Float(isize, duration)
                                                      : r.Skip(isize);
                if (!ok)
                    break;
            }
        } else if (id == kTracks) {
            while (r.position() < end) {
                uint32_t tid = 0;
                uint64_t tsize = 0;
                if (!r.Element(tid, tsize))
                    break;
                if (tid != kTrackEntry) {
                    if (!r.Skip(tsize))
                        break;
                    continue;
                }
                Track track;
                if (!ReadTrack(r, r.EndOf(tsize), track))
                    break;
                // Type 1 is video and 2 is audio. The first video track with a non-zero picture
                // size wins; one without is passed over.
                if (track.type == 1 && !video && track.width > 0 && track.height > 0) {
                    video = true;
                    header.width = static_cast<int>(track.width);
                    header.height = static_cast<int>(track.height);
                    header.videoCodec = CodecName(track.codec);
                    // Nanoseconds per frame turned into frames per second: 40000000 gives 25.
                    if (track.frameNs > 0)
                        header.frameRate = 1e9 / static_cast<double>(track.frameNs);
                } else if (track.type == 2 && header.audioCodec.empty()) {
                    header.audioCodec = CodecName(track.codec);
                }
            }
            tracksRead = true;
        }
        // Moves to the element's end whether it was read, left halfway or not entered at all. If a
        // child ran past `end`, the subtraction wraps to a huge size, Skip refuses it and the walk
        // stops.
        if (r.position() != end && !r.Skip(end - r.position()))
            break;
    }
    if (!video) {
        error = "it has no video track";
        return std::nullopt;
    }
    // The duration is in ticks: 12500 ticks of 1000000 ns are 12.5 seconds.
    if (duration > 0)
        header.length = duration * static_cast<double>(timecodeScale) / 1e9;
    return header;
}

} // namespace Engine::detail
