// Float, colour and vector properties of a material instance.
#include "framework/lerp/TernLerpMaterial.h"

#include "platform/graphics/Renderer.h"

#include <algorithm>

namespace Tern::Lerp {

// Drives shader properties of a renderer's material by progress. Awake looks up the renderer when
// none is linked, then _Lerp hands each node to _LerpParams, which writes one property.
void TernLerpMaterial::Awake()
{
    if (!renderer)
        renderer = GetComponent<Engine::Renderer>();
    TernLerpBase::Awake();
}

void TernLerpMaterial::_Lerp(float _per)
{
    for (const auto& node : lerpData)
        _LerpParams(_per, node);
}

void TernLerpMaterial::_LerpParams(float _p, const TernLerpMaterialNode& data)
{
    Engine::Renderer* target = renderer.Get();
    if (!target)
        return;
    // Fetched again for each node; without a renderer or material the node is skipped.
    Engine::Material* material = target->material();
    if (!material)
        return;
    const float t = std::clamp(_p, 0.0f, 1.0f);
    // The type selects which pair of values is used and the other pairs are ignored. A Float node
    // from 2 to 6 at t = 0.25 writes 3.
    switch (data.type) {
    case MaterialParamsLerpType::Float:
        material->SetFloat(data.name, data.floatParams[0] + t * (data.floatParams[1] - data.floatParams[0]));
        break;
    case MaterialParamsLerpType::Color:
        material->SetColor(data.name, data.colorParams[0] + (data.colorParams[1] - data.colorParams[0]) * t);
        break;
    case MaterialParamsLerpType::Vector4:
        material->SetVector(data.name, data.vecParams[0] + (data.vecParams[1] - data.vecParams[0]) * t);
        break;
    }
}

} // namespace Tern::Lerp
