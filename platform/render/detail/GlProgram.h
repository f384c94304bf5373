// What the current GL context offers, found once when the device starts, and the one way
// a program is built from the shared shader bodies (see GlShaders.h for the rules the
// bodies follow). Any code that adds GL programs builds them through BuildProgram so
// that every shader gets the same prelude on either context.
#pragma once

#include <string>
#include <vector>

namespace Engine {
struct RenderCamera;
struct RenderFrame;
} // namespace Engine

namespace Engine::detail {

struct GlFeatures {
    bool es = false; // an OpenGL ES context (phones, or --gles on the desktop)
    int version = 0; // the context's version times ten (33, 30, 32 ...)
    // Texture pixels read back with glGetTexImage (desktop only) or, on ES, through a
    // framebuffer the texture is attached to.
    bool getTexImage = false;
    // The path of instanced draws is the instancing part's own choice (GlInstancing.h),
    // and GlRenderDevice::Summary names it.

    // The lines put before every shader body: "#version 330 core" on desktop; on ES
    // "#version 300 es" with default precisions for every type ES leaves without one.
    [[nodiscard]] std::string Prelude(const std::vector<std::string>& extensions = {}) const;
    // For the log: the context, the shader prelude and the texture readback path.
    [[nodiscard]] std::string Summary() const;
};

// Reads the current context.
[[nodiscard]] GlFeatures DetectGlFeatures();

// Compiles and links a program from a vertex and a fragment body, each prefixed with
// `features.Prelude(extensions)`. `extensions` are names such as
// "GL_OES_EGL_image_external_essl3" (written as "#extension NAME : require", which GLSL
// wants before any other statement). Returns 0 and sets `error` on failure.
[[nodiscard]] unsigned int BuildProgram(const GlFeatures& features, const char* vertexBody, const char* fragmentBody,
    std::string& error, const std::vector<std::string>& extensions = {});

// The per-camera uniforms of every program that draws the world lit, fogged and bent
// (WorldBendShaderCode and LitShadingShaderCode): the view, the projection, the texture
// unit, the light, the fog and the bend.
struct LitFrameUniforms {
    int view = -1, projection = -1, texture = -1, toLight = -1, lightColor = -1, ambient = -1;
    int fogMode = -1, fogColor = -1, fogParams = -1, bendPlane = -1, bendOffset = -1;

    void Locate(unsigned int program);
    // Sets them on the program in use.
    void Set(const RenderCamera& camera, const RenderFrame& frame) const;
};

} // namespace Engine::detail
