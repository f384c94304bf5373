// The bus channels and the command enum, with the channel names used in event texts
// and dispatch errors.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace TernFramework::Core {

enum class NotifyType : int32_t {
    Msg_None = 0,
    Msg_ProgressObserve = 1,
    Msg_Camera = 2,
    Msg_ItemTriggerEvent = 3,
    Msg_GameUiCmd = 4,
    Msg_AcitveCmd_Show = 5,
    Msg_AcitveCmd_Hide = 6,
    Msg_Object_Replace = 7,
    Msg_GameCmd = 8,
    Msg_PlayerAni = 9,
    Msg_CameraController = 10,
    Msg_Resouce_Load = 11,
    Msg_LevelCmd = 12,
    Msg_NpcAgent = 13,
    Msg_SoundController = 14,
    Msg_OnLoadingUICmd = 15,
    Msg_OnMoneyUICmd = 16,
    Msg_OnMatChange = 17,
    Msg_PoolRecyleQueue = 18,
    Msg_SettingMsg = 19,
};

inline constexpr int32_t NotifyTypeCount = 20;

enum class NotifyMsgCmd : int32_t {
    ShowObj = 0,
    HideObj = 1,
};

// "Msg_GameCmd" for a known channel; the number for a value outside the enum.
[[nodiscard]] std::string ToString(NotifyType type);

} // namespace TernFramework::Core
