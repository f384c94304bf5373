// The clip player against the packaged clips: every clip name of the question table
// resolves to a short portrait clip with sound; the first picture decodes to the scene's
// colours; length and the end event hold with and without decoding, looping included;
// a missing, unreadable or cut-off clip logs one line naming it and still finishes.
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/host/Host.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoWriter.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Drives VideoPlayer inside a booted runtime by stepping frames of a chosen length, so clip time
// is exact while pictures are decoded on a real thread. MakePlayer hooks the start and end events
// to counters of the fixture; where pictures matter WaitPrepared then gives the decoder real time,
// and PlayToEnd steps the clip out and returns the step count for comparison with its length. The
// counters outlast a single player, so a test that makes several resets them between passes. The
// bad-clip tests place files in a temporary resource folder first and then boot a new runtime over
// it, in that order.
class VideoPlayerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: the clip registration below dereferences the runtime it
        // leaves behind.
        EngineTest::SetUp();
        RegisterVideoClips(runtime->resources());
    }

    // The decoding mode belongs to the runtime, not to the player, so it is set before the
    // component exists and applies to every player of that runtime. The listeners capture the
    // fixture, which has to outlive the player, and are in place before the clip path is set.
    VideoPlayer* MakePlayer(VideoDecoding decoding, std::string_view path = "Level/Video/Clip_Animals")
    {
        VideoSettings::SetDecoding(*runtime, decoding);
        auto* player = GameObject::Create("Player")->AddComponent<VideoPlayer>();
        player->AddLoopPointReached([this](VideoPlayer&) { ++ends; });
        player->AddStarted([this](VideoPlayer&) { ++starts; });
        // An empty path leaves the player without a clip, for a test that hands one over with
        // SetClip.
        if (!path.empty())
            player->SetClipPath(path);
        return player;
    }

    // Frames of no time until the decoder thread has the first picture (real waiting,
    // bounded: the player itself never waits).
    bool WaitPrepared(VideoPlayer* player)
    {
        player->Prepare();
        for (int i = 0; i < 2000 && !player->isPrepared(); ++i) {
            // A step of no time lets the player take up what the decoder has ready without moving
            // the clip's clock, so later step counts stay exact. With the 2 ms sleep, 2000 rounds
            // give the decoder at least 4 s.
            Step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more after the loop, because the picture may have come in on the last round.
        return player->isPrepared();
    }

    // Steps 60 frames a second until the player stops; the number of steps it took.
    int PlayToEnd(VideoPlayer* player, int limit = 2000)
    {
        // The limit turns a player that never stops into a wrong count instead of a hang: 2000
        // steps at 60 a second are about 33 s of clip time, far more than the 2 to 4 s of a
        // packaged clip.
        int steps = 0;
        while (player->isPlaying() && steps < limit) {
            Step(1.0 / 60);
            ++steps;
        }
        return steps;
    }

    // Raised by the listeners of MakePlayer, one for each event from whichever player sent it.
    int ends = 0;
    int starts = 0;
};

TEST_F(VideoPlayerTest, EveryClipOfTheQuestionTableIsAShortPortraitClipWithSound)
{
    std::ifstream in(TestSupport::ResourceRoot() + "/Data/Question.json");
    ASSERT_TRUE(in);
    // A set, so a clip named by several questions is checked once.
    std::set<std::string> names;
    for (const auto& q : nlohmann::json::parse(in))
        names.insert(q.at("Video").get<std::string>());
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const fs::path file = fs::path(TestSupport::ResourceRoot()) / "Level/Video" / (name + ".webm");
        ASSERT_TRUE(fs::is_regular_file(file));
        // 400 KiB, that is 409600 bytes.
        EXPECT_LT(fs::file_size(file), 400u * 1024u);
        auto clip = LoadVideoClip("Level/Video/" + name);
        ASSERT_TRUE(clip);
        EXPECT_GE(clip->length(), 2.0);
        EXPECT_LE(clip->length(), 4.0);
        EXPECT_GT(clip->height(), clip->width());
        EXPECT_LE(clip->height(), 960);
        EXPECT_EQ(clip->videoCodec(), "vp9");
        EXPECT_EQ(clip->audioCodec(), "opus");
        EXPECT_TRUE(clip->hasAudio());
        // The frame count may be one off the product of length and rate, since the length need not
        // fall on a whole frame: 3 s at 30 frames a second allows 89 to 91.
        EXPECT_NEAR(static_cast<double>(clip->frameCount()), clip->length() * clip->frameRate(), 1.0);
        // The first handle is still held, so the second load has a live clip to find; equality
        // here means the same object, not equal contents.
        EXPECT_EQ(LoadVideoClip("Level/Video/" + name), clip) << "loads of a live clip share it";
    }
}

