// Input state per frame: down / held / up, touches and scripted input.
#include "platform/engine/Input.h"
#include "tests/support/EngineTest.h"

using namespace Engine;

namespace {
using InputTest = TestSupport::EngineTest;
}

// Feeds pointer and key events into the input state and checks what each frame reports. BeginFrame
// has to come before a frame's events, since it ends the previous frame's down and up states. A
// scripted tap is down in frame 1, up in frame 2 and gone in frame 3, and its touch still counts
// in the frame where it is released.
TEST_F(InputTest, PointerDownHeldUpAcrossFrames)
{
    InputState& in = runtime->input();
    InputScript script;
    script.Tap(1, { 100, 200 });
    struct Expect {
        bool down, held, up;
        int touches;
    } frames[] = { { true, true, false, 1 }, { false, false, true, 1 }, { false, false, false, 0 } };
    for (int f = 1; f <= 3; ++f) {
        in.BeginFrame();
        script.Feed(f, in);
        Step();
        const Expect& e = frames[f - 1];
        EXPECT_EQ(Input::GetMouseButtonDown(0), e.down) << f;
        EXPECT_EQ(Input::GetMouseButton(0), e.held) << f;
        EXPECT_EQ(Input::GetMouseButtonUp(0), e.up) << f;
        EXPECT_EQ(Input::touchCount(), e.touches) << f;
    }
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));
}

TEST_F(InputTest, KeysAndTouchPhases)
{
    InputState& in = runtime->input();
    in.BeginFrame();
    in.KeyDown(KeyCode::Space);
    in.PointerDown(1, { 5, 5 });
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Space));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.BeginFrame();
    in.KeyDown(KeyCode::Space); // key repeat is not a new press
    in.PointerMove(1, { 8, 9 });
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(in.GetKey(KeyCode::Space));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // The move from (5, 5) to (8, 9) within this frame gives (3, 4).
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(3, 4));
    in.BeginFrame();
    // The key was pressed in an earlier frame, so this one reports only the release.
    in.KeyUp(KeyCode::Space);
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Space));
}
