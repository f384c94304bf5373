// The notice that progress cannot be saved, over the game's own screens: it shows in the
// band under the top bar, clear of every text and control the screen shows (it may lie
// over a picture for the few seconds it shows).
#include "content/scenes/GameContent.h"
#include "framework/core/FrameworkStatics.h"
#include "framework/setup/FrameworkSetup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SaveHealth.h"
#include "platform/engine/Scene.h"
#include "platform/host/Host.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SaveProblemNotice.h"
#include "platform/ui/Selectable.h"
#include "tests/support/EngineTest.h"

#include <fstream>

namespace {

// True when the two areas overlap. The comparisons are strict, so rectangles that only share an
// edge do not count: one ending at x = 10 and one starting at x = 10 are clear of each other.
bool Intersect(const Engine::Rect& a, const Engine::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(SaveProblemNotice, ShowsClearOfTheTopBarOfTheHomeScreen)
{
    // Three portrait shapes, with width to height of about 0.56, 0.45 and 0.75, since a band that
    // is clear on one may be covered on another.
    for (const auto& [width, height] : { std::pair { 540, 960 }, std::pair { 540, 1200 }, std::pair { 768, 1024 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // Statics outlive a host, so each size clears what the one before left before it builds
        // its own.
        TernFramework::Core::ResetFrameworkStatics();
        Engine::SaveHealth::Reset();
        TestSupport::TempDir data;
        // The data folder is a file: nothing can be saved.
        const std::string blocked = data.path() + "/blocked";
        // The temporary stream closes at the end of this statement, so the file is on disk before
        // the host is given its path as a folder.
        std::ofstream(blocked) << "x";
        Engine::HostOptions options;
        options.headless = true;
        options.dataDir = blocked;
        options.resourceRoot = TestSupport::ResourceRoot();
        options.width = width;
        options.height = height;
        auto host = Engine::CreateHost(options);
        ASSERT_TRUE(host);
        TernFramework::Core::RegisterFrameworkKits();
        Engine::SaveProblemNotice* notice = Engine::SaveProblemNotice::Install();
        Content::RegisterGameContent(true, "");
        host->runtime().scenes().LoadScene("Launcher");
        // Both must hold in the same frame, the home screen up and the notice showing. After 600
        // frames the loop gives up, and the two asserts tell which one was missing.
        for (int i = 0; i < 600 && !(Engine::GameObject::Find("UI_GameStartInfo") && notice->showing()); ++i)
            host->StepFrame();
        ASSERT_TRUE(notice->showing());
        ASSERT_TRUE(Engine::GameObject::Find("UI_GameStartInfo"));
        host->StepFrame();

        // The notice's text area stands for the notice in all the checks below.
        const auto* label = dynamic_cast<Engine::RectTransform*>(notice->label()->transform());
        const Engine::Rect shown = label->WorldRect();
        EXPECT_GT(shown.y, 0.0f);
        EXPECT_LT(shown.y + shown.height, static_cast<float>(height));
        const float screen = static_cast<float>(width) * static_cast<float>(height);
        auto& scenes = host->runtime().scenes();
        // The keep-alive scene is added by hand to those reached by index, so that controls living
        // there are compared too.
        std::vector<Engine::Scene*> all { &scenes.keepAlive() };
        for (size_t i = 0; i < scenes.sceneCount(); ++i)
            all.push_back(scenes.GetSceneAt(i));
        int checked = 0;
        for (Engine::Scene* scene : all) {
            for (Engine::GameObject* root : scene->GetRootGameObjects()) {
                for (Engine::Graphic* graphic : root->GetComponentsInChildren<Engine::Graphic>()) {
                    auto* rect = dynamic_cast<Engine::RectTransform*>(graphic->transform());
                    // The notice's own graphics are passed over, as its label would overlap
                    // itself. So is anything almost transparent.
                    if (!rect || graphic->transform()->IsChildOf(notice->transform()) || graphic->color.a < 0.05f)
                        continue;
                    const Engine::Rect r = rect->WorldRect();
                    // Texts and controls; not backdrops, panels and pictures.
                    const bool text = dynamic_cast<Engine::Label*>(graphic) != nullptr;
                    const bool control = graphic->GetComponent<Engine::Selectable>() != nullptr;
                    // Anything over a quarter of the screen counts as a backdrop even when it can
                    // be tapped: at 540x960 that is more than 129600 square units.
                    if (!(text || control) || r.width * r.height > screen * 0.25f || r.width <= 0 || r.height <= 0)
                        continue;
                    ++checked;
                    EXPECT_FALSE(Intersect(shown, r)) << graphic->gameObject()->name() << " at " << r.x << "," << r.y
                                                      << " " << r.width << "x" << r.height;
                }
            }
        }
        // Without this, a screen on which nothing was found to compare would pass.
        EXPECT_GT(checked, 5);
        host.reset();
    }
    // Leaves no framework state or save failure behind for later tests in this process.
    TernFramework::Core::ResetFrameworkStatics();
    Engine::SaveHealth::Reset();
}

} // namespace
