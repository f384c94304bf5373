// Fixture for lerp tests: a fresh runtime and framework statics, components configured inside
// a build scope (so Awake sees the fields), and a target that records what it is given.
#pragma once

#include "framework/lerp/TernLerpBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "tests/support/FrameworkTest.h"

#include <string>
#include <vector>

namespace LerpTests {

// Records every progress its _Lerp receives (after the curve).
class RecordingLerp : public Tern::Lerp::TernLerpBase {
public:
    std::vector<float> applied;
    int inits = 0;
    void Init() override
    {
        ++inits;
        TernLerpBase::Init();
    }
    void _Lerp(float _per) override { applied.push_back(_per); }
};

class LerpTest : public TestSupport::FrameworkTest {
protected:
    // Adds T to `object`; `configure` runs before Awake.
    template <class T, class Configure> T* Add(Engine::GameObject* object, Configure&& configure)
    {
        T* component = nullptr;
        {
            Engine::BuildScope scope;
            component = object->template AddComponent<T>();
            configure(*component);
        }
        return component;
    }
    template <class T> T* Add(Engine::GameObject* object)
    {
        return Add<T>(object, [](T&) {});
    }
    // T on a new root object.
    template <class T, class Configure> T* Make(const std::string& name, Configure&& configure)
    {
        return Add<T>(Engine::GameObject::Create(name), std::forward<Configure>(configure));
    }
};

inline void ExpectSequence(const std::vector<float>& actual, const std::vector<float>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "at " << i;
}

} // namespace LerpTests
