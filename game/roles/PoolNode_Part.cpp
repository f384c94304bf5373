/*
 * Stores a part's local pose as both ends of a lerp and applies it on activation; with equal ends,
 * the pose does not depend on the lerp amount.
 */
#include "game/roles/PoolNode_Part.h"

#include "framework/lerp/TernLerpTransform.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

void PoolNode_Part::OnActive()
{
    PoolNode::OnActive();
    if (record)
        record->Lerp(0.0f, false, true);
}

void PoolNode_Part::RecordRestPose()
{
    // An existing component is reused, so recording again overwrites the old pose.
    auto* lerp = GetComponent<Tern::Lerp::TernLerpTransform>();
    if (!lerp)
        lerp = gameObject()->AddComponent<Tern::Lerp::TernLerpTransform>();
    lerp->type = Tern::Lerp::TernLerpTransformType::TransAllLocal;
    Engine::Transform* t = transform();
    lerp->moveData = { t->localPosition(), t->localPosition() };
    lerp->rotationData = { t->localRotation(), t->localRotation() };
    lerp->scaleData = { t->localScale(), t->localScale() };
    record = lerp;
}
