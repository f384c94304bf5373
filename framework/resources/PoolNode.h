// The base of every pooled scene object: it knows its pool key and group, can expire
// after a life time, and offers hooks for activation, per-frame work and recycling.
//
// States: free (inactive, under the group's parent, in its free list), in use (active,
// in the using list and the group's logic list), or forgotten after PoolGroup::Clear.
#pragma once

#include "platform/engine/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace TernFramework::Core {

class PoolGroup;

class PoolNode : public Engine::Behaviour {
public:
    // Resource path of the template: the pool key.
    std::string path;
    // Life time in seconds given at each activation; 0 or less: no expiry.
    float live = 3.0f;
    // The owning group, held weakly: a node outliving its group just stops reporting back.
    std::weak_ptr<PoolGroup> manager;
    float leftTime = 0;
    // 1 while the life timer runs, else 0.
    int32_t p_status = 0;

    // Ticked by the group every frame with the unscaled frame time: counts the life
    // down, runs ChildLogic while the timer runs, and recycles the node when it ends.
    virtual void Logic(float _deltaTime);
    // Per-frame work of a subclass; runs only while the life timer runs.
    virtual void ChildLogic(float _deltaTime) { }
    // A subclass prepares itself here on every activation.
    virtual void OnActive() { }
    // Stops every routine of this component (so delayed calls on it never run),
    // deactivates the object, leaves the logic list and returns the node to its group.
    // Overrides must call this base version.
    virtual void Recycle(bool _isChangeParent);

    // Called by PoolGroup::Get: activates the object, restarts the life time, joins the
    // group's logic list, calls OnActive, then starts the timer when the life is positive.
    void Acitve();
};

} // namespace TernFramework::Core
