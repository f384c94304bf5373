// The GL device drawn into an offscreen window. These pin the conventions every picture
// depends on: +x right, +y up, +z forward, clockwise front faces, bottom-left pixels.
#include "platform/render/GlRenderDevice.h"
#include "platform/engine/Log.h"
#include "platform/render/CameraMath.h"
#include "platform/render/GlWindow.h"
#include "platform/render/Screenshot.h"
#include "tests/support/GlSurface.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace Engine {
namespace {

// Window width and height in pixels. Pixel and Centroid compute their offsets from it instead of
// from the size read back, so SetUp and Draw both insist on exactly this size.
constexpr int Size = 128;
// Half of 255 is 127.5, which may be stored as 127 or 128; IsGrey allows one step either way for
// that reason.
const glm::vec4 Grey { 0.5f, 0.5f, 0.5f, 1.0f };

struct Rgba {
    int r, g, b, a;
};

// Each test builds a frame with BaseFrame and Item, passes it to Draw, which renders it and
// refills pixels_, then looks at the result through Pixel or Centroid. Those two see only the
// latest Draw, so a colour needed after another Draw has to be copied first.
class GlRenderDeviceTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        // Without a usable GL surface the test is skipped, not failed. GoogleTest then leaves out
        // the test body but still calls TearDown, so Close also runs after an Open that failed.
        if (!surface_.Open("render test", Size, Size, why))
            GTEST_SKIP() << why;
        device_ = surface_.device();
        surface_.window()->DrawableSize(width_, height_);
        // The drawable can differ from the requested window size on a scaled display, and the
        // pixel positions in the tests hold for this size only.
        ASSERT_EQ(width_, Size);
        ASSERT_EQ(height_, Size);
    }

    void TearDown() override { surface_.Close(); }

    // Camera at the origin looking along +z, grey background, light shining straight
    // ahead so faces turned to the camera are fully lit.
    static RenderFrame BaseFrame()
    {
        RenderFrame frame;
        PerspectiveCameraSettings settings;
        settings.fieldOfView = 60.0f;
        RenderCamera camera = MakePerspectiveCamera(settings);
        camera.clearColor = Grey;
        frame.cameras.push_back(camera);
        frame.light.direction = { 0.0f, 0.0f, 1.0f };
        return frame;
    }

    // The world matrix is a plain translation. Tests that need a scale or a turn either multiply
    // it on the right, which acts about the item's own centre, or replace it and lose the
    // position.
    static DrawItem Item(PrimitiveType primitive, glm::vec3 position, glm::vec4 color)
    {
        DrawItem item;
        item.primitive = primitive;
        item.world = glm::translate(glm::mat4(1.0f), position);
        item.color = color;
        return item;
    }

    void Draw(const RenderFrame& frame)
    {
        device_->Render(frame, width_, height_);
        ASSERT_TRUE(device_->ReadPixels(pixels_, readWidth_, readHeight_));
        ASSERT_EQ(readWidth_, Size);
        ASSERT_EQ(readHeight_, Size);
    }

    // x from the left, y from the bottom.
    [[nodiscard]] Rgba Pixel(int x, int y) const
    {
        // Four bytes a pixel, rows from the bottom up without padding. Pixel(10, 2) starts at byte
        // (2 * 128 + 10) * 4 = 1064.
        const size_t i = (static_cast<size_t>(y) * Size + static_cast<size_t>(x)) * 4;
        return { pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3] };
    }

    // Alpha is not compared. Anything drawn in a colour this close to the background would count
    // as background, so test colours must stay away from mid grey.
    [[nodiscard]] static bool IsGrey(Rgba p)
    {
        return std::abs(p.r - 128) <= 1 && std::abs(p.g - 128) <= 1 && std::abs(p.b - 128) <= 1;
    }

    // Centre of the pixels that are not background; false if there are none.
    [[nodiscard]] bool Centroid(glm::vec2& centre) const
    {
        // Averages pixel indices, not pixel centres: a shape covering columns 54 to 73 gives 63.5,
        // not 64. Comparisons with Size / 2 need a tolerance for this half pixel.
        glm::dvec2 sum { 0.0 };
        int count = 0;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                if (!IsGrey(Pixel(x, y))) {
                    sum += glm::dvec2 { x, y };
                    ++count;
                }
            }
        }
        // Avoids dividing by zero when nothing was drawn; the caller's centre is left as it was.
        if (count == 0) {
            return false;
        }
        centre = glm::vec2(sum / static_cast<double>(count));
        return true;
    }

    TestSupport::GlSurface surface_;
    GlRenderDevice* device_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    int readWidth_ = 0;
    int readHeight_ = 0;
};

