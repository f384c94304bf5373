// TernInputManager: switching pointer input off and on, and the replay of a held press.
#include "framework/audio/TernInputManager.h"

#include "tests/framework/core/FrameworkFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::KeyCode;
using TernFramework::Core::TernInputManager;

// Feeds pointer and key events to the engine's input state and checks what TernInputManager lets
// through. isOpenDown and isOpenHold carry the state: 1 while the manager is switched off, 2 when
// it is switched on under a held finger, and 0 when nothing is pending. In state 2 the next query
// reports the held press as new and uses the replay up. A test moves on by calling Frame, since
// down and up flags last for one frame.
class InputManagerTest : public CoreTests::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        input = &TernInputManager::Init();
    }
    // A new frame: last frame's down/up flags are cleared, `events` feed this one.
    template <class F> void Frame(F&& events)
    {
        // Must come before the events, as it would otherwise wipe the down and up flags they have
        // just set.
        runtime->input().BeginFrame();
        events(runtime->input());
        Step();
    }
    void Frame()
    {
        Frame([](Engine::InputState&) {});
    }

    TernInputManager* input = nullptr;
};

TEST_F(InputManagerTest, InitCreatesOneActiveManager)
{
    // A second Init returns the manager that already exists, so the address is the same.
    EXPECT_EQ(&TernInputManager::Init(), input);
    EXPECT_EQ(TernInputManager::I.get(), input);
    EXPECT_TRUE(input->isActive);
    EXPECT_EQ(input->isOpenDown, 0);
    EXPECT_EQ(input->isOpenHold, 0);
}

TEST_F(InputManagerTest, ActiveManagerReportsThePointerAsItIs)
{
    Frame([](Engine::InputState& s) { s.PointerDown(0, { 100, 200 }); });
    EXPECT_TRUE(input->GetMouseButtonDown(0));
    EXPECT_TRUE(input->GetMouseButton(0));
    // Button 1 was not pressed, so the press of button 0 must not leak into it.
    EXPECT_FALSE(input->GetMouseButtonDown(1));
    EXPECT_EQ(input->mousePosition(), (Engine::Vector2 { 100, 200 }));
    Frame([](Engine::InputState& s) { s.PointerUp(0, { 100, 200 }); });
    EXPECT_FALSE(input->GetMouseButtonDown(0));
    EXPECT_TRUE(input->GetMouseButtonUp(0));
}

TEST_F(InputManagerTest, InactiveManagerHidesThePointerButNotTheKeys)
{
    // Switched off before the press, so the down, the hold and the later up are all hidden.
    input->DeActive();
    EXPECT_EQ(input->isOpenDown, 1);
    EXPECT_EQ(input->isOpenHold, 1);
    Frame([](Engine::InputState& s) {
        s.PointerDown(0, { 10, 10 });
        s.KeyDown(KeyCode::Space);
    });
    EXPECT_FALSE(input->GetMouseButtonDown(0));
    EXPECT_FALSE(input->GetMouseButton(0));
    EXPECT_TRUE(input->GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input->GetKey(KeyCode::Space));
    Frame([](Engine::InputState& s) {
        s.PointerUp(0, { 10, 10 });
        s.KeyUp(KeyCode::Space);
    });
    EXPECT_FALSE(input->GetMouseButtonUp(0));
    EXPECT_TRUE(input->GetKeyUp(KeyCode::Space));
}

TEST_F(InputManagerTest, SwitchingOnUnderAHeldFingerReportsOneNewPress)
{
    input->DeActive();
    Frame([](Engine::InputState& s) { s.PointerDown(0, { 10, 10 }); });
    // After this frame the real down flag is gone, so a press reported below can come only from
    // the replay.
    Frame(); // still held, went down a frame ago
    input->Active();
    EXPECT_EQ(input->isOpenDown, 2);
    EXPECT_EQ(input->isOpenHold, 2);

    EXPECT_TRUE(input->GetMouseButtonDown(0)); // the held press, reported as new
    // The replay is good for one query. Two callers asking in the same frame do not both see it,
    // unlike a real press.
    EXPECT_FALSE(input->GetMouseButtonDown(0));
    Frame();
    EXPECT_FALSE(input->GetMouseButtonDown(0));
    // The finger has not moved from the screen, so the hold is reported as well.
    EXPECT_TRUE(input->GetMouseButton(0));

    Frame([](Engine::InputState& s) { s.PointerUp(0, { 10, 10 }); });
    Frame([](Engine::InputState& s) { s.PointerDown(0, { 10, 10 }); });
    EXPECT_TRUE(input->GetMouseButtonDown(0)); // a genuinely new press
}

TEST_F(InputManagerTest, AReleaseCancelsThePendingReplay)
{
    // The finger is down before the switch, so Active leaves a replay waiting.
    Frame([](Engine::InputState& s) { s.PointerDown(0, { 10, 10 }); });
    input->DeActive();
    input->Active();
    // The finger lifts before anyone has asked for the press. A replay kept past this point would
    // report a press with no finger on the screen.
    Frame([](Engine::InputState& s) { s.PointerUp(0, { 10, 10 }); });
    EXPECT_TRUE(input->GetMouseButtonUp(0));
    EXPECT_EQ(input->isOpenDown, 0);
    EXPECT_EQ(input->isOpenHold, 0);
    EXPECT_FALSE(input->GetMouseButtonDown(0));
}

TEST_F(InputManagerTest, SwitchingOnWithNoFingerDownReplaysNothing)
{
    input->DeActive();
    // With no finger down, Active goes from 1 straight to 0 and leaves no replay that could add to
    // the next real press.
    input->Active();
    EXPECT_EQ(input->isOpenDown, 0);
    EXPECT_EQ(input->isOpenHold, 0);
    Frame([](Engine::InputState& s) { s.PointerDown(0, { 10, 10 }); });
    EXPECT_TRUE(input->GetMouseButtonDown(0));
}

TEST_F(InputManagerTest, HeldReplayReadsTheButtonAskedFor)
{
    // Button 0 is the one held, so asking for button 1 below must give false even with a replay
    // pending.
    Frame([](Engine::InputState& s) { s.PointerDown(0, { 10, 10 }); });
    input->DeActive();
    input->Active();
    // The replay is consumed by the first query, whichever button it names.
    EXPECT_FALSE(input->GetMouseButton(1));
    EXPECT_EQ(input->isOpenHold, 0);
    // With the replay used up, this reads the live state, where button 0 is still down.
    EXPECT_TRUE(input->GetMouseButton(0));
}

} // namespace
