// The frame description a render device draws: cameras, one directional light, fog, the
// 3D draw list and the screen-space overlay. The engine core fills one per frame from
// the scene; the device keeps nothing of it after Render returns.
#pragma once

#include "platform/render/InstancedDraw.h"
#include "platform/render/Mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

// Handles issued by a device; 0 is "none". A handle from one device means nothing to another.
using TextureId = uint32_t;
using MeshId = uint32_t;

inline constexpr uint32_t AllLayers = 0xFFFFFFFFu;

// The curved-world bend of one camera's pass (made by MakeWorldBend, WorldBend.h): a
// point at distance d = dot(plane, (p, 1)) > 0 ahead of the camera is drawn at
// p + offset * d^2. The offset lies across the plane's normal, so the bend leaves d alone
// and can be undone exactly. A zero offset is no bend.
struct WorldBend {
    glm::vec4 plane { 0.0f };
    glm::vec3 offset { 0.0f };
};

// One camera's pass. Matrices are for the left-handed world (see CameraMath.h); the
// projection maps depth to GL's -1..1.
struct RenderCamera {
    glm::mat4 view { 1.0f };
    glm::mat4 projection { 1.0f };
    glm::vec4 clearColor { 0.0f, 0.0f, 0.0f, 1.0f };
    bool clearColorBuffer = true;
    bool clearDepth = true;
    // Normalised rect of the target (x, y, width, height), origin bottom-left.
    glm::vec4 viewport { 0.0f, 0.0f, 1.0f, 1.0f };
    // Bit n set: draw items on layer n.
    uint32_t cullingMask = AllLayers;
    // Applied to every 3D item of the pass in the vertex stage; the overlay never bends.
    WorldBend bend;
};

struct DirectionalLightData {
    bool enabled = true;
    // The way the light travels (the light object's forward), need not be normalised.
    glm::vec3 direction { 0.0f, -1.0f, 0.0f };
    glm::vec4 color { 1.0f, 1.0f, 1.0f, 1.0f };
    float intensity = 1.0f;
    // Added to every lit surface regardless of its facing.
    glm::vec4 ambient { 0.2f, 0.2f, 0.2f, 1.0f };
};

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Distances are depths along the camera's forward axis, in world units.
struct FogData {
    bool enabled = false;
    FogMode mode = FogMode::Linear;
    glm::vec4 color { 0.5f, 0.5f, 0.5f, 1.0f };
    float start = 0.0f; // Linear: no fog nearer than this
    float end = 300.0f; // Linear: full fog from here on
    float density = 0.01f; // the exponential modes
};

struct DrawItem {
    // A mesh created on the device wins; 0 draws the built-in `primitive`.
    MeshId mesh = 0;
    PrimitiveType primitive = PrimitiveType::Cube;
    glm::mat4 world { 1.0f };
    glm::vec4 color { 1.0f, 1.0f, 1.0f, 1.0f };
    TextureId texture = 0; // 0: plain colour
    glm::vec4 uvScaleOffset { 1.0f, 1.0f, 0.0f, 0.0f }; // uv' = uv * xy + zw
    // Lower orders draw first. Opaque items all draw before transparent ones.
    int sortingOrder = 0;
    int layer = 0; // 0..31, matched against RenderCamera::cullingMask
    bool unlit = false;
    // Blended with the alpha of `color` x texture, drawn back to front without writing depth.
    bool transparent = false;
};

// A textured, tinted rectangle of the overlay, in pixels with the origin at the
// bottom-left of the window. Overlay sprites draw after every camera, in list order,
// alpha blended, with no depth test.
struct SpriteItem {
    glm::vec4 rect { 0.0f, 0.0f, 0.0f, 0.0f }; // x, y, width, height
    glm::vec4 color { 1.0f, 1.0f, 1.0f, 1.0f };
    TextureId texture = 0; // 0: plain colour
    glm::vec4 uvRect { 0.0f, 0.0f, 1.0f, 1.0f }; // u, v, width, height; v = 0 is the first texture row
    float rotation = 0.0f; // degrees, counter-clockwise about the pivot
    glm::vec2 pivot { 0.5f, 0.5f }; // normalised within rect
    // Pixels outside clipRect are left alone (masks, scroll views).
    bool clip = false;
    glm::vec4 clipRect { 0.0f, 0.0f, 0.0f, 0.0f };
};

// A camera that draws into a texture of the device (made with CreateTexture) instead of
// the window, at the texture's size. The texture's first row is the bottom of the picture.
struct RenderTargetPass {
    RenderCamera camera;
    TextureId target = 0;
};

struct RenderFrame {
    // Drawn before the window's cameras, in order, each into its own texture.
    std::vector<RenderTargetPass> targets;
    // Drawn in order, each over the previous; with none the target is cleared to black.
    std::vector<RenderCamera> cameras;
    DirectionalLightData light;
    FogData fog;
    std::vector<DrawItem> items;
    std::vector<InstancedDrawItem> instanced;
    std::vector<SpriteItem> sprites;
};

[[nodiscard]] inline bool CameraSeesLayer(uint32_t cullingMask, int layer)
{
    return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0;
}

} // namespace Engine
