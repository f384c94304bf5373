// A mesh renderer whose mesh carries blend shapes (per-vertex position offsets). A
// weight of 100 applies a shape fully; the drawn mesh is rebuilt when a weight changes.
#pragma once

#include "platform/graphics/Renderer.h"

#include <string>
#include <vector>

namespace Engine {

struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaPositions; // one per vertex of the base mesh
};

class SkinnedMeshRenderer : public MeshRenderer {
public:
    // Sets the undeformed mesh and its shapes; all weights start at 0.
    void SetSharedMesh(std::shared_ptr<const Mesh> base, std::vector<BlendShape> shapes);
    [[nodiscard]] const std::shared_ptr<const Mesh>& sharedMesh() const { return base_; }

    [[nodiscard]] int blendShapeCount() const { return static_cast<int>(shapes_.size()); }
    [[nodiscard]] int GetBlendShapeIndex(const std::string& name) const;
    // Out-of-range indices are ignored (reads give 0).
    [[nodiscard]] float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    void LateUpdate() override; // rebuilds the deformed mesh once per frame if needed

private:
    void Rebuild();
    std::shared_ptr<const Mesh> base_;
    std::vector<BlendShape> shapes_;
    std::vector<float> weights_;
    bool dirty_ = false;
};

} // namespace Engine
