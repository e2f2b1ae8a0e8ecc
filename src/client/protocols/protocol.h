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
    "RequestLogin",             // Login.h: RequestLogin, LoginReply
    "RequestEquip",             // Equip.h: RequestEquip, EquipReply
    "RequestSceneInfo",         // Stage.h: RequestSceneInfo, SceneInfoReply
    "RequestSceneFight",        // Stage.h: RequestSceneFight, SceneFightReply
    "RequestSceneFast",         // Stage.h: RequestSceneFast, SceneFastReply
    "ValidateCharge",           // above: sent outside the request layer, no reply
    "RequestDailyTasks",        // DailyTasks.h: RequestDailyTasks, DailyTasksReply
    "RequestDailyAward",        // DailyTasks.h: RequestDailyAward, DailyAwardReply
    "RequestStepNew",           // Home.h: RequestStepNew, StepNewReply (not read)
    "RequestChangeName",        // Home.h: RequestChangeName, ChangeNameReply
    "RequestHeroAdjust",        // HeroAdjust.h: RequestHeroAdjust, HeroAdjustReply
    "RequestChooseSex",         // Role.h: RequestChooseSex, ChooseSexReply
    "RequestArtSummonInfo",     // ArtSummon.h: RequestArtSummonInfo, ArtSummonInfoReply
    "RequestInvadingInfo",      // Invading.h: RequestInvadingInfo, InvadingInfoReply
    "RequestSendMessage",       // Chat.h: RequestSendMessage, SendMessageReply
    "RequestAdmireInfo",        // Admire.h: RequestAdmireInfo, AdmireInfoReply
    "RequestAdmire",            // Admire.h: RequestAdmire, AdmireReply
    "RequestMails",             // Social.h: RequestMails, MailsReply
    "RequestReadMail",          // Social.h: RequestReadMail, ReadMailReply
    "RequestOpenRanks",         // Social.h: RequestOpenRanks, OpenRanksReply
    "RequestFriendsInfo",       // Social.h: RequestFriendsInfo, FriendsInfoReply
    "RequestDelFriend",         // Social.h: RequestDelFriend, a Verdict
    "RequestFriendSend",        // Social.h: RequestFriendSend, a Verdict
    "RequestFriendRecv",        // Social.h: RequestFriendRecv, a Verdict
    "RequestConfirmFriend",     // Social.h: RequestConfirmFriend, a Verdict
    "RequestFriendsRecommand",  // Social.h: RequestFriendsRecommand, FriendsRecommandReply
    "RequestSearchFriend",      // Social.h: RequestSearchFriend, SearchFriendReply
    "RequestAddFriend",         // Social.h: RequestAddFriend, a Verdict
    "RequestStore",             // Shop.h: RequestStore, StoreReply
    "RequestStoreBuy",          // Shop.h: RequestStoreBuy, StoreBuyReply (the modes: ModeItems.h,
                                // RequestModeStoreBuy)
    "RequestVipBundles",        // Shop.h: RequestVipBundles, VipBundlesReply
    "RequestVipBagGet",         // Shop.h: RequestVipBagGet, VipBagGetReply
    "RequestSellItem",          // Bags.h: RequestSellItem, SellItemReply
    "RequestComposition",       // Composition.h: RequestComposition, CompositionReply (the wing bag:
                                // RequestWingComposition)
    "RequestSummonInfo",        // Summon.h: RequestSummonInfo, SummonInfoReply
    "RequestSummon",            // Summon.h: RequestSummon, SummonReply
    "RequestLineup",            // Growth.h: RequestLineup, LineupReply
    "RequestHeroUp",            // Growth.h: RequestHeroUp (modes 0-3) and its four replies
    "RequestEquipUp",           // Growth.h: RequestEquipStrong, RequestEquipRefine, RequestEquipOnceStrong
    "RequestWingInstall",       // WingInstall.h: RequestWingInstall, WingInstallReply
    "RequestHeroWakeup",        // HeroWakeup.h: RequestHeroWakeup, HeroWakeupReply
    "RequestPackage",           // Warehouse.h: RequestPackage, PackageReply
    "RequestUseItem",           // Warehouse.h: RequestUseItem, UseItemReply (the modes: ModeItems.h,
                                // RequestModeUseItem)
    "RequestHeroStore",         // SoulStore.h: RequestHeroStore, HeroStoreReply
    "RequestHeroStoreBuy",      // SoulStore.h: RequestHeroStoreBuy, HeroStoreBuyReply
    "RequestFlushHeroStore",    // SoulStore.h: RequestFlushHeroStore, FlushHeroStoreReply
    "RequestWakeEquip",         // WakeEquip.h: RequestWakeEquip, WakeEquipReply
    "RequestLordUp",            // Statue.h: RequestLordUp, LordUpReply
    "RequestArtSummon",         // ArtSummon.h: RequestArtSummon, ArtSummonReply
    "RequestArtStore",          // ArtSummon.h: RequestArtStore, ArtStoreReply
    "RequestArtStoreBuy",       // ArtSummon.h: RequestArtStoreBuy, ArtStoreBuyReply
    "RequestRelicSummon",       // RelicSummon.h: RequestRelicSummon, RelicSummonReply
    "RequestRelicSummonBuy",    // RelicSummon.h: RequestRelicSummonBuy, RelicSummonBuyReply
    "RequestHeroDown",          // Altar.h: RequestHeroDown, HeroDownReply
    "RequestEquipDown",         // Altar.h: RequestEquipDown, EquipDownReply
    "RequestTreasureDown",      // Altar.h: RequestTreasureDown, TreasureDownReply
    "RequestWingReset",         // Altar.h: RequestWingReset, WingResetReply
    "RequestHeroTransfer",      // Altar.h: RequestHeroTransfer, HeroTransferReply
    "RequestRelicOn",           // Relics.h: RequestRelicOn, RelicOnReply
    "RequestRelicUp",           // Relics.h: RequestRelicStar (mode 0), RequestRelicLevel (mode 1)
    "RequestRelicChange",       // Relics.h: RequestRelicChange, RelicChangeReply
    "RequestRelicActivate",     // Relics.h: RequestRelicActivate, RelicActivateReply
    "RequestRelicHeroUp",       // Relics.h: RequestRelicHeroUp (modes 0-2), RelicHeroUpReply
    "RequestTreasureUp",        // Treasure.h: RequestTreasureStrong, RequestTreasureGrade
    "RequestArtEquip",          // Artifacts.h: RequestArtEquip (artifact and part forms), ArtEquipReply
    "RequestArtcomUp",          // Artifacts.h: RequestArtcomUp (modes 0-2), ArtcomUpReply
    "RequestArtUp",             // Artifacts.h: RequestArtUp, ArtUpReply
    "RequestArtcomDown",        // Artifacts.h: RequestArtcomDown, ArtcomDownReply
    "RequestWingUp",            // WingGrowth.h: RequestWingUp (modes 0-3), WingUpReply
    "RequestWingRuby",          // WingGrowth.h: RequestWingRuby, WingRubyReply
    "RequestWingIns",           // WingGrowth.h: RequestWingIns, WingInsReply
    "RequestRubyCombine",       // WingGrowth.h: RequestRubyCombine, RubyCombineReply
    "RequestChangeSkin",        // Fashion.h: RequestChangeSkin, ChangeSkinReply
    "RequestSkinUp",            // Fashion.h: RequestSkinUp, SkinUpReply
    "RequestSkinDown",          // Fashion.h: RequestSkinDown, SkinDownReply
    "RequestArenaStore",        // ArenaStore.h: RequestArenaStore, ArenaStoreReply
    "RequestArenaBuy",          // ArenaStore.h: RequestArenaBuy, ArenaBuyReply
    "RequestRaidStore",         // RaidStore.h: RequestRaidStore, RaidStoreReply
    "RequestRaidStoreBuy",      // RaidStore.h: RequestRaidStoreBuy, RaidStoreBuyReply
    "RequestDailyScene",        // DailyScene.h: RequestDailyScene, DailySceneReply
    "RequestDailySceneFight",   // DailyScene.h: RequestDailySceneFight, DailySceneFightReply
    "RequestFireRaidInfo",      // FireRaid.h: RequestFireRaidInfo, FireRaidInfoReply
    "RequestFireRaidFight",     // FireRaid.h: RequestFireRaidFight (mode 0), RequestFireRaidSweep (mode 1)
    "RequestFireRaidChoice",    // FireRaid.h: RequestFireRaidChoice, a Verdict
    "RequestFireRaidReset",     // FireRaid.h: RequestFireRaidReset, FireRaidResetReply
    "RequestFireRaidRank",      // FireRaid.h: RequestFireRaidRank, FireRaidRankReply
    "RequestArenaInfo",         // Arena.h: RequestArenaInfo, ArenaInfoReply
    "RequestArenaFight",        // Arena.h: RequestArenaFight (challenge), RequestArenaSweep (sweep)
    "RequestArenaRanks",        // Arena.h: RequestArenaRanks, ArenaRanksReply
    "RequestWarTasks",          // WarAcademy.h: RequestWarTasks, WarTasksReply
    "RequestWarStart",          // WarAcademy.h: RequestWarStart, WarStartReply
    "RequestWarCancel",         // WarAcademy.h: RequestWarCancel, WarCancelReply
    "RequestWarComplete",       // WarAcademy.h: RequestWarComplete, WarCompleteReply
    "RequestStarInfo",          // StarPlatform.h: RequestStarInfo, StarInfoReply
    "RequestStarSelect",        // StarPlatform.h: RequestStarSelect, StarSelectReply
    "RequestStarAward",         // StarPlatform.h: RequestStarAward, StarAwardReply
    "RequestHotArenaInfo",      // HotArena.h: RequestHotArenaInfo, HotArenaInfoReply
    "RequestHotArenaFight",     // HotArena.h: RequestHotArenaFight (challenge and sweep), HotArenaFightReply
    "RequestHotArenaStore",     // HotArena.h: RequestHotArenaStore, HotArenaStoreReply
    "RequestHotArenaBuy",       // HotArena.h: RequestHotArenaBuy, HotArenaBuyReply
    "RequestRobInfo",           // Robbing.h: RequestRobInfo, RobInfoReply
    "RequestRobTreasure",       // Robbing.h: RequestRobTreasure (one or five fights), RequestRobOneKey
    "RequestRobTime",           // Robbing.h: RequestRobTime, RobTimeReply
    "RequestRobTimeProtect",    // Robbing.h: RequestRobTimeProtect, a Verdict
    "RequestLadderInfo",        // Ladder.h: RequestLadderInfo, LadderInfoReply
    "RequestLadderChoose",      // Ladder.h: RequestLadderChoose, LadderChooseReply (a Verdict)
    "RequestLadderFight",       // Ladder.h: RequestLadderFight, LadderFightReply
    "RequestLadderHonor",       // Ladder.h: RequestLadderHonor, LadderHonorReply
    "RequestHonorAward",        // Ladder.h: RequestHonorAward, HonorAwardReply
    "RequestLadderVideos",      // Ladder.h: RequestLadderVideos, LadderVideosReply
    "RequestWeekInfo",          // Week.h: RequestWeekInfo, WeekInfoReply
    "RequestWeekEnroll",        // Week.h: RequestWeekEnroll, WeekEnrollReply (a Verdict)
    "RequestWeekHaiXuan",       // Week.h: RequestWeekHaiXuan, WeekHaiXuanReply
    "RequestWeekGroups",        // Week.h: RequestWeekGroups, WeekGroupsReply
    "RequestWeekViewGroup",     // Week.h: RequestWeekViewGroup, WeekViewGroupReply
    "RequestWeekVideo",         // Week.h: RequestWeekVideo, WeekVideoReply
    "RequestWeekBet",           // Week.h: RequestWeekBet, WeekBetReply (a Verdict)
    "RequestWeekStore",         // Week.h: RequestWeekStore, WeekStoreReply
    "RequestWeekStoreBuy",      // Week.h: RequestWeekStoreBuy, WeekStoreBuyReply
    "RequestBossInfo",          // Boss.h: RequestBossInfo, BossInfoReply
    "RequestBossLife",          // Boss.h: RequestBossLife, BossLifeReply
    "RequestBossFight",         // Boss.h: RequestBossFight, BossFightReply
    "RequestBossCourage",       // Boss.h: RequestBossCourage, BossCourageReply
    "RequestBossRank",          // Boss.h: RequestBossRank, BossRankReply
    "RequestBossGroupRank",     // Boss.h: RequestBossGroupRank, BossGroupRankReply
    "RequestRuneInfo",          // Rune.h: RequestRuneInfo, RuneInfoReply
    "RequestRuneHammer",        // Rune.h: RequestRuneHammer, RuneHammerReply
    "RequestRuneDig",           // Rune.h: RequestRuneDig, RuneDigReply
    "RequestRuneFight",         // Rune.h: RequestRuneFight, RuneFightReply
    "RequestRuneStep",          // Rune.h: RequestRuneStep, RuneStepReply
    "RequestRuneReset",         // Rune.h: RequestRuneReset, RuneResetReply
    "RequestGetRuneAwards",     // Rune.h: RequestGetRuneAwards, GetRuneAwardsReply
    "RequestRuneStore",         // Rune.h: RequestRuneStore, RuneStoreReply
    "RequestRuneStoreBuy",      // Rune.h: RequestRuneStoreBuy, RuneStoreBuyReply
    "RequestForheroInfo",       // Forhero.h: RequestForheroInfo, ForheroInfoReply (result not read)
    "RequestForheroBuy",        // Forhero.h: RequestForheroBuy, ForheroBuyReply (a Verdict)
    "RequestForheroGet",        // Forhero.h: RequestForheroGet, ForheroGetReply
    "RequestFestivalInfo",      // Festival.h: RequestFestivalInfo, FestivalInfoReply
    "RequestFestivalGet",       // Festival.h: RequestFestivalGet, FestivalGetReply
    "RequestFestivalBuy",       // Festival.h: RequestFestivalBuy, FestivalBuyReply
    "RequestDuoBaoInfo",        // DuoBao.h: RequestDuoBaoInfo, DuoBaoInfoReply (result not read)
    "RequestDuoBaoRider",       // DuoBao.h: RequestDuoBaoRider, DuoBaoRiderReply
    "RequestDuoBaoSingle",      // DuoBao.h: RequestDuoBaoSingle, DuoBaoSingleReply
    "RequestDuoBaoSpend",       // DuoBao.h: RequestDuoBaoSpend, DuoBaoSpendReply
    "RequestDuoBaoScore",       // DuoBao.h: RequestDuoBaoScore, DuoBaoScoreReply
    "RequestDuoBaoStore",       // DuoBao.h: RequestDuoBaoStore, DuoBaoStoreReply
    // The limited-time event hub.
    "RequestTigerInfo",         // Tiger.h: RequestTigerInfo, TigerInfoReply (a refusal is silent)
    "RequestTigerGet",          // Tiger.h: RequestTigerGet, TigerGetReply
    "RequestTigerBuy",          // Tiger.h: RequestTigerBuy, TigerBuyReply
    "RequestTigerSpin",         // Tiger.h: RequestTigerSpin, TigerSpinReply
    "RequestTigerRider",        // Tiger.h: RequestTigerRider, TigerRiderReply
    "RequestGroupInfo",         // Guild.h: RequestGroupInfo, GroupInfoReply
    "RequestGroupRecommands",   // Guild.h: RequestGroupRecommands, GroupRecommandsReply
    "RequestGroupJoin",         // Guild.h: RequestGroupJoin, GroupJoinReply (a Verdict)
    "RequestGroupCreate",       // Guild.h: RequestGroupCreate, GroupCreateReply (a Verdict)
    "RequestGroupFindName",     // Guild.h: RequestGroupFindName, GroupFindNameReply
    "RequestGroupFindId",       // Guild.h: RequestGroupFindId, GroupFindIdReply
    "RequestGroupSceneInfo",    // Guild.h: RequestGroupSceneInfo, GroupSceneInfoReply
    "RequestGroupSceneOver",    // Guild.h: RequestGroupSceneOver, GroupSceneOverReply
    "RequestGroupDonateInfo",   // Guild.h: RequestGroupDonateInfo, GroupDonateInfoReply
    "RequestGroupStore",        // Guild.h: RequestGroupStore, GroupStoreReply
    "RequestGroupApprove",      // GuildHall.h: RequestGroupApprove, GroupApproveReply (a Verdict)
    "RequestGroupApproveMode",  // GuildHall.h: RequestGroupApproveMode, GroupApproveModeReply (a Verdict)
    "RequestGroupModify",       // GuildHall.h: RequestGroupModify, GroupModifyReply (a Verdict)
    "RequestGroupKick",         // GuildHall.h: RequestGroupKick, GroupKickReply (a Verdict)
    "RequestGroupImpeach",      // GuildHall.h: RequestGroupImpeach, GroupImpeachReply (a Verdict)
    "RequestChargeInfo",        // Charge.h: RequestChargeInfo, ChargeInfoReply (no `result` read)
    "RequestCharge",            // Charge.h: RequestCharge, ChargeReply (a Verdict)
    // The guild feed, the notices, leaving and the rankings.
    "RequestGroupMessage",  // GuildFeed.h: RequestGroupMessage, GroupMessageReply (`result` not read)
    "RequestGroupNotify",   // GuildFeed.h: RequestGroupNotify, GroupNotifyReply (a Verdict, "" or null)
    "RequestGroupDesc",     // GuildFeed.h: RequestGroupDesc, GroupDescReply (a Verdict, "" or null)
    "RequestGroupLeave",    // GuildFeed.h: RequestGroupLeave, GroupLeaveReply (a Verdict, "" or null)
    "RequestGroupRanks",    // GuildFeed.h: RequestGroupRanks, GroupRanksReply (`result` not read)
    // The guild raid's challenges, extra challenges and awards.
    "RequestGroupSceneFight",       // GuildRaid.h: GroupSceneFightReply ("" or null)
    "RequestGroupSceneBuyCount",    // GuildRaid.h: GroupSceneBuyCountReply ("" or null)
    "RequestGroupSceneAwards",      // GuildRaid.h: GroupSceneAwardsReply (`result` not read)
    "RequestGroupGetSceneAwards",   // GuildRaid.h: GroupGetSceneAwardsReply ("" or null)
    "RequestGroupSceneOverAwards",  // GuildRaid.h: GroupSceneOverAwardsReply ("" or null)
    // The mine map.
    "RequestMineEnter",       // Mine.h: RequestMineEnter, MineEnterReply ("" only)
    "RequestMineLeave",       // Mine.h: RequestMineLeave, MineLeaveReply (not read)
    "RequestMineMove",        // Mine.h: RequestMineMove, MineMoveReply
    "RequestMineLook",        // Mine.h: RequestMineLook, MineLookReply (a Verdict, "" or null)
    "RequestMineAction",      // Mine.h: RequestMineAction, MineActionReply
    "RequestMineHarvest",     // Mine.h: RequestMineHarvest, MineHarvestReply
    "RequestMineAccelerate",  // Mine.h: RequestMineAccelerate, MineAccelerateReply
    "RequestMineEnhance",     // Mine.h: RequestMineEnhance, MineEnhanceReply
    "RequestMineBuyEnergy",   // Mine.h: RequestMineBuyEnergy, MineBuyEnergyReply
    // The donations and the guild store.
    "RequestGroupDonate",       // GuildStore.h: RequestGroupDonate, GroupDonateReply (a Verdict, "" or null)
    "RequestGroupDonateAward",  // GuildStore.h: RequestGroupDonateAward, GroupDonateAwardReply ("" or null)
    "RequestGroupStoreBuy",     // GuildStore.h: RequestGroupStoreBuy, GroupStoreBuyReply ("" or null)
    // The mysterious treasure.
    "RequestTreasureInfo",    // MysteriousTreasure.h: RequestTreasureInfo, TreasureInfoReply (no result)
    "RequestTreasureDig",     // MysteriousTreasure.h: RequestTreasureDig, TreasureDigReply
    "RequestTreasureFlush",   // MysteriousTreasure.h: RequestTreasureFlush, TreasureFlushReply
    "RequestTreasureDouble",  // MysteriousTreasure.h: RequestTreasureDouble, TreasureDoubleReply
    "RequestTreasureRank",    // MysteriousTreasure.h: RequestTreasureRank, TreasureRankReply
    // Invading.h, each request with its reply: the invasion's monster, tiers and ranking, the sign-in, a
    // tier's claim, the fragment purchase, the attack and the revival.
    "RequestInvadingDebrisAttackInfo",
    "RequestInvadingChargeAwardInfo",
    "RequestInvadingRanksInfo",
    "RequestInvadingLoginAward",
    "RequestInvadingChargeAward",
    "RequestBuyDebris",
    "RequestInvadingDebrisAttack",
    "RequestBuyResurgence",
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
