/*
 * Drives looping hand hints and a strip of level numbers. Each frame HandTips advances percent,
 * lets the subclass's Draw pose the hand from it, then checks for the press that ends the hint.
 * The strip works apart from that: Awake collects the labels and images that SetNumber later
 * writes to.
 */
#include "framework/ui/HandTips.h"

#include "framework/core/NotifacitionManager.h"
#include "framework/core/TernDebug.h"
#include "framework/lerp/TernLerpBase.h"
#include "framework/ui/UIUtilities.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace TernFramework::Core {

void HandTips::Post()
{
    if (isPost)
        NotifacitionManager::Post(PostType, PostCmd);
}

void HandTips::Update()
{
    // A time of 0 or less adds a whole loop per frame instead of dividing by it, so percent
    // alternates between 1 and 0.
    percent += time > 0.0f ? Engine::Time::deltaTime() / time : 1.0f;
    if (percent > 1.0f)
        percent = 0.0f;
    Draw();
    if (Engine::Input::GetMouseButton(0)) {
        // Hidden before the message and endEvent go out, so a listener that shows the hand again
        // is not undone.
        SetEnabled(false);
        gameObject()->SetActive(false);
        Post();
        endEvent.Invoke();
    }
}

void HandTips_AnimationCurve::Draw()
{
    if (Engine::Transform* t = hand.Get())
        t->SetLocalPosition({ x.Evaluate(percent) * moveLen.x, -(y.Evaluate(percent) * moveLen.y), 0.0f });
}

void HandTips_Lerp::Draw()
{
    if (Tern::Lerp::TernLerpBase* lerp = ternLerp.Get())
        lerp->Lerp(percent);
}

void UIProgress_NumberNode::Awake()
{
    numbers.clear();
    nodes.clear();
    if (Engine::Transform* texts = transform()->Find("TextArr"))
        for (Engine::Label* label : texts->gameObject()->GetComponentsInChildren<Engine::Label>(true))
            numbers.emplace_back(label);
    // An image on ImageArr itself is left out, so it neither counts as a step nor gets faded.
    if (Engine::Transform* images = transform()->Find("ImageArr"))
        for (Engine::Image* image : images->gameObject()->GetComponentsInChildren<Engine::Image>(true))
            if (image->gameObject() != images->gameObject())
                nodes.emplace_back(image);
    if (numbers.empty() || nodes.empty())
        TernDebug::Warnning(
            "UIProgress_NumberNode '" + gameObject()->name() + "': no labels under TextArr or images under ImageArr");
}

void UIProgress_NumberNode::SetNumber(int current)
{
    // current counts from 0: for 6, r is 2 and base 4, so the labels read 5 to 8 and the first
    // three images are lit.
    const int r = current % Steps; // the sign of current, as C++ gives it
    const int base = current - r;
    for (size_t j = 0; j < numbers.size(); ++j)
        if (Engine::Label* label = numbers[j].Get())
            label->text = std::to_string(base + static_cast<int>(j) + 1);
    for (size_t j = 0; j < nodes.size(); ++j)
        UICommpentExtensionMethodes::SetAlpha(nodes[j].Get(), static_cast<int>(j) <= r ? 1.0f : 0.0f);
}

} // namespace TernFramework::Core
