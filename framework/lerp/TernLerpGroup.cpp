// Node ranges and curves of lerp groups.
#include "framework/lerp/TernLerpGroup.h"

#include "framework/lerp/MathTools.h"

#include <algorithm>

namespace Tern::Lerp {

void TernLerpGroup::Init()
{
    CleanExec(true);
    CheckNode();
    percent = 0.0f;
    for (size_t i = 0; i < groupNode.size(); ++i)
        if (TernLerpBase* member = groupNode[i].lerp.Get())
            member->Init();
}

void TernLerpGroup::_Lerp(float _per)
{
    // By index and re-read each time: a member's event may add nodes to this group.
    for (size_t i = 0; i < groupNode.size(); ++i) {
        const TernLerpGroupNode& node = groupNode[i];
        TernLerpBase* member = node.lerp.Get();
        if (!member)
            continue;
        const float local = MathTools::Lerp(node.minInGroup, node.maxInGroup, 0.0f, 1.0f, _per);
        member->Lerp(node.curve.Evaluate(local), true, true);
    }
}

void TernLerpGroup::CheckNode()
{
    std::erase_if(groupNode, [](const TernLerpGroupNode& node) { return !node.lerp; });
}

void TernLerpGroup::AddNode(TernLerpBase* script)
{
    TernLerpGroupNode node;
    node.lerp = script;
    groupNode.push_back(std::move(node));
}

} // namespace Tern::Lerp
