// clipmaker: renders the question clips with the engine offscreen and encodes them.
//   clipmaker [--out DIR] [--only Clip_Animals ...] [--seconds 3] [--width 360] [--height 640]
//   clipmaker --measure DIR   decodes every clip in DIR and prints decoding figures
// Next to the clips it writes Clips.json, the subjects each clip shows.
// Each clip is its scene stepped at a fixed frame time (so the output is the same on
// every run and machine speed) and its tune.
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/GlWindow.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Screenshot.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoWriter.h"
#include "tools/clipmaker/ClipMeasure.h"
#include "tools/clipmaker/ClipScenes.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Engine;

namespace {
// main binds the fields to command-line options, so these defaults stand wherever an option is
// absent. With them a clip is 3 s at 30 frames per second, which makes 90 frames.
struct Settings {
    std::string out = "resources/Level/Video";
    std::vector<std::string> only;
    float seconds = 3.0f;
    int width = 360;
    int height = 640;
    int fps = 30;
    int quality = 36;
    std::string preview; // folder for a PNG of each clip's middle frame
};

// Half-size middle frames side by side, six to a row, for one look at every clip.
struct Sheet {
    // Each tile holds width * height * 4 RGBA bytes; a 360x640 clip gives a 180x320 tile of 230400
    // bytes.
    std::vector<std::vector<uint8_t>> tiles; // bottom row first, as read back
    // One size serves every tile. AddToSheet sets it anew on each call, which holds because all
    // clips of a run share the same Settings.
    int width = 0;
    int height = 0;
};

// Halves the picture by keeping every second pixel of every second row, without blending. The rows
// must still be bottom first, as WriteSheet stacks them that way, so MakeClip calls this before
// FlipRows.
void AddToSheet(Sheet& sheet, const std::vector<uint8_t>& rgba, int w, int h)
{
    sheet.width = w / 2;
    sheet.height = h / 2;
    std::vector<uint8_t> tile(static_cast<size_t>(sheet.width) * sheet.height * 4);
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x)
            for (int c = 0; c < 4; ++c)
                tile[(static_cast<size_t>(y) * sheet.width + x) * 4 + c]
                    = rgba[(static_cast<size_t>(y * 2) * w + x * 2) * 4 + c];
    sheet.tiles.push_back(std::move(tile));
}

// An empty sheet counts as success, so a run in which no clip reached its middle frame gets no
// extra failure from here.
bool WriteSheet(const Sheet& sheet, const std::string& file)
{
    if (sheet.tiles.empty())
        return true;
    const int columns = std::min<int>(6, static_cast<int>(sheet.tiles.size()));
    // Rounds up so that a part-filled last row still gets its place: 13 tiles give 6 columns and
    // (13 + 5) / 6 = 3 rows.
    const int rows = (static_cast<int>(sheet.tiles.size()) + columns - 1) / columns;
    const int W = columns * sheet.width, H = rows * sheet.height;
    // Filled with 255, so the unused cells of the last row come out opaque white.
    std::vector<uint8_t> out(static_cast<size_t>(W) * H * 4, 255);
    for (size_t i = 0; i < sheet.tiles.size(); ++i) {
        // Bottom-first rows: the first tile row of the sheet is its top, so it sits highest.
        const int col = static_cast<int>(i) % columns, row = rows - 1 - static_cast<int>(i) / columns;
        // Copied row by row, because a sheet row is W pixels wide while a tile row is only
        // sheet.width; the offsets are counted in pixels and multiplied by 4 for bytes.
        for (int y = 0; y < sheet.height; ++y)
            std::copy_n(sheet.tiles[i].begin() + static_cast<std::ptrdiff_t>(y) * sheet.width * 4, sheet.width * 4,
                out.begin() + (static_cast<std::ptrdiff_t>(row * sheet.height + y) * W + col * sheet.width) * 4);
    }
    return WritePng(file, out, W, H);
}

