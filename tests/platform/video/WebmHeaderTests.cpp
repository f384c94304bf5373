// The WebM header reader the web build probes clips with: for every packaged clip it says
// what FFmpeg's probe says (length, picture size, codecs, sound, frame rate), and it
// refuses what is not a clip with a video track, cut-off and damaged files included.
#include "platform/video/VideoClip.h"
#include "platform/video/detail/WebmHeader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

std::vector<fs::path> PackagedClips()
{
    std::vector<fs::path> clips;
    for (const auto& entry : fs::directory_iterator(fs::path(QB_SOURCE_DIR) / "resources/Level/Video"))
        if (entry.path().extension() == ".webm")
            clips.push_back(entry.path());
    return clips;
}

TEST(WebmHeader, EveryPackagedClipReadsAsFfmpegProbesIt)
{
    const auto clips = PackagedClips();
    ASSERT_FALSE(clips.empty());
    for (const fs::path& file : clips) {
        SCOPED_TRACE(file.filename().string());
        const auto probed = VideoClip::FromFile(file, file.stem().string());
        ASSERT_TRUE(probed);
        std::string error;
        const auto header = detail::ReadWebmHeader(ReadBytes(file), error);
        ASSERT_TRUE(header) << error;
        EXPECT_NEAR(header->length, probed->length(), 0.002);
        EXPECT_EQ(header->width, probed->width());
        EXPECT_EQ(header->height, probed->height());
        EXPECT_EQ(header->videoCodec, probed->videoCodec());
        EXPECT_EQ(header->audioCodec, probed->audioCodec());
        EXPECT_EQ(!header->audioCodec.empty(), probed->hasAudio());
        // The web build takes 30 frames a second where the header states no rate.
        EXPECT_NEAR(header->frameRate > 0 ? header->frameRate : 30.0, probed->frameRate(), 0.01);
    }
}

TEST(WebmHeader, RefusesWhatIsNotAClipWithPictures)
{
    const auto whole = ReadBytes(PackagedClips().front());
    ASSERT_GT(whole.size(), 200u);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> otherDocType = whole;
    // The document type "webm" stands in the first few dozen bytes.
    for (size_t i = 0; i + 4 <= 64; ++i)
        if (std::equal(otherDocType.begin() + static_cast<std::ptrdiff_t>(i),
                otherDocType.begin() + static_cast<std::ptrdiff_t>(i) + 4, "webm"))
            otherDocType[i] = 'x';
    const Case cases[] = {
        { "empty", {} },
        { "text", { 'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd' } },
        { "header only", std::vector<uint8_t>(whole.begin(), whole.begin() + 40) },
        { "all ones", std::vector<uint8_t>(300, 0xFF) },
        { "another document type", otherDocType },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(detail::ReadWebmHeader(c.bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(WebmHeader, EveryCutOfAClipEndsWithoutReadingPastIt)
{
    // Cut at every length through the header: each either reads (the tracks came before
    // the cut) or says why not, and never reads beyond the bytes it was given.
    const auto whole = ReadBytes(PackagedClips().front());
    std::string error;
    const auto full = detail::ReadWebmHeader(whole, error);
    ASSERT_TRUE(full);
    for (size_t cut = 0; cut < std::min<size_t>(whole.size(), 1024); ++cut) {
        std::vector<uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        error.clear();
        const auto header = detail::ReadWebmHeader(part, error);
        if (header) {
            EXPECT_EQ(header->width, full->width) << cut;
        } else {
            EXPECT_FALSE(error.empty()) << cut;
        }
    }
}

} // namespace
