// Framebuffer objects of the GL device: one per texture that a camera draws into, with
// a depth buffer of the texture's size. Written in the subset of GL 3.3 core and GLES 3.0
// (RGBA8 colour, DEPTH_COMPONENT24 depth). Needs the device's context current.
#pragma once

#include <unordered_map>

namespace Engine::detail {

class GlFramebuffers {
public:
    GlFramebuffers() = default;
    ~GlFramebuffers();
    GlFramebuffers(const GlFramebuffers&) = delete;
    GlFramebuffers& operator=(const GlFramebuffers&) = delete;

    // Binds the framebuffer that draws into `texture` (a GL texture name of that size),
    // making it on first use or when the size changed. False, logged once per texture,
    // when the driver refuses the combination; the default framebuffer is bound then.
    bool Bind(unsigned int texture, int width, int height);
    // Drops the framebuffer of a texture that is being deleted.
    void Forget(unsigned int texture);
    void ReleaseAll();

private:
    struct Target {
        unsigned int framebuffer = 0;
        unsigned int depth = 0;
        int width = 0;
        int height = 0;
        bool complete = false;
    };
    static void Release(Target& target);
    std::unordered_map<unsigned int, Target> targets_;
};

} // namespace Engine::detail
