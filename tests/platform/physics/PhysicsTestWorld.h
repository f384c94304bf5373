// Builders and an event recorder shared by the physics tests.
#pragma once

#include "platform/physics/PhysicsWorld.h"

#include <cmath>
#include <vector>

namespace Engine::PhysicsTest {

// Fills test worlds and records what they report. AddBody makes one body with one collider and
// returns both handles as a Placed, and AddFloor builds on it. StepSeconds turns a time into fixed
// steps, during which an EventLog created beforehand stores the events its callbacks receive.
struct Placed {
    BodyHandle body;
    ColliderHandle collider;
};

inline Placed AddBody(PhysicsWorld& world, BodyType type, glm::vec3 position, const ColliderShape& shape, int layer = 0,
    bool trigger = false, uint64_t id = 0)
{
    BodyDesc body;
    body.type = type;
    body.pose.position = position;
    // Body and collider share the id.
    body.userId = id;
    Placed placed;
    placed.body = world.CreateBody(body);
    ColliderDesc collider;
    collider.shape = shape;
    collider.layer = layer;
    collider.isTrigger = trigger;
    collider.userId = id;
    placed.collider = world.CreateCollider(placed.body, collider);
    return placed;
}

// A 10 x 1 x 10 static slab whose top face is at y = 0.
inline Placed AddFloor(PhysicsWorld& world, int layer = 0, uint64_t id = 1)
{
    return AddBody(
        world, BodyType::Static, { 0.0f, -0.5f, 0.0f }, ColliderShape::Box({ 10.0f, 1.0f, 10.0f }), layer, false, id);
}

inline void StepSeconds(PhysicsWorld& world, float seconds)
{
    // Rounded, because a float quotient just under a whole number would lose a step if cut off.
    const int steps = static_cast<int>(std::lround(seconds / PhysicsWorld::FixedStep));
    for (int i = 0; i < steps; ++i)
        world.Step();
}

// Everything the callbacks heard, across steps.
struct EventLog {
    // The callbacks hold this object's address, so it must stay in place and alive while the world
    // steps.
    explicit EventLog(PhysicsWorld& world)
    {
        ids.push_back(world.AddCollisionBeginCallback([this](const Collision& c) { collisions.push_back(c); }));
        ids.push_back(world.AddTriggerEnterCallback([this](const TriggerEvent& e) { enters.push_back(e); }));
        ids.push_back(world.AddTriggerExitCallback([this](const TriggerEvent& e) { exits.push_back(e); }));
    }
    std::vector<Collision> collisions;
    std::vector<TriggerEvent> enters;
    std::vector<TriggerEvent> exits;
    std::vector<PhysicsWorld::CallbackId> ids;
};

} // namespace Engine::PhysicsTest
