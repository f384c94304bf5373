// Each scene is a camera, a light, a backdrop and a few primitives moved by Driver
// components: a function of the scene time, so every frame of a clip is reproducible.
#include "tools/clipmaker/ClipScenes.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"

#include <cmath>
#include <functional>
#include <map>

namespace ClipMaker {
using namespace Engine;

namespace {
constexpr float kPi = 3.14159265f;

// Moves its object by a function of the time since the scene started.
class Driver : public Behaviour {
public:
    // Gets the object's transform and the driver's own time in seconds. An empty function leaves
    // the object where it is.
    std::function<void(Transform&, float)> motion;
    void Update() override
    {
        if (motion)
            motion(*transform(), time_);
        // Advanced after the motion, so the first Update passes 0 and the object starts exactly at
        // its opening pose. With steps of 0.04 s the third Update passes 0.08.
        time_ += Time::deltaTime();
    }

private:
    // Summed from deltaTime rather than read from a wall clock, so equal steps give equal poses
    // however long a frame takes to render.
    float time_ = 0;
};

// Creates one coloured primitive and returns it so that the caller can animate it or hang further
// parts on it. Position and scale are local: relative to `parent` when there is one, otherwise
// relative to the scene.
GameObject* Part(
    PrimitiveType type, const Color& color, const Vector3& position, const Vector3& scale, Transform* parent = nullptr)
{
    GameObject* o = CreatePrimitive(type, color, "Part");
    if (parent)
        o->transform()->SetParent(parent, false);
    // Set after the parent, so these values are read in the parent's frame and are the final ones.
    o->transform()->SetLocalPosition(position);
    o->transform()->SetLocalScale(scale);
    return o;
}

// Attaches a Driver that runs `motion` on each Update. The builders capture their loop variables
// by value, because the function is called long after the builder has returned; a reference
// capture would dangle.
void Drive(GameObject* o, std::function<void(Transform&, float)> motion)
{
    o->AddComponent<Driver>()->motion = std::move(motion);
}

// Camera, light, ambient and a ground of one colour under a sky of another.
void Stage(const Color& sky, const Color& ground, float cameraHeight = 2.2f, float distance = 6.5f)
{
    // These settings are written on each call, so a scene that wants different ones has to set
    // them after Stage, as Space does with its ambient light.
    auto& settings = RenderSettings::Current();
    settings.ambientLight = Color { 0.6f, 0.6f, 0.65f, 1 };
    settings.fog = false;
    GameObject* light = GameObject::Create("Light");
    light->AddComponent<Light>()->intensity = 0.8f;
    light->transform()->SetEulerAngles({ 45, 30, 0 });
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = sky;
    camera->fieldOfView = 56;
    // No scene overrides the distance, so the camera stands at z = -6.5 with the objects towards
    // positive z. A smaller z is therefore nearer the viewer, which is why eyes, the door and the
    // letter strokes are placed on the negative z side of their bodies.
    cam->transform()->SetPosition({ 0, cameraHeight, -distance });
    cam->transform()->SetEulerAngles({ 4, 0, 0 });
    Part(PrimitiveType::Plane, ground, { 0, 0, 2 }, { 3, 1, 3 });
}

// Point at `angle` on a circle around the origin whose plane is turned about the x axis by `tilt`,
// both in radians. Tilt 0 keeps the circle level in x and z. The distance from the origin stays
// `radius` at any tilt: radius 1.6, angle pi/2 and tilt pi/3 give about (0, 1.39, 0.8).
Vector3 Orbit(float radius, float angle, float tilt)
{
    return { radius * std::cos(angle), radius * std::sin(angle) * std::sin(tilt),
        radius * std::sin(angle) * std::cos(tilt) };
}

void Animals()
{
    Stage({ 0.55f, 0.85f, 1.0f, 1 }, { 0.45f, 0.8f, 0.35f, 1 });
    for (int i = 0; i < 3; ++i) {
        const float x = -1.6f + 1.6f * static_cast<float>(i);
        const Color coat = i == 0 ? Color { 1.0f, 0.6f, 0.2f, 1 }
            : i == 1              ? Color { 0.95f, 0.95f, 0.9f, 1 }
                                  : Color { 0.55f, 0.35f, 0.2f, 1 };
        // Head, eyes and legs are children of the body, so one driver moves the whole animal.
        // Their offsets and sizes are multiplied by the body's scale: the head's z of -0.55
        // becomes -0.66 units.
        GameObject* body = Part(PrimitiveType::Cube, coat, { x, 0.6f, 1 }, { 0.9f, 0.5f, 1.2f });
        Part(PrimitiveType::Cube, coat, { 0, 0.6f, -0.55f }, { 0.6f, 0.7f, 0.5f }, body->transform());
        Part(PrimitiveType::Sphere, { 0.1f, 0.1f, 0.1f, 1 }, { 0.2f, 0.75f, -0.82f }, { 0.12f, 0.2f, 0.1f },
            body->transform());
        Part(PrimitiveType::Sphere, { 0.1f, 0.1f, 0.1f, 1 }, { -0.2f, 0.75f, -0.82f }, { 0.12f, 0.2f, 0.1f },
            body->transform());
        // The low bit of `leg` picks the side and the high bit front or back: leg 2 stands at x
        // -0.3, z 0.35.
        for (int leg = 0; leg < 4; ++leg)
            Part(PrimitiveType::Cube, coat * 0.8f, { leg % 2 ? 0.3f : -0.3f, -0.7f, leg / 2 ? 0.35f : -0.35f },
                { 0.2f, 0.8f, 0.2f }, body->transform());
        const float phase = static_cast<float>(i) * 0.7f;
        Drive(body, [x, phase](Transform& t, float s) {
            // The absolute value turns the sine into hops with a sharp landing: y runs between 0.6
            // and 1.5, with a landing about every 0.79 s (pi / 4). The phase keeps the three
            // animals from jumping in unison.
            const float hop = std::abs(std::sin(s * 4.0f + phase));
            t.SetLocalPosition({ x, 0.6f + hop * 0.9f, 1 });
            t.SetEulerAngles({ 0, 20 * std::sin(s * 2 + phase), 0 }); // faces the camera
        });
    }
    for (int i = 0; i < 4; ++i) {
        const float x = -3 + 2 * static_cast<float>(i);
        Part(PrimitiveType::Cylinder, { 0.5f, 0.3f, 0.15f, 1 }, { x, 0.8f, 5 }, { 0.3f, 0.8f, 0.3f });
        Part(PrimitiveType::Sphere, { 0.2f, 0.65f, 0.25f, 1 }, { x, 2.2f, 5 }, { 1.4f, 1.4f, 1.4f });
    }
}

void Science()
{
    Stage({ 0.75f, 0.9f, 1.0f, 1 }, { 0.85f, 0.85f, 0.95f, 1 }, 2.2f);
    // An empty, unscaled parent: the spheres below keep their proportions and the orbit radius
    // stays 1.6 units, while a single driver turns the whole group.
    GameObject* atom = GameObject::Create("Atom");
    atom->transform()->SetPosition({ 0, 2.2f, 1 });
    Part(PrimitiveType::Sphere, { 1.0f, 0.35f, 0.35f, 1 }, { 0.2f, 0, 0 }, { 0.6f, 0.6f, 0.6f }, atom->transform());
    Part(PrimitiveType::Sphere, { 0.35f, 0.5f, 1.0f, 1 }, { -0.2f, 0.1f, 0 }, { 0.6f, 0.6f, 0.6f }, atom->transform());
    Drive(atom, [](Transform& t, float s) { t.SetEulerAngles({ 0, s * 40, 0 }); });
    const Color shells[3] = { { 1.0f, 0.85f, 0.2f, 1 }, { 0.3f, 0.9f, 0.5f, 1 }, { 0.95f, 0.4f, 0.9f, 1 } };
    for (int i = 0; i < 3; ++i) {
        GameObject* e = Part(PrimitiveType::Sphere, shells[i], {}, { 0.3f, 0.3f, 0.3f }, atom->transform());
        // 0, 60 and 120 degrees, which spreads the three orbit planes evenly, since a tilt of 180
        // degrees would give the first plane again.
        const float tilt = static_cast<float>(i) * kPi / 3;
        Drive(e, [tilt, i](Transform& t, float s) {
            t.SetLocalPosition(Orbit(1.6f, s * (2.5f + static_cast<float>(i)), tilt));
        });
    }
    // Flasks bubbling on the bench.
    for (int i = 0; i < 3; ++i) {
        const float x = -1.8f + 1.8f * static_cast<float>(i);
        Part(PrimitiveType::Cylinder, { 0.5f, 0.9f, 0.95f, 1 }, { x, 0.5f, -0.5f }, { 0.6f, 0.5f, 0.6f });
        GameObject* bubble
            = Part(PrimitiveType::Sphere, { 0.9f, 1.0f, 1.0f, 1 }, { x, 1, -0.5f }, { 0.2f, 0.2f, 0.2f });
        const float phase = static_cast<float>(i) * 0.33f;
        Drive(bubble, [x, phase](Transform& t, float s) {
            // Share of the rise completed, wrapping from 1 to 0 every 1.25 s. With phase 0.33, s =
            // 1 gives 1.13 and so k = 0.13: height 1.18 and scale 0.176. At the wrap the bubble
            // starts again small at the bottom.
            const float k = std::fmod(s * 0.8f + phase, 1.0f);
            t.SetLocalPosition({ x + 0.1f * std::sin(s * 9), 1.0f + k * 1.4f, -0.5f });
            t.SetLocalScale(Vector3 { 1, 1, 1 } * (0.15f + 0.2f * k));
        });
    }
}

void Geography()
{
    Stage({ 0.6f, 0.85f, 1.0f, 1 }, { 0.95f, 0.85f, 0.55f, 1 }, 2.4f);
    GameObject* globe = Part(PrimitiveType::Sphere, { 0.2f, 0.55f, 0.95f, 1 }, { 0, 2.3f, 1 }, { 3, 3, 3 });
    // Positions in the globe's frame, multiplied by its scale of 3: an x of 0.5 lies 1.5 units
    // from the centre. As children, the lands turn with the globe.
    const Vector3 lands[] = { { 0.5f, 0.2f, -0.25f }, { -0.3f, -0.15f, -0.4f }, { 0.1f, 0.4f, 0.3f },
        { -0.45f, 0.25f, 0.2f }, { 0.3f, -0.35f, 0.3f } };
    for (const auto& p : lands)
        Part(PrimitiveType::Cube, { 0.3f, 0.8f, 0.3f, 1 }, p, { 0.35f, 0.25f, 0.3f }, globe->transform());
    Drive(globe, [](Transform& t, float s) { t.SetEulerAngles({ 15, s * 60, 0 }); });
    // Left without a parent so that it bobs above the globe, between y 3.95 and 4.45, without
    // sharing its spin.
    GameObject* pin = Part(PrimitiveType::Capsule, { 1.0f, 0.25f, 0.25f, 1 }, {}, { 0.25f, 0.4f, 0.25f });
    Drive(pin, [](Transform& t, float s) { t.SetLocalPosition({ 0, 4.2f + 0.25f * std::sin(s * 5), 1 }); });
}

void Maths()
{
    Stage({ 1.0f, 0.92f, 0.65f, 1 }, { 0.95f, 0.75f, 0.5f, 1 }, 2.5f);
    const Color colours[]
        = { { 1.0f, 0.35f, 0.35f, 1 }, { 0.3f, 0.6f, 1.0f, 1 }, { 0.35f, 0.85f, 0.4f, 1 }, { 1.0f, 0.8f, 0.2f, 1 } };
    // Counts the cubes across the rows of 4, 3, 2 and 1, from 0 to 9, so the delays below build
    // the pyramid from the bottom up.
    int n = 0;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c <= 3 - row; ++c, ++n) {
            // Centres each row on x = 0: the bottom row runs from -1.575 to 1.575 and the next
            // from -1.05 to 1.05. The factor 1.05 leaves a small gap between cubes of size 1.
            const float x = (static_cast<float>(c) - static_cast<float>(3 - row) * 0.5f) * 1.05f;
            const float y = 0.5f + static_cast<float>(row) * 1.02f;
            GameObject* cube = Part(PrimitiveType::Cube, colours[(row + c) % 4], {}, { 1, 1, 1 });
            const float delay = static_cast<float>(n) * 0.22f;
            Drive(cube, [x, y, delay](Transform& t, float s) {
                // Share of the fall completed; the clamp holds a cube 6 units up until its delay
                // has passed and at rest afterwards. Cube 3 waits 0.66 s, so at s = 0.8 k is 0.4:
                // it is 3.6 above its place and turned by 54 degrees. The last cube lands at 2.33
                // s.
                const float k = std::clamp((s - delay) / 0.35f, 0.0f, 1.0f);
                t.SetLocalPosition({ x, y + (1 - k) * 6, 1 });
                t.SetEulerAngles({ 0, (1 - k) * 90, 0 });
            });
        }
    GameObject* ring = Part(PrimitiveType::Cylinder, { 0.6f, 0.3f, 0.9f, 1 }, { 2.6f, 3.4f, 1 }, { 0.9f, 0.1f, 0.9f });
    Drive(ring, [](Transform& t, float s) { t.SetEulerAngles({ 90, 0, s * 120 }); });
}

void EverydayLife()
{
    Stage({ 0.65f, 0.88f, 1.0f, 1 }, { 0.6f, 0.85f, 0.45f, 1 });
    Part(PrimitiveType::Cube, { 1.0f, 0.9f, 0.7f, 1 }, { 0, 1.2f, 2 }, { 3, 2.4f, 2 });
    GameObject* roof = Part(PrimitiveType::Cube, { 0.9f, 0.3f, 0.25f, 1 }, { 0, 2.8f, 2 }, { 2.4f, 2.4f, 2.2f });
    // Turned on its edge, the cube shows its upper corner as the ridge, while the lower corner
    // disappears inside the house.
    roof->transform()->SetEulerAngles({ 0, 0, 45 });
    // Replaces the scale passed to Part above, so a change of the roof's size belongs here.
    roof->transform()->SetLocalScale({ 2.2f, 2.2f, 2.1f });
    // The house front lies at z = 1 (centre 2, depth 2). A depth of 0.1 centred on 0.95 puts the
    // door just in front of it; the windows follow the same rule.
    Part(PrimitiveType::Cube, { 0.55f, 0.35f, 0.2f, 1 }, { 0, 0.7f, 0.95f }, { 0.8f, 1.4f, 0.1f });
    Part(PrimitiveType::Cube, { 0.6f, 0.85f, 1.0f, 1 }, { -0.95f, 1.5f, 0.95f }, { 0.6f, 0.6f, 0.1f });
    Part(PrimitiveType::Cube, { 0.6f, 0.85f, 1.0f, 1 }, { 0.95f, 1.5f, 0.95f }, { 0.6f, 0.6f, 0.1f });
    GameObject* sun = Part(PrimitiveType::Sphere, { 1.0f, 0.85f, 0.2f, 1 }, {}, { 1.1f, 1.1f, 1.1f });
    Drive(sun, [](Transform& t, float s) { t.SetLocalPosition({ -3 + s * 1.5f, 5.2f + 0.6f * std::sin(s), 4 }); });
    GameObject* bike = Part(PrimitiveType::Cube, { 0.2f, 0.5f, 1.0f, 1 }, {}, { 1, 0.2f, 0.2f });
    for (float wx : { -0.5f, 0.5f })
        Part(PrimitiveType::Cylinder, { 0.15f, 0.15f, 0.15f, 1 }, { wx, -0.3f, 0 }, { 0.6f, 0.05f, 0.6f },
            bike->transform())
            ->transform()
            ->SetLocalEulerAngles({ 0, 0, 90 });
    // Crosses the picture once, without wrapping: x passes 3.5 after about 3.2 s. The fast, small
    // sine on y is the rattle of the ride.
    Drive(bike, [](Transform& t, float s) {
        t.SetLocalPosition({ -3.5f + s * 2.2f, 0.55f + 0.05f * std::sin(s * 20), -0.5f });
    });
}

void Nature()
{
    Stage({ 0.7f, 0.92f, 0.95f, 1 }, { 0.4f, 0.75f, 0.3f, 1 });
    for (int i = 0; i < 5; ++i) {
        const float x = -2.8f + 1.4f * static_cast<float>(i);
        const float z = i % 2 ? 3.0f : 1.5f;
        GameObject* tree = GameObject::Create("Tree");
        // The parent sits at ground level, so the sway turns the tree about the foot of its trunk
        // and not about its middle.
        tree->transform()->SetPosition({ x, 0, z });
        Part(PrimitiveType::Cylinder, { 0.5f, 0.32f, 0.15f, 1 }, { 0, 0.7f, 0 }, { 0.25f, 0.7f, 0.25f },
            tree->transform());
        Part(PrimitiveType::Sphere, { 0.25f + 0.1f * static_cast<float>(i % 3), 0.7f, 0.3f, 1 }, { 0, 1.9f, 0 },
            { 1.1f, 1.3f, 1.1f }, tree->transform());
        const float phase = static_cast<float>(i);
        Drive(tree, [phase](Transform& t, float s) { t.SetLocalEulerAngles({ 0, 0, 5 * std::sin(s * 2 + phase) }); });
    }
    const Color petals[] = { { 1.0f, 0.4f, 0.6f, 1 }, { 1.0f, 0.9f, 0.3f, 1 }, { 0.7f, 0.5f, 1.0f, 1 } };
    for (int i = 0; i < 6; ++i) {
        GameObject* flower = Part(PrimitiveType::Sphere, petals[i % 3], {}, { 0.4f, 0.4f, 0.4f });
        const float x = -2.5f + static_cast<float>(i);
        const float delay = static_cast<float>(i) * 0.3f;
        Drive(flower, [x, delay](Transform& t, float s) {
            // Share of the growth completed. Flower 2 waits 0.6 s, so at s = 0.9 k is 0.5: height
            // 0.5 and scale 0.25. The scale starts from 0.05 and so does not reach zero; it
            // replaces the 0.4 given to Part.
            const float k = std::clamp((s - delay) / 0.6f, 0.0f, 1.0f);
            t.SetLocalPosition({ x, 0.2f + k * 0.6f, -0.8f });
            t.SetLocalScale(Vector3 { 1, 1, 1 } * (0.05f + 0.4f * k));
        });
    }
    GameObject* bird = Part(PrimitiveType::Capsule, { 0.3f, 0.3f, 0.8f, 1 }, {}, { 0.3f, 0.5f, 0.3f });
    Drive(bird, [](Transform& t, float s) {
        t.SetLocalPosition({ 3 - s * 2.0f, 4 + 0.4f * std::sin(s * 6), 2 });
        // Lays the capsule, which is longest along y, into its direction of flight along x.
        t.SetEulerAngles({ 0, 0, 90 });
    });
}

void Space()
{
    Stage({ 0.12f, 0.12f, 0.35f, 1 }, { 0.55f, 0.5f, 0.6f, 1 }, 2.6f);
    // Has to follow Stage, which would otherwise overwrite it with its own ambient light.
    RenderSettings::Current().ambientLight = Color { 0.7f, 0.7f, 0.8f, 1 };
    for (int i = 0; i < 24; ++i) {
        // Multiples wrapped by fmod scatter the stars without a random generator, so they stand in
        // the same places on each run. Star 3: 11.1 wraps to 1.1 and gives x = -3.9, 6.9 wraps to
        // 0.9 and gives y = 2.9.
        const float x = -5 + std::fmod(static_cast<float>(i) * 3.7f, 10.0f);
        const float y = 2 + std::fmod(static_cast<float>(i) * 2.3f, 6.0f);
        GameObject* star = Part(PrimitiveType::Sphere, { 1, 1, 0.85f, 1 }, { x, y, 8 }, { 0.12f, 0.12f, 0.12f });
        const float phase = static_cast<float>(i);
        Drive(star, [phase](Transform& t, float s) {
            t.SetLocalScale(Vector3 { 1, 1, 1 } * (0.1f + 0.06f * std::sin(s * 5 + phase)));
        });
    }
    GameObject* rocket = GameObject::Create("Rocket");
    Part(PrimitiveType::Cylinder, { 0.95f, 0.95f, 1.0f, 1 }, { 0, 0, 0 }, { 0.7f, 1.0f, 0.7f }, rocket->transform());
    Part(PrimitiveType::Sphere, { 1.0f, 0.3f, 0.3f, 1 }, { 0, 1.0f, 0 }, { 0.7f, 0.9f, 0.7f }, rocket->transform());
    Part(
        PrimitiveType::Sphere, { 0.4f, 0.8f, 1.0f, 1 }, { 0, 0.3f, -0.33f }, { 0.3f, 0.3f, 0.1f }, rocket->transform());
    GameObject* flame = Part(
        PrimitiveType::Sphere, { 1.0f, 0.65f, 0.1f, 1 }, { 0, -1.2f, 0 }, { 0.5f, 0.8f, 0.5f }, rocket->transform());
    // Changes just the scale; the position below the rocket comes from the parent, so the flame
    // follows the climb and the spin.
    Drive(flame, [](Transform& t, float s) { t.SetLocalScale({ 0.5f, 0.7f + 0.3f * std::sin(s * 30), 0.5f }); });
    Drive(rocket, [](Transform& t, float s) {
        // The squared time makes the rocket accelerate: y is 1.4 at the start, 1.85 after one
        // second and 3.2 after two.
        t.SetLocalPosition({ -0.8f + 0.3f * std::sin(s * 2), 1.4f + s * s * 0.45f, 1 });
        t.SetEulerAngles({ 0, s * 90, -8 });
    });
    GameObject* planet = Part(PrimitiveType::Sphere, { 1.0f, 0.6f, 0.3f, 1 }, {}, { 1.4f, 1.4f, 1.4f });
    Part(PrimitiveType::Cylinder, { 0.9f, 0.8f, 0.5f, 1 }, {}, { 1.9f, 0.02f, 1.9f }, planet->transform());
    Drive(planet, [](Transform& t, float s) {
        t.SetLocalPosition({ 2.2f, 3.8f + 0.2f * std::sin(s), 3 });
        t.SetEulerAngles({ 20, s * 30, 15 });
    });
}

void Food()
{
    Stage({ 1.0f, 0.85f, 0.75f, 1 }, { 0.95f, 0.95f, 0.9f, 1 }, 2.4f);
    struct Layer {
        Color colour;
        float thickness;
    };
    const Layer layers[] = { { { 0.85f, 0.55f, 0.25f, 1 }, 0.35f }, { { 0.45f, 0.25f, 0.15f, 1 }, 0.3f },
        { { 1.0f, 0.85f, 0.2f, 1 }, 0.08f }, { { 0.9f, 0.2f, 0.15f, 1 }, 0.15f }, { { 0.35f, 0.8f, 0.3f, 1 }, 0.1f },
        { { 0.9f, 0.6f, 0.3f, 1 }, 0.55f } };
    // Height of the top of the stack so far, starting at the upper side of the plate built below.
    float y = 0.1f;
    // The bound 6 and the bun's index 5 both depend on the length of `layers`; adding a layer
    // means changing all three.
    for (int i = 0; i < 6; ++i) {
        const float h = layers[i].thickness;
        // Centre of the layer at rest, taken before y moves up. The first layer is 0.35 thick and
        // rests at 0.275; the second starts at 0.45, is 0.3 thick and rests at 0.6.
        const float rest = y + h * 0.5f;
        y += h;
        const bool bun = i == 5;
        // Half the thickness as y scale fills the layer with a cylinder two units tall, the size
        // that the plate and the tree trunks are placed for too. The top bun is a sphere 0.88
        // high, more than its layer of 0.55, so its lower part sinks into the filling and a dome
        // remains.
        GameObject* layer = Part(bun ? PrimitiveType::Sphere : PrimitiveType::Cylinder, layers[i].colour, {},
            { 2.2f, bun ? h * 1.6f : h * 0.5f, 2.2f });
        const float delay = static_cast<float>(i) * 0.3f;
        Drive(layer, [rest, delay](Transform& t, float s) {
            // The fall takes 0.3 s, the same as the delay between layers, so each layer starts as
            // the one below it lands. Squaring k speeds the fall up like gravity: halfway through
            // the time the layer is still 3.75 of its 5 units up.
            const float k = std::clamp((s - delay) / 0.3f, 0.0f, 1.0f);
            t.SetLocalPosition({ 0, rest + (1 - k * k) * 5, 1 });
        });
    }
    Part(PrimitiveType::Cylinder, { 1, 1, 1, 1 }, { 0, 0.05f, 1 }, { 3.2f, 0.05f, 3.2f });
    for (int i = 0; i < 2; ++i) {
        GameObject* fruit = Part(PrimitiveType::Sphere,
            i ? Color { 1.0f, 0.55f, 0.1f, 1 } : Color { 0.9f, 0.15f, 0.2f, 1 }, {}, { 0.7f, 0.7f, 0.7f });
        const float x = i ? 2.3f : -2.3f;
        Drive(fruit, [x, i](Transform& t, float s) {
            t.SetLocalPosition({ x, 0.4f + std::abs(std::sin(s * 3 + static_cast<float>(i))) * 1.2f, 0 });
        });
    }
}

void Sport()
{
    Stage({ 0.55f, 0.82f, 1.0f, 1 }, { 0.3f, 0.75f, 0.35f, 1 });
    // A goal: two posts and a bar.
    Part(PrimitiveType::Cube, { 1, 1, 1, 1 }, { -2, 1, 4 }, { 0.15f, 2, 0.15f });
    Part(PrimitiveType::Cube, { 1, 1, 1, 1 }, { 2, 1, 4 }, { 0.15f, 2, 0.15f });
    // The bar spans the 4 units between the post centres plus one post width of 0.15, so its ends
    // are flush with the outer sides.
    Part(PrimitiveType::Cube, { 1, 1, 1, 1 }, { 0, 2, 4 }, { 4.15f, 0.15f, 0.15f });
    GameObject* ball = Part(PrimitiveType::Sphere, { 1.0f, 1.0f, 1.0f, 1 }, {}, { 0.6f, 0.6f, 0.6f });
    Part(PrimitiveType::Cube, { 0.1f, 0.1f, 0.1f, 1 }, { 0, 0, -0.45f }, { 0.4f, 0.4f, 0.2f }, ball->transform());
    Drive(ball, [](Transform& t, float s) {
        // Progress of a shot that repeats every 1.5 s. At k = 0.5 the ball is at the top of its
        // arc, (0.1, 1.9, 1.5); at k = 1 it reaches the goal at z = 4 and jumps back to the start.
        const float k = std::fmod(s, 1.5f) / 1.5f;
        t.SetLocalPosition({ 0.8f - k * 1.4f, 0.3f + std::sin(k * kPi) * 1.6f, -1 + k * 5 });
        t.SetEulerAngles({ s * 360, 0, 0 });
    });
    GameObject* player = GameObject::Create("Player");
    Part(PrimitiveType::Capsule, { 1.0f, 0.3f, 0.25f, 1 }, { 0, 1, 0 }, { 0.6f, 0.7f, 0.6f }, player->transform());
    Part(PrimitiveType::Sphere, { 1.0f, 0.8f, 0.6f, 1 }, { 0, 2, 0 }, { 0.5f, 0.5f, 0.5f }, player->transform());
    Drive(player, [](Transform& t, float s) {
        t.SetLocalPosition({ 1.6f, 0, -1.5f });
        // 4 pi / 3 radians per second is one sway in 1.5 s, the length of a shot, so each kick
        // finds the player in the same pose.
        t.SetLocalEulerAngles({ 10 * std::sin(s * kPi * 4 / 3), 0, 0 });
    });
}

void History()
{
    Stage({ 0.95f, 0.85f, 0.65f, 1 }, { 0.9f, 0.78f, 0.5f, 1 });
    Part(PrimitiveType::Cube, { 0.95f, 0.92f, 0.85f, 1 }, { 0, 0.15f, 2 }, { 5, 0.3f, 2.2f });
    for (int i = 0; i < 5; ++i) {
        const float x = -2 + static_cast<float>(i);
        GameObject* column = Part(PrimitiveType::Cylinder, { 0.98f, 0.96f, 0.9f, 1 }, {}, { 0.45f, 1, 0.45f });
        const float delay = static_cast<float>(i) * 0.2f;
        Drive(column, [x, delay](Transform& t, float s) {
            // Centre and y scale grow together, so the foot stays at 0.3, the top of the base,
            // while the column rises. The lower limit of 0.01 below keeps the scale above zero
            // before the delay has passed.
            const float k = std::clamp((s - delay) / 0.6f, 0.0f, 1.0f);
            t.SetLocalPosition({ x, 0.3f + k * 1.0f, 2 });
            t.SetLocalScale({ 0.45f, std::max(0.01f, k), 0.45f });
        });
    }
    GameObject* roof = Part(PrimitiveType::Cube, { 0.85f, 0.4f, 0.3f, 1 }, {}, { 5.2f, 0.4f, 2.4f });
    Drive(roof, [](Transform& t, float s) {
        // Starts at 1.2 s and ends at 1.7 s, after the last column is finished at 1.4 s. The
        // resting centre of 2.5 less half the thickness of 0.4 is 2.3, the top of the columns.
        const float k = std::clamp((s - 1.2f) / 0.5f, 0.0f, 1.0f);
        t.SetLocalPosition({ 0, 2.5f + (1 - k) * 4, 2 });
    });
    GameObject* crown = Part(PrimitiveType::Cylinder, { 1.0f, 0.8f, 0.15f, 1 }, {}, { 0.8f, 0.25f, 0.8f });
    Drive(crown, [](Transform& t, float s) {
        t.SetLocalPosition({ 0, 3.6f + 0.15f * std::sin(s * 4), 1.5f });
        t.SetEulerAngles({ 20, s * 90, 0 });
    });
}

void Music()
{
    Stage({ 0.85f, 0.7f, 1.0f, 1 }, { 0.55f, 0.4f, 0.8f, 1 }, 2.4f);
    const Color bars[] = { { 1.0f, 0.35f, 0.4f, 1 }, { 1.0f, 0.65f, 0.2f, 1 }, { 1.0f, 0.9f, 0.25f, 1 },
        { 0.4f, 0.9f, 0.4f, 1 }, { 0.3f, 0.7f, 1.0f, 1 }, { 0.65f, 0.45f, 1.0f, 1 } };
    for (int i = 0; i < 6; ++i) {
        const float x = -2.5f + static_cast<float>(i);
        GameObject* bar = Part(PrimitiveType::Cube, bars[i], {}, { 0.8f, 1, 0.8f });
        const float phase = static_cast<float>(i) * 1.1f;
        Drive(bar, [x, phase](Transform& t, float s) {
            const float h = 0.6f + 1.8f * std::abs(std::sin(s * 3.2f + phase));
            // Half the current height as centre keeps the foot of the bar on the ground while h
            // swings between 0.6 and 2.4.
            t.SetLocalPosition({ x, h * 0.5f, 1.5f });
            t.SetLocalScale({ 0.8f, h, 0.8f });
        });
    }
    // A note: a ball head and a stem, floating.
    GameObject* note = GameObject::Create("Note");
    Part(PrimitiveType::Sphere, { 0.15f, 0.1f, 0.3f, 1 }, { 0, 0, 0 }, { 0.7f, 0.55f, 0.5f }, note->transform());
    Part(PrimitiveType::Cube, { 0.15f, 0.1f, 0.3f, 1 }, { 0.3f, 0.8f, 0 }, { 0.1f, 1.6f, 0.1f }, note->transform());
    Drive(note, [](Transform& t, float s) {
        t.SetLocalPosition({ 0.3f * std::sin(s * 2), 4 + 0.3f * std::sin(s * 3), 1 });
        t.SetEulerAngles({ 0, 0, 12 * std::sin(s * 2.5f) });
    });
}

void Words()
{
    Stage({ 0.7f, 0.95f, 0.85f, 1 }, { 0.95f, 0.9f, 0.7f, 1 }, 2.3f);
    const Color blocks[]
        = { { 1.0f, 0.4f, 0.4f, 1 }, { 0.35f, 0.65f, 1.0f, 1 }, { 1.0f, 0.8f, 0.2f, 1 }, { 0.4f, 0.85f, 0.45f, 1 } };
    for (int i = 0; i < 4; ++i) {
        const float x = -1.65f + 1.1f * static_cast<float>(i);
        GameObject* block = Part(PrimitiveType::Cube, blocks[i], {}, { 1, 1, 1 });
        // A raised bar on the face reads as a letter stroke.
        Part(PrimitiveType::Cube, { 1, 1, 1, 1 }, { 0, 0, -0.52f }, { 0.2f, 0.7f, 0.05f }, block->transform());
        Part(PrimitiveType::Cube, { 1, 1, 1, 1 }, { 0, i % 2 ? 0.25f : -0.25f, -0.52f }, { 0.6f, 0.15f, 0.05f },
            block->transform());
        const float delay = static_cast<float>(i) * 0.35f;
        Drive(block, [x, delay](Transform& t, float s) {
            const float k = std::clamp((s - delay) / 0.5f, 0.0f, 1.0f);
            // Zero during the fall, then a bounce that dies away. The absolute value keeps it from
            // pushing the block below its resting height of 0.5.
            const float bounce = k < 1 ? 0 : 0.2f * std::abs(std::sin((s - delay) * 5)) * std::exp(-(s - delay));
            t.SetLocalPosition({ x, 0.5f + (1 - k) * 5 + bounce, 0.5f });
            t.SetEulerAngles({ (1 - k) * 270, 0, 0 });
        });
    }
    GameObject* pencil = GameObject::Create("Pencil");
    Part(PrimitiveType::Cylinder, { 1.0f, 0.75f, 0.1f, 1 }, { 0, 0, 0 }, { 0.3f, 1.2f, 0.3f }, pencil->transform());
    Part(PrimitiveType::Sphere, { 1.0f, 0.55f, 0.6f, 1 }, { 0, 1.2f, 0 }, { 0.3f, 0.3f, 0.3f }, pencil->transform());
    Drive(pencil, [](Transform& t, float s) {
        t.SetLocalPosition({ 1.5f * std::sin(s * 1.5f), 3.4f, 0.5f });
        t.SetEulerAngles({ 0, 0, 30 + 10 * std::sin(s * 3) });
    });
}

// One clip: the function that builds its scene and the settings from which ClipTune makes its
// sound.
struct ClipDef {
    void (*build)();
    std::vector<float> notes; // Hz, one per beat
    // Must be above zero, since ClipTune divides by it.
    float beat; // seconds
    float brightness; // share of the second harmonic
};

// The one table behind names, scenes and tunes: a new clip needs a builder function and an entry
// here. It is built on the first call and lives until the program ends, so references into it stay
// valid.
const std::map<std::string, ClipDef>& Clips()
{
    static const std::map<std::string, ClipDef> clips {
        { "Clip_Animals", { Animals, { 392, 440, 494, 523, 494, 440 }, 0.25f, 0.3f } },
        { "Clip_Science", { Science, { 523, 659, 784, 1047, 784, 659 }, 0.2f, 0.5f } },
        { "Clip_Geography", { Geography, { 330, 392, 440, 392, 523, 440 }, 0.3f, 0.2f } },
        { "Clip_Maths", { Maths, { 262, 330, 392, 523, 392, 330 }, 0.22f, 0.4f } },
        { "Clip_EverydayLife", { EverydayLife, { 349, 440, 523, 440, 392, 349 }, 0.28f, 0.25f } },
        { "Clip_Nature", { Nature, { 294, 370, 440, 587, 440, 370 }, 0.35f, 0.15f } },
        { "Clip_Space", { Space, { 220, 330, 440, 660, 880, 660 }, 0.32f, 0.6f } },
        { "Clip_Food", { Food, { 392, 523, 659, 523, 587, 494 }, 0.2f, 0.35f } },
        { "Clip_Sport", { Sport, { 440, 440, 554, 659, 554, 659 }, 0.18f, 0.45f } },
        { "Clip_History", { History, { 196, 262, 294, 392, 330, 262 }, 0.4f, 0.3f } },
        { "Clip_Music", { Music, { 523, 587, 659, 698, 784, 880 }, 0.16f, 0.5f } },
        { "Clip_Words", { Words, { 330, 349, 392, 440, 392, 349 }, 0.24f, 0.2f } },
    };
    return clips;
}
} // namespace

