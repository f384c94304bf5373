// TernLerpGroup: one progress mapped onto many lerp components, each over its own sub-range of
// the group's progress and through its own curve, which staggers and shapes their motions.
#pragma once

#include "framework/lerp/TernLerpBase.h"

#include <vector>

namespace Tern::Lerp {

struct TernLerpGroupNode {
    float minInGroup = 0.0f;
    float maxInGroup = 1.0f;
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::Ref<TernLerpBase> lerp;
};

class TernLerpGroup : public TernLerpBase {
public:
    std::vector<TernLerpGroupNode> groupNode; // members, in application order
    // Layout values for editing node ranges; nothing reads them at run time.
    float start_time = 0.0f;
    float space_time = 0.1f;
    float node_len_time = 0.1f;

    // Re-arms events, drops dead nodes, percent = 0, then Init of every member in order.
    void Init() override;
    // Each member gets curve(clamped position of _per within [minInGroup, maxInGroup]) with
    // events; an empty range holds the member at curve(0).
    void _Lerp(float _per) override;
    // Drops nodes whose member is missing or destroyed, keeping the order of the others.
    void CheckNode();
    // Appends script over the whole range 0..1 with a linear curve.
    void AddNode(TernLerpBase* script);
};

} // namespace Tern::Lerp
