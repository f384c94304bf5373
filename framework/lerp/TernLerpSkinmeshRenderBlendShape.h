// Blend-shape target: weights of a skinned mesh's shapes, each node over its own sub-range of
// the progress and through its own curve, mapped onto 0..100.
#pragma once

#include "framework/lerp/TernLerpBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class SkinnedMeshRenderer;
}

namespace Tern::Lerp {

struct TernLerpBlendShapeNode {
    int32_t Id = 0; // blend-shape index on the mesh
    float minInGroup = 0.0f;
    float maxInGroup = 1.0f;
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
};

class TernLerpSkinmeshRenderBlendShape : public TernLerpBase {
public:
    // Linked: the skinned mesh of the same object; "@@@@ NO Skin Mesh" is logged when there is none.
    Engine::Ref<Engine::SkinnedMeshRenderer> skinnedMesh;
    // Null entries are dropped by CheckNode.
    std::vector<std::unique_ptr<TernLerpBlendShapeNode>> groupNode;
    // Layout values for editing node ranges; nothing reads them at run time.
    float start_time = 0.0f;
    float space_time = 0.1f;
    float node_len_time = 0.1f;

    void Awake() override;
    // Re-arms events, drops empty nodes, percent = 0.
    void Init() override;
    void _Lerp(float _per) override;
    void CheckNode();
    // A node with the defaults, appended; the pointer stays valid while the node is kept.
    TernLerpBlendShapeNode* AddNode();
    // Weight of shape node.Id = clamped map of curve(clamped sub-range position) onto 0..100.
    void Lerp2ShapeWeight(const TernLerpBlendShapeNode& node, float _per);
};

} // namespace Tern::Lerp
