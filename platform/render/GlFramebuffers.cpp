/*
 * Draws cameras into textures. DrawTargets walks the frame's target passes, looks up the GL
 * texture behind each one and has Bind select a framebuffer for it before the camera is drawn.
 * Framebuffers are cached by GL texture name and rebuilt when the size changes. GL may hand out a
 * deleted name again, so ForgetTarget has to run when a texture goes, or the cache would match the
 * new texture to the old attachment.
 */
#include "platform/render/GlFramebuffers.h"

#include "platform/engine/Log.h"
#include "platform/render/GlRenderDevice.h"

#include "platform/render/detail/GlApi.h"
#include <fmt/format.h>

namespace Engine {

namespace detail {

GlFramebuffers::~GlFramebuffers()
{
    ReleaseAll();
}

void GlFramebuffers::Release(Target& target)
{
    if (target.framebuffer != 0)
        glDeleteFramebuffers(1, &target.framebuffer);
    if (target.depth != 0)
        glDeleteRenderbuffers(1, &target.depth);
    // Zeroed names make a second Release harmless and tell Bind that the entry has to be built.
    target = {};
}

void GlFramebuffers::ReleaseAll()
{
    for (auto& [texture, target] : targets_)
        Release(target);
    targets_.clear();
}

void GlFramebuffers::Forget(unsigned int texture)
{
    if (auto it = targets_.find(texture); it != targets_.end()) {
        Release(it->second);
        targets_.erase(it);
    }
}

bool GlFramebuffers::Bind(unsigned int texture, int width, int height)
{
    // A texture seen for the first time gets an empty entry here, whose framebuffer 0 forces the
    // build below.
    Target& target = targets_[texture];
    if (target.framebuffer == 0 || target.width != width || target.height != height) {
        // Read before Release clears the entry: a texture refused at 64x64 and again at 128x128 is
        // logged once.
        const bool warned = target.framebuffer != 0 && !target.complete;
        Release(target);
        target.width = width;
        target.height = height;
        glGenFramebuffers(1, &target.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        target.complete = status == GL_FRAMEBUFFER_COMPLETE;
        if (!target.complete && !warned)
            Log::Warning(fmt::format(
                "Render: a {}x{} render texture cannot be drawn into (status 0x{:x})", width, height, status));
    }
    // A refused entry stays cached, so later calls at the same size skip the build and just return
    // false.
    glBindFramebuffer(GL_FRAMEBUFFER, target.complete ? target.framebuffer : 0);
    return target.complete;
}

} // namespace detail

void GlRenderDevice::DrawTargets(const RenderFrame& frame)
{
    if (!framebuffers_)
        framebuffers_ = std::make_unique<detail::GlFramebuffers>();
    for (const RenderTargetPass& pass : frame.targets) {
        const auto it = textures_.find(pass.target);
        if (it == textures_.end()) {
            if (warnedIds_.insert(pass.target).second)
                Log::Warning(fmt::format("Render: camera pass into unknown texture {} skipped", pass.target));
            continue;
        }
        const int width = it->second.width;
        const int height = it->second.height;
        if (width <= 0 || height <= 0 || !framebuffers_->Bind(it->second.name, width, height))
            continue;
        DrawCamera(pass.camera, frame, width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderDevice::ForgetTarget(unsigned int textureName)
{
    if (framebuffers_)
        framebuffers_->Forget(textureName);
}

} // namespace Engine
