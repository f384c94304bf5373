/*
 * Plays the clips of one folder in an endless round on a textured quad, above a bar that grows
 * with the clip's time. The scene builder gathers the sorted paths, gives the quad's material and
 * the player the same texture, and hands paths, player and bar to the carousel. From then on the
 * player's events lead: opening a clip prepares it, the prepared event starts it, and the end
 * event sets a flag that the next Update turns into the next clip.
 */
#include "content/video/VideoSandbox.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace Content {
using namespace Engine;

namespace {
// 360 by 640 has the same 9 to 16 shape as the quad of 3.6 by 6.4, so the picture isn't distorted;
// change both together.
constexpr int kPictureWidth = 360;
constexpr int kPictureHeight = 640;

// Plays the clips one after the other; the next is prepared as soon as one ends.
class ClipCarousel : public Behaviour {
public:
    std::vector<std::string> paths;
    Ref<VideoPlayer> player;
    Ref<Transform> bar;

    void Start() override
    {
        if (auto* p = player.Get()) {
            p->AddPrepareCompleted([](VideoPlayer& v) { v.Play(); }, this);
            // Only sets a flag, so the player isn't given a new clip in the middle of its own
            // event. Both handlers are attached before the first Open, which may already raise
            // them.
            p->AddLoopPointReached([this](VideoPlayer&) { next_ = true; }, this);
        }
        Open();
    }
    void Update() override
    {
        VideoPlayer* p = player.Get();
        if (!p)
            return;
        if (next_) {
            // Cleared before Open: a clip that fails there can end at once and set the flag again,
            // and clearing it afterwards would stop the round.
            next_ = false;
            // Three clips give 0, 1, 2, 0. The lower bound of 1 avoids a division by zero when
            // there are none.
            index_ = (index_ + 1) % std::max<size_t>(1, paths.size());
            Open();
        }
        if (Transform* b = bar.Get()) {
            const float share = p->length() > 0 ? static_cast<float>(p->time() / p->length()) : 0.0f;
            // Scaling works from the centre, so the bar also moves by half its growth: at a share
            // of 0.5 it is 1.8 wide around -0.9, and its left edge stays at -1.8. The minimum
            // keeps the scale above zero.
            b->SetLocalScale({ std::max(0.001f, share) * 3.6f, 0.12f, 0.05f });
            b->SetLocalPosition({ -1.8f + share * 1.8f, -3.45f, -0.05f });
        }
    }

private:
    void Open()
    {
        VideoPlayer* p = player.Get();
        if (!p || paths.empty())
            return;
        p->SetClipPath(paths[index_]);
        p->Prepare();
        // A clip that does not load finishes at once and the next one gets its turn.
        if (!p->clip())
            p->Play();
    }
    size_t index_ = 0;
    bool next_ = false;
};

std::vector<std::string> ClipPaths(const std::string& root)
{
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    std::error_code ec;
    // With the error code, a missing folder gives an empty list instead of an exception. The match
    // is case-sensitive, and the extension is dropped: "a.webm" becomes "Level/Video/a".
    for (const auto& e : fs::directory_iterator(fs::path(root) / "Level/Video", ec))
        if (e.path().extension() == ".webm" || e.path().extension() == ".mp4")
            paths.push_back("Level/Video/" + e.path().stem().string());
    // Directory order is unspecified; sorting makes the round the same on each run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

void BuildVideoSandbox(Scene&)
{
    auto& settings = RenderSettings::Current();
    settings.ambientLight = Color { 0.7f, 0.7f, 0.75f, 1 };
    settings.fog = false;
    GameObject* light = GameObject::Create("Directional Light");
    light->AddComponent<Light>()->intensity = 0.5f;
    light->transform()->SetEulerAngles({ 40, 20, 0 });

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color { 0.98f, 0.82f, 0.45f, 1 };
    camera->fieldOfView = 50;
    cameraObject->transform()->SetPosition({ 0, 0, -9 });

    // The screen: a frame, the picture on a quad in front of it, the time bar below.
    GameObject* frame = CreatePrimitive(PrimitiveType::Cube, Color { 0.25f, 0.2f, 0.35f, 1 }, "Frame");
    frame->transform()->SetPosition({ 0, 0.2f, 0.1f });
    frame->transform()->SetLocalScale({ 3.9f, 7.5f, 0.1f });

    auto texture = std::make_shared<Texture2D>(kPictureWidth, kPictureHeight);
    texture->name = "VideoSandbox";
    texture->Fill(Color { 0, 0, 0, 1 });
    auto material = std::make_shared<Material>(Color { 1, 1, 1, 1 }, "VideoSandbox");
    material->mainTexture = texture;
    material->unlit = true;
    GameObject* screen = GameObject::Create("Screen");
    auto* quad = screen->AddComponent<MeshRenderer>();
    quad->primitive = PrimitiveType::Quad;
    quad->SetSharedMaterial(material);
    screen->transform()->SetPosition({ 0, 0.35f, 0 });
    screen->transform()->SetLocalScale({ 3.6f, 6.4f, 1 });

    GameObject* bar = CreatePrimitive(PrimitiveType::Cube, Color { 1.0f, 0.45f, 0.3f, 1 }, "TimeBar");
    // A sibling of the frame, whose uneven scale would distort a child.
    bar->transform()->SetParent(frame->transform()->parent(), false);

    auto* player = screen->AddComponent<VideoPlayer>();
    player->targetTexture = texture;
    auto* carousel = screen->AddComponent<ClipCarousel>();
    carousel->paths = ClipPaths(Runtime::Current()->resources().root());
    carousel->player = player;
    carousel->bar = bar->transform();
    if (carousel->paths.empty())
        Log::Warning("VideoSandbox: no clips under Level/Video");
}
} // namespace

void RegisterVideoSandbox()
{
    Runtime* runtime = Runtime::Current();
    RegisterVideoClips(runtime->resources());
    runtime->scenes().Register("VideoSandbox", BuildVideoSandbox);
}

} // namespace Content