TEST_F(GlRenderDeviceTest, RedBoxAheadFillsTheCentreOverTheClearColour)
{
    RenderFrame frame = BaseFrame();
    // The near face is at depth 2.5, where half the view is 2.5 * tan 30 = 1.44 units. Its half
    // edge of 0.5 therefore covers about 22 of the 64 pixels from the centre to the edge, so the
    // corners must still show the clear colour.
    frame.items.push_back(Item(PrimitiveType::Cube, { 0, 0, 3 }, { 1, 0, 0, 1 }));
    Draw(frame);
    const Rgba centre = Pixel(Size / 2, Size / 2);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
    EXPECT_TRUE(IsGrey(Pixel(0, 0)));
    EXPECT_TRUE(IsGrey(Pixel(Size - 1, Size - 1)));
    EXPECT_EQ(device_->Stats().drawItems, 1u);
    // Saves the frame just drawn as a picture to look at; the test checks only that saving
    // succeeds.
    EXPECT_TRUE(SaveScreenshot(*device_, std::string(QB_TEST_BINARY_DIR) + "/red_box.png"));
}

// One box moved along a single axis. checkX picks the axis whose side is compared with right or
// top; on the other axis the box must stay centred.
struct PlacementCase {
    const char* name;
    glm::vec3 position;
    bool right; // else left
    bool top; // else bottom; both ignored when the axis is centred
    bool checkX;
};

TEST_F(GlRenderDeviceTest, BoxesOffAxisLandOnTheMatchingSideOfTheImage)
{
    const PlacementCase cases[] = {
        { "+x", { 1.5f, 0, 5 }, true, false, true },
        { "-x", { -1.5f, 0, 5 }, false, false, true },
        { "+y", { 0, 1.5f, 5 }, false, true, false },
        { "-y", { 0, -1.5f, 5 }, false, false, false },
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        RenderFrame frame = BaseFrame();
        // The box's centre projects 1.5 / (5 * tan 30) * 64, about 33 pixels, from the middle of
        // the image. That is far beyond the 2 pixel tolerance, so a flipped axis cannot pass.
        frame.items.push_back(Item(PrimitiveType::Cube, c.position, { 1, 0, 0, 1 }));
        Draw(frame);
        glm::vec2 centre;
        ASSERT_TRUE(Centroid(centre));
        if (c.checkX) {
            EXPECT_EQ(centre.x > Size / 2.0f, c.right) << centre.x;
            EXPECT_NEAR(centre.y, Size / 2.0f, 2.0f);
        } else {
            EXPECT_EQ(centre.y > Size / 2.0f, c.top) << centre.y;
            EXPECT_NEAR(centre.x, Size / 2.0f, 2.0f);
        }
    }
}

TEST_F(GlRenderDeviceTest, BackFacesAreCulled)
{
    // From inside a box every face is a back face.
    RenderFrame inside = BaseFrame();
    inside.items.push_back(Item(PrimitiveType::Cube, { 0, 0, 0 }, { 1, 0, 0, 1 }));
    // Replaces the matrix: the box now spans -2 to 2 on each axis with the camera in its middle,
    // so its faces surround the view and any that were drawn would show up in Centroid.
    inside.items.back().world = glm::scale(glm::mat4(1.0f), glm::vec3(4.0f));
    Draw(inside);
    glm::vec2 centre;
    EXPECT_FALSE(Centroid(centre)) << "inside faces were drawn";

    // A quad faces -z, toward this camera; turned half a circle it shows its back.
    RenderFrame front = BaseFrame();
    front.items.push_back(Item(PrimitiveType::Quad, { 0, 0, 2 }, { 0, 0, 1, 1 }));
    Draw(front);
    EXPECT_GT(Pixel(Size / 2, Size / 2).b, 200);
    RenderFrame back = front;
    // glm::rotate multiplies on the right, so the quad turns about its own centre and stays at
    // depth 2.
    back.items.back().world = glm::rotate(back.items.back().world, glm::radians(180.0f), glm::vec3(0, 1, 0));
    Draw(back);
    EXPECT_TRUE(IsGrey(Pixel(Size / 2, Size / 2)));

    // A mirrored transform keeps its outside visible (the world matrix flips the winding).
    RenderFrame mirrored = BaseFrame();
    mirrored.items.push_back(Item(PrimitiveType::Cube, { 0, 0, 3 }, { 1, 0, 0, 1 }));
    // A negative determinant reverses the winding on screen. If the device did not allow for that,
    // the near face would be culled and the inside of the far face would show, which the light
    // does not reach.
    mirrored.items.back().world = glm::scale(mirrored.items.back().world, glm::vec3(-1, 1, 1));
    Draw(mirrored);
    EXPECT_GT(Pixel(Size / 2, Size / 2).r, 200);
}

