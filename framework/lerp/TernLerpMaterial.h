// Material target: shader properties of a renderer's own material instance between two
// values each, so other objects sharing the material asset keep theirs.
#pragma once

#include "framework/lerp/TernLerpBase.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Renderer;
}

namespace Tern::Lerp {

enum class MaterialParamsLerpType : int32_t { Float = 0, Color = 1, Vector4 = 2 };

struct TernLerpMaterialNode {
    std::string name; // shader property
    MaterialParamsLerpType type = MaterialParamsLerpType::Float;
    std::array<Engine::Color, 2> colorParams { Engine::Color::white, Engine::Color::white };
    std::array<float, 2> floatParams { 0.0f, 1.0f };
    std::array<Engine::Vector4, 2> vecParams { Engine::Vector4(0.0f), Engine::Vector4(1.0f) };
};

class TernLerpMaterial : public TernLerpBase {
public:
    Engine::Ref<Engine::Renderer> renderer; // linked: the renderer of the same object
    std::string material_paramsName; // kept for the data; not read
    std::vector<TernLerpMaterialNode> lerpData;

    void Awake() override;
    // Every node in order, with the progress clamped to 0..1.
    void _Lerp(float _per) override;
    void _LerpParams(float _p, const TernLerpMaterialNode& data);
};

} // namespace Tern::Lerp
