/*
 * Builds the drawn mesh by adding weighted blend shape offsets to a copy of an undeformed base
 * mesh. Setting the mesh rebuilds at once, while a weight change just marks the result stale, so
 * several changes in one frame cost a single rebuild in LateUpdate. shapes_ and weights_ share one
 * index.
 */
#include "platform/graphics/SkinnedMeshRenderer.h"

#include "platform/engine/Log.h"

namespace Engine {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<const Mesh> base, std::vector<BlendShape> shapes)
{
    base_ = std::move(base);
    shapes_.clear();
    for (auto& s : shapes) {
        // Rebuild indexes the offsets by base vertex, so a shorter shape would be read out of
        // bounds. With no base every shape is dropped.
        if (!base_ || s.deltaPositions.size() != base_->positions.size()) {
            Log::Error("SkinnedMeshRenderer on '" + name() + "': blend shape '" + s.name
                + "' does not match the mesh's vertex count; dropped");
            continue;
        }
        shapes_.push_back(std::move(s));
    }
    weights_.assign(shapes_.size(), 0.0f);
    Rebuild();
}

int SkinnedMeshRenderer::GetBlendShapeIndex(const std::string& shapeName) const
{
    for (size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i].name == shapeName)
            return static_cast<int>(i);
    return -1;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const
{
    return index >= 0 && index < blendShapeCount() ? weights_[static_cast<size_t>(index)] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight)
{
    if (index < 0 || index >= blendShapeCount())
        return;
    if (weights_[static_cast<size_t>(index)] == weight)
        return;
    weights_[static_cast<size_t>(index)] = weight;
    dirty_ = true;
}

void SkinnedMeshRenderer::LateUpdate()
{
    if (dirty_)
        Rebuild();
}

void SkinnedMeshRenderer::Rebuild()
{
    dirty_ = false;
    if (!base_) {
        mesh.reset();
        return;
    }
    auto deformed = std::make_shared<Mesh>(*base_);
    for (size_t s = 0; s < shapes_.size(); ++s) {
        // Weights are percentages: 50 gives 0.5, which turns an offset of 2 into 1.
        float w = weights_[s] / 100.0f;
        if (w == 0.0f)
            continue;
        for (size_t v = 0; v < deformed->positions.size(); ++v)
            deformed->positions[v] += shapes_[s].deltaPositions[v] * w;
    }
    mesh = std::move(deformed);
    ++meshVersion;
}

} // namespace Engine
