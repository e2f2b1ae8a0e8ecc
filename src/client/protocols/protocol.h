// Connection codes and the message names the client sends outside the request layer.
#pragma once

#include <string_view>

#include "host/net/ConnectionCodes.h"

namespace client::protocol {

// The host reports connection events under these names; only the first three have a listener.
inline constexpr std::string_view Connect = host::kConnect;
inline constexpr std::string_view Exception = host::kException;
inline constexpr std::string_view Disconnect = host::kDisconnect;
inline constexpr std::string_view MineExcept = host::kMineExcept;
inline constexpr std::string_view MineDisconn = host::kMineDisconn;
inline constexpr std::string_view MineConn = host::kMineConn;
inline constexpr const auto& ConnectionCodes = host::kConnectionCodes;

// The receipt check sent straight to the server, outside the request layer.
inline constexpr std::string_view ValidateCharge = "ValidateCharge";

// Every message the client speaks or hears, with the file of this folder that types it; a new one adds
// its line (a test reads the headers of this folder for their names).
inline constexpr std::string_view Spoken[] = {
    "RequestLogin",          // Login.h: RequestLogin, LoginReply
    "RequestEquip",          // Equip.h: RequestEquip, EquipReply
    "RequestSceneInfo",      // Stage.h: RequestSceneInfo, SceneInfoReply
    "RequestSceneFight",     // Stage.h: RequestSceneFight, SceneFightReply
    "RequestSceneFast",      // Stage.h: RequestSceneFast, SceneFastReply
    "ValidateCharge",        // above: sent outside the request layer, no reply
    "RequestDailyTasks",     // DailyTasks.h: RequestDailyTasks, DailyTasksReply
    "RequestDailyAward",     // DailyTasks.h: RequestDailyAward, DailyAwardReply
    "RequestStepNew",        // Home.h: RequestStepNew, StepNewReply (not read)
    "RequestChangeName",     // Home.h: RequestChangeName, ChangeNameReply
    "RequestHeroAdjust",     // HeroAdjust.h: RequestHeroAdjust, HeroAdjustReply
    "RequestWingInstall",    // WingInstall.h: RequestWingInstall, WingInstallReply
    "RequestChooseSex",      // Role.h: RequestChooseSex, ChooseSexReply
    "RequestArtSummonInfo",  // Openers.h: RequestOpenerInfo, OpenerReply
    "RequestInvadingInfo",   // Openers.h: RequestOpenerInfo, OpenerReply
    // Heard: the pushes of Pushes.h.
    "NotifySceneEvent",
    "NotifyMessage",
    "NotifyMineInfo",
    "NotifyMineFinish",
    "NotifyRobInfo",
    "NotifyUserInfo",
    "NotifyServerMessage",
    "GroupTextNotify",
    "NotifyRedPoint",
    "ErrorInfo",
    "NotifyCharge",
};

}  // namespace client::protocol
