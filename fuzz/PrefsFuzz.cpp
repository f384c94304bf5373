// The preference file and the stored-string encodings: any file loads without a throw,
// what is saved reads back the same, and the decodings of a stored text never throw
// anything but their documented errors.
#include "framework/data/StoreTools.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/PlayerPrefs.h"

#include <fstream>
#include <stdexcept>

using Engine::PreferenceStore;

namespace {
const std::string& File()
{
    static const std::string file = FuzzSupport::ScratchDir("prefs") + "/prefs.json";
    return file;
}

void ReadsBackTheSame(PreferenceStore& store, std::string_view key)
{
    PreferenceStore again(File());
    FUZZ_CHECK(again.HasKey(key) == store.HasKey(key));
    FUZZ_CHECK(again.GetInt(key, 7) == store.GetInt(key, 7));
    FUZZ_CHECK(again.GetString(key, "-") == store.GetString(key, "-"));
    const float a = again.GetFloat(key, 1.5f), b = store.GetFloat(key, 1.5f);
    FUZZ_CHECK(a == b);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Runtime();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    PreferenceStore store(File());
    // Whatever loaded, once saved, loads again unchanged; a string from the input too.
    store.SetString("fuzz", text);
    FUZZ_CHECK(store.Save(true));
    ReadsBackTheSame(store, "fuzz");
    ReadsBackTheSame(store, "a");

    // The stored-text decodings run on what the engine's preference store holds.
    Engine::PlayerPrefs::SetString("k", text);
    (void)TernFramework::Core::StoreTools::GetIntArray("k");
    try {
        (void)TernFramework::Core::StoreTools::GetLong("k");
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
    return 0;
}
