/*
 * Times every .webm and .mp4 clip of a folder in two ways and prints one line for each, then a
 * summary. A clip is first decoded alone for its throughput, then played in a runtime of its own,
 * where the cost of each frame step is taken. Totals add up across the clips, which run one after
 * another in path order. The result is false when the folder has no clips or one of them cannot be
 * opened.
 */
#include "tools/clipmaker/ClipMeasure.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/graphics/Material.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace ClipMaker {
using namespace Engine;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
double Ms(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}
} // namespace

bool Measure(const std::string& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty loop and ends
    // in the "no clips" message instead of an exception.
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".webm" || e.path().extension() == ".mp4")
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::printf("no clips in %s\n", folder.c_str());
        return false;
    }
    // The pid keeps the data folders of two runs at the same time apart.
    const fs::path scratch = fs::temp_directory_path(ec) / ("clipmeasure-" + std::to_string(getpid()));
    bool ok = true;
    double worstStep = 0, sumStep = 0, sumFps = 0;
    int steps = 0;
    for (const auto& file : files) {
        const auto probeStart = Clock::now();
        auto clip = VideoClip::FromFile(file, file.stem().string());
        const double probeMs = Ms(probeStart);
        if (!clip) {
            ok = false;
            continue;
        }
        // Throughput: the decoder alone, its queue drained as fast as it fills.
        const auto decodeStart = Clock::now();
        const int decoded = DecodeEveryFrame(*clip);
        const double decodeMs = Ms(decodeStart);
        // Main-thread cost: the player in a runtime at 60 frames a second.
        double clipWorst = 0, clipSum = 0;
        int clipSteps = 0;
        int worstAt = 0;
        uint64_t pictures = 0;
        {
            RuntimeConfig config;
            config.dataDir = scratch.string();
            Runtime runtime(config);
            VideoSettings::SetDecoding(runtime, VideoDecoding::Frames);
            runtime.scenes().Register("Measure", [](Scene&) {});
            runtime.scenes().LoadScene("Measure");
            runtime.Step(1.0 / 60);
            auto* player = GameObject::Create("Player")->AddComponent<VideoPlayer>();
            player->SetClip(clip);
            player->Prepare();
            // Steps of zero length let the runtime work without moving its time on; none of them
            // is timed.
            while (!player->isPrepared()) {
                runtime.Step(0);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // Pictures are counted as the rise of the texture's version from here: 3 now and 93 at
            // the end would mean 90 shown.
            const uint64_t version = player->targetTexture->version();
            player->Play();
            while (player->isPlaying()) {
                // Only the step is timed, and the sleep fills up the frame: 4 ms of work leaves
                // 12,667 microseconds. After a step over 16.667 ms the duration is negative and
                // the sleep returns at once.
                const auto t = Clock::now();
                runtime.Step(1.0 / 60);
                const double ms = Ms(t);
                // Must come before the maximum is raised, or it would never be true. Among equal
                // steps the first is kept.
                if (ms > clipWorst)
                    worstAt = clipSteps;
                clipWorst = std::max(clipWorst, ms);
                clipSum += ms;
                ++clipSteps;
                // Real time between frames, so the decoder runs as it would in the game.
                std::this_thread::sleep_for(
                    std::chrono::microseconds(16667) - std::chrono::microseconds(static_cast<int>(ms * 1000)));
            }
            pictures = player->targetTexture->version() - version;
        }
        // 300 frames in 1500 ms give 300 / 1.5 = 200 frames a second.
        const double fps = decoded / (decodeMs / 1000.0);
        std::printf("%-20s %5.2f s %dx%d %s/%s probe %.2f ms | decode %d frames in %.1f ms (%.0f fps) | "
                    "playing: %d frames, step mean %.3f ms max %.3f ms (step %d), %ju of %ju pictures shown\n",
            clip->name.c_str(), clip->length(), clip->width(), clip->height(), clip->videoCodec().c_str(),
            clip->audioCodec().c_str(), probeMs, decoded, decodeMs, fps, clipSteps, clipSum / std::max(1, clipSteps),
            clipWorst, worstAt, static_cast<uintmax_t>(pictures), static_cast<uintmax_t>(clip->frameCount()));
        worstStep = std::max(worstStep, clipWorst);
        sumStep += clipSum;
        steps += clipSteps;
        sumFps += fps;
    }
    std::printf("summary: %zu clips, decoder mean %.0f fps, main-thread step mean %.3f ms, worst %.3f ms\n",
        files.size(), sumFps / static_cast<double>(files.size()), sumStep / std::max(1, steps), worstStep);
    fs::remove_all(scratch, ec);
    return ok;
}

} // namespace ClipMaker
