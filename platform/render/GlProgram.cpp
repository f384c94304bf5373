// Context features and program building for the GL device.
#include "platform/render/detail/GlProgram.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>

namespace Engine::detail {

std::string GlFeatures::Prelude(const std::vector<std::string>& extensions) const
{
    std::string text = es ? "#version 300 es\n" : "#version 330 core\n";
    for (const std::string& name : extensions) {
        text += "#extension " + name + " : require\n";
    }
    if (es) {
        // ES gives the fragment stage no float precision and a mediump int, so a uniform
        // int shared by both stages would not link; the samplers listed have no default.
        text += "precision highp float;\n"
                "precision highp int;\n"
                "precision highp sampler2D;\n"
                "precision highp sampler3D;\n"
                "precision highp samplerCube;\n"
                "precision highp sampler2DArray;\n"
                "precision highp sampler2DShadow;\n"
                "precision highp isampler2D;\n"
                "precision highp usampler2D;\n";
    }
    return text;
}

std::string GlFeatures::Summary() const
{
    return fmt::format("{} {}.{} context; shaders '{}'; texture readback {}", es ? "OpenGL ES" : "OpenGL", version / 10,
        version % 10, es ? "#version 300 es" : "#version 330 core",
        getTexImage ? "with glGetTexImage" : "through a framebuffer");
}

GlFeatures DetectGlFeatures()
{
    GlFeatures features;
    features.es = !epoxy_is_desktop_gl();
    features.version = epoxy_gl_version();
    features.getTexImage = !features.es;
    return features;
}

namespace {

std::string InfoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    text.resize(text.find_last_not_of(std::string("\n\0", 2)) + 1);
    return text;
}

GLuint Compile(GLenum stage, const std::string& prelude, const char* body, std::string& error)
{
    const GLuint shader = glCreateShader(stage);
    const char* sources[] = { prelude.c_str(), body };
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = fmt::format("{} shader compilation failed: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
            InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

unsigned int BuildProgram(const GlFeatures& features, const char* vertexBody, const char* fragmentBody,
    std::string& error, const std::vector<std::string>& extensions)
{
    const std::string prelude = features.Prelude(extensions);
    const GLuint vs = Compile(GL_VERTEX_SHADER, prelude, vertexBody, error);
    if (vs == 0) {
        return 0;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, prelude, fragmentBody, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "program link failed: " + InfoLog(program, true);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace Engine::detail
