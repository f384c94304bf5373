// Shader bodies of the GL device. One body per stage serves both contexts; the rules
// every body here, and every shader added later (render textures, particles, the world
// bend, water, painters, video), follows:
// - Build programs only with detail::BuildProgram (GlProgram.h). It puts the prelude in
//   front: "#version 330 core" on desktop, "#version 300 es" plus default precisions for
//   float, int and the sampler types on ES. A body has no #version and no precision
//   statement; extensions are passed to BuildProgram, never written in a body.
// - Write the common subset of GLSL 3.30 core and GLSL ES 3.00: `in`/`out`, `texture()`,
//   an `out vec4` of the fragment stage; no gl_FragColor, texture2D, ftransform or
//   gl_ModelViewMatrix; no implicit int-to-float conversion (write 1.0, float(i)); no
//   layout(binding = ...) or uniform locations (ES 3.1); `layout(location = ...)` only on
//   vertex inputs and fragment outputs; integer varyings are `flat`.
// - Features ES 3.0 lacks are asked of GlFeatures (texture readback) or of the part that
//   picks its path (the instanced draws, GlInstancing.h), and take the path named there.
// Both contexts draw the sandbox pictures in the tests; a body outside the subset fails
// there on the context that refuses it.
#pragma once

namespace Engine::detail {

// The curved-world bend (WorldBend.h has the same sums on the CPU), put before the body
// of every vertex stage that draws the world. A zero uBendOffset leaves every point and
// normal as it is.
inline constexpr const char* WorldBendShaderCode = R"(
uniform vec4 uBendPlane;
uniform vec3 uBendOffset;
float BendDistance(vec3 p) { return max(dot(uBendPlane, vec4(p, 1.0)), 0.0); }
vec3 BendPoint(vec3 p) {
    float d = BendDistance(p);
    return p + uBendOffset * (d * d);
}
vec3 BendNormal(vec3 p, vec3 n) { return n - uBendPlane.xyz * (2.0 * BendDistance(p) * dot(uBendOffset, n)); }
)";

// Follows WorldBendShaderCode.
inline constexpr const char* LitVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uWorld;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvScaleOffset;
out vec3 vNormal;
out vec2 vUv;
out float vViewDepth;
void main() {
    vec3 world = (uWorld * vec4(aPosition, 1.0)).xyz;
    vec4 viewPosition = uView * vec4(BendPoint(world), 1.0);
    gl_Position = uProjection * viewPosition;
    vNormal = BendNormal(world, uNormalMatrix * aNormal);
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
    vViewDepth = viewPosition.z;
}
)";

// The lit vertex stage for many items of one mesh in one draw: each instance brings its
// world matrix, colour and texture rectangle as vertex inputs. Follows WorldBendShaderCode.
inline constexpr const char* LitItemsVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aWorld;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvScaleOffset;
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vNormal;
out vec2 vUv;
out float vViewDepth;
out vec4 vColor;
void main() {
    vec3 world = (aWorld * vec4(aPosition, 1.0)).xyz;
    vec4 viewPosition = uView * vec4(BendPoint(world), 1.0);
    gl_Position = uProjection * viewPosition;
    mat3 normalMatrix = transpose(inverse(mat3(aWorld)));
    vNormal = BendNormal(world, normalMatrix * aNormal);
    vUv = aUv * aUvScaleOffset.xy + aUvScaleOffset.zw;
    vViewDepth = viewPosition.z;
    vColor = aColor;
}
)";

// Lambert with one directional light plus ambient; fog after lighting, unlit included.
// Put before the body of every fragment stage that lights the world.
inline constexpr const char* LitShadingShaderCode = R"(
in vec3 vNormal;
in vec2 vUv;
in float vViewDepth;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uUnlit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
vec3 ShadeLit(vec3 rgb) {
    if (uUnlit == 0) {
        float lambert = max(dot(normalize(vNormal), uToLight), 0.0);
        rgb *= uAmbient + uLightColor * lambert;
    }
    if (uFogMode != 0) {
        float depth = max(vViewDepth, 0.0);
        float keep;
        if (uFogMode == 1) {
            keep = (uFogParams.y - depth) / max(uFogParams.y - uFogParams.x, 1e-5);
        } else if (uFogMode == 2) {
            keep = exp(-uFogParams.z * depth);
        } else {
            float d = uFogParams.z * depth;
            keep = exp(-d * d);
        }
        rgb = mix(uFogColor, rgb, clamp(keep, 0.0, 1.0));
    }
    return rgb;
}
)";

// Follows LitShadingShaderCode.
inline constexpr const char* LitFragmentShader = R"(
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * uColor;
    fragColor = vec4(ShadeLit(albedo.rgb), albedo.a);
}
)";

// Follows LitShadingShaderCode; the colour comes from the instance.
inline constexpr const char* LitItemsFragmentShader = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * vColor;
    fragColor = vec4(ShadeLit(albedo.rgb), albedo.a);
}
)";

inline constexpr const char* SpriteVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

inline constexpr const char* SpriteFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

} // namespace Engine::detail