// The map iterates by key, so the names come out sorted and not in the order in which the table is
// written.
const std::vector<std::string>& ClipNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, def] : Clips())
            n.push_back(name);
        return n;
    }();
    return names;
}

// Registers the scene under the clip's own name; an unknown name registers nothing and returns
// false.
bool RegisterClipScene(Runtime& runtime, const std::string& clip)
{
    auto it = Clips().find(clip);
    if (it == Clips().end())
        return false;
    auto build = it->second.build;
    runtime.scenes().Register(clip, [build](Scene&) { build(); });
    return true;
}

// Computes the tune sample by sample, repeating the notes for as long as the clip lasts. An
// unknown clip yields silence of the full length rather than an empty vector. `seconds` must not
// be negative, as it is converted to an unsigned count.
std::vector<float> ClipTune(const std::string& clip, float seconds, int sampleRate)
{
    const auto n = static_cast<size_t>(seconds * static_cast<float>(sampleRate));
    std::vector<float> out(n, 0.0f);
    auto it = Clips().find(clip);
    if (it == Clips().end() || it->second.notes.empty())
        return out;
    const ClipDef& def = it->second;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        // With a beat of 0.2 s and six notes, t = 1.3 falls into beat 6, which wraps to the first
        // note, 0.1 s after its start.
        const auto beat = static_cast<size_t>(t / def.beat);
        const float local = t - static_cast<float>(beat) * def.beat;
        const float hz = def.notes[beat % def.notes.size()];
        // A plucked note: quick attack, exponential decay; a low root under it.
        const float env = std::min(1.0f, local * 200.0f) * std::exp(-local * 6.0f);
        // The second sine has twice the note's frequency and is weighted by the brightness. At 0.1
        // s into a note the envelope is down to about 0.55.
        float v = env * (std::sin(2 * kPi * hz * t) + def.brightness * std::sin(4 * kPi * hz * t));
        // Half the frequency of the first note, an octave lower: 261.5 Hz for a tune that starts
        // on 523. It takes no envelope and so sounds on through the beats.
        v += 0.25f * std::sin(2 * kPi * def.notes[0] * 0.5f * t);
        // Fades in over 50 ms and out over the last 150 ms, so that the sound does not start or
        // stop with a click; 0.03 s before the end the factor is 0.2.
        const float fade = std::min({ 1.0f, t / 0.05f, (seconds - t) / 0.15f });
        // Even at the table's highest brightness of 0.6 the sum stays within 1.85, so the factor
        // 0.3 keeps samples below 0.56 and clear of clipping.
        out[i] = 0.3f * v * std::max(0.0f, fade);
    }
    return out;
}

} // namespace ClipMaker
