// Instanced draws on GL. Two ways to feed the same vertex body: per-instance vertex
// attributes with a divisor (every 3.3 / ES 3.0 context) with the arguments read from
// the buffer's copy in memory, or shader storage buffers and glDrawElementsIndirect
// (4.3 core) with the arguments read by the GPU.
#include "platform/render/detail/GlInstancing.h"

#include "platform/engine/Log.h"
#include "platform/render/WorldBend.h"
#include "platform/render/detail/GlInstancingShaders.h"
#include "platform/render/detail/GlShaders.h"

#include "platform/render/detail/GlApi.h"
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>

namespace Engine::detail {

namespace {

// Compiles header, access and body as one source, in that order because the version line must come
// first. Returns 0 with `error` filled on failure; otherwise the caller owns the shader and must
// delete it.
GLuint Compile(GLenum stage, const std::string& header, const char* access, const char* body, std::string& error)
{
    const GLuint shader = glCreateShader(stage);
    const char* sources[] = { header.c_str(), access, body };
    glShaderSource(shader, 3, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one character, so the text stays valid when the driver reports an empty log.
        std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        error = "instanced shader compilation failed: " + text;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

constexpr GLuint StreamLocation = 3; // positions at 3, colours 4, scales 5, rotations 6

} // namespace

// Deletes GL objects, so the context must still be current. The storage program and the empty
// buffer may never have been made, hence the checks for 0.
GlInstancing::~GlInstancing()
{
    for (auto& [id, buffer] : buffers_)
        glDeleteBuffers(1, &buffer.name);
    if (emptyBuffer_ != 0)
        glDeleteBuffers(1, &emptyBuffer_);
    for (Program* p : { &attributes_, &storage_ })
        if (p->program != 0)
            glDeleteProgram(p->program);
}

// With features: the device's own prelude through BuildProgram. Without: the 4.3 core
// storage-buffer path, the one program that needs a newer version line.
bool GlInstancing::Build(Program& p, const GlFeatures* features, const char* access, std::string& error)
{
    // Only the access text differs between the two programs. The bend code and the vertex body are
    // shared, so a change to either must compile under both version lines.
    const std::string vertex = std::string(access) + WorldBendShaderCode + InstancedVertexBody;
    const std::string fragment = std::string(LitShadingShaderCode) + InstancedFragmentBody;
    if (features != nullptr) {
        p.program = BuildProgram(*features, vertex.c_str(), fragment.c_str(), error);
        if (p.program == 0)
            return false;
    } else {
        const std::string header = "#version 430 core\n";
        const GLuint vs = Compile(GL_VERTEX_SHADER, header, vertex.c_str(), "", error);
        if (vs == 0)
            return false;
        const GLuint fs = Compile(GL_FRAGMENT_SHADER, header, "", fragment.c_str(), error);
        if (fs == 0) {
            glDeleteShader(vs);
            return false;
        }
        p.program = glCreateProgram();
        glAttachShader(p.program, vs);
        glAttachShader(p.program, fs);
        glLinkProgram(p.program);
        // An attached shader is only marked for deletion here and goes when the program does, so
        // both outcomes of the link below need no further cleanup.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = GL_FALSE;
        glGetProgramiv(p.program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            error = "instanced program link failed";
            glDeleteProgram(p.program);
            // Back to 0, so that the destructor does not delete the name a second time.
            p.program = 0;
            return false;
        }
    }
    // A uniform the linked program does not use gives location -1, which glUniform calls ignore;
    // that lets both programs share this lookup.
    const auto uniform = [&](const char* name) { return glGetUniformLocation(p.program, name); };
    p.frame.Locate(p.program);
    p.uvScaleOffset = uniform("uUvScaleOffset");
    p.color = uniform("uColor");
    p.unlit = uniform("uUnlit");
    p.streams = uniform("uStreams");
    p.baseInstance = uniform("uBaseInstance");
    return true;
}

// Only the attribute program is required. Any trouble with the storage path is logged and leaves
// useStorage_ unset by this call, while the result is still true.
bool GlInstancing::Initialise(const GlFeatures& features, std::string& error)
{
    if (!Build(attributes_, &features, InstanceAttributeAccess, error))
        return false;
    const bool desktop = !features.es;
    const int version = features.version;
    // Versions are compared as major times ten plus minor, so 32 is 3.2. Draws with a base vertex
    // are core on desktop 3.3 but reach ES only with 3.2 or an extension.
    baseVertexDraws_ = desktop || version >= 32 || epoxy_has_gl_extension("GL_EXT_draw_elements_base_vertex")
        || epoxy_has_gl_extension("GL_OES_draw_elements_base_vertex");
    if (desktop && version >= 43) {
        GLint vertexBlocks = 0;
        glGetIntegerv(GL_MAX_VERTEX_SHADER_STORAGE_BLOCKS, &vertexBlocks);
        // Kept apart from `error`, since a failed storage build does not fail Initialise.
        std::string storageError;
        // Each stream takes one storage block, and GL 4.3 does not promise any to vertex shaders,
        // so the version check alone is not enough.
        if (vertexBlocks < InstanceStreamCount) {
            Log::Info(fmt::format(
                "GlRenderDevice: {} storage blocks in vertex shaders, instancing through attributes", vertexBlocks));
        } else if (!Build(storage_, nullptr, InstanceStorageAccess, storageError)) {
            Log::Warning("GlRenderDevice: " + storageError + "; instancing through attributes");
        } else {
            // Sixteen zero bytes to bind in place of an absent stream, so that no storage binding
            // is left without a buffer.
            const float zeros[4] = {};
            glGenBuffers(1, &emptyBuffer_);
            glBindBuffer(GL_COPY_WRITE_BUFFER, emptyBuffer_);
            glBufferData(GL_COPY_WRITE_BUFFER, sizeof(zeros), zeros, GL_STATIC_DRAW);
            glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
            useStorage_ = true;
        }
    }
    return true;
}

std::string GlInstancing::PathDescription() const
{
    return useStorage_ ? "through shader storage buffers and indirect draws" : "through instanced vertex attributes";
}

// Returns the path now in effect, which is false when storage was asked for but is not available.
bool GlInstancing::UseStorage(bool on)
{
    useStorage_ = on && StorageAvailable();
    return useStorage_;
}

void GlInstancing::WarnOnce(const std::string& line)
{
    // The whole text is the key, so the same problem with another id or offset is logged again.
    if (warned_.insert(line).second)
        Log::Warning("Render: instanced draw skipped: " + line);
}

// Returns 0 for a refused shape; drawing treats stream id 0 as absent. The store starts zeroed, so
// an argument buffer that was never written has zero counts and draws nothing.
BufferId GlInstancing::Create(GpuBufferKind kind, size_t count, size_t stride)
{
    if (!CheckBufferShape(kind, count, stride))
        return 0;
    GlBuffer buffer;
    buffer.info = { kind, count, stride };
    const size_t bytes = count * stride;
    glGenBuffers(1, &buffer.name);
    // The copy target is used for uploads because it leaves the array buffer and the bound vertex
    // array's index buffer alone.
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer.name);
    const std::vector<uint8_t> zeros(bytes, 0);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(bytes), zeros.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    // Only argument buffers keep a copy in memory; DrawCamera reads the counts from it without
    // waiting for the GPU.
    if (kind == GpuBufferKind::IndirectArguments)
        buffer.shadow = zeros;
    const BufferId id = nextId_++;
    buffers_[id] = std::move(buffer);
    return id;
}

// Writes from the start of the buffer. A shorter update leaves the tail as it was, and null data
// or too many bytes change nothing.
bool GlInstancing::Update(BufferId id, const void* data, size_t bytes)
{
    const auto it = buffers_.find(id);
    if (it == buffers_.end()) {
        Log::Warning(fmt::format("UpdateBuffer: unknown buffer {}", id));
        return false;
    }
    GlBuffer& buffer = it->second;
    const size_t size = buffer.info.count * buffer.info.stride;
    if (data == nullptr || bytes > size) {
        Log::Warning(fmt::format("UpdateBuffer: {} bytes for buffer {} of {} bytes", bytes, id, size));
        return false;
    }
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer.name);
    if (bytes == size) // a whole new store: the driver need not wait for draws still reading the old one
        glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(size), data, GL_DYNAMIC_DRAW);
    else
        glBufferSubData(GL_COPY_WRITE_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    // The copy must follow the GL store on both paths, since DrawCamera validates and counts from
    // it even when the GPU reads the arguments itself. The size check above keeps the copy within
    // bounds.
    if (!buffer.shadow.empty())
        std::memcpy(buffer.shadow.data(), data, bytes);
    return true;
}

void GlInstancing::Destroy(BufferId id)
{
    const auto it = buffers_.find(id);
    if (it != buffers_.end()) {
        glDeleteBuffers(1, &it->second.name);
        buffers_.erase(it);
    }
}

// Draws either the opaque or the transparent items of the frame, in list order without sorting.
// Culling and validation come before any GL call for an item, so a rejected one leaves no state
// behind.
void GlInstancing::DrawCamera(const RenderCamera& camera, const RenderFrame& frame, bool transparent,
    const MeshLookup& meshes, const TextureLookup& textures, RenderStats& stats)
{
    const glm::mat4 viewProjection = camera.projection * camera.view;
    const Program& p = useStorage_ ? storage_ : attributes_;
    const BufferLookup lookup = [&](BufferId id, BufferInfo& info) {
        const auto it = buffers_.find(id);
        if (it == buffers_.end())
            return false;
        info = it->second.info;
        return true;
    };
    bool programSet = false;
    for (const InstancedDrawItem& item : frame.instanced) {
        if (item.transparent != transparent || !CameraSeesLayer(camera.cullingMask, item.layer))
            continue;
        glm::vec3 boundsCenter = item.boundsCenter;
        glm::vec3 boundsSize = item.boundsSize;
        // The vertex shader carries the bend code too, so the box is bent before the view test;
        // the unbent box could reject something that is on screen.
        BendBox(camera.bend, boundsCenter, boundsSize);
        if (!BoxInView(viewProjection, boundsCenter, boundsSize))
            continue;
        GlInstancedMesh mesh;
        if (!meshes(item.mesh, mesh)) {
            WarnOnce(fmt::format("unknown mesh {}", item.mesh));
            continue;
        }
        const auto argsIt = buffers_.find(item.argsBuffer);
        // Five values in GL's indirect layout: index count, instance count, first index, base
        // vertex, first instance.
        DrawArguments args {};
        if (argsIt == buffers_.end() || argsIt->second.info.kind != GpuBufferKind::IndirectArguments
            || !ReadDrawArguments(argsIt->second.shadow, item.argsOffset, args)) {
            WarnOnce(fmt::format("no draw arguments at {} in buffer {}", item.argsOffset, item.argsBuffer));
            continue;
        }
        ResolvedInstancedDraw resolved;
        std::string problem;
        if (!ResolveInstancedDraw(item, mesh.counts, lookup, args, resolved, problem)) {
            WarnOnce(problem);
            continue;
        }
        // Tested after validation, so an empty draw with bad references still warns, while a valid
        // empty one is skipped silently and left out of the stats.
        if (args[0] == 0 || args[1] == 0)
            continue;
        if (args[3] != 0 && !useStorage_ && !baseVertexDraws_) {
            WarnOnce("a base vertex needs OpenGL ES 3.2 or GL_EXT_draw_elements_base_vertex");
            continue;
        }
        // State is set at the first item that survives, so a pass with nothing to draw touches
        // none of it.
        if (!programSet) {
            glUseProgram(p.program);
            p.frame.Set(camera, frame);
            glActiveTexture(GL_TEXTURE0);
            if (transparent) {
                glEnable(GL_BLEND);
                // Alpha has its own source factor so that coverage adds up: 0.5 over an opaque 1
                // stays 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                // Transparent items are still depth tested but do not write depth, so they cannot
                // hide one another.
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CW);
            programSet = true;
        }
        glUniform4fv(p.color, 1, glm::value_ptr(item.color));
        glUniform4fv(p.uvScaleOffset, 1, glm::value_ptr(item.uvScaleOffset));
        glUniform1i(p.unlit, item.unlit ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, textures(item.texture));
        glBindVertexArray(mesh.vao);

        // GL wants a byte offset and the indices are 32 bits wide: first index 36 becomes 144.
        const auto indexOffset = reinterpret_cast<const void*>(static_cast<uintptr_t>(args[2]) * sizeof(uint32_t));
        if (useStorage_) {
            // Bit s is set when stream s has a buffer, so streams 0 and 2 alone give 1 | 4 = 5.
            int mask = 0;
            for (int s = 0; s < InstanceStreamCount; ++s) {
                const BufferId id = resolved.streams[static_cast<size_t>(s)];
                glBindBufferBase(
                    GL_SHADER_STORAGE_BUFFER, static_cast<GLuint>(s), id != 0 ? buffers_.at(id).name : emptyBuffer_);
                mask |= id != 0 ? 1 << s : 0;
            }
            glUniform1i(p.streams, mask);
            // gl_InstanceID starts at 0 whatever the first instance in the arguments is, so the
            // shader gets that start separately.
            glUniform1i(p.baseInstance, static_cast<GLint>(args[4]));
            // With a buffer bound here, the pointer argument of the draw is a byte offset into it.
            glBindBuffer(GL_DRAW_INDIRECT_BUFFER, argsIt->second.name);
            glDrawElementsIndirect(
                GL_TRIANGLES, GL_UNSIGNED_INT, reinterpret_cast<const void*>(static_cast<uintptr_t>(item.argsOffset)));
            glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);
        } else {
            // Used for absent streams: origin, white, unit scale and no rotation.
            static constexpr float defaults[InstanceStreamCount][4]
                = { { 0, 0, 0, 1 }, { 1, 1, 1, 1 }, { 1, 1, 1, 1 }, { 0, 0, 0, 1 } };
            for (int s = 0; s < InstanceStreamCount; ++s) {
                const GLuint location = StreamLocation + static_cast<GLuint>(s);
                const BufferId id = resolved.streams[static_cast<size_t>(s)];
                if (id == 0) {
                    // GL takes the constant value only while the attribute's array is disabled.
                    glDisableVertexAttribArray(location);
                    glVertexAttrib4fv(location, defaults[s]);
                    continue;
                }
                const GlBuffer& buffer = buffers_.at(id);
                // A stride of 16 bytes gives four floats per instance. With first instance 10 the
                // stream then starts at byte 160.
                const auto stride = static_cast<GLsizei>(buffer.info.stride);
                // The attribute pointer captures the buffer bound at that moment, so this bind has
                // to come before it.
                glBindBuffer(GL_ARRAY_BUFFER, buffer.name);
                glEnableVertexAttribArray(location);
                // No start instance on 3.3: the streams begin there instead.
                glVertexAttribPointer(location, stride / 4, GL_FLOAT, GL_FALSE, stride,
                    reinterpret_cast<const void*>(static_cast<uintptr_t>(args[4]) * buffer.info.stride));
                glVertexAttribDivisor(location, 1);
            }
            const auto count = static_cast<GLsizei>(args[0]);
            const auto instances = static_cast<GLsizei>(args[1]);
            if (args[3] != 0)
                glDrawElementsInstancedBaseVertex(
                    GL_TRIANGLES, count, GL_UNSIGNED_INT, indexOffset, instances, static_cast<GLint>(args[3]));
            else
                glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, indexOffset, instances);
            // The mesh's own draws must not keep reading instance streams.
            for (int s = 0; s < InstanceStreamCount; ++s) {
                // Divisors and enabled arrays belong to the mesh's vertex array, so the reset must
                // run while that is still bound.
                glVertexAttribDivisor(StreamLocation + static_cast<GLuint>(s), 0);
                glDisableVertexAttribArray(StreamLocation + static_cast<GLuint>(s));
            }
            glBindBuffer(GL_ARRAY_BUFFER, 0);
        }
        ++stats.drawCalls;
        ++stats.instancedDraws;
        // Taken from the copy in memory, so the count needs no readback on the storage path
        // either.
        stats.instances += args[1];
    }
    if (programSet) {
        glBindVertexArray(0);
        glUseProgram(0);
        // The depth mask also governs clears: left off after a transparent pass, it would keep the
        // next depth clear from working.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

} // namespace Engine::detail
