// RenderTexture: a picture that a camera draws into (Camera::targetTexture), shown by a
// RawImage. The device holds the pixels; this side only knows the size and whether the
// texture is created.
//
// Release drops the device picture: until a camera draws into the texture again, it shows
// nothing (transparent), never what was drawn before the release. A camera that targets a
// released texture creates it again ("restores" it) before it draws, blank.
#pragma once

#include "platform/graphics/Material.h"

namespace Engine {

class RenderTexture : public Texture2D {
public:
    RenderTexture(int width, int height);

    [[nodiscard]] bool IsCreated() const { return created_; }
    // Makes the device picture on the next draw (cameras call it for their target).
    void Create();
    void Release();
    // Drawn since the last Create: what a camera wrote into it this or an earlier frame.
    [[nodiscard]] bool hasContents() const { return drawn_; }

private:
    friend class SceneDrawer;
    bool created_ = false;
    bool drawn_ = false;
};

} // namespace Engine
