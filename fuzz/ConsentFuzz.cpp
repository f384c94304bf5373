// The stored consent text ("GDPR_store"), as the preference store hands it back: any
// text reads as a consent or as "not a stored consent" with the defaults, and a consent
// that reads writes back as the same text.
#include "fuzz/FuzzSupport.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/consent/SDKGlobalData.h"

#include <string>

using Tern::Sdk::Helper::ConsentState;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Runtime();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Engine::PlayerPrefs::SetString("GDPR_store", input);
    const std::string stored = Engine::PlayerPrefs::GetString("GDPR_store", "");
    bool valid = false;
    const ConsentState state = ConsentState::Parse(stored, &valid);
    if (!valid) {
        FUZZ_CHECK(state == ConsentState {});
        return 0;
    }
    bool again = false;
    FUZZ_CHECK(ConsentState::Parse(state.ToString(), &again) == state);
    FUZZ_CHECK(again);
    return 0;
}
