// Tweener: a tween with one timeline of its own (value, path, shake and jump tweens), as
// opposed to a Sequence, which places other tweens on its timeline.
#pragma once

#include "platform/tween/Tween.h"

namespace Engine {

class Tweener : public Tween {
protected:
    explicit Tweener(float duration)
        : Tween(duration)
    {
    }

    // ratio: linear progress within the loop, 0..1 (running back down on Yoyo's backward loops).
    // eased: ratio through the ease (may leave 0..1 for Back and Elastic).
    // increments: loops already completed under LoopType::Incremental, 0 otherwise.
    // fire: false on silent moves (Goto, Complete), which must not run callbacks.
    virtual void Apply(float ratio, float eased, int increments, bool fire) = 0;

private:
    void RenderLoop(int loopIndex, double loopTime, bool fire) final;
};

} // namespace Engine
