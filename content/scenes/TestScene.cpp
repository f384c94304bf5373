/*
 * Builds one scene from primitives and a fixed camera and light, so that a single frame shows
 * which way each axis and rotation runs. RegisterTestScene makes the sounds known and files the
 * builder under "TestScene". The builder then places a camera with the audio listener, an optional
 * looping chime, a light and the coloured shapes.
 */
#include "content/scenes/TestScene.h"

#include "content/audio/SoundResources.h"
#include "platform/audio/AudioClipAsset.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"

namespace Content {
using namespace Engine;

namespace {
// Objects are created without a parent, so the position is set in world space. The returned object
// lets a caller go on adjusting it, as the cylinder does with its rotation.
GameObject* Place(
    PrimitiveType type, const Color& color, const char* name, Vector3 position, Vector3 scale = { 1, 1, 1 })
{
    GameObject* go = CreatePrimitive(type, color, name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(scale);
    return go;
}

void BuildTestScene(Scene&)
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color { 0.55f, 0.78f, 0.95f, 1 };
    camera->fieldOfView = 50;
    // Behind the origin, raised, looking down the track (+z).
    cameraObject->transform()->SetPosition({ 0, 3, -10 });
    // From 3 up and 10 back, a 15 degree pitch puts the centre of the view about 0.3 above the
    // origin: 3 - 10 * tan(15) = 0.32.
    cameraObject->transform()->SetEulerAngles({ 15, 0, 0 });

    cameraObject->AddComponent<AudioListener>();
    // A chime on a loop, so a run exercises the sound device too.
    if (auto chime = Resources::Load<AudioClipAsset>(SoundResourcePath("Ending_Role_Up"))) {
        // When the clip does not load, no "Chime" object is made and the scene is still complete.
        auto* source = GameObject::Create("Chime")->AddComponent<AudioSource>();
        source->SetClip(chime->clip);
        source->SetLoop(true);
        source->SetVolume(0.3f);
        source->SetPlayOnAwake(true);
    }

    GameObject* lightObject = GameObject::Create("Directional Light");
    lightObject->AddComponent<Light>()->intensity = 1.0f;
    lightObject->transform()->SetEulerAngles({ 50, 30, 0 });

    Place(PrimitiveType::Plane, Color { 0.45f, 0.75f, 0.35f }, "Ground", { 0, 0, 4 }, { 3, 1, 3 });
    Place(PrimitiveType::Cube, Color { 0.9f, 0.2f, 0.2f }, "Box +x", { 2.5f, 0.5f, 0 });
    Place(PrimitiveType::Sphere, Color { 0.2f, 0.8f, 0.3f }, "Sphere +y", { 0, 2.5f, 0 });
    Place(PrimitiveType::Capsule, Color { 0.2f, 0.4f, 0.9f }, "Capsule +z", { 0, 1, 4 });
    GameObject* cylinder = Place(
        PrimitiveType::Cylinder, Color { 0.95f, 0.85f, 0.2f }, "Cylinder", { -2.5f, 0.5f, 0 }, { 0.5f, 0.5f, 0.5f });
    cylinder->transform()->SetEulerAngles({ 0, 0, 90 }); // lies along x
}
} // namespace

void RegisterTestScene()
{
    // The sound resources go in before the scene, because its builder loads the chime by resource
    // path.
    RegisterSoundResources(Runtime::Require("content registration").resources());
    Runtime::Require("content registration").scenes().Register("TestScene", BuildTestScene);
}

} // namespace Content
