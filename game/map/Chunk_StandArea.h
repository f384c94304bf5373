// A set of standing positions in an area of a chunk (wait areas, entry and selection
// gates, answer boards), with draws of random positions that never repeat in a level.
#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <vector>

class Chunk_StandArea : public Engine::Behaviour {
public:
    float Width = 10.0f; // half extent along local x
    float Height = 4.5f; // half extent along local z
    float R = 10.0f; // minimum distance between generated positions
    int32_t PersonCount = 0; // authoring hint only
    // Local positions; generated when the template leaves it empty.
    std::vector<Engine::Vector3> PersonPos;
    // The draw pool: the first randomLen entries have not been drawn yet.
    std::vector<Engine::Vector3> UsingPos;
    int32_t randomLen = 0;

    void Start() override;

    // Fills PersonPos with a Poisson-disc sample of the area, nearest to the centre first.
    virtual void CreatePos();
    [[nodiscard]] Engine::Vector3 GetWorldPos(int32_t _id);
    [[nodiscard]] std::vector<Engine::Vector3> GetWorldPosArray();
    // A position not drawn before, in local space. An exhausted area logs and hands out
    // one of its positions again rather than nothing.
    Engine::Vector3 RandomPos();
    Engine::Vector3 RandomWorldPos();

    // The positions are set up on first use as well as at Start, so an area can serve
    // draws in the frame it was activated.
    void EnsurePositions();

private:
    bool prepared_ = false;
};
