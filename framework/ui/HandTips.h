// The looping tutorial hand: its loop progress runs from 0 to 1 every `time` seconds
// until the first press anywhere, which hides it and posts PostCmd on PostType.
// UIProgress_NumberNode: a strip of four level numbers with the passed steps lit.
#pragma once

#include "framework/core/NotifyType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector.h"
#include "platform/ui/UIEvent.h"

#include <string>
#include <vector>

namespace Engine {
class Image;
class Label;
class Transform;
} // namespace Engine

namespace Tern::Lerp {
class TernLerpBase;
}

namespace TernFramework::Core {

class HandTips : public Engine::Behaviour {
public:
    float time = 3.0f; // seconds a loop
    float percent = 0.0f;
    bool isPost = true;
    Engine::UIEvent<> endEvent;
    NotifyType PostType = NotifyType::Msg_GameUiCmd;
    std::string PostCmd = "Tip_Hide";

    void Post();
    virtual void Draw() { }

    void Update() override;
};

class HandTips_AnimationCurve : public HandTips {
public:
    Engine::Ref<Engine::Transform> hand;
    Engine::AnimationCurve x;
    Engine::AnimationCurve y;
    Engine::Vector2 moveLen { 0, 0 };

    void Draw() override;
};

class HandTips_Lerp : public HandTips {
public:
    Engine::Ref<Tern::Lerp::TernLerpBase> ternLerp;

    void Draw() override;
};

class UIProgress_NumberNode : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::Label>> numbers; // under the child "TextArr"
    std::vector<Engine::Ref<Engine::Image>> nodes; // under the child "ImageArr"

    static constexpr int Steps = 4;

    // Labels show the four numbers of current's group; images up to current's place lit.
    void SetNumber(int current);

    void Awake() override;
};

} // namespace TernFramework::Core