TEST_F(GlRenderDeviceTest, LambertLightingAmbientUnlitAndFog)
{
    // Draws the frame as it stands now, so the changes made to it between calls below add up.
    const auto centreRed = [&](const RenderFrame& frame) {
        Draw(frame);
        return Pixel(Size / 2, Size / 2).r;
    };
    RenderFrame frame = BaseFrame();
    // Half red leaves headroom: full light plus ambient gives 0.5 * 1.2 = 0.6, or 153. Full red
    // would reach 1.2 and be cut off at 255, hiding the ambient part.
    frame.items.push_back(Item(PrimitiveType::Cube, { 0, 0, 3 }, { 0.5f, 0, 0, 1 }));
    frame.light.ambient = glm::vec4(0.2f);
    EXPECT_NEAR(centreRed(frame), 0.5 * 1.2 * 255, 3) << "full light plus ambient";
    frame.light.direction = { 0, 0, -1 }; // from behind the box
    EXPECT_NEAR(centreRed(frame), 0.5 * 0.2 * 255, 3) << "ambient only";
    // The vector has length 1.41, so the device must normalise it. The expected value is 0.5 *
    // 0.9071 * 255, about 116; used as given, the direction would light the face as fully as a
    // head-on light does.
    frame.light.direction = { 0, -1, 1 }; // 45 degrees
    EXPECT_NEAR(centreRed(frame), 0.5 * (0.2 + 0.7071) * 255, 3);
    // Unlit drops both the light and the ambient term, leaving 0.5 * 255. It stays set for the fog
    // check below, so that result depends on fog alone.
    frame.items.back().unlit = true;
    EXPECT_NEAR(centreRed(frame), 0.5 * 255, 2);

    frame.fog.enabled = true;
    frame.fog.color = { 0, 0, 1, 1 };
    // The fog share is (2.5 - 0.5) / (4.5 - 0.5) = 0.5. Red falls from 0.5 to 0.25, about 64, and
    // the blue fog adds 0.5, about 128.
    frame.fog.start = 0.5f; // the face is at depth 2.5: halfway into the fog
    frame.fog.end = 4.5f;
    Draw(frame);
    const Rgba fogged = Pixel(Size / 2, Size / 2);
    EXPECT_NEAR(fogged.r, 0.5 * 0.5 * 255, 3);
    EXPECT_NEAR(fogged.b, 0.5 * 255, 3);
    EXPECT_TRUE(IsGrey(Pixel(0, 0))) << "fog does not touch the clear colour";
}

