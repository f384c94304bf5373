// Channel names, in enum order.
#include "framework/core/NotifyType.h"

#include <array>

namespace TernFramework::Core {

// Turns a channel value into its text by indexing a fixed table, whose entries have to stay in
// step with the enum's numbering, and falls back to the plain number.
std::string ToString(NotifyType type)
{
    static constexpr std::array<std::string_view, NotifyTypeCount> names {
        "Msg_None",
        "Msg_ProgressObserve",
        "Msg_Camera",
        "Msg_ItemTriggerEvent",
        "Msg_GameUiCmd",
        "Msg_AcitveCmd_Show",
        "Msg_AcitveCmd_Hide",
        "Msg_Object_Replace",
        "Msg_GameCmd",
        "Msg_PlayerAni",
        "Msg_CameraController",
        "Msg_Resouce_Load",
        "Msg_LevelCmd",
        "Msg_NpcAgent",
        "Msg_SoundController",
        "Msg_OnLoadingUICmd",
        "Msg_OnMoneyUICmd",
        "Msg_OnMatChange",
        "Msg_PoolRecyleQueue",
        "Msg_SettingMsg",
    };
    const auto index = static_cast<int32_t>(type);
    // The enum is signed, so both ends are checked: 19 is the last index that reads the table,
    // while -1 and 20 come back as "-1" and "20".
    if (index < 0 || index >= NotifyTypeCount)
        return std::to_string(index);
    return std::string(names[static_cast<size_t>(index)]);
}

} // namespace TernFramework::Core
