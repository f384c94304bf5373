// Fixture of the UI tests: an engine runtime with a screen of a chosen size, a canvas with
// a 1080 x 1920 scaler, and the overlay drawn into a RenderFrame through a null device.
#pragma once

#include "platform/graphics/SceneDrawer.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace Engine::UITest {

class UIFixture : public TestSupport::EngineTest {
protected:
    void SetScreen(int width, int height)
    {
        runtime->app().screenWidth = width;
        runtime->app().screenHeight = height;
    }

    // A root canvas scaling 1080 x 1920 to the screen with the given match weight.
    RectTransform* MakeCanvas(float match = 0.0f, int sortingOrder = 0, const char* name = "Canvas")
    {
        RectTransform* rt = CreateUIObject(name, nullptr);
        auto* canvas = rt->gameObject()->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        auto* scaler = rt->gameObject()->AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = match;
        return rt;
    }

    static RectTransform* MakeRect(const char* name, Transform* parent, Vector2 size, Vector2 position = { 0, 0 })
    {
        RectTransform* rt = CreateUIObject(name, parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }

    // The overlay sprites of one frame as the host would draw them.
    RenderFrame Draw()
    {
        RenderFrame frame;
        SceneDrawer::Collect(*runtime, device, frame, runtime->app().screenWidth, runtime->app().screenHeight);
        return frame;
    }

    // Pointer 0, one frame per call, as the host feeds it.
    void Press(Vector2 p)
    {
        runtime->input().BeginFrame();
        runtime->input().PointerDown(0, p);
        Step();
    }
    void MoveTo(Vector2 p)
    {
        runtime->input().BeginFrame();
        runtime->input().PointerMove(0, p);
        Step();
    }
    void Release(Vector2 p)
    {
        runtime->input().BeginFrame();
        runtime->input().PointerUp(0, p);
        Step();
    }
    void Tap(Vector2 p)
    {
        Press(p);
        Release(p);
    }
    void Idle()
    {
        runtime->input().BeginFrame();
        Step();
    }

    NullRenderDevice device;
};

} // namespace Engine::UITest