TEST_F(GlRenderDeviceTest, TextureFirstRowIsTheBottomOfTheFace)
{
    // 2 x 2, first row (bottom) red, green; second row blue, white.
    const uint8_t texels[] = { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255 };
    // Smoothing is off so that each sample is one pure texel. The view shows only the middle of
    // the enlarged quad, around the point where the four texels meet, and filtering would mix them
    // there.
    const TextureId texture = device_->CreateTexture(2, 2, texels, { .smooth = false });
    ASSERT_NE(texture, 0u);
    RenderFrame frame = BaseFrame();
    DrawItem quad = Item(PrimitiveType::Quad, { 0, 0, 0.5f }, { 1, 1, 1, 1 });
    quad.world = glm::scale(quad.world, glm::vec3(4.0f)); // fills the view
    quad.texture = texture;
    quad.unlit = true;
    frame.items.push_back(quad);
    Draw(frame);
    const Rgba bl = Pixel(10, 10), br = Pixel(Size - 10, 10), tl = Pixel(10, Size - 10),
               tr = Pixel(Size - 10, Size - 10);
    EXPECT_GT(bl.r, 250);
    EXPECT_LT(bl.g, 5);
    EXPECT_GT(br.g, 250);
    EXPECT_LT(br.r, 5);
    EXPECT_GT(tl.b, 250);
    EXPECT_LT(tl.r, 5);
    EXPECT_GT(tr.r + tr.g + tr.b, 750);

    const uint8_t black[] = { 0, 0, 0, 255 };
    // Column 1, row 1, one texel in size: the white one at the top right. Only that corner must
    // turn black.
    ASSERT_TRUE(device_->UpdateTextureRegion(texture, 1, 1, 1, 1, black));
    Draw(frame);
    EXPECT_LT(Pixel(Size - 10, Size - 10).r, 5);
    device_->DestroyTexture(texture);
    // The frame still carries the old texture id. This corner showed the red texel before, so a
    // high green value proves that the item's own white is drawn instead.
    Draw(frame); // a destroyed texture draws as plain colour, logged once
    EXPECT_GT(Pixel(10, 10).g, 250);
    EXPECT_EQ(device_->Stats().textures, 0u);
}

TEST_F(GlRenderDeviceTest, TransparentItemsBlendOverOpaqueOnesButNotThroughThem)
{
    RenderFrame frame = BaseFrame();
    DrawItem wall = Item(PrimitiveType::Quad, { 0, 0, 5 }, { 0, 0, 1, 1 });
    wall.world = glm::scale(wall.world, glm::vec3(10.0f));
    wall.unlit = true;
    DrawItem glass = Item(PrimitiveType::Quad, { 0, 0, 2 }, { 1, 0, 0, 0.5f });
    // Half red over the opaque blue wall gives 0.5 in each channel, about 128. Had the glass been
    // drawn first, it would have blended with the grey background instead.
    glass.transparent = true;
    glass.unlit = true;
    // Listed before the wall; transparency alone must put it after.
    frame.items = { glass, wall };
    Draw(frame);
    const Rgba blended = Pixel(Size / 2, Size / 2);
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_NEAR(blended.b, 128, 2);

    // The glass still blends after the wall is drawn, so only the depth test against the wall can
    // hide it here.
    frame.items[0].world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 8)); // behind the wall
    Draw(frame);
    EXPECT_LT(Pixel(Size / 2, Size / 2).r, 3);
}

TEST_F(GlRenderDeviceTest, CamerasDrawIntoTheirViewportsAndRespectCullingMasks)
{
    RenderFrame frame = BaseFrame();
    frame.cameras[0].viewport = { 0.0f, 0.0f, 0.5f, 1.0f };
    frame.cameras[0].clearColor = { 1, 0, 0, 1 };
    // Every layer but 3. The mask is a set of bits, one for each layer number.
    frame.cameras[0].cullingMask = ~(1u << 3);
    // Copied after the left camera is set up, so whatever is not overridden below is shared. Both
    // cameras look the same way, and the box is centred in each half of the image.
    RenderCamera right = frame.cameras[0];
    right.viewport = { 0.5f, 0.0f, 0.5f, 1.0f };
    right.clearColor = { 0, 0, 1, 1 };
    right.cullingMask = AllLayers;
    frame.cameras.push_back(right);
    DrawItem hidden = Item(PrimitiveType::Cube, { 0, 0, 3 }, { 0, 1, 0, 1 });
    hidden.layer = 3;
    hidden.unlit = true;
    frame.items.push_back(hidden);
    Draw(frame);
    EXPECT_GT(Pixel(Size / 4, Size / 2).r, 250) << "left camera does not draw layer 3";
    EXPECT_GT(Pixel(Size * 3 / 4, Size / 2).g, 250) << "right camera does";
    EXPECT_GT(Pixel(Size - 1, 0).b, 250);
    // One item and two cameras, but the left one skips it: the count is of items actually drawn.
    EXPECT_EQ(device_->Stats().drawItems, 1u);

    frame.cameras.clear();
    Draw(frame);
    const Rgba none = Pixel(Size / 2, Size / 2);
    EXPECT_EQ(none.r + none.g + none.b, 0) << "no camera clears to black";
}

