// Fixture and recorders for the physics component tests: a runtime stepped at exactly
// one fixed step per frame, object builders, and a behaviour that logs contact messages.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsComponents.h"
#include "tests/support/EngineTest.h"

#include <any>
#include <string>
#include <vector>

namespace PhysicsComponentTests {

using namespace Engine;

// Every contact message its object received, in order.
class ContactLog : public Behaviour {
public:
    struct Entry {
        std::string message;
        Ref<Collider> other;
        CollisionInfo collision; // for "OnCollisionEnter"
    };
    std::vector<Entry> entries;

    ContactLog()
    {
        OnMessage("OnCollisionEnter", [this](const std::any& v) {
            const auto* info = std::any_cast<CollisionInfo>(&v);
            entries.push_back(
                { "OnCollisionEnter", info ? info->collider : Ref<Collider>(), info ? *info : CollisionInfo {} });
        });
        for (const char* name : { "OnTriggerEnter", "OnTriggerExit" })
            OnMessage(name, [this, name](const std::any& v) {
                auto* const* other = std::any_cast<Collider*>(&v);
                entries.push_back({ name, other ? *other : nullptr, {} });
            });
    }
    [[nodiscard]] int Count(const std::string& message) const
    {
        int n = 0;
        for (const auto& e : entries)
            n += e.message == message ? 1 : 0;
        return n;
    }
};

class PhysicsComponentTest : public TestSupport::EngineTest {
protected:
    static constexpr double kFixed = 0.02;

    // Frames of exactly one fixed step each.
    void Fixed(int steps = 1) { StepFrames(steps, kFixed); }

    static GameObject* Make(const std::string& name, Vector3 position, Transform* parent = nullptr)
    {
        GameObject* o = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
        o->transform()->SetPosition(position);
        return o;
    }
    static BoxCollider* AddBox(GameObject* o, Vector3 size, bool trigger = false)
    {
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    // A 10 x 1 x 10 static slab whose top face is at y = 0.
    static GameObject* MakeFloor(const std::string& name = "Floor")
    {
        GameObject* floor = Make(name, { 0, -0.5f, 0 });
        AddBox(floor, { 10, 1, 10 });
        return floor;
    }
};

} // namespace PhysicsComponentTests
