// The GL entry points of the render layer. On the desktop they come from libepoxy, which
// loads whichever of OpenGL 3.3 core and OpenGL ES 3.0 the context is; in a browser the
// context is WebGL 2, which is OpenGL ES 3.0, and the entry points are the browser's.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
#include <emscripten/html5_webgl.h>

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
#else
#include <epoxy/gl.h>
#endif