TEST_F(GlRenderDeviceTest, OverlaySpritesBlendInScreenPixelsWithClipAndRotation)
{
    RenderFrame frame = BaseFrame();
    SpriteItem half;
    half.rect = { 0, 0, 64, 32 };
    // Over the grey this gives red 0.5 * 0.5 = 0.25, or 64, and blue 0.5 + 0.5 * 0.5 = 0.75, or
    // 191.
    half.color = { 0, 0, 1, 0.5f };
    frame.sprites.push_back(half);
    SpriteItem clipped;
    clipped.rect = { 0, 0, Size, Size };
    clipped.color = { 0, 1, 0, 1 };
    clipped.clip = true;
    // x, y, width, height in screen pixels, like rect: only the top right 32 x 32 of the
    // full-screen sprite remains.
    clipped.clipRect = { 96, 96, 32, 32 };
    frame.sprites.push_back(clipped);
    SpriteItem turned; // a 40 x 4 bar turned upright about its centre
    // Its centre is (64, 64). Lying flat it covers x 44 to 84; upright it covers y 44 to 84 and x
    // 62 to 66, so (64, 80) is inside and (50, 64) is not.
    turned.rect = { 44, 62, 40, 4 };
    turned.color = { 1, 0, 0, 1 };
    turned.rotation = 90.0f;
    frame.sprites.push_back(turned);
    Draw(frame);
    const Rgba blended = Pixel(10, 10);
    EXPECT_NEAR(blended.r, 64, 2);
    EXPECT_NEAR(blended.b, 191, 2);
    EXPECT_TRUE(IsGrey(Pixel(10, 40))) << "above the sprite (origin bottom-left)";
    EXPECT_GT(Pixel(120, 120).g, 250);
    EXPECT_TRUE(IsGrey(Pixel(90, 120))) << "outside the clip rect";
    EXPECT_GT(Pixel(64, 80).r, 250) << "the turned bar reaches up";
    EXPECT_TRUE(IsGrey(Pixel(50, 64))) << "and no longer sideways";
    EXPECT_EQ(device_->Stats().sprites, 3u);
    EXPECT_TRUE(SaveScreenshot(*device_, std::string(QB_TEST_BINARY_DIR) + "/overlay.png"));
}

TEST_F(GlRenderDeviceTest, CustomMeshesDrawUntilDestroyed)
{
    Mesh triangle;
    triangle.positions = { { -1, -1, 0 }, { 0, 1, 0 }, { 1, -1, 0 } }; // clockwise seen from -z
    triangle.normals.assign(3, { 0, 0, -1 });
    triangle.uvs.assign(3, { 0, 0 });
    triangle.indices = { 0, 1, 2 };
    const MeshId id = device_->CreateMesh(triangle);
    ASSERT_NE(id, 0u);
    RenderFrame frame = BaseFrame();
    DrawItem item = Item(PrimitiveType::Cube, { 0, 0, 3 }, { 1, 1, 0, 1 });
    // A mesh id takes the place of the primitive, so the Cube passed to Item is not drawn.
    item.mesh = id;
    frame.items.push_back(item);
    Draw(frame);
    EXPECT_GT(Pixel(Size / 2, Size / 2).g, 200);
    // This pixel is about 0.55 units right and up at depth 3, where the triangle is only 0.22 wide
    // on each side. The cube would reach pixel 86 and cover it.
    EXPECT_TRUE(IsGrey(Pixel(84, 84))) << "a triangle, not the cube";

    // The item keeps the id. It must now draw nothing at all, without falling back to its
    // primitive.
    device_->DestroyMesh(id);
    Draw(frame);
    EXPECT_TRUE(IsGrey(Pixel(Size / 2, Size / 2))) << "an unknown mesh is skipped";
    EXPECT_EQ(device_->Stats().drawItems, 0u);
}

