// The skin pictures: one per role at its Texture path, square, bright, different from
// each other, painted once. Writes a contact sheet to <test binary dir>/skin_pictures.png.
#include "content/roles/SkinPictures.h"
#include "content/roles/RoleLooks.h"
#include "content/roles/RoleModels.h"
#include "platform/engine/DiskCache.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/graphics/Material.h"
#include "platform/render/Screenshot.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <filesystem>

using namespace Engine;

namespace {
class SkinPictures : public TestSupport::EngineTest { };

// Mean colour distance between two equal-sized pictures.
double Difference(const Texture2D& a, const Texture2D& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i)
        sum += std::abs(static_cast<int>(a.pixels()[i]) - static_cast<int>(b.pixels()[i]));
    return sum / static_cast<double>(a.pixels().size()) / 255.0;
}

// Lays the pictures out 4 across, top row first, and writes them as one PNG.
void WriteSheet(const std::vector<std::shared_ptr<Texture2D>>& pictures, const std::string& path)
{
    const int size = pictures.front()->width(), across = 4;
    const int down = static_cast<int>((pictures.size() + across - 1) / across);
    const int w = size * across, h = size * down;
    std::vector<uint8_t> sheet(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
    for (size_t k = 0; k < pictures.size(); ++k) {
        const int ox = static_cast<int>(k % across) * size, oy = static_cast<int>(k / across) * size;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // The sheet is written bottom row first, as the PNG writer expects.
                const size_t dst
                    = (static_cast<size_t>(h - 1 - (oy + y)) * static_cast<size_t>(w) + static_cast<size_t>(ox + x))
                    * 4;
                const size_t src = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
                std::copy_n(pictures[k]->pixels().begin() + static_cast<std::ptrdiff_t>(src), 4,
                    sheet.begin() + static_cast<std::ptrdiff_t>(dst));
            }
    }
    EXPECT_TRUE(WritePng(path, sheet, w, h));
}
} // namespace

TEST_F(SkinPictures, EveryRoleHasABrightDistinctPictureAtItsTexturePath)
{
    ASSERT_EQ(Content::RegisterSkinPictures(), 12);
    std::vector<std::shared_ptr<Texture2D>> pictures;
    for (const auto& role : Content::ReadRoleTable()) {
        auto tex = Resources::Load<Texture2D>(role.texture);
        ASSERT_TRUE(tex) << role.texture;
        EXPECT_EQ(tex->width(), 256);
        EXPECT_EQ(tex->height(), 256);
        EXPECT_EQ(tex->path, role.texture);
        // Loaded once, painted once: the skin cache and the lottery share one picture.
        EXPECT_EQ(Resources::Load<Texture2D>(role.texture), tex);
        // A bright background: the corners are light and opaque.
        const Color corner = tex->GetPixel(2, 2);
        EXPECT_GT(corner.grayscale(), 0.45f) << role.texture;
        EXPECT_FLOAT_EQ(corner.a, 1.0f);
        pictures.push_back(tex);
    }
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_GT(Difference(*pictures[i], *pictures[j]), 0.05) << pictures[i]->path << " vs " << pictures[j]->path;
    WriteSheet(pictures, std::string(QB_TEST_BINARY_DIR) + "/skin_pictures.png");
}

TEST_F(SkinPictures, PaintingIsRepeatableAndScalesToTheRequestedSize)
{
    const auto looks = Content::BuildRoleArtList();
    auto a = Content::PaintSkinPicture(looks[5]);
    auto b = Content::PaintSkinPicture(looks[5]);
    EXPECT_EQ(a->pixels(), b->pixels());
    auto small = Content::PaintSkinPicture(looks[5], 64);
    EXPECT_EQ(small->width(), 64);
    // The small picture is the big one shrunk: the cheek below an eye has the same colour.
    const Color big = a->GetPixel(104, 150), little = small->GetPixel(26, 37);
    EXPECT_NEAR(big.r, little.r, 0.08f);
    EXPECT_NEAR(big.g, little.g, 0.08f);
}

TEST_F(SkinPictures, AKeptPictureIsThePaintedOneAndADamagedKeepIsPaintedAgain)
{
    const auto looks = Content::BuildRoleArtList();
    const auto painted = Content::PaintSkinPicture(looks[3]);
    const auto first = Content::CachedSkinPicture(looks[3]); // painted and kept
    const auto kept = Content::CachedSkinPicture(looks[3]); // read back
    EXPECT_EQ(first->pixels(), painted->pixels());
    EXPECT_EQ(kept->pixels(), painted->pixels());
    EXPECT_EQ(kept->name, painted->name);
    EXPECT_NE(Content::CachedSkinPicture(looks[4])->pixels(), painted->pixels()) << "each look has its own entry";
    // Every kept file cut short: the pictures are painted again, the same.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Engine::DiskCache::Folder()))
        if (entry.is_regular_file())
            std::filesystem::resize_file(entry.path(), 100);
    EXPECT_EQ(Content::CachedSkinPicture(looks[3])->pixels(), painted->pixels());
}
