// Each scene is a camera, a light, a backdrop and a few primitives moved by Driver
// components: a function of the scene time, so every frame of a clip is reproducible.
#include "tools/clipmaker/ClipScenes.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"

#include <algorithm>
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
    // Set through Drive just after the component is added. An empty function is allowed and leaves
    // the object still while its clock goes on running.
    std::function<void(Transform&, float)> motion;
    void Update() override
    {
        // The pose is written before the clock advances, so the first Update passes exactly 0 and
        // a scene opens on its starting pose. Adding the delta first would skip that pose and
        // shift later frames by one step.
        if (motion)
            motion(*transform(), time_);
        time_ += Time::deltaTime();
    }

private:
    // Private to the component, so objects keep in step only because their clocks start together
    // and add the same deltas. Frames repeat exactly only when the sequence of Time::deltaTime()
    // values repeats, since this is a running float sum.
    float time_ = 0;
};

// Makes one coloured primitive, at the scene root when parent is null. Position and scale are
// local, so under a scaled parent they are multiplied by its scale: a child offset of 0.6 in y
// under a parent scaled 0.5 in y lies 0.3 above the parent's centre.
GameObject* Part(
    PrimitiveType type, const Color& color, const Vector3& position, const Vector3& scale, Transform* parent = nullptr)
{
    GameObject* o = CreatePrimitive(type, color, "Part");
    // The parent is set before the local position and scale are written, so those two end up
    // exactly as passed, measured in the parent's space.
    if (parent)
        o->transform()->SetParent(parent, false);
    o->transform()->SetLocalPosition(position);
    o->transform()->SetLocalScale(scale);
    return o;
}

// Attaches a Driver that calls motion on each Update. The scene builders return long before the
// motion runs, so lambdas handed in here must capture their locals by value; a reference to a loop
// variable would dangle.
void Drive(GameObject* o, std::function<void(Transform&, float)> motion)
{
    o->AddComponent<Driver>()->motion = std::move(motion);
}

// Camera, light, ambient and a ground of one colour under a sky of another.
void Stage(const Color& sky, const Color& ground, float cameraHeight = 2.2f, float distance = 6.5f)
{
    // These are the current global settings and not part of a scene object, so values left by a
    // previous scene persist unless overwritten. Builders that want another ambient light must set
    // it after calling Stage, as Space and Night do.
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
    // The camera stands at negative z and the scenery lies towards positive z, so a smaller z is
    // nearer to the viewer. That is why faces, eyes and labels throughout the scenes get negative
    // local z offsets.
    cam->transform()->SetPosition({ 0, cameraHeight, -distance });
    cam->transform()->SetEulerAngles({ 4, 0, 0 });
    Part(PrimitiveType::Plane, ground, { 0, 0, 2 }, { 3, 1, 3 });
}

// Point on a circle in the xz plane, turned about the x axis by tilt; angles are in radians. The
// distance from the centre stays equal to radius whatever the tilt. With radius 1.6, angle pi/2
// and tilt pi/3 the result is about (0, 1.39, 0.8).
Vector3 Orbit(float radius, float angle, float tilt)
{
    return { radius * std::cos(angle), radius * std::sin(angle) * std::sin(tilt),
        radius * std::sin(angle) * std::cos(tilt) };
}

// Three blocky animals hop in a row before four trees. The head, eyes and legs are children of the
// body, so one motion on the body carries the whole animal, and their numbers are in the body's
// squashed space.
void Animals()
{
    Stage({ 0.55f, 0.85f, 1.0f, 1 }, { 0.45f, 0.8f, 0.35f, 1 });
    for (int i = 0; i < 3; ++i) {
        const float x = -1.6f + 1.6f * static_cast<float>(i);
        const Color coat = i == 0 ? Color { 1.0f, 0.6f, 0.2f, 1 }
            : i == 1              ? Color { 0.95f, 0.95f, 0.9f, 1 }
                                  : Color { 0.55f, 0.35f, 0.2f, 1 };
        GameObject* body = Part(PrimitiveType::Cube, coat, { x, 0.6f, 1 }, { 0.9f, 0.5f, 1.2f });
        // Local offsets shrink or stretch with the body scale (0.9, 0.5, 1.2): the head sits 0.6 *
        // 0.5 = 0.3 above the body's centre and 0.55 * 1.2 = 0.66 nearer to the camera.
        Part(PrimitiveType::Cube, coat, { 0, 0.6f, -0.55f }, { 0.6f, 0.7f, 0.5f }, body->transform());
        Part(PrimitiveType::Sphere, { 0.1f, 0.1f, 0.1f, 1 }, { 0.2f, 0.75f, -0.82f }, { 0.12f, 0.2f, 0.1f },
            body->transform());
        Part(PrimitiveType::Sphere, { 0.1f, 0.1f, 0.1f, 1 }, { -0.2f, 0.75f, -0.82f }, { 0.12f, 0.2f, 0.1f },
            body->transform());
        // The low bit of leg picks the side and leg / 2 picks front or back, so 0 to 3 cover the
        // four corners: leg 1 goes to (0.3, -0.35) and leg 2 to (-0.3, 0.35) in local x and z.
        for (int leg = 0; leg < 4; ++leg)
            Part(PrimitiveType::Cube, coat * 0.8f, { leg % 2 ? 0.3f : -0.3f, -0.7f, leg / 2 ? 0.35f : -0.35f },
                { 0.2f, 0.8f, 0.2f }, body->transform());
        const float phase = static_cast<float>(i) * 0.7f;
        Drive(body, [x, phase](Transform& t, float s) {
            // Taking the absolute value folds the lower half of the sine up, giving hops that
            // touch down sharply about every 0.79 s (pi / 4) and never go below the resting
            // height. The phase of 0.7 per animal keeps them from jumping in unison.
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

// A spinning atom above a bench of bubbling flasks. The atom is an empty parent, so the electrons'
// orbits are computed round its origin and the atom's own turn of 40 degrees per second is added
// on top.
void Science()
{
    Stage({ 0.75f, 0.9f, 1.0f, 1 }, { 0.85f, 0.85f, 0.95f, 1 }, 2.2f);
    GameObject* atom = GameObject::Create("Atom");
    atom->transform()->SetPosition({ 0, 2.2f, 1 });
    Part(PrimitiveType::Sphere, { 1.0f, 0.35f, 0.35f, 1 }, { 0.2f, 0, 0 }, { 0.6f, 0.6f, 0.6f }, atom->transform());
    Part(PrimitiveType::Sphere, { 0.35f, 0.5f, 1.0f, 1 }, { -0.2f, 0.1f, 0 }, { 0.6f, 0.6f, 0.6f }, atom->transform());
    Drive(atom, [](Transform& t, float s) { t.SetEulerAngles({ 0, s * 40, 0 }); });
    const Color shells[3] = { { 1.0f, 0.85f, 0.2f, 1 }, { 0.3f, 0.9f, 0.5f, 1 }, { 0.95f, 0.4f, 0.9f, 1 } };
    for (int i = 0; i < 3; ++i) {
        // The empty position is only a placeholder, a pattern used in many scenes: the Driver
        // writes the real local position on its first Update.
        GameObject* e = Part(PrimitiveType::Sphere, shells[i], {}, { 0.3f, 0.3f, 0.3f }, atom->transform());
        // Spreads the three orbit planes 60 degrees apart, at tilts of 0, pi/3 and 2 pi/3. The
        // angular speeds differ as well, at 2.5, 3.5 and 4.5 radians per second, so the electrons
        // do not stay lined up.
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
            // k runs from 0 to 1 every 1.25 s and then restarts, taking the bubble from y 1.0 back
            // from 2.4. The phases of 0, 0.33 and 0.66 space the three flasks about a third of a
            // cycle apart.
            const float k = std::fmod(s * 0.8f + phase, 1.0f);
            t.SetLocalPosition({ x + 0.1f * std::sin(s * 9), 1.0f + k * 1.4f, -0.5f });
            // The size follows the same k as the height, so a bubble grows from 0.15 to 0.35 as it
            // rises and becomes small again at the moment it jumps back down.
            t.SetLocalScale(Vector3 { 1, 1, 1 } * (0.15f + 0.2f * k));
        });
    }
}

// A turning globe with land patches and a bobbing pin above it. The patches are children of the
// globe and need no motion of their own.
void Geography()
{
    Stage({ 0.6f, 0.85f, 1.0f, 1 }, { 0.95f, 0.85f, 0.55f, 1 }, 2.4f);
    GameObject* globe = Part(PrimitiveType::Sphere, { 0.2f, 0.55f, 0.95f, 1 }, { 0, 2.3f, 1 }, { 3, 3, 3 });
    // Offsets in the globe's local space, each 0.51 to 0.6 long, which puts the patches at about
    // the surface of a sphere of local radius 0.5. The globe's scale of 3 enlarges both the
    // offsets and the patch sizes, so a patch 0.35 wide becomes 1.05.
    const Vector3 lands[] = { { 0.5f, 0.2f, -0.25f }, { -0.3f, -0.15f, -0.4f }, { 0.1f, 0.4f, 0.3f },
        { -0.45f, 0.25f, 0.2f }, { 0.3f, -0.35f, 0.3f } };
    for (const auto& p : lands)
        Part(PrimitiveType::Cube, { 0.3f, 0.8f, 0.3f, 1 }, p, { 0.35f, 0.25f, 0.3f }, globe->transform());
    // At 60 degrees per second a full turn takes six seconds. The fixed 15 in x leans the globe
    // without affecting that speed.
    Drive(globe, [](Transform& t, float s) { t.SetEulerAngles({ 15, s * 60, 0 }); });
    GameObject* pin = Part(PrimitiveType::Capsule, { 1.0f, 0.25f, 0.25f, 1 }, {}, { 0.25f, 0.4f, 0.25f });
    Drive(pin, [](Transform& t, float s) { t.SetLocalPosition({ 0, 4.2f + 0.25f * std::sin(s * 5), 1 }); });
}

// Ten cubes drop one by one into a pyramid with rows of 4, 3, 2 and 1, while a ring spins to the
// right of them.
void Maths()
{
    Stage({ 1.0f, 0.92f, 0.65f, 1 }, { 0.95f, 0.75f, 0.5f, 1 }, 2.5f);
    const Color colours[]
        = { { 1.0f, 0.35f, 0.35f, 1 }, { 0.3f, 0.6f, 1.0f, 1 }, { 0.35f, 0.85f, 0.4f, 1 }, { 1.0f, 0.8f, 0.2f, 1 } };
    // Counts cubes across all the rows, because the drop order must run through the whole pyramid
    // and not restart with each row. The bottom row is built first, so the cubes beneath a cube
    // have already begun falling before it does.
    int n = 0;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c <= 3 - row; ++c, ++n) {
            // Centres a row of 4 - row cubes on x = 0 with a pitch of 1.05. In the bottom row c =
            // 0 gives (0 - 1.5) * 1.05 = -1.575 and c = 3 gives +1.575; the single top cube lands
            // at 0.
            const float x = (static_cast<float>(c) - static_cast<float>(3 - row) * 0.5f) * 1.05f;
            const float y = 0.5f + static_cast<float>(row) * 1.02f;
            GameObject* cube = Part(PrimitiveType::Cube, colours[(row + c) % 4], {}, { 1, 1, 1 });
            const float delay = static_cast<float>(n) * 0.22f;
            Drive(cube, [x, y, delay](Transform& t, float s) {
                // Clamping holds k at 0 until the cube's turn and at 1 after landing, so it waits
                // 6 units up and then stays put. The last cube has delay 9 * 0.22 = 1.98 and rests
                // from about 2.33 s.
                const float k = std::clamp((s - delay) / 0.35f, 0.0f, 1.0f);
                t.SetLocalPosition({ x, y + (1 - k) * 6, 1 });
                t.SetEulerAngles({ 0, (1 - k) * 90, 0 });
            });
        }
    GameObject* ring = Part(PrimitiveType::Cylinder, { 0.6f, 0.3f, 0.9f, 1 }, { 2.6f, 3.4f, 1 }, { 0.9f, 0.1f, 0.9f });
    Drive(ring, [](Transform& t, float s) { t.SetEulerAngles({ 90, 0, s * 120 }); });
}

// A house with a sun passing over it and a bike riding across the front. The sun and the bike move
// linearly and do not wrap, so a long run carries them out of the picture.
void EverydayLife()
{
    Stage({ 0.65f, 0.88f, 1.0f, 1 }, { 0.6f, 0.85f, 0.45f, 1 });
    Part(PrimitiveType::Cube, { 1.0f, 0.9f, 0.7f, 1 }, { 0, 1.2f, 2 }, { 3, 2.4f, 2 });
    GameObject* roof = Part(PrimitiveType::Cube, { 0.9f, 0.3f, 0.25f, 1 }, { 0, 2.8f, 2 }, { 2.4f, 2.4f, 2.2f });
    // Turning the square 45 degrees about z points one corner up as the ridge, while the lower
    // half stays inside the house. With a side of 2.2 the half diagonal is about 1.56, just wider
    // than the wall's half width of 1.5, which leaves small eaves.
    roof->transform()->SetEulerAngles({ 0, 0, 45 });
    roof->transform()->SetLocalScale({ 2.2f, 2.2f, 2.1f });
    // The house front lies at z = 2 - 1 = 1. The door and the windows are 0.1 deep and centred at
    // 0.95, so their faces stand at 0.9, clear of the wall, and do not flicker against it.
    Part(PrimitiveType::Cube, { 0.55f, 0.35f, 0.2f, 1 }, { 0, 0.7f, 0.95f }, { 0.8f, 1.4f, 0.1f });
    Part(PrimitiveType::Cube, { 0.6f, 0.85f, 1.0f, 1 }, { -0.95f, 1.5f, 0.95f }, { 0.6f, 0.6f, 0.1f });
    Part(PrimitiveType::Cube, { 0.6f, 0.85f, 1.0f, 1 }, { 0.95f, 1.5f, 0.95f }, { 0.6f, 0.6f, 0.1f });
    GameObject* sun = Part(PrimitiveType::Sphere, { 1.0f, 0.85f, 0.2f, 1 }, {}, { 1.1f, 1.1f, 1.1f });
    // Starts at x = -3 and crosses at 1.5 units per second, reaching x = 3 after four seconds.
    Drive(sun, [](Transform& t, float s) { t.SetLocalPosition({ -3 + s * 1.5f, 5.2f + 0.6f * std::sin(s), 4 }); });
    GameObject* bike = Part(PrimitiveType::Cube, { 0.2f, 0.5f, 1.0f, 1 }, {}, { 1, 0.2f, 0.2f });
    for (float wx : { -0.5f, 0.5f })
        Part(PrimitiveType::Cylinder, { 0.15f, 0.15f, 0.15f, 1 }, { wx, -0.3f, 0 }, { 0.6f, 0.05f, 0.6f },
            bike->transform())
            ->transform()
            ->SetLocalEulerAngles({ 0, 0, 90 });
    // The crossing takes 2.2 units per second from x = -3.5; the fast sine of 20 radians per
    // second adds a rattle of only 0.05 in height.
    Drive(bike, [](Transform& t, float s) {
        t.SetLocalPosition({ -3.5f + s * 2.2f, 0.55f + 0.05f * std::sin(s * 20), -0.5f });
    });
}

// Swaying trees, flowers that sprout in turn and a bird crossing from right to left.
void Nature()
{
    Stage({ 0.7f, 0.92f, 0.95f, 1 }, { 0.4f, 0.75f, 0.3f, 1 });
    for (int i = 0; i < 5; ++i) {
        const float x = -2.8f + 1.4f * static_cast<float>(i);
        const float z = i % 2 ? 3.0f : 1.5f;
        // The tree is an empty parent placed at ground level, so the sway turns trunk and crown
        // about the foot of the trunk. Driving the trunk itself would pivot it about its middle.
        GameObject* tree = GameObject::Create("Tree");
        tree->transform()->SetPosition({ x, 0, z });
        Part(PrimitiveType::Cylinder, { 0.5f, 0.32f, 0.15f, 1 }, { 0, 0.7f, 0 }, { 0.25f, 0.7f, 0.25f },
            tree->transform());
        // i % 3 varies only the red channel, 0.25, 0.35 or 0.45, to give neighbouring crowns
        // slightly different greens.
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
            // A flower grows over 0.6 s once its delay has passed, rising from y 0.2 to 0.8. The
            // delays step by 0.3, so each starts when the one before is half grown, and the sixth
            // is finished at 1.5 + 0.6 = 2.1 s.
            const float k = std::clamp((s - delay) / 0.6f, 0.0f, 1.0f);
            t.SetLocalPosition({ x, 0.2f + k * 0.6f, -0.8f });
            // The constant 0.05 keeps the scale above zero while the flower waits; the full size
            // is 0.45.
            t.SetLocalScale(Vector3 { 1, 1, 1 } * (0.05f + 0.4f * k));
        });
    }
    GameObject* bird = Part(PrimitiveType::Capsule, { 0.3f, 0.3f, 0.8f, 1 }, {}, { 0.3f, 0.5f, 0.3f });
    Drive(bird, [](Transform& t, float s) {
        t.SetLocalPosition({ 3 - s * 2.0f, 4 + 0.4f * std::sin(s * 6), 2 });
        t.SetEulerAngles({ 0, 0, 90 });
    });
}