TEST_F(GlRenderDeviceTest, PrimitivesAppearWhereWorldToScreenPointPutsThem)
{
    // A raised camera pitched down at every primitive standing on the plane: the
    // picture to look at, and the check that picking maths and drawing agree.
    RenderFrame frame;
    PerspectiveCameraSettings settings;
    // Pitched down by 30 degrees from height 4, the view axis meets the plane 4 / tan 30 = 6.9
    // units ahead, near z = 1, where the shapes stand.
    settings.position = { 0, 4, -6 };
    settings.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    RenderCamera camera = MakePerspectiveCamera(settings);
    camera.clearColor = Grey;
    frame.cameras.push_back(camera);
    frame.light.direction = { -0.4f, -1.0f, 0.6f };
    frame.items.push_back(Item(PrimitiveType::Plane, { 0, 0, 0 }, { 0.9f, 0.9f, 0.8f, 1 }));
    const struct {
        PrimitiveType type;
        glm::vec3 position;
        glm::vec4 color;
    } shapes[] = {
        { PrimitiveType::Cube, { -2.5f, 0.5f, 1 }, { 1, 0.2f, 0.2f, 1 } },
        { PrimitiveType::Sphere, { -0.8f, 0.5f, 1 }, { 0.2f, 1, 0.2f, 1 } },
        { PrimitiveType::Capsule, { 0.8f, 1, 1 }, { 0.2f, 0.2f, 1, 1 } },
        { PrimitiveType::Cylinder, { 2.5f, 1, 1 }, { 1, 1, 0.2f, 1 } },
    };
    for (const auto& shape : shapes) {
        frame.items.push_back(Item(shape.type, shape.position, shape.color));
    }
    Draw(frame);
    EXPECT_TRUE(SaveScreenshot(*device_, std::string(QB_TEST_BINARY_DIR) + "/primitives.png"));
    for (const auto& shape : shapes) {
        SCOPED_TRACE(static_cast<int>(shape.type));
        // The projected centre of a convex shape lies inside its outline, so this pixel belongs to
        // the shape if the projection and the drawing agree.
        const glm::vec3 screen = WorldToScreenPoint(camera, shape.position, Size, Size);
        const Rgba p = Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
        // The dominant channels of the shape's colour stay dominant under any lighting.
        const int channels[] = { p.r, p.g, p.b };
        for (int i = 0; i < 3; ++i) {
            // Compares ratios, not values, because shading scales the channels together. The red
            // box at 60 percent light is about 153, 31, 31, and twice 31 is still below 153.
            if (shape.color[i] < 0.5f) {
                EXPECT_LT(channels[i] * 2, std::max({ p.r, p.g, p.b })) << "channel " << i;
            }
        }
    }
    const Rgba sky = Pixel(Size / 2, Size - 2);
    EXPECT_TRUE(IsGrey(sky)) << "the top of the image is above the horizon";
}

TEST_F(GlRenderDeviceTest, NothingToReadBeforeTheFirstFrame)
{
    std::vector<uint8_t> rgba;
    int w = 0;
    int h = 0;
    EXPECT_FALSE(device_->ReadPixels(rgba, w, h));
    EXPECT_FALSE(device_->Description().empty());
}

// What differs between the desktop and the ES context, on each of them: the program
// prelude and the texture readback path.
class GlContextTest : public testing::TestWithParam<GlContextKind> {
protected:
    void SetUp() override
    {
        GlWindowOptions options;
        options.width = options.height = 16;
        options.hidden = true;
        options.vsync = false;
        options.context = GetParam();
        std::string error;
        window_ = GlWindow::Create(options, &error);
        // Create may return a window with the other kind of context, so the kind is compared as
        // well. Otherwise a test named for one kind would run on the other.
        if (window_ == nullptr || window_->Context() != GetParam()) {
            GTEST_SKIP() << "no GL window of this kind: " << error;
        }
        device_ = GlRenderDevice::Create(&error);
        ASSERT_NE(device_, nullptr) << error;
        ASSERT_EQ(device_->Features().es, GetParam() == GlContextKind::Es);
    }
    void TearDown() override
    {
        // The device goes first, because its GL objects can only be released while the window's
        // context exists. The members are declared in the order that gives the same result on
        // destruction.
        device_.reset();
        window_.reset();
    }
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<GlRenderDevice> device_;
};

