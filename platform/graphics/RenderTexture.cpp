#include "platform/graphics/RenderTexture.h"

#include "platform/graphics/Camera.h"
#include "platform/graphics/SceneDrawer.h"

namespace Engine {

// The CPU pixels stay transparent black: they are what the device shows before a camera
// has drawn and after a release.
RenderTexture::RenderTexture(int width, int height)
    : Texture2D(width, height)
{
    smooth = true;
    Fill(Color { 0, 0, 0, 0 });
}

void RenderTexture::Create()
{
    created_ = true;
}

void RenderTexture::Release()
{
    if (!created_)
        return;
    created_ = false;
    drawn_ = false;
    // A new version makes the drawer replace the device picture with a blank one.
    MarkDirty();
}

void SceneDrawer::AddTargetPass(const Camera& camera, RenderFrame& frame)
{
    RenderTexture& target = *camera.targetTexture;
    if (!target.IsCreated())
        target.Create();
    RenderTargetPass pass;
    pass.camera = camera.ToRenderCamera(target.width(), target.height());
    // The picture is a texture like any other, uploaded (blank) on first use; a released
    // one comes back with a new device texture, so nothing drawn before shows through.
    if (auto it = textures_.find(&target); it != textures_.end() && it->second.version != target.version()) {
        device_->DestroyTexture(it->second.id);
        textures_.erase(it);
    }
    pass.target = TextureFor(camera.targetTexture);
    if (pass.target == 0)
        return;
    target.drawn_ = true;
    frame.targets.push_back(pass);
}

} // namespace Engine
