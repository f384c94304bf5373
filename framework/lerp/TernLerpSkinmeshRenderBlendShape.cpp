// Blend-shape weights by node range and curve.
#include "framework/lerp/TernLerpSkinmeshRenderBlendShape.h"

#include "framework/lerp/MathTools.h"
#include "platform/engine/Log.h"
#include "platform/graphics/SkinnedMeshRenderer.h"

#include <algorithm>

namespace Tern::Lerp {

void TernLerpSkinmeshRenderBlendShape::Awake()
{
    // A mesh assigned beforehand is kept. When none is found the component still starts, and
    // Lerp2ShapeWeight returns without writing.
    if (!skinnedMesh) {
        skinnedMesh = GetComponent<Engine::SkinnedMeshRenderer>();
        if (!skinnedMesh)
            Engine::Log::Error("@@@@ NO Skin Mesh");
    }
    TernLerpBase::Awake();
}

void TernLerpSkinmeshRenderBlendShape::Init()
{
    CleanExec(true);
    CheckNode();
    percent = 0.0f;
}

void TernLerpSkinmeshRenderBlendShape::_Lerp(float _per)
{
    // groupNode is public, so an entry may have become null since CheckNode last ran.
    for (const auto& node : groupNode)
        if (node)
            Lerp2ShapeWeight(*node, _per);
}

void TernLerpSkinmeshRenderBlendShape::CheckNode()
{
    std::erase_if(groupNode, [](const std::unique_ptr<TernLerpBlendShapeNode>& node) { return !node; });
}

TernLerpBlendShapeNode* TernLerpSkinmeshRenderBlendShape::AddNode()
{
    groupNode.push_back(std::make_unique<TernLerpBlendShapeNode>());
    // Each node has its own heap allocation, so growth of the vector moves only the owning
    // pointers.
    return groupNode.back().get();
}

void TernLerpSkinmeshRenderBlendShape::Lerp2ShapeWeight(const TernLerpBlendShapeNode& node, float _per)
{
    Engine::SkinnedMeshRenderer* mesh = skinnedMesh.Get();
    if (!mesh)
        return;
    // With a range of 0.2 to 0.6, progress 0.3 gives local 0.25, and the default linear curve then
    // gives weight 25. A curve value of 1.2 still ends at 100.
    const float local = MathTools::Lerp(node.minInGroup, node.maxInGroup, 0.0f, 1.0f, _per);
    const float weight = MathTools::Lerp(0.0f, 1.0f, 0.0f, 100.0f, node.curve.Evaluate(local));
    mesh->SetBlendShapeWeight(node.Id, weight);
}

} // namespace Tern::Lerp