TEST_P(GlContextTest, TexturePixelsReadBackAsWritten)
{
    // Odd sizes: rows of 3 texels are not 4-byte aligned.
    std::vector<uint8_t> pixels(3 * 2 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Runs from 1 to 23 * 11 + 1 = 254, so all 24 bytes are different and a swapped row, texel
        // or channel shows up.
        pixels[i] = static_cast<uint8_t>(i * 11 + 1);
    }
    const TextureId id = device_->CreateTexture(3, 2, pixels.data());
    ASSERT_NE(id, 0u);
    const uint8_t texel[4] = { 250, 0, 128, 7 };
    ASSERT_TRUE(device_->UpdateTextureRegion(id, 2, 1, 1, 1, texel));
    // The same change made to the expected copy: row 1, column 2 of a 3 wide image starts at byte
    // (1 * 3 + 2) * 4 = 20, the last texel.
    std::copy(texel, texel + 4, pixels.begin() + (1 * 3 + 2) * 4);
    std::vector<uint8_t> read;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(device_->ReadTexture(id, read, w, h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(read, pixels);
    // No texture has this id. The read must fail and also empty the vector, which still holds the
    // 24 bytes of the successful read.
    EXPECT_FALSE(device_->ReadTexture(id + 100, read, w, h));
    EXPECT_TRUE(read.empty());
}

TEST_P(GlContextTest, ProgramsShareIntUniformsAcrossStages)
{
    // The fragment stage of ES has a mediump int by default and the vertex stage highp:
    // without the prelude's precisions a uniform int used by both would not link.
    const char* vertex = R"(
uniform int uMode;
flat out int vMode;
void main() {
    vMode = uMode;
    gl_Position = vec4(float(uMode), 0.0, 0.0, 1.0);
}
)";
    // ES has no default precision for sampler2DArray, so this body compiles there only if the
    // prelude declares one.
    const char* fragment = R"(
uniform int uMode;
uniform sampler2DArray uLayers;
flat in int vMode;
out vec4 fragColor;
void main() {
    fragColor = texture(uLayers, vec3(0.5, 0.5, float(uMode + vMode)));
}
)";
    std::string error;
    const unsigned int program = detail::BuildProgram(device_->Features(), vertex, fragment, error);
    EXPECT_NE(program, 0u) << error;
    // The check above does not stop the test, so a failed build gets here with 0. A program that
    // was built belongs to the caller.
    if (program != 0) {
        glDeleteProgram(program);
    }
    // A body outside the shared subset fails with the compiler's words.
    EXPECT_EQ(
        detail::BuildProgram(device_->Features(), "void main() { gl_Position = ftransform(); }", fragment, error), 0u);
    EXPECT_NE(error.find("vertex"), std::string::npos) << error;
}

TEST_P(GlContextTest, TheStartUpLineNamesOnlyThePathsTheDeviceTakes)
{
    // Must exist before Create, which logs the line. The fixture's own device was created earlier
    // and so does not add to the count at the end.
    LogCapture log;
    std::string error;
    auto device = GlRenderDevice::Create(&error);
    ASSERT_NE(device, nullptr) << error;
    const bool storage = device->UsingStorageBuffers(); // the path the device starts on
    // Stays empty if no line matches, and the searches below then fail.
    std::string line;
    for (const LogLine& entry : log.Lines())
        if (entry.level == LogLevel::Info && entry.text.find("GlRenderDevice: ") == 0)
            line = entry.text;
    const bool es = GetParam() == GlContextKind::Es;
    // Major and minor version in one number: 46 is printed as 4.6.
    const int version = device->Features().version;
    EXPECT_NE(line.find(fmt::format("{} {}.{} context", es ? "OpenGL ES" : "OpenGL", version / 10, version % 10)),
        std::string::npos)
        << line;
    EXPECT_NE(line.find(es ? "texture readback through a framebuffer" : "texture readback with glGetTexImage"),
        std::string::npos)
        << line;
    EXPECT_NE(line.find(storage ? "instanced draws through shader storage buffers and indirect draws"
                                : "instanced draws through instanced vertex attributes"),
        std::string::npos)
        << line;
    // Nothing the device does not do: indirect draws only on the storage path, and no
    // float colour targets (render textures are 8 bits a channel).
    EXPECT_EQ(line.find("indirect") != std::string::npos, storage) << line;
    EXPECT_EQ(line.find("float"), std::string::npos) << line;
    // The summary is the logged text without its prefix, so the two cannot drift apart.
    EXPECT_EQ(device->Summary(), line.substr(std::string("GlRenderDevice: ").size()));
    // One line says it: no other line of the start-up speaks of the instanced path.
    EXPECT_EQ(log.Count("instanced draws"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlContextTest, testing::Values(GlContextKind::Desktop, GlContextKind::Es),
    [](const testing::TestParamInfo<GlContextKind>& info) {
        // Becomes the suffix of the test names. GoogleTest requires it to be unique and made of
        // letters, digits and underscores.
        return std::string(info.param == GlContextKind::Es ? "Es" : "Desktop");
    });

} // namespace
} // namespace Engine
