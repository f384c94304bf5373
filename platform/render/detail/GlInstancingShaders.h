// Shader sources of instanced draws. The vertex body is shared by both ways of reading
// the instance streams, so the two paths compute every pixel alike: the instanced
// attributes (3.3 core and ES 3.0, behind the device's prelude) or shader storage
// buffers with indirect draws (4.3 core, an extra the device picks when it can).
#pragma once

namespace Engine::detail {

// Streams as vertex attributes with a divisor of 1; the device sets a constant value on
// the attribute of a stream that is not bound.
inline constexpr const char* InstanceAttributeAccess = R"(
layout(location = 3) in vec3 aInstancePosition;
layout(location = 4) in vec4 aInstanceColor;
layout(location = 5) in vec3 aInstanceScale;
layout(location = 6) in vec4 aInstanceRotation;
vec3 InstancePosition() { return aInstancePosition; }
vec4 InstanceColor() { return aInstanceColor; }
vec3 InstanceScale() { return aInstanceScale; }
vec4 InstanceRotation() { return aInstanceRotation; }
)";

// Streams as flat float arrays (std430 would pad a vec3 array to 16 bytes). Bit n of
// uStreams says stream n is bound; gl_InstanceID does not count the draw's start
// instance, so the device passes it.
inline constexpr const char* InstanceStorageAccess = R"(
layout(std430, binding = 0) readonly buffer PositionStream { float positionData[]; };
layout(std430, binding = 1) readonly buffer ColorStream { float colorData[]; };
layout(std430, binding = 2) readonly buffer ScaleStream { float scaleData[]; };
layout(std430, binding = 3) readonly buffer RotationStream { float rotationData[]; };
uniform int uStreams;
uniform int uBaseInstance;
int InstanceIndex() { return gl_InstanceID + uBaseInstance; }
vec3 InstancePosition() {
    if ((uStreams & 1) == 0) return vec3(0.0);
    int i = InstanceIndex() * 3;
    return vec3(positionData[i], positionData[i + 1], positionData[i + 2]);
}
vec4 InstanceColor() {
    if ((uStreams & 2) == 0) return vec4(1.0);
    int i = InstanceIndex() * 4;
    return vec4(colorData[i], colorData[i + 1], colorData[i + 2], colorData[i + 3]);
}
vec3 InstanceScale() {
    if ((uStreams & 4) == 0) return vec3(1.0);
    int i = InstanceIndex() * 3;
    return vec3(scaleData[i], scaleData[i + 1], scaleData[i + 2]);
}
vec4 InstanceRotation() {
    if ((uStreams & 8) == 0) return vec4(0.0, 0.0, 0.0, 1.0);
    int i = InstanceIndex() * 4;
    return vec4(rotationData[i], rotationData[i + 1], rotationData[i + 2], rotationData[i + 3]);
}
)";

// Follows WorldBendShaderCode (GlShaders.h). World position = instance position +
// rotation * (scale * vertex), then bent. Normals go through
// the cofactor of the scale (its inverse transpose times its determinant, sign kept), so
// a scale with a zero axis still lights the faces that remain.
inline constexpr const char* InstancedVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uUvScaleOffset;
out vec3 vNormal;
out vec2 vUv;
out float vViewDepth;
out vec4 vColor;
vec3 Rotate(vec4 q, vec3 v) {
    vec3 t = 2.0 * cross(q.xyz, v);
    return v + q.w * t + cross(q.xyz, t);
}
void main() {
    vec4 q = InstanceRotation();
    float qLength = length(q);
    q = qLength > 0.0 ? q / qLength : vec4(0.0, 0.0, 0.0, 1.0);
    vec3 s = InstanceScale();
    vec3 world = InstancePosition() + Rotate(q, aPosition * s);
    vec4 viewPosition = uView * vec4(BendPoint(world), 1.0);
    gl_Position = uProjection * viewPosition;
    float flip = s.x * s.y * s.z < 0.0 ? -1.0 : 1.0;
    vNormal = BendNormal(world, Rotate(q, aNormal * vec3(s.y * s.z, s.x * s.z, s.x * s.y) * flip));
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
    vViewDepth = viewPosition.z;
    vColor = InstanceColor();
}
)";

// The lit pass's lighting and fog, with the instance's colour on the albedo. Follows
// LitShadingShaderCode.
inline constexpr const char* InstancedFragmentBody = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * uColor * vColor;
    fragColor = vec4(ShadeLit(albedo.rgb), albedo.a);
}
)";

} // namespace Engine::detail