// Renders, encodes and moves one clip into place. Each clip gets its own Runtime, and the final
// name is touched only by the rename at the end, so a failure on the way leaves an earlier clip of
// that name as it was.
bool MakeClip(const std::string& name, const Settings& s, GlRenderDevice& device, const fs::path& scratch, Sheet& sheet)
{
    RuntimeConfig config;
    config.dataDir = scratch.string();
    Runtime runtime(config);
    // The screen size is set before the scene loads, so scene code that reads it while loading
    // sees the clip's size.
    runtime.app().screenWidth = s.width;
    runtime.app().screenHeight = s.height;
    // Registration has to come before LoadScene, which finds the scene by this name. The result is
    // not tested because main has already rejected names outside ClipNames.
    ClipMaker::RegisterClipScene(runtime, name);
    runtime.scenes().LoadScene(name);

    VideoWriterOptions options;
    options.width = s.width;
    options.height = s.height;
    options.frameRate = s.fps;
    options.quality = s.quality;
    const fs::path file = fs::path(s.out) / (name + ".webm");
    // The temporary file sits in the same folder as the final one, so the rename does not have to
    // cross file systems.
    const fs::path temp = fs::path(s.out) / (name + ".partial.webm");
    std::string error;
    auto writer = VideoWriter::Open(temp.string(), options, error);
    if (!writer) {
        Log::Error(name + ": " + error);
        return false;
    }
    const std::vector<float> tune = ClipMaker::ClipTune(name, s.seconds, options.sampleRate);
    // Rounds to the nearest frame: 0.5 s at 25 fps is 12.5 and gives 13. The smallest allowed
    // input, 0.5 s at 1 fps, still gives 1, so the division below never divides by zero.
    const int frames = static_cast<int>(s.seconds * static_cast<float>(s.fps) + 0.5f);
    const size_t perFrame = tune.size() / static_cast<size_t>(frames);
    std::vector<uint8_t> rgba;
    for (int i = 0; i < frames; ++i) {
        // The step is the clip's frame time, not the time that passed, so slow rendering does not
        // change the motion.
        runtime.Step(1.0 / s.fps);
        RenderFrame frame;
        SceneDrawer::Collect(runtime, device, frame, s.width, s.height);
        device.Render(frame, s.width, s.height);
        int w = 0, h = 0;
        // The size must match exactly: WriteFrame gets a bare pointer and relies on the size given
        // in the options.
        if (!device.ReadPixels(rgba, w, h) || w != s.width || h != s.height) {
            Log::Error(name + ": the rendered picture cannot be read back");
            return false;
        }
        // For 90 frames this is frame 45. The picture is taken before FlipRows because WritePng is
        // handed bottom-first rows here, as it is in WriteSheet.
        if (!s.preview.empty() && i == frames / 2) {
            if (!WritePng((fs::path(s.preview) / (name + ".png")).string(), rgba, w, h))
                Log::Warning(name + ": the preview picture cannot be written");
            AddToSheet(sheet, rgba, w, h);
        }
        FlipRows(rgba, w, h);
        const size_t from = static_cast<size_t>(i) * perFrame;
        // The last frame takes what the integer division left over. With 100 samples and 30 frames
        // each frame gets 3, and the last one gets samples 87 to 99, so the tune is written whole.
        const size_t to = i + 1 == frames ? tune.size() : from + perFrame;
        if (!writer->WriteFrame(rgba.data())
            || !writer->WriteAudio(std::span<const float>(tune.data() + from, to - from))) {
            Log::Error(name + ": " + writer->error());
            return false;
        }
    }
    if (!writer->Finish()) {
        Log::Error(name + ": " + writer->error());
        return false;
    }
    // The codec names are copied now because the writer is gone by the time they are printed.
    const std::string codecs = writer->videoCodec() + " + " + writer->audioCodec();
    // Destroyed before the rename, so the writer is done with the file when it takes its final
    // name.
    writer.reset();
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        Log::Error(name + ": cannot move the clip into place: " + ec.message());
        return false;
    }
    std::printf("%s: %d frames %dx%d, %s, %ju bytes\n", file.string().c_str(), frames, s.width, s.height,
        codecs.c_str(), static_cast<uintmax_t>(fs::file_size(file, ec)));
    return true;
}

