// Sounds kept in the data folder: a sound loaded in a later run of the game is read back
// with the samples it was synthesised with, and a damaged keep is synthesised again.
#include "content/audio/SoundResources.h"
#include "content/audio/SoundSynth.h"
#include "platform/audio/AudioClipAsset.h"
#include "platform/engine/DiskCache.h"
#include "platform/engine/Resources.h"
#include "tests/support/EngineTest.h"

#include <filesystem>

namespace {
class SoundCache : public TestSupport::EngineTest { };
} // namespace

TEST_F(SoundCache, AKeptSoundIsTheSynthesisedOneAndADamagedKeepIsMadeAgain)
{
    const auto first = LoadSoundPackClips(); // synthesised and kept
    ASSERT_FALSE(first.empty());
    ASSERT_TRUE(std::filesystem::exists(Engine::DiskCache::Folder()));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "read back" : "kept files cut short");
        Boot(); // a later run of the game, on the same data folder
        const auto again = LoadSoundPackClips();
        ASSERT_EQ(again.size(), first.size());
        for (size_t i = 0; i < first.size(); ++i) {
            ASSERT_TRUE(first[i] && again[i]);
            EXPECT_NE(first[i], again[i]) << "a new run makes new clips";
            EXPECT_EQ(again[i]->name(), first[i]->name());
            EXPECT_EQ(again[i]->sampleRate(), first[i]->sampleRate());
            EXPECT_EQ(again[i]->channels(), first[i]->channels());
            EXPECT_TRUE(std::equal(again[i]->samples().begin(), again[i]->samples().end(), first[i]->samples().begin(),
                first[i]->samples().end()))
                << first[i]->name();
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Engine::DiskCache::Folder()))
            if (entry.is_regular_file())
                std::filesystem::resize_file(entry.path(), 10);
    }
}
