// Everything game code needs from the physics layer: bodies, colliders, contact records,
// ray casts and layer settings.
#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionInfo.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"
