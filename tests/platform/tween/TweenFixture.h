// A manager of its own for each test, and a float that counts its writes.
#pragma once

#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

namespace TweenTest {

struct Probe {
    float value = 0.0f;
    int writes = 0;

    auto Get()
    {
        return [this] { return value; };
    }
    auto Set()
    {
        return [this](float v) {
            value = v;
            ++writes;
        };
    }
};

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { manager.MakeCurrent(); }

    // Runs `frames` updates of `delta` seconds, scaled and unscaled alike.
    void Run(int frames, float delta)
    {
        for (int i = 0; i < frames; ++i)
            manager.Update(delta, delta);
    }

    Engine::TweenManager manager;
};

} // namespace TweenTest