// A rocket accelerating upwards past a ringed planet and twinkling stars.
void Space()
{
    Stage({ 0.12f, 0.12f, 0.35f, 1 }, { 0.55f, 0.5f, 0.6f, 1 }, 2.6f);
    // Must come after Stage, which sets its own ambient light and would overwrite this one.
    RenderSettings::Current().ambientLight = Color { 0.7f, 0.7f, 0.8f, 1 };
    for (int i = 0; i < 24; ++i) {
        // Multiplying by an odd step and wrapping scatters the stars without a random generator,
        // so the layout is the same on every run. For i = 3, x is -5 + fmod(11.1, 10) = -3.9 and y
        // is 2 + fmod(6.9, 6) = 2.9.
        const float x = -5 + std::fmod(static_cast<float>(i) * 3.7f, 10.0f);
        const float y = 2 + std::fmod(static_cast<float>(i) * 2.3f, 6.0f);
        GameObject* star = Part(PrimitiveType::Sphere, { 1, 1, 0.85f, 1 }, { x, y, 8 }, { 0.12f, 0.12f, 0.12f });
        const float phase = static_cast<float>(i);
        Drive(star, [phase](Transform& t, float s) {
            // The swing of 0.06 is smaller than the base of 0.1, so the size stays between 0.04
            // and 0.16 and never reaches zero or turns negative.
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
    // The flame has its own Driver but is a child of the rocket, so this flicker is relative and
    // the flame still follows the flight. Only the scale is written; the position given to Part
    // stays.
    Drive(flame, [](Transform& t, float s) { t.SetLocalScale({ 0.5f, 0.7f + 0.3f * std::sin(s * 30), 0.5f }); });
    Drive(rocket, [](Transform& t, float s) {
        // Height grows with the square of time, which reads as thrust: 1.4 at the start, 1.85
        // after one second, 3.2 after two and 5.45 after three. There is no upper limit.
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

// A burger assembles itself layer by layer on a plate, with a piece of fruit bouncing on either
// side.
void Food()
{
    Stage({ 1.0f, 0.85f, 0.75f, 1 }, { 0.95f, 0.95f, 0.9f, 1 }, 2.4f);
    struct Layer {
        Color colour;
        float thickness;
    };
    // Listed from the bottom up, since the loop stacks them in this order. The loop's count of 6
    // and the test i == 5 for the top bun both depend on this table, so change them together with
    // it.
    const Layer layers[] = { { { 0.85f, 0.55f, 0.25f, 1 }, 0.35f }, { { 0.45f, 0.25f, 0.15f, 1 }, 0.3f },
        { { 1.0f, 0.85f, 0.2f, 1 }, 0.08f }, { { 0.9f, 0.2f, 0.15f, 1 }, 0.15f }, { { 0.35f, 0.8f, 0.3f, 1 }, 0.1f },
        { { 0.9f, 0.6f, 0.3f, 1 }, 0.55f } };
    // Start of the stack, at the top of the plate: the plate is centred at 0.05 with a y scale of
    // 0.05, which ends at 0.1 for a cylinder two units tall.
    float y = 0.1f;
    for (int i = 0; i < 6; ++i) {
        const float h = layers[i].thickness;
        // Centre height of the layer at rest. The first layer, 0.35 thick, rests at 0.1 + 0.175 =
        // 0.275 and moves y to 0.45; the second, 0.3 thick, then rests at 0.6.
        const float rest = y + h * 0.5f;
        y += h;
        const bool bun = i == 5;
        // The top bun is a flattened sphere, stretched to 1.6 times its thickness so that its
        // rounded underside sinks into the layers below. The other layers use half the thickness
        // as y scale, which fits a cylinder mesh two units tall.
        GameObject* layer = Part(bun ? PrimitiveType::Sphere : PrimitiveType::Cylinder, layers[i].colour, {},
            { 2.2f, bun ? h * 1.6f : h * 0.5f, 2.2f });
        const float delay = static_cast<float>(i) * 0.3f;
        Drive(layer, [rest, delay](Transform& t, float s) {
            // The fall lasts 0.3 s, the same as the step between delays, so one layer lands just
            // as the next starts. Squaring k below makes the fall speed up: halfway through its
            // time the layer is still 5 * 0.75 = 3.75 above its rest.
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
            // i is used as a phase of 0 or 1 radian so the two fruits bounce out of step, between
            // y 0.4 and 1.6.
            t.SetLocalPosition({ x, 0.4f + std::abs(std::sin(s * 3 + static_cast<float>(i))) * 1.2f, 0 });
        });
    }
}

// A ball is kicked into a goal again and again while a player rocks beside it.
void Sport()
{
    Stage({ 0.55f, 0.82f, 1.0f, 1 }, { 0.3f, 0.75f, 0.35f, 1 });
    // A goal: two posts and a bar.
    Part(PrimitiveType::Cube, { 1, 1, 1, 1 }, { -2, 1, 4 }, { 0.15f, 2, 0.15f });
    Part(PrimitiveType::Cube, { 1, 1, 1, 1 }, { 2, 1, 4 }, { 0.15f, 2, 0.15f });
    // The bar is 4.15 long: the 4 units between the post centres plus one post thickness of 0.15,
    // which brings its ends flush with the outer sides of the posts.
    Part(PrimitiveType::Cube, { 1, 1, 1, 1 }, { 0, 2, 4 }, { 4.15f, 0.15f, 0.15f });
    GameObject* ball = Part(PrimitiveType::Sphere, { 1.0f, 1.0f, 1.0f, 1 }, {}, { 0.6f, 0.6f, 0.6f });
    // A dark patch on the white ball. Without it the spin set below could not be seen.
    Part(PrimitiveType::Cube, { 0.1f, 0.1f, 0.1f, 1 }, { 0, 0, -0.45f }, { 0.4f, 0.4f, 0.2f }, ball->transform());
    Drive(ball, [](Transform& t, float s) {
        // One shot lasts 1.5 s and then restarts. The half sine lifts the ball from 0.3 to 1.9 and
        // back, while z runs from -1 to 4, the depth of the goal, and x ends at -0.6, between the
        // posts.
        const float k = std::fmod(s, 1.5f) / 1.5f;
        t.SetLocalPosition({ 0.8f - k * 1.4f, 0.3f + std::sin(k * kPi) * 1.6f, -1 + k * 5 });
        t.SetEulerAngles({ s * 360, 0, 0 });
    });
    GameObject* player = GameObject::Create("Player");
    Part(PrimitiveType::Capsule, { 1.0f, 0.3f, 0.25f, 1 }, { 0, 1, 0 }, { 0.6f, 0.7f, 0.6f }, player->transform());
    Part(PrimitiveType::Sphere, { 1.0f, 0.8f, 0.6f, 1 }, { 0, 2, 0 }, { 0.5f, 0.5f, 0.5f }, player->transform());
    Drive(player, [](Transform& t, float s) {
        t.SetLocalPosition({ 1.6f, 0, -1.5f });
        // 4 pi / 3 radians per second is a period of 1.5 s, the same as the ball's flight, so the
        // rocking stays in step with the kicks. Change the two together.
        t.SetLocalEulerAngles({ 10 * std::sin(s * kPi * 4 / 3), 0, 0 });
    });
}

// Columns rise in turn from a stone base, a roof comes down on them and a crown turns in front.
void History()
{
    Stage({ 0.95f, 0.85f, 0.65f, 1 }, { 0.9f, 0.78f, 0.5f, 1 });
    Part(PrimitiveType::Cube, { 0.95f, 0.92f, 0.85f, 1 }, { 0, 0.15f, 2 }, { 5, 0.3f, 2.2f });
    for (int i = 0; i < 5; ++i) {
        const float x = -2 + static_cast<float>(i);
        GameObject* column = Part(PrimitiveType::Cylinder, { 0.98f, 0.96f, 0.9f, 1 }, {}, { 0.45f, 1, 0.45f });
        const float delay = static_cast<float>(i) * 0.2f;
        Drive(column, [x, delay](Transform& t, float s) {
            // The columns start 0.2 s apart and take 0.6 s, so the fifth is complete at 0.8 + 0.6
            // = 1.4 s. The roof's timing below relies on that.
            const float k = std::clamp((s - delay) / 0.6f, 0.0f, 1.0f);
            // The centre rises by the same amount as the y scale grows, so for a cylinder two
            // units tall the foot stays at 0.3, the top of the base, while the column's top climbs
            // to 2.3.
            t.SetLocalPosition({ x, 0.3f + k * 1.0f, 2 });
            // The floor of 0.01 stops the column from being scaled to exactly zero height before
            // its turn.
            t.SetLocalScale({ 0.45f, std::max(0.01f, k), 0.45f });
        });
    }
    GameObject* roof = Part(PrimitiveType::Cube, { 0.85f, 0.4f, 0.3f, 1 }, {}, { 5.2f, 0.4f, 2.4f });
    Drive(roof, [](Transform& t, float s) {
        // The roof waits four units up until 1.2 s and settles at 1.7 s, after the last column is
        // done. Its underside then lies at 2.5 - 0.2 = 2.3, the height of the finished columns.
        const float k = std::clamp((s - 1.2f) / 0.5f, 0.0f, 1.0f);
        t.SetLocalPosition({ 0, 2.5f + (1 - k) * 4, 2 });
    });
    GameObject* crown = Part(PrimitiveType::Cylinder, { 1.0f, 0.8f, 0.15f, 1 }, {}, { 0.8f, 0.25f, 0.8f });
    Drive(crown, [](Transform& t, float s) {
        t.SetLocalPosition({ 0, 3.6f + 0.15f * std::sin(s * 4), 1.5f });
        t.SetEulerAngles({ 20, s * 90, 0 });
    });
}

// Six coloured bars bounce like a level meter under a floating note.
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
            // Half the height is used as the centre so that the foot of the bar stays on the
            // ground while the height varies between 0.6 and 2.4. Position and scale must use the
            // same h.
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

// Four lettered blocks tumble into a row, with a pencil swaying above them.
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
        // The crossbar sits high on odd blocks and low on even ones, so neighbours look like
        // different letters. Its z of -0.52 places it on the front face at -0.5, with a little
        // standing out.
        Part(PrimitiveType::Cube, { 1, 1, 1, 1 }, { 0, i % 2 ? 0.25f : -0.25f, -0.52f }, { 0.6f, 0.15f, 0.05f },
            block->transform());
        const float delay = static_cast<float>(i) * 0.35f;
        Drive(block, [x, delay](Transform& t, float s) {
            const float k = std::clamp((s - delay) / 0.5f, 0.0f, 1.0f);
            // The bounce is added only once the fall is complete and its amplitude dies away with
            // the time since the delay: at most about 0.12 at landing and 0.2 * exp(-1.5), or
            // about 0.04, a second later.
            const float bounce = k < 1 ? 0 : 0.2f * std::abs(std::sin((s - delay) * 5)) * std::exp(-(s - delay));
            t.SetLocalPosition({ x, 0.5f + (1 - k) * 5 + bounce, 0.5f });
            // The tumble shares k with the fall, so the last of the 270 degrees is used up exactly
            // at landing and the lettered face ends towards the camera.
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

// A bee, a butterfly and a ladybird about a flower.
void Insects()
{
    Stage({ 0.7f, 0.92f, 1.0f, 1 }, { 0.45f, 0.8f, 0.35f, 1 });
    Part(PrimitiveType::Cylinder, { 0.3f, 0.65f, 0.25f, 1 }, { 0, 0.9f, 1.5f }, { 0.12f, 0.9f, 0.12f });
    for (int i = 0; i < 6; ++i) {
        // Places six petals 60 degrees apart on an upright circle round the flower's centre. The
        // yellow centre below has a smaller z, which keeps it in front of them.
        const float a = static_cast<float>(i) * kPi / 3;
        Part(PrimitiveType::Sphere, { 1.0f, 0.45f, 0.6f, 1 },
            { 0.45f * std::cos(a), 1.9f + 0.45f * std::sin(a), 1.45f }, { 0.45f, 0.45f, 0.2f });
    }
    Part(PrimitiveType::Sphere, { 1.0f, 0.85f, 0.2f, 1 }, { 0, 1.9f, 1.35f }, { 0.4f, 0.4f, 0.25f });
    GameObject* bee = GameObject::Create("Bee");
    Part(PrimitiveType::Sphere, { 1.0f, 0.8f, 0.1f, 1 }, {}, { 0.7f, 0.45f, 0.45f }, bee->transform());
    // The stripes are 0.47 high and deep against the body's 0.45, so they wrap just outside the
    // sphere and show as bands.
    for (float x : { -0.12f, 0.12f })
        Part(PrimitiveType::Cube, { 0.1f, 0.1f, 0.1f, 1 }, { x, 0, 0 }, { 0.08f, 0.47f, 0.47f }, bee->transform());
    GameObject* wingL = Part(
        PrimitiveType::Sphere, { 0.9f, 0.95f, 1.0f, 1 }, { -0.05f, 0.3f, 0 }, { 0.3f, 0.35f, 0.05f }, bee->transform());
    Drive(wingL, [](Transform& t, float s) { t.SetLocalEulerAngles({ 0, 0, 30 * std::sin(s * 40) }); });
    Drive(bee, [](Transform& t, float s) {
        // The bee follows an ellipse 1.3 wide and 0.6 deep; z runs from 0.6 to 1.8 and so passes
        // both sides of the stem at 1.5. The bobbing in y has its own faster rate.
        t.SetLocalPosition(
            { 1.3f * std::cos(s * 1.8f), 2.8f + 0.3f * std::sin(s * 5), 1.2f + 0.6f * std::sin(s * 1.8f) });
    });
    GameObject* fly = GameObject::Create("Butterfly");
    for (float side : { -1.0f, 1.0f }) {
        GameObject* wing = Part(PrimitiveType::Sphere, { 0.55f, 0.4f, 1.0f, 1 }, { side * 0.3f, 0, 0 },
            { 0.55f, 0.7f, 0.05f }, fly->transform());
        // Multiplying by side mirrors the angle, so both wings fold the same way at the same
        // moment. With equal signs they would turn like one rigid plate.
        Drive(wing, [side](Transform& t, float s) { t.SetLocalEulerAngles({ 0, side * 50 * std::sin(s * 12), 0 }); });
    }
    Part(PrimitiveType::Capsule, { 0.2f, 0.15f, 0.1f, 1 }, {}, { 0.12f, 0.35f, 0.12f }, fly->transform());
    Drive(fly, [](Transform& t, float s) {
        // The vertical rate is twice the horizontal one, which draws a figure of eight about
        // (-1.2, 3.8).
        t.SetLocalPosition({ -1.2f + 0.4f * std::sin(s * 1.3f), 3.8f + 0.4f * std::sin(s * 2.6f), 2 });
    });
    GameObject* bug = Part(PrimitiveType::Sphere, { 0.95f, 0.15f, 0.1f, 1 }, {}, { 0.55f, 0.3f, 0.65f });
    // The spots are placed in the bug's flattened space: a spot of 0.2 by 0.3 by 0.2 comes out at
    // 0.11 by 0.09 by 0.13 after the body's scale.
    for (int i = 0; i < 3; ++i)
        Part(PrimitiveType::Sphere, { 0.05f, 0.05f, 0.05f, 1 }, { -0.2f + 0.2f * static_cast<float>(i), 0.4f, -0.1f },
            { 0.2f, 0.3f, 0.2f }, bug->transform());
    Drive(bug, [](Transform& t, float s) { t.SetLocalPosition({ 1.6f - 0.5f * s, 0.15f, 0.2f }); });
}

// Waves rolling under a little boat, a fish leaping and a jellyfish drifting.
void Sea()
{
    Stage({ 0.55f, 0.82f, 1.0f, 1 }, { 0.15f, 0.45f, 0.85f, 1 });
    for (int i = 0; i < 7; ++i) {
        const float x = -3 + static_cast<float>(i);
        GameObject* wave = Part(PrimitiveType::Sphere, { 0.25f, 0.6f, 0.95f, 1 }, {}, { 1.3f, 0.5f, 1.3f });
        // The phase grows with x, so at any moment neighbouring waves are at different heights and
        // the crests travel from right to left, against the boat.
        const float phase = static_cast<float>(i) * 0.9f;
        Drive(wave, [x, phase](Transform& t, float s) {
            t.SetLocalPosition({ x, 0.1f + 0.15f * std::sin(s * 3 + phase), 2.5f });
        });
    }
    GameObject* boat = GameObject::Create("Boat");
    Part(PrimitiveType::Cube, { 0.85f, 0.35f, 0.2f, 1 }, {}, { 1.6f, 0.35f, 0.6f }, boat->transform());
    Part(PrimitiveType::Cube, { 0.6f, 0.4f, 0.25f, 1 }, { 0, 0.8f, 0 }, { 0.07f, 1.3f, 0.07f }, boat->transform());
    GameObject* sail
        = Part(PrimitiveType::Cube, { 1, 1, 1, 1 }, { 0.3f, 0.9f, 0 }, { 0.6f, 0.9f, 0.03f }, boat->transform());
    sail->transform()->SetLocalEulerAngles({ 0, 0, -8 });
    Drive(boat, [](Transform& t, float s) {
        // The bob and the roll use the waves' rate of 3 radians per second, so the boat appears to
        // ride them. If the waves' rate changes, these must follow.
        t.SetLocalPosition({ -0.8f + 0.2f * s, 0.55f + 0.12f * std::sin(s * 3), 2.3f });
        t.SetLocalEulerAngles({ 0, 0, 6 * std::sin(s * 3) });
    });
    GameObject* fish = GameObject::Create("Fish");
    Part(PrimitiveType::Sphere, { 1.0f, 0.6f, 0.15f, 1 }, {}, { 0.6f, 0.35f, 0.2f }, fish->transform());
    GameObject* tail = Part(
        PrimitiveType::Cube, { 1.0f, 0.45f, 0.1f, 1 }, { -0.35f, 0, 0 }, { 0.25f, 0.25f, 0.05f }, fish->transform());
    tail->transform()->SetLocalEulerAngles({ 0, 0, 45 });
    Drive(fish, [](Transform& t, float s) {
        // A leap lasts 1.5 s: k carries the fish 1.4 units to the right, while the half sine lifts
        // it from 0.2 to 2.4 at mid-leap and back.
        const float k = std::fmod(s, 1.5f) / 1.5f;
        t.SetLocalPosition({ 0.6f + k * 1.4f, 0.2f + std::sin(k * kPi) * 2.2f, 0.5f });
        // Tilts the fish from 60 degrees up through level at the top of the arc to 60 degrees
        // down, so that it roughly follows its path. At k = 0.5 the angle is 0.
        t.SetLocalEulerAngles({ 0, 0, 60 - 120 * k });
    });
    GameObject* jelly = Part(PrimitiveType::Sphere, { 1.0f, 0.6f, 0.9f, 1 }, {}, { 0.7f, 0.5f, 0.7f });
    Drive(jelly, [](Transform& t, float s) {
        t.SetLocalPosition({ -1.5f, 2.4f + 0.3f * std::sin(s * 2), 1 });
        // Width and height change with opposite signs, so the bell widens as it flattens and
        // narrows as it stretches, like a swimming pulse.
        t.SetLocalScale({ 0.7f + 0.08f * std::sin(s * 6), 0.5f - 0.06f * std::sin(s * 6), 0.7f });
    });
}

// Birds flapping across the sky and a nest of eggs on a branch.
void Birds()
{
    Stage({ 0.6f, 0.85f, 1.0f, 1 }, { 0.5f, 0.8f, 0.4f, 1 });
    Part(PrimitiveType::Cube, { 0.5f, 0.32f, 0.15f, 1 }, { 0.3f, 1.2f, 1 }, { 3.5f, 0.2f, 0.2f });
    Part(PrimitiveType::Cylinder, { 0.6f, 0.42f, 0.2f, 1 }, { 0.8f, 1.45f, 1 }, { 1.1f, 0.2f, 1.1f });
    for (int i = 0; i < 3; ++i)
        Part(PrimitiveType::Sphere, { 0.95f, 0.93f, 0.85f, 1 }, { 0.5f + 0.3f * static_cast<float>(i), 1.75f, 0.9f },
            { 0.3f, 0.4f, 0.3f });
    const Color feathers[] = { { 0.3f, 0.5f, 1.0f, 1 }, { 1.0f, 0.4f, 0.3f, 1 }, { 0.98f, 0.98f, 0.98f, 1 } };
    for (int i = 0; i < 3; ++i) {
        GameObject* bird = GameObject::Create("Bird");
        Part(PrimitiveType::Sphere, feathers[i], {}, { 0.55f, 0.4f, 0.4f }, bird->transform());
        Part(PrimitiveType::Sphere, { 1.0f, 0.75f, 0.1f, 1 }, { 0.32f, 0.05f, 0 }, { 0.2f, 0.1f, 0.1f },
            bird->transform());
        for (float side : { -1.0f, 1.0f }) {
            GameObject* wing = Part(PrimitiveType::Cube, feathers[i] * 0.85f, { 0, 0.15f, side * 0.3f },
                { 0.3f, 0.05f, 0.5f }, bird->transform());
            Drive(wing, [side, i](Transform& t, float s) {
                // side mirrors the two wings of a bird, and i shifts the beat by one radian per
                // bird so the three do not flap together.
                t.SetLocalEulerAngles({ side * 35 * std::sin(s * 10 + static_cast<float>(i)), 0, 0 });
            });
        }
        const float y = 3.0f + 0.8f * static_cast<float>(i), phase = static_cast<float>(i) * 1.7f;
        Drive(bird, [y, phase](Transform& t, float s) {
            // Crosses from x = -2.5 to 2.5 in 3.125 s and jumps back to the left. All three fly at
            // one speed, so the phase of 1.7 units per bird keeps their spacing constant, apart
            // from the wrap.
            t.SetLocalPosition({ -2.5f + std::fmod(s * 1.6f + phase, 5.0f), y + 0.2f * std::sin(s * 4), 2 });
            t.SetEulerAngles({ 0, -90, 0 });
        });
    }
}

// A cloud with rain, a lightning flash and snowflakes falling on the other side.
void Weather()
{
    Stage({ 0.55f, 0.65f, 0.8f, 1 }, { 0.55f, 0.7f, 0.5f, 1 });
    for (int c = 0; c < 2; ++c) {
        // The first cloud is grey and to the left, the second pale and to the right. The offset of
        // 1.1 is repeated in the drops' x below, which has to match it for them to fall from their
        // cloud.
        const float cx = c ? 1.1f : -1.1f;
        for (int i = 0; i < 3; ++i)
            Part(PrimitiveType::Sphere, c ? Color { 0.95f, 0.97f, 1.0f, 1 } : Color { 0.6f, 0.62f, 0.7f, 1 },
                { cx - 0.5f + 0.5f * static_cast<float>(i), 4.2f + (i == 1 ? 0.3f : 0.0f), 1.5f },
                { 1.0f, 0.8f, 0.8f });
    }
    for (int i = 0; i < 8; ++i) {
        const bool snow = i % 2 != 0;
        // Odd i is snow and even i is rain, while i / 2 gives the column 0 to 3 within the cloud.
        // For i = 5, a snowflake, x is 1.1 - 0.6 + 0.35 * 2 = 1.2.
        const float x = (snow ? 1.1f : -1.1f) - 0.6f + 0.35f * static_cast<float>(i / 2);
        GameObject* drop = Part(PrimitiveType::Sphere, snow ? Color { 1, 1, 1, 1 } : Color { 0.3f, 0.55f, 1.0f, 1 }, {},
            snow ? Vector3 { 0.22f, 0.22f, 0.22f } : Vector3 { 0.1f, 0.25f, 0.1f });
        const float phase = static_cast<float>(i) * 0.37f, speed = snow ? 0.7f : 2.2f;
        Drive(drop, [x, phase, speed, snow](Transform& t, float s) {
            // The fall is 3.5 units long, so dividing by 3.5 makes speed a true speed in units per
            // second: rain needs about 1.6 s and snow 5 s. fmod also folds back start phases above
            // 1, such as 7 * 0.37 = 2.59.
            const float k = std::fmod(s * speed / 3.5f + phase, 1.0f);
            t.SetLocalPosition({ x + (snow ? 0.15f * std::sin(s * 3 + phase * 9) : 0.0f), 3.6f - k * 3.5f, 1.3f });
        });
    }
    GameObject* bolt = Part(PrimitiveType::Cube, { 1.0f, 0.95f, 0.3f, 1 }, {}, { 0.18f, 1.4f, 0.05f });
    Drive(bolt, [](Transform& t, float s) {
        // The bolt shows for the first 0.25 s of each 1.2 s. In between it is moved to y = -5,
        // under the ground, so the object stays active and its Driver goes on running.
        const bool flash = std::fmod(s, 1.2f) < 0.25f;
        t.SetLocalPosition({ -1.0f, flash ? 2.9f : -5.0f, 1.2f });
        t.SetLocalEulerAngles({ 0, 0, 20 });
    });
}

// A volcano puffing lava beside a snowy peak.
void Mountains()
{
    Stage({ 0.65f, 0.85f, 1.0f, 1 }, { 0.5f, 0.75f, 0.4f, 1 }, 2.4f);
    GameObject* peak = Part(PrimitiveType::Cube, { 0.55f, 0.55f, 0.6f, 1 }, { 1.3f, 1.2f, 3 }, { 2.2f, 2.2f, 2.2f });
    peak->transform()->SetEulerAngles({ 0, 45, 45 });
    GameObject* cap = Part(PrimitiveType::Cube, { 1, 1, 1, 1 }, { 1.3f, 2.45f, 3 }, { 0.8f, 0.8f, 0.8f });
    cap->transform()->SetEulerAngles({ 0, 45, 45 });
    // A cone of rock in tiers, lava brimming at the top and running down one side.
    for (int i = 0; i < 5; ++i) {
        // Each tier is 0.42 narrower than the one below, from 2.6 down to 0.92, and sits 0.5
        // higher. With a y scale of 0.25 the tiers touch, and the top one ends at 2.5, where the
        // lava disc lies.
        const float r = 2.6f - 0.42f * static_cast<float>(i);
        Part(PrimitiveType::Cylinder, { 0.42f + 0.03f * static_cast<float>(i), 0.32f, 0.28f, 1 },
            { -1.0f, 0.25f + 0.5f * static_cast<float>(i), 1.5f }, { r, 0.25f, r });
    }
    Part(PrimitiveType::Cylinder, { 1.0f, 0.35f, 0.05f, 1 }, { -1.0f, 2.5f, 1.5f }, { 0.8f, 0.02f, 0.8f });
    Part(PrimitiveType::Cube, { 1.0f, 0.4f, 0.05f, 1 }, { -0.55f, 1.4f, 1.1f }, { 0.25f, 2.2f, 0.05f })
        ->transform()
        ->SetEulerAngles({ 0, 0, 22 });
    for (int i = 0; i < 5; ++i) {
        GameObject* blob = Part(PrimitiveType::Sphere, { 1.0f, 0.45f, 0.05f, 1 }, {}, { 0.3f, 0.3f, 0.3f });
        // Phases of 0.2 spread the five blobs evenly over one cycle, so one leaves the crater
        // about every 0.22 s. dir runs from -0.7 to 0.7 and sends the middle blob straight up.
        const float phase = static_cast<float>(i) * 0.2f, dir = static_cast<float>(i - 2) * 0.35f;
        Drive(blob, [phase, dir](Transform& t, float s) {
            const float k = std::fmod(s * 0.9f + phase, 1.0f);
            // A parabola in k: it starts at 2.6, peaks near 3.07 at k of about 0.42 and ends at
            // 2.2, below the rim, with the blob up to 1.4 units to the side.
            t.SetLocalPosition({ -1.0f + dir * k * 2, 2.6f + 2.2f * k - 2.6f * k * k, 1.5f });
            t.SetLocalScale(Vector3 { 1, 1, 1 } * (0.35f - 0.15f * k));
        });
    }
    GameObject* smoke = Part(PrimitiveType::Sphere, { 0.5f, 0.5f, 0.5f, 1 }, {}, { 0.8f, 0.8f, 0.8f });
    Drive(smoke, [](Transform& t, float s) {
        // One puff every two seconds, growing from 0.5 to 1.5 as it rises from 3.2 to 5.2.
        const float k = std::fmod(s * 0.5f, 1.0f);
        t.SetLocalPosition({ -1.0f + 0.5f * k, 3.2f + 2 * k, 1.8f });
        t.SetLocalScale(Vector3 { 1, 1, 1 } * (0.5f + k));
    });
}

// A beating heart beside a thinking brain.
void Body()
{
    Stage({ 1.0f, 0.88f, 0.88f, 1 }, { 0.95f, 0.8f, 0.8f, 1 }, 2.4f);
    GameObject* heart = GameObject::Create("Heart");
    for (float x : { -0.35f, 0.35f })
        Part(PrimitiveType::Sphere, { 0.9f, 0.15f, 0.25f, 1 }, { x, 0.25f, 0 }, { 0.9f, 0.9f, 0.7f },
            heart->transform());
    GameObject* point = Part(
        PrimitiveType::Cube, { 0.9f, 0.15f, 0.25f, 1 }, { 0, -0.2f, 0 }, { 0.9f, 0.9f, 0.6f }, heart->transform());
    // The square stands on a corner and, with the two spheres above it, forms the heart's outline.
    // It is a child, so the beat scales it together with them.
    point->transform()->SetLocalEulerAngles({ 0, 0, 45 });
    Drive(heart, [](Transform& t, float s) {
        // Cutting off the negative half of the sine leaves a swell and then an equal rest, one
        // beat every 0.79 s, and the scale stays between 1 and 1.12. Without the cut the heart
        // would also shrink below its normal size.
        const float beat = 1 + 0.12f * std::max(0.0f, std::sin(s * 8));
        t.SetLocalPosition({ -0.8f, 1.4f, 1 });
        t.SetLocalScale(Vector3 { 1, 1, 1 } * beat);
    });
    GameObject* brain = GameObject::Create("Brain");
    // Packs six overlapping spheres in a row of four and a row of two: i % 4 is the column, i / 4
    // the row, and odd ones are raised by 0.1. For i = 5 the local position is (-0.15, 0.3).
    for (int i = 0; i < 6; ++i)
        Part(PrimitiveType::Sphere, { 1.0f, 0.65f, 0.75f, 1 },
            { -0.45f + 0.3f * static_cast<float>(i % 4),
                0.2f * static_cast<float>(i / 4) + 0.1f * static_cast<float>(i % 2), 0 },
            { 0.55f, 0.5f, 0.6f }, brain->transform());
    Drive(brain, [](Transform& t, float s) {
        t.SetLocalPosition({ 0.5f, 3.4f + 0.15f * std::sin(s * 2), 1 });
        t.SetLocalEulerAngles({ 0, 20 * std::sin(s), 0 });
    });
    for (int i = 0; i < 3; ++i) {
        GameObject* spark = Part(PrimitiveType::Sphere, { 1.0f, 0.95f, 0.4f, 1 }, {}, { 0.15f, 0.15f, 0.15f });
        // 2.1 radians is close to a third of a turn, so the three sparks are spread nearly evenly
        // round one ellipse about the brain.
        const float phase = static_cast<float>(i) * 2.1f;
        Drive(spark, [phase](Transform& t, float s) {
            t.SetLocalPosition({ 0.6f + 0.9f * std::cos(s * 3 + phase), 3.5f + 0.7f * std::sin(s * 3 + phase), 0.8f });
        });
    }
}

// A big shining tooth, smiling, with a sparkle circling it.
void Teeth()
{
    Stage({ 0.7f, 0.9f, 1.0f, 1 }, { 0.95f, 0.6f, 0.65f, 1 }, 2.4f);
    GameObject* tooth = GameObject::Create("Tooth");
    Part(PrimitiveType::Cube, { 0.98f, 0.98f, 0.95f, 1 }, { 0, 0.6f, 0 }, { 1.6f, 1.3f, 1.0f }, tooth->transform());
    for (float x : { -0.45f, 0.45f }) {
        Part(PrimitiveType::Sphere, { 0.98f, 0.98f, 0.95f, 1 }, { x, 1.2f, 0 }, { 0.9f, 0.7f, 1.0f },
            tooth->transform());
        Part(PrimitiveType::Capsule, { 0.98f, 0.98f, 0.95f, 1 }, { x, -0.3f, 0 }, { 0.5f, 0.6f, 0.6f },
            tooth->transform());
        // Reuses the side offset at 0.6 of its size, placing the eyes at x = -0.27 and 0.27. z =
        // -0.5 is the front face of the tooth, whose depth is 1.
        Part(PrimitiveType::Sphere, { 0.1f, 0.1f, 0.15f, 1 }, { x * 0.6f, 0.95f, -0.5f }, { 0.15f, 0.22f, 0.05f },
            tooth->transform());
    }
    Part(PrimitiveType::Cube, { 0.9f, 0.3f, 0.35f, 1 }, { 0, 0.45f, -0.5f }, { 0.5f, 0.1f, 0.05f }, tooth->transform());
    Drive(tooth, [](Transform& t, float s) {
        t.SetLocalPosition({ 0, 1.5f + 0.15f * std::abs(std::sin(s * 3)), 1 });
        t.SetLocalEulerAngles({ 0, 15 * std::sin(s * 1.5f), 5 * std::sin(s * 3) });
    });
    GameObject* sparkle = Part(PrimitiveType::Cube, { 0.5f, 0.9f, 1.0f, 1 }, {}, { 0.3f, 0.3f, 0.05f });
    Drive(sparkle, [](Transform& t, float s) {
        t.SetLocalPosition({ 1.4f * std::cos(s * 2), 2.2f + 1.2f * std::sin(s * 2), 0.5f });
        // Starts at 45 degrees so the square reads as a diamond, then spins half a turn per second
        // while it circles.
        t.SetLocalEulerAngles({ 0, 0, 45 + s * 180 });
    });
}

// Paint pots and a palette; two blobs of colour drift together.
void Colours()
{
    Stage({ 1.0f, 0.95f, 0.85f, 1 }, { 0.95f, 0.9f, 0.8f, 1 }, 2.4f);
    const Color pots[]
        = { { 1.0f, 0.2f, 0.2f, 1 }, { 1.0f, 0.9f, 0.15f, 1 }, { 0.2f, 0.45f, 1.0f, 1 }, { 1, 1, 1, 1 } };
    for (int i = 0; i < 4; ++i) {
        const float x = -1.5f + static_cast<float>(i);
        Part(PrimitiveType::Cylinder, { 0.8f, 0.8f, 0.82f, 1 }, { x, 0.4f, -0.5f }, { 0.7f, 0.4f, 0.7f });
        // The paint disc is centred at 0.81, slightly above the pot's rim at 0.8, so that it is
        // not hidden inside the pot.
        Part(PrimitiveType::Cylinder, pots[i], { x, 0.81f, -0.5f }, { 0.62f, 0.02f, 0.62f });
    }
    GameObject* a = Part(PrimitiveType::Sphere, pots[1], {}, { 0.8f, 0.8f, 0.8f });
    GameObject* b = Part(PrimitiveType::Sphere, pots[2], {}, { 0.8f, 0.8f, 0.8f });
    Drive(a, [](Transform& t, float s) {
        // Rescales the sine to 0..1. The other blob computes the same k with x mirrored, so they
        // meet in the middle: at k = 1 the centres are at -0.4 and 0.4, which is one diameter of
        // 0.8 apart. Keep the two formulas matched.
        const float k = 0.5f + 0.5f * std::sin(s * 2);
        t.SetLocalPosition({ -1.3f + 0.9f * k, 3.0f, 1 });
    });
    Drive(b, [](Transform& t, float s) {
        const float k = 0.5f + 0.5f * std::sin(s * 2);
        t.SetLocalPosition({ 1.3f - 0.9f * k, 3.0f, 1 });
    });
    GameObject* brush = GameObject::Create("Brush");
    Part(PrimitiveType::Cylinder, { 0.7f, 0.45f, 0.2f, 1 }, {}, { 0.12f, 0.8f, 0.12f }, brush->transform());
    Part(PrimitiveType::Sphere, { 0.9f, 0.3f, 0.8f, 1 }, { 0, -0.9f, 0 }, { 0.22f, 0.4f, 0.22f }, brush->transform());
    Drive(brush, [](Transform& t, float s) {
        t.SetLocalPosition({ 0.4f * std::sin(s * 3), 4.6f, 1 });
        t.SetLocalEulerAngles({ 0, 0, 25 * std::sin(s * 3) });
    });
}

// A moon rising over a dark field, twinkling stars and an owl blinking.
void Night()
{
    Stage({ 0.1f, 0.12f, 0.3f, 1 }, { 0.15f, 0.3f, 0.2f, 1 }, 2.3f);
    // Set after Stage for the same reason as in Space: Stage would overwrite it with its brighter
    // daytime value.
    RenderSettings::Current().ambientLight = Color { 0.5f, 0.5f, 0.7f, 1 };
    GameObject* moon = Part(PrimitiveType::Sphere, { 1.0f, 0.97f, 0.75f, 1 }, {}, { 1.2f, 1.2f, 1.2f });
    // The rise is linear at 0.35 per second and unbounded, so the length of the run decides how
    // high the moon gets.
    Drive(moon, [](Transform& t, float s) { t.SetLocalPosition({ 1.2f, 3.0f + 0.35f * s, 4 }); });
    for (int i = 0; i < 14; ++i) {
        // The same repeatable scatter as the stars in Space, with other steps and a narrower
        // field: x falls in -2.5 to 2.5 and y in 3 to 6.5.
        const float x = -2.5f + std::fmod(static_cast<float>(i) * 1.9f, 5.0f);
        const float y = 3 + std::fmod(static_cast<float>(i) * 1.3f, 3.5f);
        GameObject* star = Part(PrimitiveType::Sphere, { 1, 1, 0.9f, 1 }, { x, y, 6 }, { 0.1f, 0.1f, 0.1f });
        const float phase = static_cast<float>(i) * 1.3f;
        Drive(star, [phase](Transform& t, float s) {
            t.SetLocalScale(Vector3 { 1, 1, 1 } * (0.08f + 0.05f * std::sin(s * 4 + phase)));
        });
    }
    Part(PrimitiveType::Cube, { 0.35f, 0.22f, 0.12f, 1 }, { -1.0f, 1.0f, 1 }, { 2.2f, 0.15f, 0.2f });
    GameObject* owl = GameObject::Create("Owl");
    Part(PrimitiveType::Sphere, { 0.55f, 0.4f, 0.25f, 1 }, {}, { 0.8f, 1.0f, 0.7f }, owl->transform());
    for (float x : { -0.18f, 0.18f }) {
        Part(PrimitiveType::Sphere, { 1, 1, 0.85f, 1 }, { x, 0.2f, -0.3f }, { 0.3f, 0.3f, 0.1f }, owl->transform());
        GameObject* pupil = Part(PrimitiveType::Sphere, { 0.05f, 0.05f, 0.05f, 1 }, { x, 0.2f, -0.36f },
            { 0.13f, 0.13f, 0.05f }, owl->transform());
        Drive(pupil, [x](Transform& t, float s) {
            // The eye closes for the last 0.15 s of each 1.6 s. Squashing the pupil to 0.01
            // instead of 0 avoids a zero scale, and both pupils blink together because the phase
            // does not depend on x.
            const bool blink = std::fmod(s, 1.6f) > 1.45f;
            t.SetLocalScale({ 0.13f, blink ? 0.01f : 0.13f, 0.05f });
            t.SetLocalPosition({ x, 0.2f, -0.36f });
        });
    }
    Drive(owl, [](Transform& t, float s) {
        t.SetLocalPosition({ -1.0f, 1.6f, 1 });
        t.SetLocalEulerAngles({ 0, 25 * std::sin(s * 1.5f), 0 });
    });
}

// A basketball dropping through a hoop and a tennis ball bouncing over a net.
void BallGames()
{
    Stage({ 0.6f, 0.82f, 1.0f, 1 }, { 0.85f, 0.55f, 0.35f, 1 });
    Part(PrimitiveType::Cube, { 0.9f, 0.9f, 0.9f, 1 }, { 1.2f, 2.0f, 2.5f }, { 0.12f, 4.0f, 0.12f });
    Part(PrimitiveType::Cube, { 1, 1, 1, 1 }, { 1.2f, 3.9f, 2.2f }, { 1.6f, 1.1f, 0.08f });
    GameObject* rim
        = Part(PrimitiveType::Cylinder, { 1.0f, 0.35f, 0.1f, 1 }, { 1.2f, 3.5f, 1.8f }, { 0.9f, 0.03f, 0.9f });
    (void)rim;
    GameObject* ball = Part(PrimitiveType::Sphere, { 1.0f, 0.5f, 0.1f, 1 }, {}, { 0.55f, 0.55f, 0.55f });
    Drive(ball, [](Transform& t, float s) {
        const float k = std::fmod(s, 1.5f) / 1.5f;
        // The drop speeds up with k squared from 4.6 to 0.3. The ball passes the rim's height of
        // 3.5 at k of about 0.51, at x of about 1.05, so a ball of radius 0.275 fits inside the
        // rim's radius of 0.45 about x = 1.2.
        t.SetLocalPosition({ 1.2f - 0.3f * (1 - k), 4.6f - 4.3f * k * k, 1.8f });
        t.SetEulerAngles({ s * 300, 0, 0 });
    });
    Part(PrimitiveType::Cube, { 1, 1, 1, 0.9f }, { -1.2f, 0.5f, 0.5f }, { 0.05f, 1.0f, 1.5f });
    GameObject* tennis = Part(PrimitiveType::Sphere, { 0.85f, 1.0f, 0.2f, 1 }, {}, { 0.3f, 0.3f, 0.3f });
    Drive(tennis, [](Transform& t, float s) {
        const float k = std::fmod(s * 0.8f, 1.0f);
        // At k = 0.5 the ball is at x = -1.2, right over the net, and at its highest, y = 2.2,
        // well above the net's top at 1.0. One crossing takes 1.25 s.
        t.SetLocalPosition({ -2.1f + 1.8f * k, 0.2f + 2.0f * std::sin(k * kPi), 0.5f });
    });
    GameObject* racket = GameObject::Create("Racket");
    Part(PrimitiveType::Cylinder, { 0.2f, 0.3f, 0.9f, 1 }, {}, { 0.8f, 0.03f, 0.6f }, racket->transform())
        ->transform()
        ->SetLocalEulerAngles({ 90, 0, 0 });
    Part(PrimitiveType::Cube, { 0.3f, 0.3f, 0.3f, 1 }, { 0, -0.6f, 0 }, { 0.1f, 0.6f, 0.1f }, racket->transform());
    Drive(racket, [](Transform& t, float s) {
        t.SetLocalPosition({ -1.9f, 1.4f, 0 });
        t.SetLocalEulerAngles({ 0, 0, 30 * std::sin(s * 4) });
    });
}

// The five rings spinning in, over a podium with a gold medal swinging.
void Olympics()
{
    Stage({ 0.65f, 0.85f, 1.0f, 1 }, { 0.3f, 0.55f, 0.9f, 1 }, 2.4f);
    const Color rings[] = { { 0.1f, 0.45f, 0.9f, 1 }, { 0.1f, 0.1f, 0.1f, 1 }, { 0.9f, 0.15f, 0.2f, 1 },
        { 1.0f, 0.75f, 0.1f, 1 }, { 0.1f, 0.65f, 0.3f, 1 } };
    for (int i = 0; i < 5; ++i) {
        // Three rings in the upper row at -1.2, 0 and 1.2, and two in the lower at -0.6 and 0.6,
        // so the lower ones sit under the gaps.
        const float x = i < 3 ? -1.2f + 1.2f * static_cast<float>(i) : -0.6f + 1.2f * static_cast<float>(i - 3);
        const float y = i < 3 ? 4.2f : 3.6f;
        GameObject* ring = Part(PrimitiveType::Cylinder, rings[i], {}, { 1.0f, 0.04f, 1.0f });
        const float delay = static_cast<float>(i) * 0.2f;
        Drive(ring, [x, y, delay](Transform& t, float s) {
            const float k = std::clamp((s - delay) / 0.5f, 0.0f, 1.0f);
            // The rings fly in from z = 7 to z = 1, starting 0.2 s apart, and the spin unwinds to
            // 0 with the same k. The 90 in x turns the flat side of the disc to the camera and has
            // to stay in the written angles.
            t.SetLocalPosition({ x, y, 1 + (1 - k) * 6 });
            t.SetLocalEulerAngles({ 90, 0, (1 - k) * 360 });
        });
    }
    const float heights[] = { 0.8f, 1.2f, 0.6f };
    for (int i = 0; i < 3; ++i)
        Part(PrimitiveType::Cube, { 0.95f, 0.95f, 1.0f, 1 }, { -1.0f + static_cast<float>(i), heights[i] * 0.5f, 1 },
            { 0.95f, heights[i], 0.9f });
    GameObject* medal = GameObject::Create("Medal");
    Part(PrimitiveType::Cube, { 0.2f, 0.4f, 0.9f, 1 }, { 0, 0.5f, 0 }, { 0.15f, 1.0f, 0.02f }, medal->transform());
    Part(PrimitiveType::Cylinder, { 1.0f, 0.82f, 0.2f, 1 }, {}, { 0.6f, 0.05f, 0.6f }, medal->transform())
        ->transform()
        ->SetLocalEulerAngles({ 90, 0, 0 });
    Drive(medal, [](Transform& t, float s) {
        t.SetLocalPosition({ 0, 2.3f, 0.6f });
        t.SetLocalEulerAngles({ 0, 30 * std::sin(s * 2), 10 * std::sin(s * 3) });
    });
}

// A chequered board with a king and pawns hopping into place.
void Chess()
{
    Stage({ 0.85f, 0.8f, 0.7f, 1 }, { 0.6f, 0.45f, 0.3f, 1 }, 3.0f, 6.0f);
    // A 4 by 4 board whose colour alternates with the parity of r + c. The squares are 0.2 thick
    // and centred at 0.1, so their top is at y = 0.2, the base height used by the pieces below.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            Part(PrimitiveType::Cube, (r + c) % 2 ? Color { 0.15f, 0.15f, 0.15f, 1 } : Color { 0.95f, 0.95f, 0.9f, 1 },
                { -1.5f + static_cast<float>(c), 0.1f, 0.5f + static_cast<float>(r) }, { 1, 0.2f, 1 });
    for (int i = 0; i < 3; ++i) {
        GameObject* pawn = GameObject::Create("Pawn");
        const Color colour = i % 2 ? Color { 0.15f, 0.15f, 0.15f, 1 } : Color { 1, 1, 1, 1 };
        Part(PrimitiveType::Cylinder, colour, { 0, 0.25f, 0 }, { 0.5f, 0.25f, 0.5f }, pawn->transform());
        Part(PrimitiveType::Sphere, colour, { 0, 0.75f, 0 }, { 0.4f, 0.4f, 0.4f }, pawn->transform());
        const float x = -1.5f + static_cast<float>(i), phase = static_cast<float>(i) * 0.5f;
        Drive(pawn, [x, phase](Transform& t, float s) {
            // Folding the sine with abs keeps the pawn at or above the board's top of 0.2. Its x
            // values of -1.5, -0.5 and 0.5 with z = 1.5 are centres of squares in the second row.
            t.SetLocalPosition({ x, 0.2f + 0.4f * std::abs(std::sin(s * 3 + phase)), 1.5f });
        });
    }
    GameObject* king = GameObject::Create("King");
    Part(PrimitiveType::Cylinder, { 1, 1, 1, 1 }, { 0, 0.6f, 0 }, { 0.6f, 0.6f, 0.6f }, king->transform());
    Part(PrimitiveType::Sphere, { 1, 1, 1, 1 }, { 0, 1.35f, 0 }, { 0.45f, 0.45f, 0.45f }, king->transform());
    Part(PrimitiveType::Cube, { 1.0f, 0.8f, 0.2f, 1 }, { 0, 1.8f, 0 }, { 0.1f, 0.45f, 0.1f }, king->transform());
    Part(PrimitiveType::Cube, { 1.0f, 0.8f, 0.2f, 1 }, { 0, 1.85f, 0 }, { 0.35f, 0.1f, 0.1f }, king->transform());
    Drive(king, [](Transform& t, float s) {
        t.SetLocalPosition({ 1.0f, 0.2f, 2.5f });
        t.SetLocalEulerAngles({ 0, s * 60, 0 });
    });
}

// A clock whose hands race round, beside a calendar flipping its pages.
void Clocks()
{
    Stage({ 0.8f, 0.92f, 1.0f, 1 }, { 0.55f, 0.75f, 0.5f, 1 }, 2.4f);
    GameObject* clock = GameObject::Create("Clock");
    clock->transform()->SetPosition({ -0.6f, 3.2f, 1 });
    Part(PrimitiveType::Cylinder, { 0.95f, 0.3f, 0.3f, 1 }, { 0, 0, 0.05f }, { 2.2f, 0.08f, 2.2f }, clock->transform())
        ->transform()
        ->SetLocalEulerAngles({ 90, 0, 0 });
    Part(PrimitiveType::Cylinder, { 1, 1, 1, 1 }, { 0, 0, -0.02f }, { 1.9f, 0.05f, 1.9f }, clock->transform())
        ->transform()
        ->SetLocalEulerAngles({ 90, 0, 0 });
    for (int i = 0; i < 12; ++i) {
        // Sine for x and cosine for y start the marks at twelve o'clock and go clockwise: i = 3
        // gives a = pi / 2 and the point (0.78, 0), three o'clock.
        const float a = static_cast<float>(i) * kPi / 6;
        Part(PrimitiveType::Cube, { 0.2f, 0.2f, 0.25f, 1 }, { 0.78f * std::sin(a), 0.78f * std::cos(a), -0.1f },
            { 0.08f, 0.08f, 0.04f }, clock->transform());
    }
    for (int hand = 0; hand < 2; ++hand) {
        // The hand hangs on an empty pivot at the clock's centre, and its bar is shifted up by
        // half its length. Rotating the pivot then swings the bar about its end and not about its
        // middle.
        GameObject* pivot = GameObject::Create("Hand");
        pivot->transform()->SetParent(clock->transform(), false);
        pivot->transform()->SetLocalPosition({ 0, 0, -0.12f });
        const float length = hand ? 0.7f : 0.45f;
        Part(PrimitiveType::Cube, { 0.1f, 0.1f, 0.15f, 1 }, { 0, length * 0.5f, 0 }, { 0.07f, length, 0.03f },
            pivot->transform());
        // The long hand turns once a second and the short one once in twelve seconds, keeping the
        // 12 to 1 ratio of a real clock. The minus sign below makes them run clockwise as the
        // camera sees them.
        const float speed = hand ? 360.0f : 30.0f;
        Drive(pivot, [speed](Transform& t, float s) { t.SetLocalEulerAngles({ 0, 0, -s * speed }); });
    }
    GameObject* calendar = Part(PrimitiveType::Cube, { 1, 1, 1, 1 }, { 1.3f, 1.0f, 0.5f }, { 1.1f, 1.2f, 0.2f });
    Part(PrimitiveType::Cube, { 0.95f, 0.3f, 0.3f, 1 }, { 0, 0.42f, -0.2f }, { 1.0f, 0.2f, 0.5f },
        calendar->transform());
    GameObject* page = Part(PrimitiveType::Cube, { 0.95f, 0.95f, 0.9f, 1 }, {}, { 1.0f, 0.9f, 0.02f });
    Drive(page, [](Transform& t, float s) {
        const float k = std::fmod(s, 0.75f) / 0.75f;
        // The page moves on a half circle in 0.75 s: from y 1.0 up to 1.9, swinging out towards
        // the camera to z = -0.07 at the midpoint, while it turns over by 180 degrees.
        t.SetLocalPosition({ 1.3f, 1.45f - 0.45f * std::cos(k * kPi), 0.38f - 0.45f * std::sin(k * kPi) });
        t.SetLocalEulerAngles({ -180 * k, 0, 0 });
    });
}

// A painting on an easel being filled in, and a book opening beside it.
void Art()
{
    Stage({ 0.95f, 0.88f, 0.8f, 1 }, { 0.7f, 0.55f, 0.4f, 1 }, 2.4f);
    for (float x : { -1.5f, -0.3f })
        Part(PrimitiveType::Cube, { 0.55f, 0.35f, 0.2f, 1 }, { x, 1.3f, 1.6f }, { 0.1f, 2.6f, 0.1f });
    Part(PrimitiveType::Cube, { 0.75f, 0.55f, 0.25f, 1 }, { -0.9f, 2.4f, 1.5f }, { 1.7f, 2.1f, 0.08f });
    Part(PrimitiveType::Cube, { 0.96f, 0.94f, 0.85f, 1 }, { -0.9f, 2.4f, 1.45f }, { 1.5f, 1.9f, 0.02f });
    const Color strokes[] = { { 0.3f, 0.55f, 0.3f, 1 }, { 0.45f, 0.3f, 0.2f, 1 }, { 0.3f, 0.5f, 0.9f, 1 } };
    for (int i = 0; i < 3; ++i) {
        GameObject* blob = Part(PrimitiveType::Sphere, strokes[i], {}, { 0.5f, 0.5f, 0.05f });
        // The strokes begin at 0.4, 1.0 and 1.6 s and take 0.4 s to spread, which leaves a pause
        // of 0.2 s between them. The painting is complete at 2.0 s.
        const float delay = 0.4f + 0.6f * static_cast<float>(i);
        const Vector3 at { -0.9f, 1.9f + 0.45f * static_cast<float>(i), 1.4f };
        Drive(blob, [delay, at](Transform& t, float s) {
            const float k = std::clamp((s - delay) / 0.4f, 0.0f, 1.0f);
            t.SetLocalPosition(at);
            t.SetLocalScale({ 0.01f + 0.7f * k, 0.01f + 0.5f * k, 0.05f });
        });
    }
    GameObject* book = GameObject::Create("Book");
    book->transform()->SetPosition({ 1.3f, 0.5f, 0.3f });
    Part(PrimitiveType::Cube, { 0.7f, 0.15f, 0.2f, 1 }, { 0.35f, 0, 0 }, { 0.7f, 0.08f, 1.0f }, book->transform());
    // An empty pivot on the book's spine. The cover panel is offset by half its width, so turning
    // the pivot by -180 folds it onto the other half, and 0 lays it open on the left.
    GameObject* cover = GameObject::Create("Cover");
    cover->transform()->SetParent(book->transform(), false);
    Part(PrimitiveType::Cube, { 0.7f, 0.15f, 0.2f, 1 }, { -0.35f, 0, 0 }, { 0.7f, 0.08f, 1.0f }, cover->transform());
    Drive(cover, [](Transform& t, float s) {
        const float k = std::clamp(s / 1.0f, 0.0f, 1.0f);
        t.SetLocalEulerAngles({ 0, 0, -180 + 180 * k });
    });
}

// An aeroplane looping past the clouds.
void Flight()
{
    Stage({ 0.5f, 0.78f, 1.0f, 1 }, { 0.45f, 0.75f, 0.4f, 1 });
    for (int i = 0; i < 4; ++i) {
        GameObject* cloud = GameObject::Create("Cloud");
        for (int k = 0; k < 3; ++k)
            Part(PrimitiveType::Sphere, { 1, 1, 1, 1 },
                { -0.4f + 0.4f * static_cast<float>(k), k == 1 ? 0.2f : 0.0f, 0 }, { 0.7f, 0.55f, 0.55f },
                cloud->transform());
        const float y = 2.0f + 1.1f * static_cast<float>(i), phase = static_cast<float>(i) * 1.6f;
        Drive(cloud, [y, phase](Transform& t, float s) {
            // The clouds drift left over a span of 5.2 units and reappear at x = 2.6. Equal speed
            // and a phase of 1.6 units per cloud keep them from bunching up.
            t.SetLocalPosition({ 2.6f - std::fmod(s * 0.8f + phase, 5.2f), y, 3 });
        });
    }
    GameObject* plane = GameObject::Create("Plane");
    Part(PrimitiveType::Capsule, { 0.95f, 0.95f, 1.0f, 1 }, {}, { 0.4f, 0.9f, 0.4f }, plane->transform())
        ->transform()
        ->SetLocalEulerAngles({ 0, 0, 90 });
    Part(PrimitiveType::Cube, { 0.9f, 0.25f, 0.25f, 1 }, { 0, 0, 0 }, { 0.4f, 0.06f, 2.0f }, plane->transform());
    Part(
        PrimitiveType::Cube, { 0.9f, 0.25f, 0.25f, 1 }, { -0.8f, 0.3f, 0 }, { 0.25f, 0.5f, 0.06f }, plane->transform());
    Part(PrimitiveType::Sphere, { 0.3f, 0.6f, 1.0f, 1 }, { 0.55f, 0.12f, 0 }, { 0.3f, 0.2f, 0.3f }, plane->transform());
    Drive(plane, [](Transform& t, float s) {
        t.SetLocalPosition({ -1.8f + 1.2f * s, 2.4f + 0.6f * std::sin(s * 2), 1 });
        // The z tilt uses the cosine of the height's own sine, which is proportional to the climb
        // rate: the nose is 12 degrees up at the steepest climb and level at the top. Changing the
        // rate of one means changing the other.
        t.SetLocalEulerAngles({ 15 * std::sin(s * 3), -20, 12 * std::cos(s * 2) });
    });
}

// A castle with flags flying and a knight on horseback trotting by.
void Castle()
{
    Stage({ 0.65f, 0.85f, 1.0f, 1 }, { 0.45f, 0.75f, 0.35f, 1 });
    Part(PrimitiveType::Cube, { 0.75f, 0.75f, 0.8f, 1 }, { 0, 1.3f, 4 }, { 3.0f, 2.6f, 1.5f });
    for (float x : { -1.6f, 1.6f }) {
        Part(PrimitiveType::Cylinder, { 0.7f, 0.7f, 0.75f, 1 }, { x, 1.8f, 4 }, { 1.0f, 1.8f, 1.0f });
        GameObject* flag = Part(PrimitiveType::Cube, { 0.9f, 0.2f, 0.25f, 1 }, {}, { 0.6f, 0.35f, 0.03f });
        Drive(flag, [x](Transform& t, float s) {
            // The pole stands at x and the flag is 0.6 wide, so shifting its centre by 0.3 puts
            // its edge at the pole.
            t.SetLocalPosition({ x + 0.3f, 4.2f, 4 });
            t.SetLocalEulerAngles({ 0, 20 * std::sin(s * 6 + x), 0 });
        });
        Part(PrimitiveType::Cube, { 0.4f, 0.3f, 0.2f, 1 }, { x, 3.9f, 4 }, { 0.05f, 0.9f, 0.05f });
    }
    Part(PrimitiveType::Cube, { 0.35f, 0.25f, 0.15f, 1 }, { 0, 0.7f, 3.2f }, { 0.9f, 1.4f, 0.1f });
    GameObject* rider = GameObject::Create("Rider");
    Part(PrimitiveType::Cube, { 0.5f, 0.32f, 0.2f, 1 }, { 0, 0.9f, 0 }, { 1.3f, 0.6f, 0.5f }, rider->transform());
    Part(PrimitiveType::Cube, { 0.5f, 0.32f, 0.2f, 1 }, { 0.7f, 1.3f, 0 }, { 0.4f, 0.6f, 0.35f }, rider->transform());
    for (int leg = 0; leg < 4; ++leg)
        Part(PrimitiveType::Cube, { 0.4f, 0.25f, 0.15f, 1 },
            { leg % 2 ? 0.5f : -0.5f, 0.35f, leg / 2 ? 0.18f : -0.18f }, { 0.15f, 0.7f, 0.15f }, rider->transform());
    Part(PrimitiveType::Capsule, { 0.8f, 0.82f, 0.88f, 1 }, { 0, 1.55f, 0 }, { 0.4f, 0.45f, 0.4f }, rider->transform());
    Part(
        PrimitiveType::Sphere, { 0.8f, 0.82f, 0.88f, 1 }, { 0, 2.15f, 0 }, { 0.35f, 0.35f, 0.35f }, rider->transform());
    Drive(rider, [](Transform& t, float s) {
        // The trot covers 1.3 units per second, and the folded sine gives a bounce of up to 0.1
        // without dipping below the ground. Horse and knight share one parent and move as one
        // piece.
        t.SetLocalPosition({ -2.2f + 1.3f * s, 0.1f * std::abs(std::sin(s * 8)), 1 });
    });
}

// A three-horned dinosaur stomping past the ferns.
void Dinosaurs()
{
    Stage({ 0.95f, 0.85f, 0.6f, 1 }, { 0.55f, 0.7f, 0.3f, 1 });
    for (int i = 0; i < 3; ++i) {
        const float x = -2 + 2 * static_cast<float>(i);
        Part(PrimitiveType::Cylinder, { 0.5f, 0.35f, 0.2f, 1 }, { x, 0.9f, 4 }, { 0.25f, 0.9f, 0.25f });
        Part(PrimitiveType::Sphere, { 0.25f, 0.55f, 0.2f, 1 }, { x, 2.0f, 4 }, { 1.6f, 0.5f, 1.6f });
    }
    GameObject* dino = GameObject::Create("Dinosaur");
    const Color hide { 0.35f, 0.65f, 0.45f, 1 };
    Part(PrimitiveType::Sphere, hide, { 0, 1.0f, 0 }, { 1.8f, 1.1f, 1.0f }, dino->transform());
    Part(PrimitiveType::Sphere, hide, { 1.1f, 1.2f, 0 }, { 0.8f, 0.7f, 0.7f }, dino->transform());
    Part(PrimitiveType::Cylinder, { 0.95f, 0.6f, 0.3f, 1 }, { 0.85f, 1.6f, 0 }, { 0.2f, 0.4f, 1.3f }, dino->transform())
        ->transform()
        ->SetLocalEulerAngles({ 90, 0, 0 });
    for (float z : { -0.2f, 0.2f })
        Part(PrimitiveType::Capsule, { 1, 1, 0.9f, 1 }, { 1.35f, 1.6f, z }, { 0.08f, 0.3f, 0.08f }, dino->transform())
            ->transform()
            ->SetLocalEulerAngles({ 0, 0, -60 });
    Part(PrimitiveType::Capsule, { 1, 1, 0.9f, 1 }, { 1.55f, 1.25f, 0 }, { 0.07f, 0.2f, 0.07f }, dino->transform())
        ->transform()
        ->SetLocalEulerAngles({ 0, 0, -70 });
    Part(PrimitiveType::Capsule, hide, { -1.2f, 0.9f, 0 }, { 0.3f, 0.7f, 0.3f }, dino->transform())
        ->transform()
        ->SetLocalEulerAngles({ 0, 0, 70 });
    for (int leg = 0; leg < 4; ++leg)
        Part(PrimitiveType::Cylinder, hide * 0.85f, { leg % 2 ? 0.5f : -0.5f, 0.3f, leg / 2 ? 0.35f : -0.35f },
            { 0.35f, 0.3f, 0.35f }, dino->transform());
    Drive(dino, [](Transform& t, float s) {
        // Lift and roll share the rate of 6. The lift is folded by abs and so peaks twice per roll
        // cycle, which means the body leans to one side on one step and to the other on the next.
        t.SetLocalPosition({ -1.5f + 0.9f * s, 0.08f * std::abs(std::sin(s * 6)), 1 });
        t.SetLocalEulerAngles({ 0, -20, 3 * std::sin(s * 6) });
    });
}

// A traffic light changing colour as a bicycle and a car pass.
void Street()
{
    Stage({ 0.7f, 0.88f, 1.0f, 1 }, { 0.45f, 0.45f, 0.5f, 1 });
    Part(PrimitiveType::Cube, { 0.95f, 0.95f, 0.95f, 1 }, { 0, 0.02f, 1.5f }, { 6, 0.02f, 0.15f });
    Part(PrimitiveType::Cube, { 0.3f, 0.3f, 0.3f, 1 }, { 1.6f, 1.5f, 2.5f }, { 0.15f, 3.0f, 0.15f });
    Part(PrimitiveType::Cube, { 0.15f, 0.15f, 0.15f, 1 }, { 1.6f, 3.4f, 2.45f }, { 0.6f, 1.5f, 0.4f });
    const Color lamps[] = { { 1.0f, 0.15f, 0.15f, 1 }, { 1.0f, 0.8f, 0.1f, 1 }, { 0.15f, 0.9f, 0.3f, 1 } };
    for (int i = 0; i < 3; ++i) {
        GameObject* lamp = Part(PrimitiveType::Sphere, lamps[i], {}, { 0.35f, 0.35f, 0.1f });
        Drive(lamp, [i](Transform& t, float s) {
            // Counts periods of 0.75 s and takes the remainder by three, so exactly one lamp is
            // lit at a time in table order. At s = 1.6 the count is 2 and the third lamp is on;
            // the sequence repeats every 2.25 s.
            const bool on = static_cast<int>(s / 0.75f) % 3 == i;
            t.SetLocalPosition({ 1.6f, 3.85f - 0.45f * static_cast<float>(i), 2.22f });
            // An unlit lamp shrinks to a small dot instead of changing colour, since motions here
            // only have access to the Transform.
            t.SetLocalScale(on ? Vector3 { 0.38f, 0.38f, 0.1f } : Vector3 { 0.12f, 0.12f, 0.05f });
        });
    }
    GameObject* car = GameObject::Create("Car");
    Part(PrimitiveType::Cube, { 0.2f, 0.5f, 0.95f, 1 }, { 0, 0.45f, 0 }, { 1.8f, 0.5f, 0.9f }, car->transform());
    Part(PrimitiveType::Cube, { 0.6f, 0.85f, 1.0f, 1 }, { -0.1f, 0.9f, 0 }, { 1.0f, 0.45f, 0.8f }, car->transform());
    for (float x : { -0.6f, 0.6f })
        Part(PrimitiveType::Cylinder, { 0.1f, 0.1f, 0.1f, 1 }, { x, 0.2f, -0.46f }, { 0.4f, 0.05f, 0.4f },
            car->transform())
            ->transform()
            ->SetLocalEulerAngles({ 90, 0, 0 });
    // The car drives left at z = 3.2, beyond the road line at 1.5, and the bicycle rides right at
    // z = 0.5, in front of it, so they pass without touching. Neither of them wraps.
    Drive(car, [](Transform& t, float s) { t.SetLocalPosition({ 3.0f - 2.0f * s, 0, 3.2f }); });
    GameObject* bike = GameObject::Create("Bicycle");
    for (float x : { -0.45f, 0.45f })
        Part(PrimitiveType::Cylinder, { 0.1f, 0.1f, 0.1f, 1 }, { x, 0.35f, 0 }, { 0.65f, 0.04f, 0.65f },
            bike->transform())
            ->transform()
            ->SetLocalEulerAngles({ 90, 0, 0 });
    Part(PrimitiveType::Cube, { 1.0f, 0.3f, 0.3f, 1 }, { 0, 0.55f, 0 }, { 0.9f, 0.08f, 0.08f }, bike->transform());
    Part(PrimitiveType::Capsule, { 1.0f, 0.7f, 0.3f, 1 }, { -0.1f, 1.1f, 0 }, { 0.35f, 0.45f, 0.35f },
        bike->transform());
    Part(PrimitiveType::Sphere, { 1.0f, 0.8f, 0.6f, 1 }, { -0.05f, 1.65f, 0 }, { 0.3f, 0.3f, 0.3f }, bike->transform());
    Drive(bike, [](Transform& t, float s) { t.SetLocalPosition({ -2.4f + 1.4f * s, 0, 0.5f }); });
}

// Work hats taking turns to pop up: a chef's hat, a builder's helmet, a doctor's bag.
void Jobs()
{
    Stage({ 0.85f, 0.92f, 1.0f, 1 }, { 0.55f, 0.45f, 0.7f, 1 }, 2.4f);
    for (int i = 0; i < 3; ++i) {
        const float x = -1.4f + 1.4f * static_cast<float>(i);
        Part(PrimitiveType::Cube, { 0.4f, 0.7f, 0.95f, 1 }, { x, 0.5f, 1 }, { 1.1f, 1.0f, 1.1f });
        // An empty parent lets the three branches build items from different parts while a single
        // motion below serves them all.
        GameObject* item = GameObject::Create("Item");
        if (i == 0) {
            Part(PrimitiveType::Cylinder, { 1, 1, 1, 1 }, { 0, 0, 0 }, { 0.7f, 0.35f, 0.7f }, item->transform());
            Part(PrimitiveType::Sphere, { 1, 1, 1, 1 }, { 0, 0.5f, 0 }, { 1.0f, 0.7f, 1.0f }, item->transform());
        } else if (i == 1) {
            Part(PrimitiveType::Sphere, { 1.0f, 0.8f, 0.1f, 1 }, { 0, 0, 0 }, { 0.9f, 0.7f, 0.9f }, item->transform());
            Part(PrimitiveType::Cylinder, { 1.0f, 0.8f, 0.1f, 1 }, { 0, -0.2f, 0 }, { 1.2f, 0.03f, 1.2f },
                item->transform());
        } else {
            Part(PrimitiveType::Cube, { 0.45f, 0.25f, 0.15f, 1 }, { 0, 0, 0 }, { 0.9f, 0.6f, 0.5f }, item->transform());
            Part(PrimitiveType::Cube, { 1, 1, 1, 1 }, { 0, 0, -0.26f }, { 0.35f, 0.1f, 0.02f }, item->transform());
            Part(PrimitiveType::Cube, { 1, 1, 1, 1 }, { 0, 0, -0.26f }, { 0.1f, 0.35f, 0.02f }, item->transform());
        }
        const float phase = static_cast<float>(i) * 0.8f;
        Drive(item, [x, phase](Transform& t, float s) {
            // Clamping at zero keeps the item on its box for half of the 2.4 s cycle and raises it
            // by up to 1.2 in the other half. Subtracting the phase makes the items further right
            // pop up later, by about 0.3 s per place.
            const float up = std::max(0.0f, std::sin(s * 2.6f - phase));
            t.SetLocalPosition({ x, 1.4f + 1.2f * up, 1 });
            t.SetLocalEulerAngles({ 0, 40 * std::sin(s * 2 + phase), 0 });
        });
    }
}

// Couples the builder of a clip's picture with the settings of its tune and its subjects. The
// table fills it by position, so reordering the fields means reordering all its rows.
struct ClipDef {
    // A plain function without arguments or result: the builders create their objects through
    // GameObject::Create and CreatePrimitive.
    void (*build)();
    // The list repeats when the clip outlasts it. Its first entry also serves as the root of the
    // low tone in ClipTune, so moving the notes round changes more than the melody.
    std::vector<float> notes; // Hz, one per beat
    // ClipTune divides by this, so it must be greater than zero.
    float beat; // seconds
    float brightness; // share of the second harmonic
    std::vector<std::string> subjects; // what the clip shows; a question's subject must be one
};

// The one table the public functions below look things up in. As a function-local static it is
// built on first use and stays for the rest of the program, so references and iterators into it
// remain valid.
const std::map<std::string, ClipDef>& Clips()
{
    static const std::map<std::string, ClipDef> clips {
        { "Clip_Animals", { Animals, { 392, 440, 494, 523, 494, 440 }, 0.25f, 0.3f, { "animals" } } },
        { "Clip_Science", { Science, { 523, 659, 784, 1047, 784, 659 }, 0.2f, 0.5f, { "science" } } },
        { "Clip_Geography", { Geography, { 330, 392, 440, 392, 523, 440 }, 0.3f, 0.2f, { "countries" } } },
        { "Clip_Maths", { Maths, { 262, 330, 392, 523, 392, 330 }, 0.22f, 0.4f, { "numbers", "shapes" } } },
        { "Clip_EverydayLife", { EverydayLife, { 349, 440, 523, 440, 392, 349 }, 0.28f, 0.25f, { "home" } } },
        { "Clip_Nature", { Nature, { 294, 370, 440, 587, 440, 370 }, 0.35f, 0.15f, { "plants" } } },
        { "Clip_Space", { Space, { 220, 330, 440, 660, 880, 660 }, 0.32f, 0.6f, { "space" } } },
        { "Clip_Food", { Food, { 392, 523, 659, 523, 587, 494 }, 0.2f, 0.35f, { "food" } } },
        { "Clip_Sport", { Sport, { 440, 440, 554, 659, 554, 659 }, 0.18f, 0.45f, { "soccer" } } },
        { "Clip_History", { History, { 196, 262, 294, 392, 330, 262 }, 0.4f, 0.3f, { "history" } } },
        { "Clip_Music", { Music, { 523, 587, 659, 698, 784, 880 }, 0.16f, 0.5f, { "music" } } },
        { "Clip_Words", { Words, { 330, 349, 392, 440, 392, 349 }, 0.24f, 0.2f, { "words" } } },
        { "Clip_Insects", { Insects, { 659, 698, 659, 587, 659, 784 }, 0.14f, 0.3f, { "insects" } } },
        { "Clip_Sea", { Sea, { 262, 330, 392, 330, 294, 349 }, 0.36f, 0.2f, { "sea" } } },
        { "Clip_Birds", { Birds, { 784, 880, 988, 880, 784, 1047 }, 0.18f, 0.25f, { "birds" } } },
        { "Clip_Weather", { Weather, { 220, 262, 247, 220, 196, 220 }, 0.3f, 0.4f, { "weather" } } },
        { "Clip_Mountains", { Mountains, { 147, 196, 220, 262, 220, 196 }, 0.34f, 0.5f, { "mountains" } } },
        { "Clip_Body", { Body, { 294, 294, 392, 294, 294, 440 }, 0.26f, 0.3f, { "body" } } },
        { "Clip_Teeth", { Teeth, { 523, 659, 784, 659, 523, 784 }, 0.22f, 0.15f, { "teeth" } } },
        { "Clip_Colours", { Colours, { 392, 494, 587, 494, 440, 523 }, 0.24f, 0.3f, { "colours" } } },
        { "Clip_Night", { Night, { 330, 392, 494, 392, 330, 294 }, 0.42f, 0.1f, { "night" } } },
        { "Clip_BallGames", { BallGames, { 440, 523, 440, 659, 440, 523 }, 0.17f, 0.45f, { "ball games" } } },
        { "Clip_Olympics", { Olympics, { 392, 392, 523, 659, 784, 659 }, 0.2f, 0.5f, { "olympics" } } },
        { "Clip_Chess", { Chess, { 262, 311, 392, 311, 262, 233 }, 0.38f, 0.2f, { "board games" } } },
        { "Clip_Time", { Clocks, { 880, 660, 880, 660, 880, 660 }, 0.25f, 0.1f, { "time" } } },
        { "Clip_Art", { Art, { 349, 440, 523, 587, 523, 440 }, 0.3f, 0.2f, { "art" } } },
        { "Clip_Flight", { Flight, { 392, 440, 523, 587, 659, 784 }, 0.26f, 0.3f, { "flight" } } },
        { "Clip_Castle", { Castle, { 196, 262, 330, 392, 330, 262 }, 0.28f, 0.55f, { "knights" } } },
        { "Clip_Dinosaurs", { Dinosaurs, { 110, 147, 165, 147, 110, 98 }, 0.36f, 0.6f, { "dinosaurs" } } },
        { "Clip_Street", { Street, { 523, 440, 523, 440, 587, 494 }, 0.2f, 0.3f, { "street" } } },
        { "Clip_Jobs", { Jobs, { 330, 392, 440, 494, 523, 587 }, 0.2f, 0.3f, { "jobs" } } },
    };
    return clips;
}
} // namespace

// Clip names in sorted order, because the table is an ordered map and not because of how its rows
// are written. The list is copied once on the first call and the same vector is returned
// afterwards.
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

// Returns a reference into the static table. An unknown clip gives an empty list, not an error, so
// callers cannot tell it from a clip without subjects.
const std::vector<std::string>& ClipSubjects(const std::string& clip)
{
    // Static because the function returns a reference; a local vector would be gone by the time
    // the caller reads it.
    static const std::vector<std::string> none;
    auto it = Clips().find(clip);
    return it == Clips().end() ? none : it->second.subjects;
}

// Registers the builder under the clip's own name, so the same string identifies the scene, the
// tune and the subjects. For an unknown clip it returns false and registers nothing.
bool RegisterClipScene(Runtime& runtime, const std::string& clip)
{
    auto it = Clips().find(clip);
    if (it == Clips().end())
        return false;
    // Copies the function pointer so the lambda holds just that and not the iterator. Nothing is
    // built here; the objects are created when the registered callback is run.
    auto build = it->second.build;
    runtime.scenes().Register(clip, [build](Scene&) { build(); });
    return true;
}

// Synthesises the clip's tune as one channel of floats, seconds * sampleRate samples long with the
// fraction dropped. The result depends only on the arguments and the table. seconds must not be
// negative, as the conversion to size_t is undefined for such values.
std::vector<float> ClipTune(const std::string& clip, float seconds, int sampleRate)
{
    const auto n = static_cast<size_t>(seconds * static_cast<float>(sampleRate));
    // Starts as silence, so an unknown clip or an empty note list still yields a buffer of the
    // expected length. The check for empty notes also protects the modulo and notes[0] below.
    std::vector<float> out(n, 0.0f);
    auto it = Clips().find(clip);
    if (it == Clips().end() || it->second.notes.empty())
        return out;
    const ClipDef& def = it->second;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        // Splits the time into a beat number and the time within that beat. For Clip_Music with
        // beats of 0.16 s, t = 1.0 gives beat 6 and a local time of 0.04; 6 % 6 = 0 brings back
        // the first note, 523 Hz.
        const auto beat = static_cast<size_t>(t / def.beat);
        const float local = t - static_cast<float>(beat) * def.beat;
        const float hz = def.notes[beat % def.notes.size()];
        // A plucked note: quick attack, exponential decay; a low root under it.
        const float env = std::min(1.0f, local * 200.0f) * std::exp(-local * 6.0f);
        // The envelope reaches full level in 5 ms and falls to about 0.22 after a quarter of a
        // second. It is zero at the start of a beat, which hides the jump in the sine when the
        // pitch changes. The second term is the octave above, weighted by brightness.
        float v = env * (std::sin(2 * kPi * hz * t) + def.brightness * std::sin(4 * kPi * hz * t));
        // Adds the first note an octave lower at a quarter of the level, 196 Hz for a tune that
        // starts on 392. It is kept outside the envelope and so sounds on evenly between the
        // plucked notes.
        v += 0.25f * std::sin(2 * kPi * def.notes[0] * 0.5f * t);
        // Fades in over the first 0.05 s and out over the last 0.15 s by taking the smallest of
        // the three ramps, so the sound neither starts nor stops with a click. In a three-second
        // clip the factor is 0.5 at t = 2.925.
        const float fade = std::min({ 1.0f, t / 0.05f, (seconds - t) / 0.15f });
        // The gain leaves headroom: with the highest brightness in the table, 0.6, the sum is at
        // most 1 + 0.6 + 0.25 = 1.85, which gives 0.555 and stays within -1 to 1. The clamp stops
        // rounding at the very end from making the fade negative.
        out[i] = 0.3f * v * std::max(0.0f, fade);
    }
    return out;
}

} // namespace ClipMaker
