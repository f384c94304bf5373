/*
 * Sets up a camera, a light, fog, water and a plain deck, then has BuildScenery fill in the rest
 * along the same track extent. The builder is only registered by name here; the runtime's scene
 * list holds it.
 */
#include "content/scenery/PainterSandbox.h"

#include "content/scenery/Scenery.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"

namespace Content {
using namespace Engine;

namespace {

void BuildPainterSandbox(Scene&)
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color { 0.62f, 0.82f, 0.97f, 1 };
    camera->fieldOfView = 55;
    camera->farClipPlane = 400;
    cameraObject->transform()->SetPosition({ 0, 8, -12 });
    cameraObject->transform()->SetEulerAngles({ 20, 0, 0 });

    GameObject* lightObject = GameObject::Create("Directional Light");
    lightObject->AddComponent<Light>()->intensity = 1.0f;
    lightObject->transform()->SetEulerAngles({ 45, -30, 0 });

    RenderSettings& settings = RenderSettings::Current();
    settings.fog = true;
    // The same colour as the camera's background, so distant scenery fades into the sky.
    settings.fogColor = Color { 0.62f, 0.82f, 0.97f, 1 };
    settings.fogStartDistance = 40;
    settings.fogEndDistance = 150;

    TrackExtent track;
    track.startZ = 0;
    track.endZ = 120;
    GameObject* water = CreatePrimitive(PrimitiveType::Plane, Color { 0.2f, 0.55f, 0.85f, 1 }, "Water");
    water->transform()->SetPosition({ 0, track.waterLevel, 60 });
    water->transform()->SetLocalScale({ 30, 1, 30 });
    GameObject* deck = CreatePrimitive(PrimitiveType::Cube, Color { 0.86f, 0.68f, 0.45f, 1 }, "Track");
    // Centre 60 and length 120 restate startZ 0 and endZ 120, so they change together. At y -0.25
    // and 0.5 thick, the deck has its top at y 0, level with the banks.
    deck->transform()->SetPosition({ 0, -0.25f, 60 });
    deck->transform()->SetLocalScale({ track.halfWidth * 2, 0.5f, 120 });

    GameObject* level = GameObject::Create("Level");
    SceneryOptions options;
    // A count of zero or more replaces the per-metre density, so the track's length does not alter
    // it.
    options.sparkleCount = PainterSandboxSparkles;
    BuildScenery(level->transform(), track, options);
}

} // namespace

void RegisterPainterSandboxScene()
{
    Runtime::Current()->scenes().Register("PainterSandbox", BuildPainterSandbox);
}

} // namespace Content
