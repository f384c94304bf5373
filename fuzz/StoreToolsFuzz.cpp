// The stored-value encodings of StoreTools over any stored text: every getter gives a
// value or its documented error (never anything else), and what a setter stores reads
// back the same.
#include "framework/data/StoreTools.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/PlayerPrefs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

using TernFramework::Core::StoreTools;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Runtime();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::PlayerPrefs::SetString("k", text);
    (void)StoreTools::GetInt("k", 3);
    (void)StoreTools::GetBool("k");
    (void)StoreTools::GetFloat("k", 1.5f);
    FUZZ_CHECK(StoreTools::GetString("k") == Engine::PlayerPrefs::GetString("k"));
    int64_t wide = 0;
    bool isLong = true;
    try {
        wide = StoreTools::GetLong("k");
    } catch (const std::invalid_argument&) {
        isLong = false;
    } catch (const std::out_of_range&) {
        isLong = false;
    }
    if (isLong) {
        StoreTools::SetLong("l", wide);
        FUZZ_CHECK(StoreTools::GetLong("l") == wide);
    }
    if (auto list = StoreTools::GetIntArray("k")) {
        StoreTools::SetIntArray("a", *list);
        FUZZ_CHECK(StoreTools::GetIntArray("a") == list);
    }
    // The first bytes as numbers, through each setter and back.
    int32_t i = 0;
    float f = 0;
    std::memcpy(&i, data, std::min(size, sizeof i));
    std::memcpy(&f, data, std::min(size, sizeof f));
    StoreTools::SetInt("i", i);
    FUZZ_CHECK(StoreTools::GetInt("i") == i);
    StoreTools::SetBool("b", (i & 1) != 0);
    FUZZ_CHECK(StoreTools::GetBool("b") == ((i & 1) != 0));
    StoreTools::SetFloat("f", f);
    const float back = StoreTools::GetFloat("f");
    // NaN is not stored; an infinity is stored as the largest float of its sign.
    if (std::isinf(f))
        FUZZ_CHECK(back == (f > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest()));
    else if (!std::isnan(f))
        FUZZ_CHECK(back == f);
    StoreTools::Delete("k");
    FUZZ_CHECK(StoreTools::GetString("k", "gone") == "gone");
    return 0;
}
