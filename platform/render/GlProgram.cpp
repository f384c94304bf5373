// Context features and program building for the GL device.
#include "platform/render/detail/GlProgram.h"

#include "platform/render/RenderFrame.h"

#include "platform/render/detail/GlApi.h"
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace Engine::detail {

// Builds shader programs that run on both desktop GL 3.3 core and ES 3.0, and feeds the lit shader
// its per-camera uniforms. DetectGlFeatures reads the current context once; its result picks the
// prelude that BuildProgram puts ahead of both shader bodies before compiling and linking.
// Failures come back as program 0 with the driver's log in the error string, and the GL objects
// made on the way are deleted. LitFrameUniforms must Locate its uniforms in a linked program
// before Set can send a camera, light and fog to it.
std::string GlFeatures::Prelude(const std::vector<std::string>& extensions) const
{
    std::string text = es ? "#version 300 es\n" : "#version 330 core\n";
    // GLSL wants #version first and #extension lines ahead of other code, so these go in before
    // the precision statements. "require" turns an extension the driver lacks into a compile
    // error.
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
    // Both epoxy queries read the current context, so one must be bound before this runs.
    features.es = !epoxy_is_desktop_gl();
    // The version is ten times the major number plus the minor, so 3.3 arrives as 33 and Summary
    // splits it again.
    features.version = epoxy_gl_version();
    // ES has no glGetTexImage.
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
    // The reported length counts the closing null and is 0 when there is no log, so at least one
    // byte is kept.
    std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    // The explicit length 2 keeps the null in the set of trimmed characters. If nothing else is
    // left, npos + 1 wraps to 0 and the text becomes empty.
    text.resize(text.find_last_not_of(std::string("\n\0", 2)) + 1);
    return text;
}

GLuint Compile(GLenum stage, const std::string& prelude, const char* body, std::string& error)
{
    const GLuint shader = glCreateShader(stage);
    // GL joins the two strings, which lets the body go without a #version line of its own.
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
    // An attached shader is only marked for deletion here and goes away with the program, so the
    // failure path below needs no further cleanup.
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

void LitFrameUniforms::Locate(unsigned int program)
{
    // A name the linker dropped gives -1, which the glUniform calls ignore, so Set need not check.
    const auto uniform = [program](const char* name) { return glGetUniformLocation(program, name); };
    view = uniform("uView");
    projection = uniform("uProjection");
    texture = uniform("uTexture");
    toLight = uniform("uToLight");
    lightColor = uniform("uLightColor");
    ambient = uniform("uAmbient");
    fogMode = uniform("uFogMode");
    fogColor = uniform("uFogColor");
    fogParams = uniform("uFogParams");
    bendPlane = uniform("uBendPlane");
    bendOffset = uniform("uBendOffset");
}

// The glUniform calls write to the program in use, so the caller must bind the located program
// first.
void LitFrameUniforms::Set(const RenderCamera& camera, const RenderFrame& frame) const
{
    glUniformMatrix4fv(view, 1, GL_FALSE, glm::value_ptr(camera.view));
    glUniformMatrix4fv(projection, 1, GL_FALSE, glm::value_ptr(camera.projection));
    glUniform1i(texture, 0);
    const DirectionalLightData& light = frame.light;
    const float directionLength = glm::length(light.direction);
    // A zero direction cannot be normalised and falls back to light from straight above. A
    // direction of (0, -2, 0) has length 2 and also gives (0, 1, 0).
    const glm::vec3 toLightDirection
        = directionLength > 0.0f ? -light.direction / directionLength : glm::vec3 { 0.0f, 1.0f, 0.0f };
    // A disabled light turns black, while the ambient term below is still sent.
    const glm::vec3 color = light.enabled ? glm::vec3(light.color) * light.intensity : glm::vec3 { 0.0f };
    glUniform3fv(toLight, 1, glm::value_ptr(toLightDirection));
    glUniform3fv(lightColor, 1, glm::value_ptr(color));
    glUniform3fv(ambient, 1, glm::value_ptr(glm::vec3(light.ambient)));
    const FogData& fog = frame.fog;
    // 0 is no fog, 1 linear, 2 exponential and 3 whatever other mode is set; the shader must use
    // the same numbers.
    const int mode = !fog.enabled ? 0 : fog.mode == FogMode::Linear ? 1 : fog.mode == FogMode::Exponential ? 2 : 3;
    glUniform1i(fogMode, mode);
    glUniform3fv(fogColor, 1, glm::value_ptr(glm::vec3(fog.color)));
    glUniform3f(fogParams, fog.start, fog.end, fog.density);
    glUniform4fv(bendPlane, 1, glm::value_ptr(camera.bend.plane));
    glUniform3fv(bendOffset, 1, glm::value_ptr(camera.bend.offset));
}

} // namespace Engine::detail
