// Touch-first input: SDL finger events alone, through the router the desktop host uses,
// in a headless host's frames. A tap presses a UI button; a touch casts the game's board
// ray (layer 13 only) from the camera; the mouse and fingers share the pointer numbers.
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/host/Host.h"
#include "platform/host/PointerRouter.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "tests/support/EngineTest.h"
#include <SDL_events.h>

#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr uint32_t kBoardMask = 1u << 13;

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) // x, y normalised, top-left origin
{
    SDL_Event e {};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event e {};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// What the round controller does with a touch: a ray from the camera through the
// primary pointer on the frame it goes down.
struct BoardPicker : Behaviour {
    Camera* camera = nullptr;
    int downs = 0;
    Collider* hit = nullptr;
    void Update() override
    {
        if (!Input::GetMouseButtonDown(0))
            return;
        ++downs;
        RayHit rayHit;
        hit = Physics::RaycastFromScreen(camera, Input::mousePosition(), 1000.0f, kBoardMask, rayHit) ? rayHit.collider
                                                                                                      : nullptr;
    }
};

class TouchInput : public testing::Test {
protected:
    void SetUp() override
    {
        HostOptions o;
        o.headless = true;
        o.dataDir = dir_.path();
        o.resourceRoot = TestSupport::ResourceRoot();
        o.width = kWidth;
        o.height = kHeight;
        host_ = CreateHost(o);
        ASSERT_TRUE(host_);
        router_.SetScreen(kWidth, kHeight, kWidth, kHeight);

        GameObject* cameraObject = GameObject::Create("Main Camera");
        auto* camera = cameraObject->AddComponent<Camera>();
        picker_ = cameraObject->AddComponent<BoardPicker>();
        picker_->camera = camera;
        // A board straight ahead on layer 13, and a wall on layer 0 in front of the
        // screen's upper half that the board ray must pass through.
        board_ = GameObject::Create("Board");
        board_->SetLayer(13);
        board_->transform()->SetPosition({ 0, 0, 10 });
        board_->AddComponent<BoxCollider>()->size = { 4, 4, 0.5f };
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition({ 0, 0, 5 });
        wall->AddComponent<BoxCollider>()->size = { 20, 20, 0.5f };

        // A button in the bottom-left quarter of the screen (a 1080 x 1920 reference).
        RectTransform* canvas = CreateUIObject("Canvas", nullptr);
        canvas->gameObject()->AddComponent<Canvas>();
        canvas->gameObject()->AddComponent<CanvasScaler>();
        RectTransform* rt = CreateUIObject("Button", canvas);
        rt->SetSizeDelta({ 400, 200 });
        rt->SetAnchoredPosition({ -270, -480 }); // centre at screen (135, 240)
        rt->gameObject()->AddComponent<Image>();
        rt->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { ++clicks_; });
    }

    // One host frame with these events, as the desktop host's event pump feeds them.
    void Frame(std::vector<SDL_Event> events = {})
    {
        const int64_t next = host_->framesRun() + 1;
        host_->script().At(next, [this, events](InputState& in) {
            for (const SDL_Event& e : events)
                EXPECT_TRUE(router_.Handle(e, in));
        });
        host_->StepFrame();
    }

    TestSupport::TempDir dir_;
    std::unique_ptr<Host> host_;
    PointerRouter router_;
    BoardPicker* picker_ = nullptr;
    GameObject* board_ = nullptr;
    int clicks_ = 0;
};

TEST_F(TouchInput, ATapOfFingerEventsPressesAButton)
{
    Frame();
    const float x = 135.0f / kWidth, y = 1.0f - 240.0f / kHeight;
    Frame({ Finger(SDL_FINGERDOWN, 7, x, y) });
    EXPECT_EQ(clicks_, 0) << "a click comes with the release";
    Frame({ Finger(SDL_FINGERMOTION, 7, x + 0.002f, y) });
    Frame({ Finger(SDL_FINGERUP, 7, x + 0.002f, y) });
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(router_.held(), 0);

    // Lifting outside the button after pressing on it is no click.
    Frame({ Finger(SDL_FINGERDOWN, 8, x, y) });
    Frame({ Finger(SDL_FINGERMOTION, 8, 0.9f, 0.1f) });
    Frame({ Finger(SDL_FINGERUP, 8, 0.9f, 0.1f) });
    EXPECT_EQ(clicks_, 1);
}

TEST_F(TouchInput, ATouchRayHitsTheBoardOnLayer13ThroughOtherLayers)
{
    Frame();
    Frame({ Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f) }); // the centre of the screen
    EXPECT_EQ(picker_->downs, 1);
    ASSERT_NE(picker_->hit, nullptr) << "the wall on layer 0 is in front, the board behind it";
    EXPECT_EQ(picker_->hit->gameObject(), board_);
    Frame({ Finger(SDL_FINGERUP, 3, 0.5f, 0.5f) });

    Frame({ Finger(SDL_FINGERDOWN, 4, 0.95f, 0.05f) }); // a corner: only the wall there
    EXPECT_EQ(picker_->downs, 2);
    EXPECT_EQ(picker_->hit, nullptr);
}

TEST_F(TouchInput, FingersAndTheMouseShareThePointerNumbers)
{
    InputState& in = host_->runtime().input();
    Frame();
    // The first finger is the primary pointer; the mouse pressed meanwhile is the next.
    Frame({ Finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 10, 20) });
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    EXPECT_EQ(in.GetTouch(1).fingerId, 1);
    EXPECT_EQ(in.mousePosition(), Vector2(270, 480)) << "the primary pointer is the finger";
    // Hovering or moving the mouse does not move the finger's pointer.
    Frame({ Mouse(SDL_MOUSEMOTION, 30, 40) });
    EXPECT_EQ(in.mousePosition(), Vector2(270, 480));
    EXPECT_EQ(in.GetTouch(1).position, Vector2(30, kHeight - 40));
    // The finger lifts; the next finger takes the free number 0, not 2.
    Frame({ Finger(SDL_FINGERUP, 11, 0.5f, 0.5f) });
    Frame({ Finger(SDL_FINGERDOWN, 12, 0.25f, 0.75f) });
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), Vector2(135, 240));
    // The right button and events of unknown fingers or made-up mouse copies of touches
    // change nothing.
    SDL_Event copy = Mouse(SDL_MOUSEBUTTONDOWN, 500, 900);
    copy.button.which = SDL_TOUCH_MOUSEID;
    Frame({ Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), Finger(SDL_FINGERUP, 99, 0.9f, 0.9f),
        Finger(SDL_FINGERMOTION, 99, 0.9f, 0.9f), copy });
    EXPECT_EQ(in.touchCount(), 2);
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_EQ(in.mousePosition(), Vector2(135, 240));
    EXPECT_FALSE(in.GetMouseButtonDown(1));
    EXPECT_EQ(router_.held(), 2);
    // Losing focus lifts both where they are; the next touch is the primary pointer again.
    host_->runtime().input().BeginFrame();
    router_.ReleaseAll(in);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(in.mousePosition(), Vector2(135, 240)) << "lifted where it was";
    EXPECT_EQ(router_.held(), 0);
    Frame({ Finger(SDL_FINGERDOWN, 13, 0.5f, 0.5f) });
    EXPECT_TRUE(in.GetMouseButtonDown(0));
}

} // namespace