// The clip -> subjects table next to the clips, for the content checker: every clip the
// scenes cover, in name order, one line each.
bool WriteManifest(const fs::path& folder)
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto& name : ClipMaker::ClipNames())
        list.push_back({ { "Clip", name }, { "Subjects", ClipMaker::ClipSubjects(name) } });
    // The outer array is put together by hand to get one entry per line; dump() without an indent
    // keeps each entry on a single line, and the last one gets no comma, as JSON requires.
    std::string text = "[\n";
    for (size_t i = 0; i < list.size(); ++i)
        text += "  " + list[i].dump() + (i + 1 < list.size() ? ",\n" : "\n");
    text += "]\n";
    const fs::path file = folder / "Clips.json";
    const fs::path temp = folder / "Clips.json.partial";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing here brings a write error, such as a full disk, to light before the rename; the
        // block's end then closes the file.
        if (!out.flush()) {
            Log::Error("clipmaker: cannot write " + temp.string());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        Log::Error("clipmaker: cannot move " + file.string() + " into place: " + ec.message());
        return false;
    }
    std::printf("%s: %zu clips\n", file.string().c_str(), list.size());
    return true;
}
} // namespace

// A clip that fails is counted and the others are still made; the exit code is 0 only if nothing
// failed.
int main(int argc, char** argv)
{
    Settings s;
    std::string measure;
    CLI::App app { "Renders and encodes the question clips" };
    app.add_option("--out", s.out, "Folder the clips are written to");
    app.add_option("--only", s.only, "Clip names to make (all when absent)");
    app.add_option("--seconds", s.seconds, "Length of each clip")->check(CLI::Range(0.5f, 10.0f));
    app.add_option("--width", s.width, "Picture width (even)");
    app.add_option("--height", s.height, "Picture height (even)");
    app.add_option("--fps", s.fps, "Frames per second")->check(CLI::Range(1, 60));
    app.add_option("--quality", s.quality, "Constant-quality level (lower is better and bigger)")
        ->check(CLI::Range(4, 63));
    app.add_option("--preview", s.preview, "Folder for a PNG of each clip's middle frame");
    app.add_option("--measure", measure, "Decode every clip of this folder and print the figures");
    CLI11_PARSE(app, argc, argv);

    // Measuring returns before any window or GL device is created.
    if (!measure.empty())
        return ClipMaker::Measure(measure) ? 0 : 1;

    // The last argument 0 keeps a driver already set in the environment. It must run before the
    // window is created, since SDL reads the variable when its video part starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GlWindowOptions windowOptions;
    windowOptions.width = s.width;
    windowOptions.height = s.height;
    windowOptions.resizable = false;
    windowOptions.hidden = true;
    windowOptions.vsync = false;
    std::string error;
    auto window = GlWindow::Create(windowOptions, &error);
    if (!window) {
        Log::Error("clipmaker: no GL window: " + error);
        return 1;
    }
    auto device = GlRenderDevice::Create(&error);
    if (!device) {
        Log::Error("clipmaker: no GL device: " + error);
        return 1;
    }
    std::vector<std::string> names = s.only.empty() ? ClipMaker::ClipNames() : s.only;
    std::error_code ec;
    fs::create_directories(s.out, ec);
    if (!s.preview.empty())
        fs::create_directories(s.preview, ec);
    // The process id keeps runs that go on at the same time out of each other's scratch folder.
    const fs::path scratch = fs::temp_directory_path(ec) / ("clipmaker-" + std::to_string(getpid()));
    int failed = 0;
    Sheet sheet;
    for (const auto& name : names) {
        if (std::find(ClipMaker::ClipNames().begin(), ClipMaker::ClipNames().end(), name)
            == ClipMaker::ClipNames().end()) {
            Log::Error("clipmaker: no scene for '" + name + "'");
            ++failed;
            continue;
        }
        if (!MakeClip(name, s, *device, scratch, sheet))
            ++failed;
    }
    fs::remove_all(scratch, ec);
    if (!WriteManifest(s.out))
        ++failed;
    // A sheet that cannot be written fails the run, whereas a single preview picture only logs a
    // warning.
    if (!s.preview.empty() && !WriteSheet(sheet, (fs::path(s.preview) / "sheet.png").string()))
        ++failed;
    return failed ? 1 : 0;
}
