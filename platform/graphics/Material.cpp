/*
 * Holds pixels and material properties in main memory. Pixel writes go to a byte array, and a
 * version number tells readers when it changed; material properties live in maps by name, where
 * reading an absent one gives zeros instead of an error.
 */
#include "platform/graphics/Material.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Sizes below 1 become 1, so there is at least one pixel and the clamps in GetPixel have a valid
// range. All bytes at 255 make the new texture opaque white.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(1, width))
    , height_(std::max(1, height))
    , pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255)
{
}

namespace {
uint8_t ToByte(float v)
{
    // std::lround of a value in 0..255 without the library call (NaN gives 0, as before).
    const float x = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    // NaN passes through the clamp and fails this comparison; converting it to int would be
    // undefined.
    if (!(x >= 0.0f))
        return 0;
    const int whole = static_cast<int>(x);
    // Rounds halves up: 0.5 becomes 127.5, whole is 127 and the remainder 0.5 adds one, giving
    // 128.
    return static_cast<uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}
} // namespace

// Writes outside the texture are ignored, while GetPixel clamps to the nearest edge. The version
// is left alone, so call MarkDirty after a batch of writes; Fill does so itself.
void Texture2D::SetPixel(int x, int y, const Color& c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    pixels_[i] = ToByte(c.r);
    pixels_[i + 1] = ToByte(c.g);
    pixels_[i + 2] = ToByte(c.b);
    pixels_[i + 3] = ToByte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const
{
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return { pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, pixels_[i + 3] / 255.0f };
}

void Texture2D::Fill(const Color& c)
{
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            SetPixel(x, y, c);
    MarkDirty();
}

Material::Material(const Color& color, std::string materialName)
{
    name = std::move(materialName);
    SetColor(color);
}

std::shared_ptr<Material> Material::Clone() const
{
    // The property maps are copied, so changes to the copy's values stay its own; the texture and
    // the bound buffers are still shared with the original.
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

bool Material::HasProperty(std::string_view p) const
{
    // Looks at floats, colours and vectors only; a bound buffer or the main texture does not
    // count.
    return floats_.find(p) != floats_.end() || colors_.find(p) != colors_.end() || vectors_.find(p) != vectors_.end();
}

float Material::GetFloat(std::string_view p) const
{
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view p, float v)
{
    floats_[std::string(p)] = v;
}

Color Material::GetColor(std::string_view p) const
{
    auto it = colors_.find(p);
    return it == colors_.end() ? Color { 0, 0, 0, 0 } : it->second;
}

void Material::SetColor(std::string_view p, const Color& v)
{
    colors_[std::string(p)] = v;
}

Vector4 Material::GetVector(std::string_view p) const
{
    auto it = vectors_.find(p);
    return it == vectors_.end() ? Vector4(0) : it->second;
}

void Material::SetVector(std::string_view p, const Vector4& v)
{
    vectors_[std::string(p)] = v;
}

void Material::SetBuffer(std::string_view name, std::shared_ptr<GraphicsBuffer> buffer)
{
    if (!buffer) {
        if (auto it = buffers_.find(name); it != buffers_.end())
            buffers_.erase(it);
        return;
    }
    buffers_.insert_or_assign(std::string(name), std::move(buffer));
}

std::shared_ptr<GraphicsBuffer> Material::GetBuffer(std::string_view name) const
{
    const auto it = buffers_.find(name);
    return it == buffers_.end() ? nullptr : it->second;
}

} // namespace Engine
