// CanvasGroup: alpha, interactivity and ray-cast blocking shared by a UI subtree. Alphas
// multiply down the hierarchy; a group that ignores its parents starts afresh.
#pragma once

#include "platform/engine/Component.h"

namespace Engine {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of every enabled group on `object` and above it (up to and
    // including the first that ignores its parents).
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    [[nodiscard]] static Effect Combined(const GameObject* object);
};

} // namespace Engine
