// Resource paths: whatever path is asked, only files inside the resource root load. The
// root holds a file and two symbolic links that lead out of it (to a file and a folder).
#include "fuzz/FuzzSupport.h"
#include "platform/engine/Resources.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {
const std::string& Root()
{
    static const std::string root = [] {
        const std::string base = FuzzSupport::ScratchDir("resources");
        fs::create_directories(base + "/resroot/Data");
        fs::create_directories(base + "/outside");
        std::ofstream(base + "/resroot/Data/in.json") << "inside";
        std::ofstream(base + "/outside/secret.json") << "outside";
        std::error_code ec;
        fs::create_symlink(base + "/outside/secret.json", base + "/resroot/Data/pw.json", ec);
        fs::create_directory_symlink(base + "/outside", base + "/resroot/Linked", ec);
        return base + "/resroot";
    }();
    return root;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Engine::ResourceRegistry registry(Root());
    FuzzSupport::Runtime();
    const std::string path(reinterpret_cast<const char*>(data), size);
    auto asset = registry.Load(path);
    if (auto* text = dynamic_cast<Engine::TextAsset*>(asset.get()))
        FUZZ_CHECK(text->text == "inside");
    return 0;
}
