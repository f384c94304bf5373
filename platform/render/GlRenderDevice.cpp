// GL device. Sections: [programs] shader compilation and uniform lookup, [resources]
// meshes and textures, [frame] cameras and the lit pass, [overlay] the sprite pass.
#include "platform/render/GlRenderDevice.h"

#include "platform/engine/Log.h"
#include "platform/render/CameraMath.h"
#include "platform/render/GlFramebuffers.h"
#include "platform/render/detail/GlInstancing.h"
#include "platform/render/detail/GlProgram.h"
#include "platform/render/detail/GlShaders.h"
#include "platform/render/detail/RenderChecks.h"

#include "platform/render/detail/GlApi.h"
#include <fmt/format.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Engine {

// ---------------------------------------------------------------------------------------
// [programs]

namespace detail {

// Draws frames through OpenGL: it owns the shader programs, meshes, textures and sprite buffer,
// and turns a RenderFrame into draw calls. Create runs Initialise and hands out a device only if
// that succeeds; callers then get ids for their resources, which draw items refer to. Render draws
// each camera in turn, with opaque items, instanced draws and transparent items in a fixed order,
// and lays the sprites over the result. The passes share GL state such as the depth mask, scissor
// and bound program, so each sets what it needs and their order matters. The calls need the GL
// context to be current.
struct LitProgram {
    GLuint program = 0;
    LitFrameUniforms frame;
    GLint world = -1, normalMatrix = -1, uvScaleOffset = -1, color = -1, unlit = -1;
};

struct SpriteProgram {
    GLuint program = 0;
    GLint projection = -1, texture = -1;
};

// The device makes this in its constructor, so the destructor can read it even if Initialise gave
// up early; a program of 0 means there is nothing to delete.
struct GlPrograms {
    LitProgram lit;
    SpriteProgram sprite;
};

} // namespace detail

