// The GL entry points of the render layer. On the desktop they come from libepoxy, which
// loads whichever of OpenGL 3.3 core and OpenGL ES 3.0 the context is; in a browser the
// context is WebGL 2, which is OpenGL ES 3.0, and the entry points are the browser's.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#include <emscripten/html5_webgl.h>

#include <cstdio>
#include <cstring>

// What epoxy would answer for a WebGL 2 context.
inline bool epoxy_is_desktop_gl()
{
    return false;
}
inline int epoxy_gl_version()
{
    return 30;
}
inline bool epoxy_has_gl_extension(const char* name)
{
    // WebGL names its extensions without the GL_ prefix and enables each on request.
    if (std::strncmp(name, "GL_", 3) == 0)
        name += 3;
    const auto context = emscripten_webgl_get_current_context();
    return context != 0 && emscripten_webgl_enable_extension(context, name);
}

// Desktop-only paths (OpenGL 4.3 storage buffers and indirect draws, base-vertex draws,
// texture reads without a framebuffer). The device picks them only when the context has
// them, which WebGL 2 never does; the names are here so that one source serves both.
#define GL_SHADER_STORAGE_BUFFER 0x90D2
#define GL_DRAW_INDIRECT_BUFFER 0x8F3F
#define GL_MAX_VERTEX_SHADER_STORAGE_BLOCKS 0x90D6
namespace Engine::detail {
inline void GlUnavailable(const char* name)
{
    std::fprintf(stderr, "Engine misuse: %s is not part of WebGL 2 and was skipped\n", name);
}
} // namespace Engine::detail
inline void glGetTexImage(GLenum, GLint, GLenum, GLenum, void*)
{
    Engine::detail::GlUnavailable("glGetTexImage");
}
inline void glDrawElementsIndirect(GLenum, GLenum, const void*)
{
    Engine::detail::GlUnavailable("glDrawElementsIndirect");
}
inline void glDrawElementsInstancedBaseVertex(GLenum, GLsizei, GLenum, const void*, GLsizei, GLint)
{
    Engine::detail::GlUnavailable("glDrawElementsInstancedBaseVertex");
}
#else
#include <epoxy/gl.h>
#endif