TEST_F(VideoPlayerTest, TheFirstPictureShowsTheSceneAndTheSoundPlays)
{
    VideoPlayer* player = MakePlayer(VideoDecoding::Frames);
    ASSERT_TRUE(WaitPrepared(player));
    ASSERT_TRUE(player->decodesFrames());
    ASSERT_TRUE(player->targetTexture);
    const Texture2D& picture = *player->targetTexture;
    EXPECT_EQ(picture.width(), player->clip()->width());
    EXPECT_EQ(picture.height(), player->clip()->height());

    // The version counts changes of the pixels, which makes a new picture visible to the test
    // without comparing buffers. It is read after preparation, so only what Play does can raise
    // it.
    const uint64_t before = picture.version();
    player->Play();
    // No step lies between Play and this check: the picture has to be put up inside the call
    // itself.
    EXPECT_GT(picture.version(), before) << "a prepared clip shows its first picture at Play";
    Step(1.0 / 60);
    EXPECT_EQ(starts, 1);
    // The step after Play is the start frame, which spends no clip time, so the player is still on
    // frame 0.
    EXPECT_EQ(player->frame(), 0);

    // The animals' scene: light blue sky over the top row, green grass along the bottom,
    // the white sheep in the middle (first row at the top).
    const int w = picture.width(), h = picture.height();
    // Sampled a few rows inside the edge, with a tolerance of 0.08 a channel because the coding is
    // lossy.
    const Color sky = picture.GetPixel(w / 2, 4);
    EXPECT_NEAR(sky.r, 0.55f, 0.08f);
    EXPECT_NEAR(sky.g, 0.85f, 0.08f);
    EXPECT_NEAR(sky.b, 1.0f, 0.08f);
    // Compares channels with each other rather than with a fixed colour, so any clearly green
    // shade passes.
    const Color grass = picture.GetPixel(w / 2, h - 4);
    EXPECT_GT(grass.g, grass.r + 0.2f);
    EXPECT_GT(grass.g, grass.b + 0.2f);
    // Nine sixteenths of the height is a little below the centre: row 540 of a 960-row picture.
    // The smallest channel being above 0.75 means that all three are, which makes the pixel near
    // white.
    const Color sheep = picture.GetPixel(w / 2, h * 9 / 16);
    EXPECT_GT(std::min({ sheep.r, sheep.g, sheep.b }), 0.75f);

    auto* source = player->GetComponent<AudioSource>();
    ASSERT_TRUE(source) << "the first audio track plays through an AudioSource of the object";
    EXPECT_TRUE(source->isPlaying());
    ASSERT_TRUE(source->clip());
    // The sound is a clip of its own with its own length; it may differ from the player's by a
    // tenth of a second.
    EXPECT_NEAR(source->clip()->length(), player->length(), 0.1);
    EXPECT_GT(source->clip()->Peak(), 0.05f);

    // The game standing still (time scale 0) holds the pictures and the sound together.
    runtime->time().timeScale = 0;
    // Frames go on running at time scale 0, but each adds no game time, so the clip time has to be
    // exactly equal afterwards and not merely near.
    const double held = player->time();
    StepFrames(10);
    EXPECT_EQ(player->time(), held);
    EXPECT_TRUE(source->isPaused());
    runtime->time().timeScale = 1;
    // One step at normal scale has to be enough to bring both the sound and the clock back.
    Step(1.0 / 60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(player->time(), held);
}

TEST_F(VideoPlayerTest, ARenderTextureOfAnotherSizeGetsThePicturesScaled)
{
    // What a raw image of the clip panel shows: a render texture no camera draws into.
    auto target = std::make_shared<RenderTexture>(180, 320);
    VideoPlayer* player = MakePlayer(VideoDecoding::Frames);
    // Set before preparation, so the player finds a target and has no reason to make one of the
    // clip's own size.
    player->targetTexture = target;
    ASSERT_TRUE(WaitPrepared(player));
    const uint64_t before = target->version();
    player->Play();
    EXPECT_GT(target->version(), before);
    // The player has to write into the given texture and must not replace it; a panel holding the
    // same pointer would otherwise keep showing the old one.
    EXPECT_EQ(player->targetTexture, target);
    // Four bytes a pixel at the target's size, 230400 in all, whatever the size of the clip.
    ASSERT_EQ(target->pixels().size(), 180u * 320u * 4u);
    const Color sky = target->GetPixel(90, 2);
    EXPECT_NEAR(sky.b, 1.0f, 0.08f);
    EXPECT_NEAR(sky.a, 1.0f, 0.01f);
    // Row 317 of 320 is near the bottom, so sky above and grass here show that the whole picture
    // was scaled to fit and not cropped or flipped.
    const Color grass = target->GetPixel(90, 317);
    EXPECT_GT(grass.g, grass.r + 0.2f);
}

TEST_F(VideoPlayerTest, LengthAndTheEndEventHoldWithAndWithoutPictures)
{
    for (VideoDecoding decoding : { VideoDecoding::Frames, VideoDecoding::Null }) {
        SCOPED_TRACE(decoding == VideoDecoding::Null ? "null path" : "decoding");
        // Both counters start over, as the two passes share the fixture.
        ends = starts = 0;
        VideoPlayer* player = MakePlayer(decoding);
        const double length = player->length();
        ASSERT_GT(length, 2.0);
        std::vector<uint8_t> first;
        // Only the decoding pass has pixels to keep. They are copied right after Play, before any
        // time passes, to recognise the first picture again at the replay.
        if (decoding == VideoDecoding::Frames) {
            ASSERT_TRUE(WaitPrepared(player));
            player->Play();
            first = player->targetTexture->pixels();
        }
        // In the decoding pass this is a second Play on a player that already runs. It must
        // neither restart the clip nor raise the started event twice, which the count of one below
        // checks.
        player->Play();
        Step(1.0 / 60); // the start frame: time starts with the next one
        EXPECT_EQ(starts, 1);
        const int steps = PlayToEnd(player);
        // The clip ends on the first step that reaches its length: 2.5 s take 150 steps, 2.51 s
        // take 151 because 150.6 is rounded up. The small subtraction keeps a product such as
        // 150.0000001 from costing an extra step.
        EXPECT_EQ(steps, static_cast<int>(std::ceil(length * 60 - 1e-6)));
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(player->isPlaying());
        // The time stops at the length itself and does not keep the overshoot of the last step: a
        // 2.51 s clip ends at 2.51, not at 151 / 60 = 2.5167.
        EXPECT_DOUBLE_EQ(player->time(), length);
        StepFrames(30);
        EXPECT_EQ(ends, 1) << "the end is reported once";
        EXPECT_EQ(player->decodesFrames(), decoding == VideoDecoding::Frames);
        if (decoding == VideoDecoding::Null) {
            EXPECT_FALSE(player->targetTexture) << "nothing is decoded or allocated on the null path";
            EXPECT_FALSE(player->GetComponent<AudioSource>());
        }
        // Playing again starts over, from the first picture.
        player->Play();
        // The replay has a start frame of its own, so the time still reads 0 after it.
        Step(1.0 / 60);
        EXPECT_TRUE(player->isPlaying());
        EXPECT_EQ(player->time(), 0.0);
        if (decoding == VideoDecoding::Frames) {
            // The decoder has to get back to the beginning on its own thread, so the first picture
            // may arrive some rounds late. Steps of no time keep the clip at 0 meanwhile;
            // otherwise the step count checked below would come out short.
            for (int i = 0; i < 1000 && player->targetTexture->pixels() != first; ++i) {
                Step(0);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            EXPECT_TRUE(player->targetTexture->pixels() == first) << "the replay shows the clip's first picture";
        }
        // The same number of steps as the first pass: neither the replay nor the waiting has used
        // up clip time.
        EXPECT_EQ(PlayToEnd(player), steps);
        EXPECT_EQ(ends, 2);
        // The step lets the destruction go through before the next pass makes its own player.
        Destroy(player->gameObject());
        Step();
    }
}

TEST_F(VideoPlayerTest, ALoopingClipReportsEachPassAndPauseHoldsTime)
{
    for (VideoDecoding decoding : { VideoDecoding::Frames, VideoDecoding::Null }) {
        SCOPED_TRACE(decoding == VideoDecoding::Null ? "null path" : "decoding");
        ends = 0;
        VideoPlayer* player = MakePlayer(decoding);
        player->isLooping = true;
        player->Play();
        Step(1.0 / 60);
        const double length = player->length();
        // Two and a half lengths cross the end twice and stop in the middle of the third pass: a 3
        // s clip runs 7.5 s, ends at 3 and 6, and stands at 1.5. The time left over at each end
        // has to carry into the next pass, or the position would drift.
        StepSeconds(length * 2.5, 1.0 / 60);
        EXPECT_EQ(ends, 2);
        EXPECT_TRUE(player->isPlaying());
        EXPECT_NEAR(player->time(), length * 0.5, 0.05);

        player->Pause();
        const double held = player->time();
        StepFrames(20);
        EXPECT_TRUE(player->isPaused());
        EXPECT_EQ(player->time(), held);
        player->Play();
        Step(1.0 / 60);
        // Resuming is not a new start: the first step after Play already counts in full, unlike
        // the start frame of a fresh clip.
        EXPECT_NEAR(player->time(), held + 1.0 / 60, 1e-9);
        Destroy(player->gameObject());
        Step();
    }
}

TEST_F(VideoPlayerTest, TheHeadlessHostTakesTheNullPath)
{
    // The fixture's runtime goes first, so the host's is the one in place when the player is
    // created below.
    runtime.reset();
    HostOptions options;
    options.headless = true;
    options.dataDir = dataDir.path();
    options.resourceRoot = TestSupport::ResourceRoot();
    Host::SetSceneCollector(&SceneDrawer::Collect); // as the game's executable does
    auto host = CreateHost(options);
    ASSERT_TRUE(host);
    RegisterVideoClips(host->runtime().resources());
    host->StepFrame();
    // No decoding mode is set in this test; the headless option alone has to lead to the null
    // path.
    EXPECT_FALSE(VideoSettings::DecodesFrames(host->runtime()));
    auto* player = GameObject::Create("Player")->AddComponent<VideoPlayer>();
    ASSERT_TRUE(player->SetClipPath("Level/Video/Clip_Space"));
    player->Play();
    int frames = 0;
    while (player->isPlaying() && frames < 1000) {
        host->StepFrame();
        ++frames;
    }
    EXPECT_FALSE(player->decodesFrames());
    // The start frame is counted inside this loop, hence the extra one: a clip of 2.5 s takes 151
    // host frames of a sixtieth of a second.
    EXPECT_EQ(frames, 1 + static_cast<int>(std::ceil(player->length() * 60 - 1e-6)));
}

// Bad clips, each in a resource folder of its own.
class BadClipTest : public VideoPlayerTest {
protected:
    // Writes the bytes as they are, in binary mode, replacing a file of the same name. Files are
    // placed before Reboot, so the new runtime finds them from its start.
    void Place(const std::string& name, const std::vector<char>& bytes)
    {
        fs::create_directories(fs::path(folder.path()) / "Level/Video");
        std::ofstream out(fs::path(folder.path()) / "Level/Video" / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // A fresh runtime over the folder, its clips registered.
    void Reboot()
    {
        // The registration made in SetUp went to the runtime that is replaced here, so it has to
        // be repeated for the new one.
        Boot(folder.path());
        RegisterVideoClips(runtime->resources());
    }
    TestSupport::TempDir folder;
};

// A file that cannot be opened gives an empty vector and no error, so callers check the size or
// the result of what they build from it.
std::vector<char> ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

TEST_F(BadClipTest, AMissingOrUnreadableClipLogsOnceAndFinishesAtOnce)
{
    // Two of the three cases need a file; Clip_Missing is deliberately never placed.
    Place("Clip_Garbage.webm", std::vector<char>(4096, 'x'));
    Place("Clip_Empty.webm", {});
    Reboot();
    for (const char* name : { "Clip_Missing", "Clip_Garbage", "Clip_Empty" }) {
        SCOPED_TRACE(name);
        const std::string path = std::string("Level/Video/") + name;
        ends = 0;
        // Opened before the player is made, because the line is expected as soon as the path is
        // set.
        LogCapture log;
        VideoPlayer* player = MakePlayer(VideoDecoding::Frames, path);
        EXPECT_FALSE(player->clip());
        EXPECT_EQ(log.Count(path), 1u);
        // Together with the count above: one line in all, and it is the one naming the clip.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(player->length(), 0.0);
        player->Play();
        EXPECT_FALSE(player->isPlaying());
        // The end event has arrived after one step, although a clip of length 0 never plays a
        // frame.
        Step();
        EXPECT_EQ(ends, 1) << "whoever waits for the end is not left waiting";
        StepFrames(5);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST_F(BadClipTest, ACutOffClipLogsOnceAndStillEndsOnTime)
{
    auto bytes = ReadAll(fs::path(TestSupport::ResourceRoot()) / "Level/Video/Clip_Nature.webm");
    ASSERT_GT(bytes.size(), 1000u);
    // Keeps the first two fifths, so 1000 bytes become 400: the header at the front survives and
    // the cut falls into the data.
    bytes.resize(bytes.size() * 2 / 5);
    Place("Clip_Cut.webm", bytes);
    Reboot();
    LogCapture log;
    VideoPlayer* player = MakePlayer(VideoDecoding::Frames, "Level/Video/Clip_Cut");
    ASSERT_TRUE(player->clip()) << "the header is whole: the clip knows its length";
    EXPECT_LT(player->length(), 1.5) << "it plays as long as its tracks last, not as its header says";
    ASSERT_TRUE(WaitPrepared(player));
    player->Play();
    Step(1.0 / 60);
    const int steps = PlayToEnd(player);
    // The steps follow the length the clip reports, even though the decoder will not get through
    // all of its data.
    EXPECT_EQ(steps, static_cast<int>(std::ceil(player->length() * 60 - 1e-6)));
    EXPECT_EQ(ends, 1);
    // The frames above took no real time; the decoder finds the cut a little later.
    for (int i = 0; i < 1000 && log.Lines().empty(); ++i) {
        Step(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Ten more frames give a repeated line the chance to appear before the count is taken.
    StepFrames(10);
    EXPECT_EQ(log.Count("Clip_Cut"), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The Matroska "Duration" element (id 0x4489) set to `milliseconds`: a container that
// states a length its tracks do not hold.
void StateDuration(std::vector<char>& bytes, double milliseconds)
{
    // Looks for the two id bytes and rewrites the number behind them in place, at its old width,
    // so nothing after it moves. The bound leaves room for the widest form: id, size byte and 8
    // bytes of value end at i + 10.
    for (size_t i = 0; i + 11 < bytes.size(); ++i) {
        if (bytes[i] != '\x44' || bytes[i + 1] != '\x89')
            continue;
        const auto size = static_cast<unsigned char>(bytes[i + 2]);
        // The size byte carries a marker in its top bit, so 0x88 means 8 bytes, a double, and 0x84
        // means 4, a float. Any other size is taken as a chance match of the id bytes, and the
        // search goes on.
        if (size == 0x88) {
            uint64_t bits = 0;
            std::memcpy(&bits, &milliseconds, 8);
            // Matroska stores numbers with the highest byte first, so the shift starts at the top
            // byte: as a float, 2000 is 0x444FA000 >> 0 in no other order than the one written by
            // this loop.
            for (int b = 0; b < 8; ++b)
                bytes[i + 3 + static_cast<size_t>(b)] = static_cast<char>((bits >> (56 - 8 * b)) & 0xFF);
            return;
        }
        if (size == 0x84) {
            const auto value = static_cast<float>(milliseconds);
            uint32_t bits = 0;
            std::memcpy(&bits, &value, 4);
            for (int b = 0; b < 4; ++b)
                bytes[i + 3 + static_cast<size_t>(b)] = static_cast<char>((bits >> (24 - 8 * b)) & 0xFF);
            return;
        }
    }
    ADD_FAILURE() << "no Duration element";
}

TEST_F(BadClipTest, AStatedLengthIsHeldToTheTracksAndToAMinute)
{
    const auto whole = ReadAll(fs::path(TestSupport::ResourceRoot()) / "Level/Video/Clip_Nature.webm");
    auto endless = whole;
    // 1e15 ms are 1e12 s, the figure the log line below has to quote.
    StateDuration(endless, 1e15);
    Place("Clip_Endless.webm", endless);
    Reboot();
    LogCapture log;
    auto clip = LoadVideoClip("Level/Video/Clip_Endless");
    ASSERT_TRUE(clip);
    // The unchanged clip, read from memory, gives the length the altered one must fall back to.
    auto real = VideoClip::FromBytes(std::vector<uint8_t>(whole.begin(), whole.end()), "Whole");
    ASSERT_TRUE(real);
    EXPECT_NEAR(clip->length(), real->length(), VideoClip::kLengthTolerance);
    EXPECT_EQ(log.Count("Video clip 'Level/Video/Clip_Endless' states 1000000000000.00 s but its tracks hold"), 1u);

    // A clip whose tracks really last longer than a minute plays for a minute.
    TestSupport::TempDir dir;
    VideoWriterOptions options;
    options.width = 16;
    options.height = 16;
    // One tiny picture a second and no sound make a clip of over a minute cheap to write: 70
    // frames are 70 s.
    options.frameRate = 1;
    options.channels = 0;
    std::string error;
    auto writer = VideoWriter::Open(dir.path() + "/Long.webm", options, error);
    ASSERT_TRUE(writer) << error;
    const std::vector<uint8_t> picture(16 * 16 * 4, 128);
    for (int f = 0; f < 70; ++f)
        ASSERT_TRUE(writer->WriteFrame(picture.data())) << writer->error();
    ASSERT_TRUE(writer->Finish()) << writer->error();
    // Drops the line about the other clip, so the count below concerns this one alone.
    log.Clear();
    auto longClip = VideoClip::FromFile(dir.path() + "/Long.webm", "Long");
    ASSERT_TRUE(longClip);
    EXPECT_EQ(longClip->length(), VideoClip::kMaxLength);
    EXPECT_EQ(log.Count("Video clip 'Long' is 70.00 s long, more than 60 s; it plays as 60 s"), 1u);
}

// Clips are confined to the resource root like every resource: a linked "Level" or
// "Level/Video" folder leading out of it is not followed; a file too large to hold is
// refused unread.
TEST_F(BadClipTest, ClipsOutsideTheRootOrTooLargeAreNotRead)
{
    const auto bytes = ReadAll(fs::path(TestSupport::ResourceRoot()) / "Level/Video/Clip_Nature.webm");
    TestSupport::TempDir outside;
    fs::create_directories(fs::path(outside.path()) / "Video");
    std::ofstream(fs::path(outside.path()) / "Video/Clip_Out.webm", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    for (const char* linked : { "Level", "Level/Video" }) {
        SCOPED_TRACE(linked);
        // Each pass builds the folder anew. Removing a tree does not follow links, so the link of
        // the previous pass goes and the folder it points to stays.
        fs::remove_all(fs::path(folder.path()) / "Level");
        fs::create_directories(fs::path(folder.path()) / "Level");
        // For "Level" this takes away the empty folder just made, which would stand in the way of
        // the link; for "Level/Video" nothing is there yet and the call does nothing.
        fs::remove(fs::path(folder.path()) / linked);
        // The targets differ so that Level/Video/Clip_Out.webm leads to the same outside file in
        // both passes. The file exists and is a whole clip, so only its place can be the reason
        // for the refusal.
        fs::create_directory_symlink(std::string(linked) == "Level" ? outside.path() : outside.path() + "/Video",
            fs::path(folder.path()) / linked);
        LogCapture log;
        Reboot();
        EXPECT_FALSE(LoadVideoClip("Level/Video/Clip_Out"));
        EXPECT_TRUE(log.Contains("leads out of the resource root"));
    }

    fs::remove_all(fs::path(folder.path()) / "Level");
    Place("Clip_Huge.webm", bytes);
    // Grows a good clip to one byte over the limit: 64 MiB are 67108864 bytes, and the log has to
    // name 67108865. The beginning stays readable, so the size alone decides.
    fs::resize_file(fs::path(folder.path()) / "Level/Video/Clip_Huge.webm", VideoClip::kMaxFileBytes + 1);
    Reboot();
    LogCapture log;
    EXPECT_FALSE(LoadVideoClip("Level/Video/Clip_Huge"));
    EXPECT_EQ(log.Count("Video clip 'Level/Video/Clip_Huge' cannot be read: 67108865 bytes, more than the limit"), 1u);
}

TEST_F(VideoPlayerTest, DestroyingAPlayerMidClipStopsItsDecoderAndSkipsGoneListeners)
{
    VideoPlayer* player = MakePlayer(VideoDecoding::Frames);
    GameObject* listener = GameObject::Create("Listener");
    int heard = 0;
    // The second argument ties this listener to an object; the one added by MakePlayer has no such
    // owner and goes on counting.
    player->AddLoopPointReached([&](VideoPlayer&) { ++heard; }, listener);
    player->isLooping = true;
    player->Play();
    StepFrames(10);
    Destroy(listener);
    Step();
    // A whole length on top of the few frames already played crosses the end once. The fixture's
    // counter proves that the event was sent, so a zero in the other means it was skipped.
    StepSeconds(player->length(), 1.0 / 60);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(heard, 0);
    Destroy(player->gameObject());
    Step(); // the decoder thread is joined with the component; nothing is left running
    Step();
}

TEST_F(VideoPlayerTest, AWrittenClipReadsBackWithItsLengthColoursAndSound)
{
    TestSupport::TempDir dir;
    const std::string file = dir.path() + "/Plain.webm";
    VideoWriterOptions options;
    options.width = 64;
    options.height = 96;
    options.frameRate = 10;
    std::string error;
    auto writer = VideoWriter::Open(file, options, error);
    ASSERT_TRUE(writer) << error;
    // Red over blue, first row at the top.
    std::vector<uint8_t> picture(64 * 96 * 4);
    for (size_t i = 0; i < picture.size(); i += 4) {
        // Rows are stored from the top, so the first half of the bytes is the upper half of the
        // picture.
        const bool top = i < picture.size() / 2;
        picture[i] = top ? 230 : 20;
        picture[i + 1] = 40;
        picture[i + 2] = top ? 20 : 230;
        picture[i + 3] = 255;
    }
    std::vector<float> tone(4800);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * std::sin(static_cast<float>(i) * 0.06f);
    // Each round adds a tenth of a second of picture and 4800 samples of sound. Twenty rounds give
    // 2 s and 96000 samples, which the checks below expect to last equally long.
    for (int f = 0; f < 20; ++f) {
        ASSERT_TRUE(writer->WriteFrame(picture.data())) << writer->error();
        ASSERT_TRUE(writer->WriteAudio(tone)) << writer->error();
    }
    ASSERT_TRUE(writer->Finish()) << writer->error();

    auto clip = VideoClip::FromFile(file, "Plain");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 2.0, 0.05);
    EXPECT_EQ(clip->width(), 64);
    EXPECT_EQ(clip->height(), 96);
    EXPECT_TRUE(clip->hasAudio());

    VideoPlayer* player = MakePlayer(VideoDecoding::Frames, "");
    // This clip lies outside the resource root, so it is handed over directly instead of by path.
    player->SetClip(clip);
    ASSERT_TRUE(WaitPrepared(player));
    player->Play();
    // Rows 10 and 85 lie well away from the edge between the colours at row 48, where lossy coding
    // blends them. 230 / 255 is 0.90 and 20 / 255 is 0.08, the values expected below.
    const Color top = player->targetTexture->GetPixel(32, 10);
    const Color bottom = player->targetTexture->GetPixel(32, 85);
    EXPECT_NEAR(top.r, 0.9f, 0.06f);
    EXPECT_NEAR(top.b, 0.08f, 0.06f);
    EXPECT_NEAR(bottom.r, 0.08f, 0.06f);
    EXPECT_NEAR(bottom.b, 0.9f, 0.06f);
    auto* source = player->GetComponent<AudioSource>();
    ASSERT_TRUE(source && source->clip());
    EXPECT_NEAR(source->clip()->length(), 2.0f, 0.05f);

    std::string bad;
    // Only the width differs from the options that worked above, so the odd number is what gets
    // refused, with a reason in the error text.
    options.width = 63;
    EXPECT_FALSE(VideoWriter::Open(dir.path() + "/Odd.webm", options, bad));
    EXPECT_FALSE(bad.empty());
}

} // namespace