namespace {

// Initialise takes the stride and offsets of the sprite attributes from this layout, so a changed
// field needs a matching attribute and shader input. Positions are in pixels with the origin at
// the bottom left.
struct SpriteVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// Halves round away from zero, so 100.5 becomes 101.
int RoundToInt(float value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

GlRenderDevice::GlRenderDevice(CreateKey)
    : programs_(std::make_unique<detail::GlPrograms>())
{
}

// On failure the half-built device is destroyed on return, which frees whatever Initialise had
// made. The reason is logged in any case, so error may be null.
std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(std::string* error)
{
    std::string reason;
    auto device = std::make_unique<GlRenderDevice>(CreateKey {});
    if (!device->Initialise(reason)) {
        Log::Error(fmt::format("GlRenderDevice: {}", reason));
        if (error != nullptr) {
            *error = reason;
        }
        return nullptr;
    }
    Log::Info("GlRenderDevice: " + device->Summary());
    return device;
}

std::string GlRenderDevice::Summary() const
{
    return fmt::format("{}; instanced draws {} ({})", features_.Summary(),
        instancing_ ? instancing_->PathDescription() : "not set up", description_);
}

// Each early return leaves the objects made so far in the members, where the destructor finds
// them.
bool GlRenderDevice::Initialise(std::string& error)
{
    features_ = detail::DetectGlFeatures();
    // The minimum depends on the flavour: ES 3.2 reads as 32 and passes, while desktop 3.2, also
    // 32, is refused.
    if (features_.version < (features_.es ? 30 : 33)) {
        error = "needs OpenGL 3.3 or OpenGL ES 3.0, the context has " + std::string(features_.es ? "ES " : "")
            + std::to_string(features_.version / 10) + "." + std::to_string(features_.version % 10);
        return false;
    }
    // glGetString can return null, which must not reach std::string.
    const auto* glVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    description_
        = std::string(glVersion != nullptr ? glVersion : "?") + " / " + (glRenderer != nullptr ? glRenderer : "?");

    detail::LitProgram& lit = programs_->lit;
    // GLSL needs names declared before use, so the shared code goes ahead of the shader that
    // builds on it. BuildProgram adds the prelude in front of both.
    const std::string litVertex = std::string(detail::WorldBendShaderCode) + detail::LitVertexShader;
    const std::string litFragment = std::string(detail::LitShadingShaderCode) + detail::LitFragmentShader;
    lit.program = detail::BuildProgram(features_, litVertex.c_str(), litFragment.c_str(), error);
    if (lit.program == 0) {
        return false;
    }
    const auto litUniform = [&](const char* name) { return glGetUniformLocation(lit.program, name); };
    lit.frame.Locate(lit.program);
    lit.world = litUniform("uWorld");
    lit.normalMatrix = litUniform("uNormalMatrix");
    lit.uvScaleOffset = litUniform("uUvScaleOffset");
    lit.color = litUniform("uColor");
    lit.unlit = litUniform("uUnlit");

    detail::SpriteProgram& sprite = programs_->sprite;
    sprite.program = detail::BuildProgram(features_, detail::SpriteVertexShader, detail::SpriteFragmentShader, error);
    if (sprite.program == 0) {
        return false;
    }
    sprite.projection = glGetUniformLocation(sprite.program, "uProjection");
    sprite.texture = glGetUniformLocation(sprite.program, "uTexture");

    // CreateTexture and UpdateTexture check sizes against this limit.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);

    // Untextured draws sample this, so one shader serves both.
    const uint8_t white[4] = { 255, 255, 255, 255 };
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    // The vertex array records these attributes together with the buffer bound now. DrawSprites
    // can later give the same buffer new storage without setting them up again.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
        reinterpret_cast<const void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(
        1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<const void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(
        2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
    instancing_ = std::make_unique<detail::GlInstancing>();
    if (!instancing_->Initialise(features_, error)) {
        return false;
    }
    CheckErrors();
    return true;
}

// Also runs for a device whose Initialise failed, hence the tests for 0 below. The context must
// still be current.
GlRenderDevice::~GlRenderDevice()
{
    // Reset by hand, because member destructors run only after this body, when the meshes and
    // textures would already be gone.
    instancing_.reset();
    framebuffers_.reset();
    for (GlMesh& mesh : primitives_) {
        Release(mesh);
    }
    for (auto& [id, mesh] : meshes_) {
        Release(mesh);
    }
    for (auto& [id, texture] : textures_) {
        glDeleteTextures(1, &texture.name);
    }
    if (whiteTexture_ != 0) {
        glDeleteTextures(1, &whiteTexture_);
    }
    if (spriteVbo_ != 0) {
        glDeleteBuffers(1, &spriteVbo_);
    }
    if (spriteVao_ != 0) {
        glDeleteVertexArrays(1, &spriteVao_);
    }
    if (programs_->lit.program != 0) {
        glDeleteProgram(programs_->lit.program);
    }
    if (programs_->sprite.program != 0) {
        glDeleteProgram(programs_->sprite.program);
    }
}

// ---------------------------------------------------------------------------------------
// [resources]

bool GlRenderDevice::Upload(GlMesh& target, const Mesh& mesh)
{
    // Interleaved layout for one vertex buffer; its fields must match attributes 0, 1 and 2 set
    // below.
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 uv;
    };
    std::vector<Vertex> vertices(mesh.VertexCount());
    for (size_t i = 0; i < vertices.size(); ++i) {
        // Normals and uvs are indexed up to VertexCount without a check here, so CreateMesh and
        // UpdateMesh run CheckMesh before they call this.
        vertices[i] = { mesh.positions[i], mesh.normals[i], mesh.uvs[i] };
    }
    // GL names are made on the first upload only. A later one replaces the data under the same
    // names, so the mesh keeps its id and vertex array.
    if (target.vao == 0) {
        glGenVertexArrays(1, &target.vao);
        glGenBuffers(1, &target.vbo);
        glGenBuffers(1, &target.ebo);
    }
    glBindVertexArray(target.vao);
    glBindBuffer(GL_ARRAY_BUFFER, target.vbo);
    glBufferData(
        GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding belongs to the vertex array, so it must be bound while that array
    // is, and stay bound until the array is released below.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, target.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
        mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(
        0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(
        1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(
        2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
    target.indexCount = static_cast<int>(mesh.indices.size());
    target.vertexCount = static_cast<int>(mesh.VertexCount());
    return true;
}

void GlRenderDevice::Release(GlMesh& mesh)
{
    if (mesh.vao != 0) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ebo);
    }
    // Zeroed names make a second Release harmless and let MeshFor see a primitive as not uploaded.
    mesh = {};
}

MeshId GlRenderDevice::CreateMesh(const Mesh& mesh)
{
    if (!detail::CheckMesh("CreateMesh", mesh)) {
        return 0;
    }
    // Meshes and textures draw from the same counter, so no id stands for both, and warnedIds_ can
    // serve the two kinds. 0 is kept for failure.
    const MeshId id = nextId_++;
    Upload(meshes_[id], mesh);
    return id;
}

bool GlRenderDevice::UpdateMesh(MeshId id, const Mesh& mesh)
{
    const auto it = meshes_.find(id);
    if (it == meshes_.end()) {
        Log::Warning(fmt::format("UpdateMesh: unknown mesh {}", id));
        return false;
    }
    // A rejected mesh leaves the old geometry in place.
    if (!detail::CheckMesh("UpdateMesh", mesh)) {
        return false;
    }
    return Upload(it->second, mesh);
}

// An unknown id is ignored. Draw items that still name a destroyed mesh are skipped by MeshFor
// with one warning.
void GlRenderDevice::DestroyMesh(MeshId id)
{
    const auto it = meshes_.find(id);
    if (it != meshes_.end()) {
        Release(it->second);
        meshes_.erase(it);
    }
}

// A nonzero mesh id takes precedence over the item's primitive. Null means the item cannot be
// drawn, and the caller skips it.
const GlRenderDevice::GlMesh* GlRenderDevice::MeshFor(const DrawItem& item)
{
    if (item.mesh != 0) {
        const auto it = meshes_.find(item.mesh);
        if (it != meshes_.end()) {
            return &it->second;
        }
        // insert reports true only the first time, so an id that stays wrong does not fill the log
        // every frame.
        if (warnedIds_.insert(item.mesh).second) {
            Log::Warning(fmt::format("Render: draw item with unknown mesh {} skipped", item.mesh));
        }
        return nullptr;
    }
    // A negative value turns into a huge index in this cast, so the one comparison below covers
    // both ends.
    const auto index = static_cast<size_t>(item.primitive);
    if (index >= primitives_.size()) {
        return nullptr;
    }
    GlMesh& cached = primitives_[index];
    // Primitives are uploaded when first drawn. Upload leaves no vertex array bound, so the caller
    // must bind the mesh after this call, not before.
    if (cached.vao == 0) {
        Upload(cached, PrimitiveMesh(item.primitive));
    }
    return &cached;
}

TextureId GlRenderDevice::CreateTexture(int width, int height, const uint8_t* rgba, TextureOptions options)
{
    if (!detail::CheckTextureSize("CreateTexture", width, height, maxTextureSize_)) {
        return 0;
    }
    GlTexture texture { 0, width, height };
    glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    const GLint filter = options.smooth ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Only level 0 is ever uploaded, so the filter must be one that needs no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const TextureId id = nextId_++;
    // The entry has to be in the map before UpdateTexture, which looks the id up and fills in the
    // pixels.
    textures_[id] = texture;
    UpdateTexture(id, width, height, rgba);
    return id;
}

// Replaces the whole image and may change its size; the GL name, filter and wrap mode stay as
// CreateTexture set them.
bool GlRenderDevice::UpdateTexture(TextureId id, int width, int height, const uint8_t* rgba)
{
    const auto it = textures_.find(id);
    if (it == textures_.end()) {
        Log::Warning(fmt::format("UpdateTexture: unknown texture {}", id));
        return false;
    }
    if (!detail::CheckTextureSize("UpdateTexture", width, height, maxTextureSize_)) {
        return false;
    }
    std::vector<uint8_t> blank;
    if (rgba == nullptr) {
        // Null pixels mean transparent black, as GL would otherwise leave the contents undefined.
        // Widening before the multiplication keeps large sizes from overflowing int: 256 by 256
        // needs 262144 bytes.
        blank.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        rgba = blank.data();
    }
    glBindTexture(GL_TEXTURE_2D, it->second.name);
    // Rows come without padding. Under an alignment of 8, a 3 pixel row of 12 bytes would be read
    // as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    it->second.width = width;
    it->second.height = height;
    return true;
}

bool GlRenderDevice::UpdateTextureRegion(TextureId id, int x, int y, int width, int height, const uint8_t* rgba)
{
    const auto it = textures_.find(id);
    if (it == textures_.end()) {
        Log::Warning(fmt::format("UpdateTextureRegion: unknown texture {}", id));
        return false;
    }
    // The region is checked against the size stored by the last UpdateTexture, so that record must
    // stay in step with the GL image.
    if (!detail::CheckTextureRegion(x, y, width, height, it->second.width, it->second.height, rgba)) {
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, it->second.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return true;
}

void GlRenderDevice::DestroyTexture(TextureId id)
{
    const auto it = textures_.find(id);
    if (it != textures_.end()) {
        // This must come before the delete, since GL may give the freed name to a new texture.
        ForgetTarget(it->second.name);
        glDeleteTextures(1, &it->second.name);
        textures_.erase(it);
    }
}

// Always yields a usable texture: id 0 and unknown ids get the white one, so the item shows in its
// plain colour instead of vanishing.
unsigned int GlRenderDevice::TextureFor(TextureId id)
{
    if (id == 0) {
        return whiteTexture_;
    }
    const auto it = textures_.find(id);
    if (it != textures_.end()) {
        return it->second.name;
    }
    if (warnedIds_.insert(id).second) {
        Log::Warning(fmt::format("Render: unknown texture {} drawn as plain colour", id));
    }
    return whiteTexture_;
}

// Resource counts are taken from the containers at the time of the call and go only into the
// returned copy.
RenderStats GlRenderDevice::Stats() const
{
    RenderStats stats = stats_;
    stats.textures = textures_.size();
    stats.meshes = meshes_.size();
    stats.buffers = instancing_ ? instancing_->BufferCount() : 0;
    return stats;
}

// The buffer calls use instancing_ without a null check, because Create hands out a device only
// after Initialise has set it.
BufferId GlRenderDevice::CreateBuffer(GpuBufferKind kind, size_t count, size_t stride)
{
    return instancing_->Create(kind, count, stride);
}

bool GlRenderDevice::UpdateBuffer(BufferId id, const void* data, size_t bytes)
{
    return instancing_->Update(id, data, bytes);
}

void GlRenderDevice::DestroyBuffer(BufferId id)
{
    instancing_->Destroy(id);
}

bool GlRenderDevice::UseStorageBuffers(bool on)
{
    return instancing_->UseStorage(on);
}

// ---------------------------------------------------------------------------------------
// [frame]

void GlRenderDevice::Render(const RenderFrame& frame, int width, int height)
{
    // The frame counter and the resets come before the size check, so a minimised window still
    // counts frames and reports no draws.
    ++stats_.frames;
    stats_.drawItems = 0;
    stats_.drawCalls = 0;
    stats_.sprites = 0;
    stats_.instancedDraws = 0;
    stats_.instances = 0;
    if (width <= 0 || height <= 0) {
        return; // a minimised window
    }
    // Runs before the window's framebuffer and viewport are set, so whatever it binds is replaced
    // below.
    DrawTargets(frame);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor, so one left on would clear only part of the window.
    glDisable(GL_SCISSOR_TEST);
    // Clearing is otherwise done by the cameras; without this a frame with none would show old
    // pixels under the sprites.
    if (frame.cameras.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const RenderCamera& camera : frame.cameras) {
        DrawCamera(camera, frame, width, height);
    }
    // Drawn after the last camera so the overlay lies on top of them all.
    DrawSprites(frame.sprites, width, height);
    stats_.totalDrawItems += stats_.drawItems;
    // ReadPixels uses this size. A skipped frame returns earlier and leaves the last drawn size in
    // place.
    lastWidth_ = width;
    lastHeight_ = height;
    CheckErrors();
}

void GlRenderDevice::DrawCamera(const RenderCamera& camera, const RenderFrame& frame, int width, int height)
{
    const glm::vec4 rect = ViewportPixels(camera, width, height);
    // Edges are rounded rather than sizes, so two cameras that meet at 100.5 both use 101 and
    // leave no gap. Clamping the far edge from the near one keeps the size from going negative: in
    // an 800 pixel window, x 400 with width 600 gives 400 to 800.
    const int x0 = std::clamp(RoundToInt(rect.x), 0, width);
    const int y0 = std::clamp(RoundToInt(rect.y), 0, height);
    const int x1 = std::clamp(RoundToInt(rect.x + rect.z), x0, width);
    const int y1 = std::clamp(RoundToInt(rect.y + rect.w), y0, height);
    if (x1 == x0 || y1 == y0) {
        return;
    }
    glViewport(x0, y0, x1 - x0, y1 - y0);
    GLbitfield clearMask = 0;
    // A camera that skips the colour clear draws over what earlier cameras left in its rect.
    if (camera.clearColorBuffer) {
        clearMask |= GL_COLOR_BUFFER_BIT;
        const glm::vec4& c = camera.clearColor;
        glClearColor(c.r, c.g, c.b, c.a);
    }
    if (camera.clearDepth) {
        clearMask |= GL_DEPTH_BUFFER_BIT;
    }
    if (clearMask != 0) {
        // Clearing ignores the viewport; the scissor keeps it to this camera's rect.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, y0, x1 - x0, y1 - y0);
        // glClear leaves depth untouched while depth writes are off.
        glDepthMask(GL_TRUE);
        glClear(clearMask);
        glDisable(GL_SCISSOR_TEST);
    }

    // Opaque items by sorting order, then near to far so the depth test rejects hidden
    // pixels early (software rasterisers gain most); transparent ones after, by order,
    // then far to near so they blend correctly.
    struct Entry {
        // Points into frame.items, so the frame must not change during the call.
        const DrawItem* item;
        float depth;
    };
    std::vector<Entry> opaque;
    std::vector<Entry> transparent;
    for (const DrawItem& item : frame.items) {
        if (!CameraSeesLayer(camera.cullingMask, item.layer)) {
            continue;
        }
        // Column 3 of the world matrix is the item's position, so depth is measured at its origin,
        // not its nearest point. Larger values are farther away: of depths 2 and 9, the opaque
        // list draws 2 first and the transparent list 9.
        const float depth = (camera.view * item.world[3]).z;
        (item.transparent ? transparent : opaque).push_back({ &item, depth });
    }
    // Stable sorting keeps items with equal order and depth in frame order, so they do not swap
    // places between frames.
    std::stable_sort(opaque.begin(), opaque.end(), [](const Entry& a, const Entry& b) {
        if (a.item->sortingOrder != b.item->sortingOrder) {
            return a.item->sortingOrder < b.item->sortingOrder;
        }
        return a.depth < b.depth;
    });
    std::stable_sort(transparent.begin(), transparent.end(), [](const Entry& a, const Entry& b) {
        if (a.item->sortingOrder != b.item->sortingOrder) {
            return a.item->sortingOrder < b.item->sortingOrder;
        }
        return a.depth > b.depth;
    });
    // Checked only after the clear, so a camera that sees nothing still wipes its rect.
    if (opaque.empty() && transparent.empty() && frame.instanced.empty()) {
        return;
    }

    const detail::LitProgram& lit = programs_->lit;
    glUseProgram(lit.program);
    lit.frame.Set(camera, frame);

    // Set again for each camera, because DrawSprites ends with depth testing and culling off.
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so of two opaque surfaces in the same place the later one shows.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces are clockwise (the winding rule in Mesh.h), set per item below.
    glActiveTexture(GL_TEXTURE0);

    const auto drawAll = [&](const std::vector<Entry>& entries) {
        for (const Entry& entry : entries) {
            const DrawItem& item = *entry.item;
            // A zero scale has no normal matrix, and nothing to show either.
            const float determinant = glm::determinant(glm::mat3(item.world));
            // The determinant is the product of the axis scales, so a uniform scale of 0.0001 sits
            // right at this limit, and an item flattened on one axis is skipped too. The inverse
            // below would divide by zero.
            if (std::abs(determinant) < 1e-12f) {
                continue;
            }
            const GlMesh* mesh = MeshFor(item);
            if (mesh == nullptr) {
                continue;
            }
            // The inverse transpose keeps normals at right angles to surfaces under uneven scale.
            // Scaling x by 2 turns a normal of (1, 1, 0) into (0.5, 1, 0), so its length can
            // change.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.world)));
            glUniformMatrix4fv(lit.world, 1, GL_FALSE, glm::value_ptr(item.world));
            glUniformMatrix3fv(lit.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform4fv(lit.color, 1, glm::value_ptr(item.color));
            glUniform4fv(lit.uvScaleOffset, 1, glm::value_ptr(item.uvScaleOffset));
            glUniform1i(lit.unlit, item.unlit ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, TextureFor(item.texture));
            // A mirroring transform reverses the winding; keep the outside visible.
            glFrontFace(determinant < 0.0f ? GL_CCW : GL_CW);
            glBindVertexArray(mesh->vao);
            glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats_.drawItems;
            ++stats_.drawCalls;
        }
    };

    // Opaque items go first with depth writes on, so the transparent ones are later tested against
    // a finished depth buffer.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawAll(opaque);
    // Lets the instancing code find a mesh's vertex array and counts without access to meshes_.
    // False tells it that the id is unknown.
    const detail::GlInstancing::MeshLookup instancedMesh = [this](MeshId id, detail::GlInstancedMesh& out) {
        const auto it = meshes_.find(id);
        if (it == meshes_.end()) {
            return false;
        }
        out = { it->second.vao,
            { static_cast<size_t>(it->second.vertexCount), static_cast<size_t>(it->second.indexCount) } };
        return true;
    };
    const detail::GlInstancing::TextureLookup instancedTexture = [this](TextureId id) { return TextureFor(id); };
    if (!frame.instanced.empty()) {
        instancing_->DrawCamera(camera, frame, false, instancedMesh, instancedTexture, stats_);
        // The instanced pass may leave another program bound. Uniforms stay with their program, so
        // the camera and light values need not be sent again.
        glUseProgram(lit.program);
    }
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 drawn over an opaque 1.0 gives
        // 0.5 + 0.5 = 1.0, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent items are tested against depth but do not write it, or one could hide
        // another that should show through.
        glDepthMask(GL_FALSE);
        drawAll(transparent);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    if (!frame.instanced.empty()) {
        // Runs after the ordinary transparent items, so the two kinds are not sorted against each
        // other by depth.
        instancing_->DrawCamera(camera, frame, true, instancedMesh, instancedTexture, stats_);
    }
    glBindVertexArray(0);
}

// ---------------------------------------------------------------------------------------
// [overlay]

void GlRenderDevice::DrawSprites(const std::vector<SpriteItem>& sprites, int width, int height)
{
    if (sprites.empty()) {
        return;
    }
    // One buffer for the whole overlay; consecutive sprites that share a texture and a
    // clip rect go out in one draw call.
    struct Batch {
        // first and count are in vertices, not sprites. clipRect stays zero when clip is false, so
        // unclipped sprites compare equal.
        unsigned int texture;
        bool clip;
        glm::ivec4 clipRect;
        GLint first;
        GLsizei count;
    };
    std::vector<SpriteVertex> vertices;
    vertices.reserve(sprites.size() * 6);
    std::vector<Batch> batches;
    for (const SpriteItem& sprite : sprites) {
        const glm::vec4& r = sprite.rect;
        // Only exact zeros are dropped. A negative size draws a flipped sprite, which works
        // because culling is off for this pass.
        if (r.z == 0.0f || r.w == 0.0f) {
            continue;
        }
        // The pivot is a fraction of the rect: 0.5, 0.5 in a 40 by 20 rect at 100, 50 lands on
        // 120, 60.
        const glm::vec2 pivot { r.x + sprite.pivot.x * r.z, r.y + sprite.pivot.y * r.w };
        const float angle = glm::radians(sprite.rotation);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // Turns a corner about the pivot, counterclockwise for positive degrees as y points up. At
        // 90 degrees an offset of (20, 0) becomes (0, 20).
        const auto corner = [&](float px, float py) {
            const glm::vec2 d = glm::vec2 { px, py } - pivot;
            return pivot + glm::vec2 { d.x * c - d.y * s, d.x * s + d.y * c };
        };
        const glm::vec4& uv = sprite.uvRect;
        const SpriteVertex bl { corner(r.x, r.y), { uv.x, uv.y }, sprite.color };
        const SpriteVertex br { corner(r.x + r.z, r.y), { uv.x + uv.z, uv.y }, sprite.color };
        const SpriteVertex tr { corner(r.x + r.z, r.y + r.w), { uv.x + uv.z, uv.y + uv.w }, sprite.color };
        const SpriteVertex tl { corner(r.x, r.y + r.w), { uv.x, uv.y + uv.w }, sprite.color };
        const unsigned int texture = TextureFor(sprite.texture);
        glm::ivec4 clipRect { 0 };
        if (sprite.clip) {
            const glm::vec4& k = sprite.clipRect;
            // The clip rect is cut to the window and does not turn with the sprite. One wholly
            // outside ends up with zero size, so the sprite is drawn but shows nothing.
            const int cx0 = std::clamp(RoundToInt(k.x), 0, width);
            const int cy0 = std::clamp(RoundToInt(k.y), 0, height);
            const int cx1 = std::clamp(RoundToInt(k.x + k.z), cx0, width);
            const int cy1 = std::clamp(RoundToInt(k.y + k.w), cy0, height);
            clipRect = { cx0, cy0, cx1 - cx0, cy1 - cy0 };
        }
        const auto first = static_cast<GLint>(vertices.size());
        vertices.insert(vertices.end(), { bl, tl, tr, bl, tr, br });
        ++stats_.sprites;
        // Only the last batch may grow, since joining an earlier one would change which sprite
        // lies on top. Textures A, A, B, A therefore take three draws.
        if (!batches.empty() && batches.back().texture == texture && batches.back().clip == sprite.clip
            && batches.back().clipRect == clipRect) {
            batches.back().count += 6;
        } else {
            batches.push_back({ texture, sprite.clip, clipRect, first, 6 });
        }
    }
    // Sprites were passed in, but each may have had a zero size.
    if (vertices.empty()) {
        return;
    }

    // The last camera may have left a smaller viewport.
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const detail::SpriteProgram& program = programs_->sprite;
    glUseProgram(program.program);
    // Maps pixels straight to the window with the origin at the bottom left, as glScissor counts
    // them, so positions and clip rects agree.
    const glm::mat4 projection
        = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    glUniformMatrix4fv(program.projection, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(program.texture, 0);
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    const size_t bytes = vertices.size() * sizeof(SpriteVertex);
    // Storage at least doubles when it runs out, so a slowly growing overlay does not reallocate
    // every frame. A sprite takes 192 bytes: with room for 10, or 1920 bytes, an eleventh needs
    // 2112 and the buffer grows to 3840.
    if (bytes > spriteVboBytes_) {
        spriteVboBytes_ = std::max(bytes, spriteVboBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteVboBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    for (const Batch& batch : batches) {
        if (batch.clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(batch.clipRect.x, batch.clipRect.y, batch.clipRect.z, batch.clipRect.w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
        ++stats_.drawCalls;
    }
    // A scissor left on would limit the clears of the next frame.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Reads the window as the last Render left it, with the bottom row first. Its contents are
// undefined after a buffer swap, so call this before presenting.
bool GlRenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height)
{
    if (lastWidth_ <= 0 || lastHeight_ <= 0) {
        rgba.clear();
        width = height = 0;
        return false;
    }
    width = lastWidth_;
    height = lastHeight_;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

bool GlRenderDevice::ReadTexture(TextureId id, std::vector<uint8_t>& rgba, int& width, int& height)
{
    // Cleared up front, so an unknown id leaves the outputs empty as well.
    rgba.clear();
    width = height = 0;
    const auto it = textures_.find(id);
    if (it == textures_.end()) {
        Log::Warning(fmt::format("ReadTexture: unknown texture {}", id));
        return false;
    }
    CheckErrors(); // so that what follows reports only its own failure
    const GlTexture& texture = it->second;
    rgba.resize(static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    bool ok = true;
    if (features_.getTexImage) {
        glBindTexture(GL_TEXTURE_2D, texture.name);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else {
        // Without glGetTexImage the texture is attached to a temporary framebuffer and read from
        // there. Only the read binding is touched, so the draw target stays as it was.
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.name, 0);
        // Not every texture can be attached; reading from an incomplete framebuffer would only
        // raise an error.
        ok = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (ok) {
            glReadPixels(0, 0, texture.width, texture.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
    }
    // glGetError stands first so that it runs even when ok is already false, and takes the error
    // out of the queue.
    ok = glGetError() == GL_NO_ERROR && ok;
    if (!ok) {
        Log::Warning(fmt::format("ReadTexture: texture {} could not be read back", id));
        rgba.clear();
        return false;
    }
    width = texture.width;
    height = texture.height;
    return true;
}

void GlRenderDevice::CheckErrors()
{
    // GL can hold several error flags, so the loop reads until none is left. It keeps draining
    // them after the report limit is reached, or ReadTexture would mistake an old error for its
    // own.
    for (GLenum code = glGetError(); code != GL_NO_ERROR; code = glGetError()) {
        // A broken state repeats every frame; a few lines are enough to find it.
        if (errorReports_ < 8) {
            ++errorReports_;
            Log::Error(fmt::format("GlRenderDevice: GL error 0x{:04x}", static_cast<unsigned>(code)));
        }
    }
}

} // namespace Engine
