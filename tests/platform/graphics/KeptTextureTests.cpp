// Kept textures: painted once, then read back with the same pixels in a later run; a
// damaged or wrongly sized keep is painted again.
#include "platform/engine/DiskCache.h"
#include "platform/graphics/KeptTexture.h"
#include "platform/graphics/Material.h"
#include "tests/support/EngineTest.h"

#include <filesystem>

using namespace Engine;

namespace {
class KeptTextureTest : public TestSupport::EngineTest { };
} // namespace

TEST_F(KeptTextureTest, PaintedOnceThenReadBackAndPaintedAgainWhenDamaged)
{
    int painted = 0;
    const auto paint = [&] {
        ++painted;
        auto t = std::make_shared<Texture2D>(8, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                t->SetPixel(x, y, Color { x / 8.0f, y / 4.0f, 0.5f, 1.0f });
        return t;
    };
    const auto first = KeptTexture("test-art", 1, 9, 8, 4, paint);
    Boot(); // a later run on the same data folder
    const auto again = KeptTexture("test-art", 1, 9, 8, 4, paint);
    EXPECT_EQ(painted, 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->width(), 8);
    EXPECT_EQ(again->pixels(), first->pixels());
    // Asked at another size, the keep does not fit: painted anew.
    EXPECT_EQ(KeptTexture("test-art", 1, 9, 4, 4, paint)->width(), 8);
    EXPECT_EQ(painted, 2);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DiskCache::Folder()))
        if (entry.is_regular_file())
            std::filesystem::resize_file(entry.path(), 40);
    EXPECT_EQ(KeptTexture("test-art", 1, 9, 8, 4, paint)->pixels(), first->pixels());
    EXPECT_EQ(painted, 3);
}
