// Cameras and lights of the scene. A Camera sees through its transform's forward (+z);
// screen points are pixels with the origin at the bottom-left of the target.
#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/CameraMath.h"
#include "platform/render/WorldBend.h"

#include <memory>

namespace Engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    Camera();

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor { 0.19f, 0.30f, 0.47f, 1.0f };
    float depth = 0; // cameras draw in increasing depth
    uint32_t cullingMask = 0xFFFFFFFFu;
    Vector4 rect { 0, 0, 1, 1 }; // normalised viewport
    // When set, the camera draws into this texture, at its size, instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    // The enabled camera tagged "MainCamera" (else the first enabled camera), or null.
    static Camera* main();

    // The curved-world bend of this camera's pass: the scene's RenderSettings::worldBend
    // measured from the camera's place; none for a camera that draws into a texture (the
    // character stage, clip scenes), whose picture shows close things head on.
    [[nodiscard]] WorldBend worldBend() const;
    [[nodiscard]] RenderCamera ToRenderCamera(int targetWidth, int targetHeight) const;
    // Projects the point where this camera draws it, bend included.
    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Straight in the drawn picture; Physics::RaycastFromScreen follows it through the bend.
    [[nodiscard]] Ray ScreenPointToRay(const Vector2& screenPoint) const;
    [[nodiscard]] float aspect() const;
};

enum class LightType { Directional };

class Light : public Behaviour {
public:
    Light();

    LightType type = LightType::Directional;
    Color color { 1, 1, 1, 1 };
    float intensity = 1.0f;
};

enum class FogMode3D { Linear, Exponential, ExponentialSquared };

// Scene-wide drawing settings: ambient light, fog and the world bend (a runtime service).
struct RenderSettings {
    Color ambientLight { 0.35f, 0.35f, 0.4f, 1.0f };
    bool fog = false;
    Color fogColor { 0.6f, 0.75f, 0.9f, 1.0f };
    FogMode3D fogMode = FogMode3D::Linear;
    float fogStartDistance = 30.0f;
    float fogEndDistance = 120.0f;
    float fogDensity = 0.01f;
    // The curved-world bend of every camera that draws to the screen (Camera::worldBend);
    // the UI overlay never bends. Zero: a flat world.
    WorldBendSettings worldBend;

    static RenderSettings& Current(); // of the current runtime
};

} // namespace Engine
