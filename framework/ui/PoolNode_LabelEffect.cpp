#include "framework/ui/PoolNode_LabelEffect.h"

#include "framework/lerp/TernLerpBase.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Label.h"

namespace TernFramework::Core {

void PoolNode_LabelEffect::Awake()
{
    if (!text)
        text = gameObject()->GetComponentInChildren<Engine::Label>(true);
}

void PoolNode_LabelEffect::ChildLogic(float)
{
    if (Tern::Lerp::TernLerpBase* l = lerp.Get())
        l->Lerp(live > 0.0f ? 1.0f - leftTime / live : 1.0f);
}

void PoolNode_LabelEffect::Recycle(bool _isChangeParent)
{
    // The action may recycle or destroy this node; the base runs only if it is still here.
    Engine::Ref<PoolNode_LabelEffect> self(this);
    if (action) {
        auto run = action;
        run();
    }
    if (self)
        PoolNode::Recycle(_isChangeParent);
}

} // namespace TernFramework::Core
