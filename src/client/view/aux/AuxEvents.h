// The events the overlay listens to: red dots, power changes, the tutorial's step start, and the requests
// of other screens to open one of its dialogs or popups.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/common/RedPointEvents.h"
#include "client/logic/GameUserEvents.h"
#include "host/core/Json.h"

namespace client {

// A tutorial step starts: whatever could cover the guided control closes.
struct InvokeNewbieGuide {
  static constexpr std::string_view Name = "Invoke_Newbie_Guide";
};

struct OpenBattleFormation {
  static constexpr std::string_view Name = "Open_Battle_Formation";
};

// The confirm box; `userdata` comes back unchanged with the answer. All three are required.
struct OpenTip01Panel {
  static constexpr std::string_view Name = "Open_Tip01_Panel";
  std::optional<std::string> title;
  std::optional<std::string> content;
  std::optional<host::Json> userdata;
};

// Which opening of an overlay dialog an answer belongs to: the number its opening call gave back (0 for
// an opening that was refused). A dialog answers each opening at most once, and never an earlier opening
// after it was opened again, so an asker that keeps its number cannot take another screen's answer.
using DialogOpening = uint64_t;

// The confirm box's answer: true for "ok", false for "cancel", with the asker's userdata unchanged.
struct CloseTip01Panel {
  static constexpr std::string_view Name = "Close_Tip01_Panel";
  bool okPressed = false;
  host::Json userdata;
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

// Awards as a reply carries them ({id, count, hid} entries).
struct OpenFloatAwardsPanel {
  static constexpr std::string_view Name = "Open_FloatAwards_Panel";
  host::Json awards;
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

}  // namespace client
