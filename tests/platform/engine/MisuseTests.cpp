// Programmer misuse of the engine: a release build logs an "Engine misuse" line and takes
// the safe path; a debug build stops at once.
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineTest.h"

#include <functional>
#include <string>

using namespace Engine;

namespace {

// Commits each misuse in turn and checks both the log line and the safe result. Before each case
// the runtime is either booted afresh or dropped, as its row asks. With NDEBUG the call runs in
// place under a log capture; otherwise it must end the process, so it runs as a death test. A last
// test, built only with NDEBUG, covers a null reference inside a hook.
class MisuseTest : public TestSupport::EngineTest { };

struct MisuseCase {
    const char* name;
    bool withRuntime; // else the call is made with no running engine
    const char* logged; // part of the misuse line
    std::function<void()> call; // makes the call and checks its safe result
};

class Holder : public Behaviour {
public:
    Ref<Transform> target; // never set
    // Throws on each frame, as target stays null; the hook guard has to catch it.
    void Update() override { target->SetLocalPosition({ 1, 2, 3 }); }
};

} // namespace

TEST_F(MisuseTest, EachMisuseIsLoggedAndTakesItsSafePath)
{
    const MisuseCase cases[] = {
        { "null Ref dereferenced", true, "a null Ref<Transform> was dereferenced",
            [] {
                Ref<Transform> none;
                // A dereference has no object to hand back, so here the safe path is an exception,
                // as it is for Runtime::Require. The other cases give null, a default or no
                // effect.
                EXPECT_THROW(none->localPosition(), NullRefError);
            } },
        { "GameObject::Create", false, "GameObject::Create('Lost') called with no running engine",
            [] { EXPECT_EQ(GameObject::Create("Lost"), nullptr); } },
        { "BuildScope", false, "BuildScope called with no running engine", [] { BuildScope scope; } },
        { "Resources.Load", false, "Resources.Load('Data/Doc') called with no running engine",
            [] { EXPECT_EQ(Resources::Load("Data/Doc"), nullptr); } },
        { "Resources.LoadAsync", false, "Resources.LoadAsync('Data/Doc') called with no running engine",
            [] {
                auto request = Resources::LoadAsync("Data/Doc");
                ASSERT_NE(request, nullptr);
                EXPECT_TRUE(request->isDone()); // nothing would ever complete it
                EXPECT_EQ(request->asset(), nullptr);
            } },
        { "Time", false, "Time called with no running engine",
            [] {
                Time::SetTimeScale(5);
                EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f); // the write went nowhere
            } },
        { "PlayerPrefs", false, "PlayerPrefs called with no running engine",
            [] {
                // The write is dropped, so the read gives the default passed to it, 1, and not 7.
                PlayerPrefs::SetInt("k", 7);
                EXPECT_EQ(PlayerPrefs::GetInt("k", 1), 1);
            } },
        { "Input", false, "Input called with no running engine", [] { EXPECT_FALSE(Input::GetMouseButton(0)); } },
        { "Runtime::Require", false, "Service lookup called with no running engine",
            [] { EXPECT_THROW(Runtime::Require("Service lookup"), NoRuntimeError); } },
        { "Random", false, "Random called with no running engine",
            [] {
                // The value is not fixed, so only its bounds are checked: a number must still come
                // back with no engine.
                const float v = Random::Range(0.0f, 1.0f);
                EXPECT_GE(v, 0.0f);
                EXPECT_LE(v, 1.0f);
            } },
    };
    for (const MisuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withRuntime)
            Boot();
        else
            runtime.reset();
#ifdef NDEBUG
        // Opened after Boot, so that lines logged while booting are not counted.
        LogCapture log;
        c.call();
        // At least one, because a case may misuse the engine more than once: the Time case both
        // writes and reads.
        EXPECT_GE(log.Count(std::string("Engine misuse: ") + c.logged), 1u);
        for (const LogLine& line : log.Lines())
            EXPECT_EQ(line.level, LogLevel::Error) << line.text;
#else
        // The call runs in a child process, so the test itself survives to try the next case.
        EXPECT_DEATH(c.call(), "Engine misuse"); // the logged text holds regex characters
#endif
    }
}

#ifdef NDEBUG
// Built only with NDEBUG, since otherwise the dereference would stop the whole process.
TEST_F(MisuseTest, ANullRefInsideAHookEndsTheHookWithALineNamingTheComponent)
{
    GameObject::Create("Keeper")->AddComponent<Holder>();
    LogCapture log;
    Step();
    Step();
    // Two steps give two lines: the failing component stays enabled, and repeated errors are not
    // merged.
    EXPECT_EQ(log.Count("Holder on 'Keeper' raised in Update: a null Ref<Transform> was dereferenced"), 2u);
    EXPECT_FALSE(runtime->inFrame());
}
#endif
