// The events that more than one module raises or hears: the overlay's dialogs and popups that other screens
// open and the answers they hear, the red dots, the feeds of the idle stage screen, the carnival and
// mission updates, and what the battle playback raises for the screens that show it. A screen raises or
// hears another feature's event through this header, never through that feature's screen header.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "client/logic/GameUserEvents.h"

namespace client {

struct AwardBean;

// ---- The overlay: red dots, the tutorial's step start, its dialogs and popups and their answers ----

// A feature's red dot changed; the overlay keeps the dots of its five bottom tabs. An absent `on` leaves
// the dot as it is.
struct RedPointTrigger {
  static constexpr std::string_view Name = "Red_Point_Trigger";
  std::string key;
  std::optional<bool> on;
};

// The artifact summon's word on its free single purchase, heard by the artifact screen's dot; without a
// flag the artifact screen only computes its dot again.
struct ArtCallRedPointTrigger {
  static constexpr std::string_view Name = "ArtCall_Red_Point_Trigger";
  std::optional<bool> free;
};

// A tutorial step starts: whatever could cover the guided control closes.
struct InvokeNewbieGuide {
  static constexpr std::string_view Name = "Invoke_Newbie_Guide";
};

struct OpenBattleFormation {
  static constexpr std::string_view Name = "Open_Battle_Formation";
};

// What the asker of the confirm box gets back with its answer: a text tag or a flag.
using DialogUserdata = std::variant<bool, std::string>;

// The confirm box; `userdata` comes back unchanged with the answer. All three are required.
struct OpenTip01Panel {
  static constexpr std::string_view Name = "Open_Tip01_Panel";
  std::optional<std::string> title;
  std::optional<std::string> content;
  std::optional<DialogUserdata> userdata;
};

// Which opening of an overlay dialog an answer belongs to: the number its opening call gave back (0 for
// an opening that was refused). A dialog answers each opening at most once, and never an earlier opening
// after it was opened again, so an asker that keeps its number cannot take another screen's answer.
using DialogOpening = uint64_t;

// The confirm box's answer: true for "ok", false for "cancel", with the asker's userdata unchanged.
struct CloseTip01Panel {
  static constexpr std::string_view Name = "Close_Tip01_Panel";
  bool okPressed = false;
  DialogUserdata userdata;
  DialogOpening opening = 0;
};

// The buy-count dialog's answer: not confirmed (no item, no count) or confirmed with the count shown.
struct BuyPropClick {
  static constexpr std::string_view Name = "BuyProp_Click";
  bool confirmed = false;
  std::optional<int64_t> itemId;
  std::optional<int64_t> count;
  DialogOpening opening = 0;
};

// The use-count dialog's answer, shaped as the buy-count dialog's.
struct BatchUseBtnClick {
  static constexpr std::string_view Name = "BatchUseBtnClick";
  bool confirmed = false;
  std::optional<int64_t> itemId;
  std::optional<int64_t> count;
  DialogOpening opening = 0;
};

// The select-award page's answer: the chosen award, its count and its place in the list (from 1).
struct SelectClick {
  static constexpr std::string_view Name = "Select_Click";
  int64_t awardId = 0;
  int64_t count = 0;
  int64_t position = 0;
  DialogOpening opening = 0;
};

// A get-way row jumped to another screen: the select-award page closes.
struct GoGetHero {
  static constexpr std::string_view Name = "Go_Get_Hero";
};

struct OpenHeroInfoPanel {
  static constexpr std::string_view Name = "Open_HeroInfo_Panel";
  int64_t heroId = 0;
  int64_t tab = 2;
  std::optional<int64_t> quality;
  std::optional<int64_t> lookId;
};

struct OpenHeroGetPanel {
  static constexpr std::string_view Name = "Open_HeroGet_Panel";
  int64_t id = 0;
};

// Given a count, the asking screen's price for that whole count: currency id, amount, currency id, ...
using BuyPropCost = std::function<std::vector<int64_t>(int64_t count)>;

struct OpenBuyPropPanel {
  static constexpr std::string_view Name = "Open_BuyProp_Panel";
  std::optional<int64_t> itemId;
  BuyPropCost cost;
  std::string tip;
  int64_t maximum = 0;  // 0: no maximum
};

// Awards as a reply carries them (records/AwardBean.h).
struct OpenFloatAwardsPanel {
  static constexpr std::string_view Name = "Open_FloatAwards_Panel";
  std::vector<AwardBean> awards;
};

struct OpenBatchUsePanel {
  static constexpr std::string_view Name = "Open_BatchUse_Panel";
  std::optional<int64_t> itemId;
};

struct OpenEquipFragInfoPanel {
  static constexpr std::string_view Name = "Open_EquipFragInfo_Panel";
  int64_t id = 0;
  std::optional<int64_t> tab;
};

struct OpenItemFragInfoPanel {
  static constexpr std::string_view Name = "Open_ItemFragInfo_Panel";
  int64_t id = 0;
  std::optional<int64_t> tab;
};

struct CloseHeroInfoPanel {
  static constexpr std::string_view Name = "Close_HeroInfo_Panel";
};

// A get-way row of the hero popups leads to another screen: the pages that covered it close.
// Raised as the overlay's pages close, for the screens whose own page they covered.
struct GetHeroHide {
  static constexpr std::string_view Name = "Get_Hero_Hide";
};
struct HideEquipDetailsEvent {
  static constexpr std::string_view Name = "Hide_Equip_Details";
};
struct HideHeroDetailsEvent {
  static constexpr std::string_view Name = "Hide_Hero_Details";
};
// The reveal's summon-again button, after "Get_Hero_Hide": the summon kind and the cost in gems (0 with
// a token; none for the basic summon).
struct GetHeroAgain {
  static constexpr std::string_view Name = "Get_Hero_Again";
  int64_t kind = 0;
  std::optional<int64_t> cost;
};

// ---- The idle stage screen: what other screens feed it, and what it announces ----

// A counted action succeeded somewhere: task `key` (1..12; absent is refused) moves on by `count`
// (absent: 1).
struct UpdateDailyTaskProgress {
  static constexpr std::string_view Name = "Update_DailyTask_Progress";
  std::optional<int64_t> key;
  std::optional<int64_t> count;
};

// A feature behind one of the stage screen's buttons announces its dot; the stage screen folds the nine
// keys into "Scene". An absent `on` is refused.
struct InitSceneRedPoint {
  static constexpr std::string_view Name = "Init_Scene_Red_Point";
  std::string key;
  std::optional<bool> on;
};

// Broadcast once, when the idle stage screen first starts after login: the red-point feeders compute.
inline constexpr std::string_view kInitRedPoint = "Init_Red_Point";

// A progress report for the carnival: a won boss challenge (1, the stage reached); one hero store
// refresh (15, 1, counting) or purchase (16, 1, counting). `counting`: the value adds to the count.
struct UpdateCarnivalProgress {
  static constexpr std::string_view Name = "Update_Carnival_Progress";
  int64_t kind = 0;
  int64_t value = 0;
  bool counting = false;
};
// A progress report for the activity screen's campaign: won arena challenges and swept arena fights
// (9, count), won rob fights (8, count).
struct UpdateCampaignProgress {
  static constexpr std::string_view Name = "Update_Campaign_Progress";
  int64_t key = 0;
  int64_t count = 0;
};
inline constexpr std::string_view kFlushMissions = "Flush_Missions";

// A progress report for the limited-time activities: a gem infusion of a relic is (1, 2).
struct UpdateLimitActivityProgress {
  static constexpr std::string_view Name = "Update_LimitActivity_Progress";
  int64_t kind = 0;
  int64_t value = 0;
};

// ---- The battle: what applying an order's entries raises (sides 1 left and 2 right, slots 1 to 6) ----

struct HeroBloodEvent {
  static constexpr std::string_view Name = "Hero_Blood";
  int side = 0;
  int slot = 0;
  double share = 0;  // life / maxlife
};

struct HeroDeadEvent {
  static constexpr std::string_view Name = "Hero_Dead";
  int side = 0;
  int slot = 0;
};

struct HeroRebornEvent {
  static constexpr std::string_view Name = "Hero_Reborn";
  int side = 0;
  int slot = 0;
  double share = 0;
  int64_t anger = 0;
};

struct SetHeroAngerEvent {
  static constexpr std::string_view Name = "Set_Hero_Anger";
  int side = 0;
  int slot = 0;
  int64_t anger = 0;
};

struct BattleFloatTipEvent {
  static constexpr std::string_view Name = "Battle_Float_Tip";
  int side = 0;
  int slot = 0;
  std::string
      style;  // the floating-text template: "redblood", "greenblood", "goldblood", "redletter", "greenletter"
  std::string text;
};

class BattleRecord;
enum class BattleType : int;

// What the playback raises for the screens, in playing order.
struct BattleInitEvent {
  static constexpr std::string_view Name = "Battle_Init";
  BattleRecord* report = nullptr;
};
struct BattleStartTipEvent {
  static constexpr std::string_view Name = "Battle_Start_Tip";
  bool shown = false;
};
struct BattleRoundEvent {
  static constexpr std::string_view Name = "Battle_Round";
  int64_t round = 0;
};
inline constexpr std::string_view kCloseRoleUI = "Close_Role_UI";
inline constexpr std::string_view kOpenRoleUI = "Open_Role_UI";
inline constexpr std::string_view kSceneBattleEnd = "Scene_Battle_End";
struct BattleSkillShowEvent {
  static constexpr std::string_view Name = "Battle_Skill_Show";
  int side = 0;
  int banner = 0;  // 1 to 3
};
struct BattleSkillNameSetEvent {
  static constexpr std::string_view Name = "Battle_SkillName_Set";
  int side = 0;
  std::string name;
};
struct BloodUIMoveEvent {
  static constexpr std::string_view Name = "Battle_Start_Blood_UI_Move";
  int lane = 0;  // -1 top, 0 middle, 1 bottom
  double seconds = 0;
  int slot = 0;
  int side = 0;
};
struct BloodUIRollbackEvent {
  static constexpr std::string_view Name = "Battle_Start_Blood_UI_Rollback";
  double seconds = 0;
  int slot = 0;
  int side = 0;
};
struct BattleReportEvent {
  static constexpr std::string_view Name = "Battle_Report";
  int side = 0;
  std::string text;
};
struct BattleTotalBloodEvent {
  static constexpr std::string_view Name = "Battle_Total_Blood";
  int64_t left = 0, right = 0;
  double leftShare = 0, rightShare = 0;
};
// The idle line-up placed on entering the idle stage: hero ids of the six battle positions (0: empty).
struct InitSceneHerosEvent {
  static constexpr std::string_view Name = "Init_Scene_Heros";
  std::array<int64_t, 6> heroes{};
};
struct BattleEndTipEvent {
  static constexpr std::string_view Name = "Battle_End_Tip";
  BattleRecord* report = nullptr;
  BattleType type{};
};

}  // namespace client
