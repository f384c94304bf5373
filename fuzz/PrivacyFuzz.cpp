// The privacy document ("PrivacyViewSetting"): any text gives a partner list (maybe
// empty) of well-formed entries and log lines, never a throw.
#include "fuzz/FuzzSupport.h"
#include "services/consent/PrivacyPanel.h"

#include <string>

using namespace Tern::Sdk::Helper;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Runtime();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Setting setting = Setting::Parse(text, Setting::Path);
    for (const SettingNode& node : setting.dataList)
        FUZZ_CHECK(node.type == SettingNodeType::Ad || node.type == SettingNodeType::Analysis);
    for (const SettingNodeType type : { SettingNodeType::Ad, SettingNodeType::Analysis })
        (void)PrivacyPanel::PartnerText(setting, type);
    return 0;
}
