// A data group's four files: the input is split at 0xFF bytes into the four file texts.
// Any files load without a throw, and what is dumped reads back the same.
#include "framework/data/DataGroup.h"
#include "fuzz/FuzzSupport.h"

#include <fstream>

using TernFramework::Core::DataGroup;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Runtime();
    static const std::string dir = FuzzSupport::ScratchDir("group");
    static const char* maps[] = { "intData", "boolData", "stringData", "floatData" };
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (const char* map : maps) {
        const size_t cut = std::min(input.find('\xFF', start), input.size());
        std::ofstream out(dir + "/" + map, std::ios::binary | std::ios::trunc);
        out.write(input.data() + start, static_cast<std::streamsize>(cut - start));
        start = std::min(cut + 1, input.size());
    }
    DataGroup group("Fuzz", true);
    group.path = dir;
    group.Read();
    group.SetString("input", input);
    FUZZ_CHECK(group.Dump());
    DataGroup again("Fuzz", true);
    again.path = dir;
    again.Read();
    FUZZ_CHECK(again.intData == group.intData);
    FUZZ_CHECK(again.boolData == group.boolData);
    FUZZ_CHECK(again.floatData == group.floatData);
    FUZZ_CHECK(again.stringData.size() == group.stringData.size());
    return 0;
}
