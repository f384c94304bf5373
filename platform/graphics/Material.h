// Materials and textures as scene data: a main colour, an optional texture and named
// float / colour / vector properties ("_IsGrey", "mat_Skin", "_Color"). Renderers share a
// material until someone asks for their own instance.
#pragma once

#include "platform/engine/Resources.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GraphicsBuffer;

// RGBA8 pixels, first row at the top. The render layer uploads it when first drawn and
// again after MarkDirty().
class Texture2D : public Asset {
public:
    Texture2D(int width, int height);
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] std::vector<uint8_t>& pixels() { return pixels_; }
    [[nodiscard]] const std::vector<uint8_t>& pixels() const { return pixels_; }
    void SetPixel(int x, int y, const Color& c);
    [[nodiscard]] Color GetPixel(int x, int y) const;
    void Fill(const Color& c);
    void MarkDirty() { ++version_; }
    [[nodiscard]] uint64_t version() const { return version_; }
    bool smooth = true;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

class Material : public Asset {
public:
    Material() = default;
    explicit Material(const Color& color, std::string materialName = "Material");
    [[nodiscard]] std::shared_ptr<Material> Clone() const;

    // The main colour is the "_Color" property.
    [[nodiscard]] Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }

    [[nodiscard]] bool HasProperty(std::string_view property) const;
    [[nodiscard]] float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    [[nodiscard]] Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    [[nodiscard]] Vector4 GetVector(std::string_view property) const;
    void SetVector(std::string_view property, const Vector4& value);

    // GPU buffers an instanced draw's shader reads by name ("positionBuffer" ...); a null
    // buffer removes the binding.
    void SetBuffer(std::string_view name, std::shared_ptr<GraphicsBuffer> buffer);
    [[nodiscard]] std::shared_ptr<GraphicsBuffer> GetBuffer(std::string_view name) const;
    [[nodiscard]] const std::map<std::string, std::shared_ptr<GraphicsBuffer>, std::less<>>& buffers() const
    {
        return buffers_;
    }

    std::shared_ptr<Texture2D> mainTexture;
    Vector2 mainTextureScale { 1, 1 };
    Vector2 mainTextureOffset { 0, 0 };
    bool unlit = false;
    bool transparent = false;
    int renderQueue = 2000;

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_ { { "_Color", Color { 1, 1, 1, 1 } } };
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, std::shared_ptr<GraphicsBuffer>, std::less<>> buffers_;
};

} // namespace Engine
