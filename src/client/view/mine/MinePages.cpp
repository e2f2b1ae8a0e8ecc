// The mine popup's three pages, the yield so far, occupying, attacking, speeding up and extending.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "client/Client.h"
#include "client/common/ModeRules.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/RichText.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Mine.h"
#include "client/records/RecordRows.h"
#include "client/system/Time.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/mine/BattlePanel.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/minegame/MineGame.h"
#include "host/scene/Widgets.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

std::string Num(int64_t n) { return host::FormatNumber(n); }
// The dialogs opened by OnSpeedUpClick and OnExtendClick carry these tags as userdata, and
// OnConfirm reads them back to tell which question was answered. Change a tag's form in both
// places together.
constexpr std::string_view kSpeedUpTag = "mine_speed_up";
// A prefix only: OnExtendClick appends the mode, so mode 2 travels as "mine_enhance_2" and
// OnConfirm parses the digits after the prefix.
constexpr std::string_view kEnhanceTag = "mine_enhance_";

}  // namespace

// The daily number of mine attempts for the player's VIP level. A missing row or field counts as
// 0, which makes OnOccupyClick refuse every attempt.
int64_t BattlePanel::MattNum() const {
  const auto row = client.Get<Parser>().GetVip(ConfigKey(client.Get<GameUser>().GetVipLevel()));
  return row ? row->Int("mattnum").value_or(0) : 0;
}

// Looks the mine up afresh on each call, because pushes can change the world while the popup is
// open. The remembered node is first turned into the mine's anchor, the key of the mines map. The
// pointer goes into that map, so use it at once and don't keep it for a reply. Null when no mine
// was chosen, the world is gone, or the record no longer exists.
MineSpotStruct* BattlePanel::CurrentMine() {
  if (!currentMine_ || !mine.world) return nullptr;
  const int64_t anchor = mine.world->MineAnchorOf(*currentMine_);
  if (anchor == -1) return nullptr;
  const auto found = mine.world->mines.find(anchor);
  return found == mine.world->mines.end() ? nullptr : &found->second;
}

// Pairs each of the row's three goods lists with the cd of the same index and lets MineYield work
// out the amounts from the occupation time up to now. Without a table row it passes no lines. The
// callers read the result as (id, count).
std::vector<std::pair<int64_t, int64_t>> BattlePanel::YieldSoFar(const MineSpotStruct& spot) const {
  const auto row = client.Get<Parser>().Records().Rows().Mine(spot.key);
  std::vector<MineYieldLine> lines;
  if (row)
    for (std::size_t i = 0; i < 3; ++i) lines.push_back({row->good[i], row->cd[i]});
  return MineYield(lines, spot.goods, spot.occupyTime, nowtime(client));
}

// Picks one of three pages: free mine, the player's own, or someone else's. The node is remembered
// only after the lookup succeeds, so a miss leaves the earlier choice and the popup as they were.
void BattlePanel::ShowMinePop(int64_t node) {
  if (!mine.world || !mine.self) return;
  MineSpotStruct* spot = mine.world->GetMine(node, host.log);
  if (!spot) return;
  currentMine_ = node;
  // -1 means the player doesn't stand beside the mine. The mine can still be looked at then, but
  // the action button and the attempts line stay hidden.
  const bool next = spot->NeighbourDirection(mine.self->pos, host.log) != -1;
  SetShown(minePop_, true);
  for (const host::NodeRef* page : {&nobody_, &myself_, &their_}) SetShown(*page, false);
  // Reset for every page; SetMyselfInfo sets it again when the player's own mine has run out.
  mineEnded_ = false;
  const auto row = client.Get<Parser>().Records().Rows().Mine(spot->key);
  const std::string title = row ? row->name : std::string();
  const int64_t allowed = MattNum();
  // Clamped at zero, since the attempts used can exceed the allowance: 7 used of 5 allowed shows
  // 0/5, not -2/5.
  const std::string tip =
      "今日剩余占領次數:" + Num(std::max<int64_t>(allowed - mine.self->attack, 0)) + "/" + Num(allowed);
  const int64_t role = client.Get<GameUser>().role.id;
  const ConfigRows& rows = client.Get<Parser>().Rows();
  if (!spot->IsOccupied()) {
    host::Node* page = nobody_.get();
    if (!page) return;
    page->SetActive(true);
    SetCellText(*page, "Title", title);
    // The set drops goods that occur in more than one list and orders them by id. Ids sit at the
    // even positions, so {7, 20, 9, 5} gives 7 and 9. Writing the bound as k + 1 < size skips an
    // unpaired last value and is also right for an empty list, where size - 1 would wrap around.
    std::set<int64_t> ids;
    if (row)
      for (const std::vector<int64_t>& list : row->good)
        for (std::size_t k = 0; k + 1 < list.size(); k += 2) ids.insert(list[k]);
    std::vector<Reward> cells;
    // Nothing has been mined yet, so the count is a plain 1 and the cell only shows which good the
    // mine gives.
    for (int64_t id : ids) cells.push_back({.id = id, .count = 1});
    FillPageList(*page, nobodyCells_, cells);
    ShowCellPart(*page, "OccupyBtn", next);
    ShowCellPart(*page, "Tip", next);
    SetCellText(*page, "Tip", tip);
    return;
  }
  if (spot->uid == role) {
    SetMyselfInfo(*spot, YieldSoFar(*spot));
    return;
  }
  host::Node* page = their_.get();
  if (!page) return;
  page->SetActive(true);
  SetCellText(*page, "Title", title);
  std::vector<Reward> cells;
  for (const auto& [id, count] : YieldSoFar(*spot)) cells.push_back({.id = id, .count = count});
  FillPageList(*page, theirCells_, cells);
  SetCellText(*page, "Level", "等級：" + Num(spot->level));
  SetCellText(*page, "Power", "戰力：" + Num(spot->power));
  SetCellText(*page, "Name", PlayerName(host.log, rows, spot->skin, spot->name));
  SetHead(*page, spot->skin, std::nullopt);
  SetCellText(*page, "Time", "占領時間:" + ConvertTime(static_cast<double>(spot->countdown)));
  ShowCellPart(*page, "FightBtn", next);
  ShowCellPart(*page, "Tip", next);
  SetCellText(*page, "Tip", tip);
}

// A given quality wins; otherwise the hero's table row decides, and 1 stands in when there is no
// row. Frame and icon are handled separately, so a page lacking one still gets the other.
void BattlePanel::SetHead(host::Node& page, int64_t hero, std::optional<int64_t> quality) {
  host::Node* head = page.Find("Head");
  if (!head) return;
  const auto row = client.Get<Parser>().Rows().GetHero(hero);
  const auto picture = FramePicture(quality.value_or(row ? row->quality : 1), false);
  if (host::Node* frame = head->Find("Frame"))
    if (host::Ref<host::Image> image(*frame); image && picture)
      image->sprite = host.resources.LoadSpriteFromBundle("sharebg", *picture);
  if (host::Node* icon = head->Find("Icon"))
    if (host::Ref<host::Image> image(*icon); image) image->sprite = client.Get<Resource>().GetSprite(hero);
}

// Hides the other two pages itself, so it doesn't depend on ShowMinePop having done so. Whether
// the countdown has run out decides between the running controls (time, speed-up, extensions) and
// the accept button.
void BattlePanel::SetMyselfInfo(const MineSpotStruct& spot,
                                const std::vector<std::pair<int64_t, int64_t>>& awards) {
  host::Node* page = myself_.get();
  if (!page) return;
  SetShown(nobody_, false);
  SetShown(their_, false);
  page->SetActive(true);
  const auto row = client.Get<Parser>().Records().Rows().Mine(spot.key);
  if (row) SetCellText(*page, "Title", row->name);
  std::vector<Reward> cells;
  // Goods that haven't yielded anything yet get no cell.
  for (const auto& [id, count] : awards)
    if (count > 0) cells.push_back({.id = id, .count = count});
  FillPageList(*page, myselfCells_, cells);
  const bool ended = spot.countdown <= 0;
  mineEnded_ = ended;
  ShowCellPart(*page, "Time", !ended);
  ShowCellPart(*page, "SpeedBtn", !ended);
  ShowCellPart(*page, "AcceptBtn", ended);
  for (int i = 1; i <= 3; ++i) {
    const std::string part = "Extend" + std::to_string(i);
    ShowCellPart(*page, part, !ended);
    if (host::Node* button = page->Find(part)) {
      // One extension per occupation: once enhance is above 0, all three buttons get the same
      // grey, unclickable state that OnConfirm gives them after a successful reply.
      SomeAidTools{client}.GrayAndCancelClick(button, spot.enhance > 0, spot.enhance <= 0, true);
      // Buttons are named from 1, the row's add list counts from 0: "Extend3" reads add[2]. Each
      // entry holds seconds, then the gem price, so {7200, 50} reads as 2 hours for 50.
      const auto at = static_cast<std::size_t>(i - 1);
      const std::vector<int64_t> pair = row && at < row->add.size() ? row->add[at] : std::vector<int64_t>{};
      if (pair.size() >= 2)
        SetCellText(*button, "Text",
                    host::FormatNumber(static_cast<double>(pair[0]) / 3600) + "小時 " + Num(pair[1]));
    }
  }
  if (!ended) SetCellText(*page, "Time", "占領時間:" + ConvertTime(static_cast<double>(spot.countdown)));
  const ConfigRows& rows = client.Get<Parser>().Rows();
  SetCellText(*page, "Level", "等級：" + Num(spot.level));
  SetCellText(*page, "Power", "戰力：" + Num(spot.power));
  SetCellText(*page, "Name", PlayerName(host.log, rows, spot.skin, spot.name));
  // The player's own frame follows the lord's current quality, not the hero table that SetHead
  // would otherwise use.
  SetHead(*page, spot.skin, client.Get<GameUser>().GetLordQuality());
}

void BattlePanel::ShowMyselfMineInfo() {
  // The delayed call belongs to ownPopup_, which is renewed before each new schedule.
  ownPopup_.Renew();
  host.tween.DelayedCall(
      1.5,
      [this] {
        // Everything is tested again when the delay ends: within 1.5 seconds the screen may have
        // closed, the world been dropped, or the mine finished or changed hands.
        if (!shown_ || !mine.self || !mine.self->IsOccupyingMine() || !mine.world) return;
        const auto found = mine.world->mines.find(mine.self->mineId);
        if (found == mine.world->mines.end() || found->second.uid != client.Get<GameUser>().role.id) return;
        ShowMinePop(found->first);
      },
      {.owner = &ownPopup_});
}

// ---- Occupy and attack ----

void BattlePanel::OnOccupyClick() {
  MineSpotStruct* spot = CurrentMine();
  if (!mine.self) return;
  // A mine that has vanished passes this test on purpose and is reported further down, after the
  // attempts check.
  if (spot && spot->NeighbourDirection(mine.self->pos, host.log) == -1) {
    host.log.LogError("BattlePanel.OnOccupyClick error,the mine is not next to the player");
    return;
  }
  if (mine.self->attack >= MattNum()) {
    client.overlay().Toast("今日攻打礦石次數已用完，請提升VIP等級");
    return;
  }
  if (!spot) {
    client.overlay().Toast("此處礦石已消失！");
    return;
  }
  // The anchor, not the clicked node, goes to the server, and the mine's table key travels in the
  // level field.
  const int64_t anchor = spot->pos;
  actionGuard_.Send(client.Get<Network>(),
                    protocol::RequestMineAction{.mode = 4, .dir = anchor, .id = anchor, .level = spot->key},
                    [this](const protocol::MineActionReply& r) {
                      if (Refused(r.result)) return;
                      // The attempt is counted only once the server accepts it. The figure is
                      // tested again because it may have been dropped while the request was under
                      // way.
                      if (mine.self) ++mine.self->attack;
                      CloseMinePop();
                    });
}

void BattlePanel::OnAttackClick() {
  MineSpotStruct* spot = CurrentMine();
  if (!mine.self) return;
  if (spot && spot->NeighbourDirection(mine.self->pos, host.log) == -1) {
    host.log.LogError("BattlePanel.OnAttackClick error,the mine is not next to the player");
    return;
  }
  if (!spot) {
    client.overlay().Toast("礦石建筑已消失");
    CloseMinePop();
    return;
  }
  // The popup may be out of date: since it opened, the mine can have become free or the player's
  // own, and neither can be attacked.
  if (!spot->IsOccupied() || spot->uid == client.Get<GameUser>().role.id) {
    host.log.LogError("BattlePanel.OnAttackClick error,the mine is free or the player's own");
    client.overlay().Toast("礦石建筑已更新");
    CloseMinePop();
    return;
  }
  // Copied because the reply arrives later, when the record behind spot may already be gone from
  // the world.
  const int64_t anchor = spot->pos, key = spot->key, skin = spot->skin;
  const std::string name = spot->name;
  actionGuard_.Send(client.Get<Network>(),
                    protocol::RequestMineAction{.mode = 4, .dir = anchor, .id = anchor, .level = key},
                    [this, key, skin, name](const protocol::MineActionReply& r) {
                      if (Refused(r.result)) return;
                      if (mine.self) ++mine.self->attack;
                      // A defeat is written as a report, a victory adds its awards to the summary.
                      // The battle is launched from the reply's body in both cases, so the outcome
                      // is already known before it plays.
                      if (!r.won)
                        WriteReport(6, {Num(skin), name, Num(key)});
                      else
                        AddToSummary(r.awards);
                      CloseMinePop();
                      const std::string own = client.Get<GameUser>().GetLordName();
                      launcher_.Launch(r.body, {.type = BattleType::NormalBattle,
                                                .names = BattleNames{own, name, own, name},
                                                .onExit = [] {}});
                    });
}

// ---- Speed-up and extension ----

void BattlePanel::OnSpeedUpClick() {
  // Only asks the question; the request goes out from OnConfirm. The price shown comes from the
  // countdown at this moment, while the gems taken off later are those the reply names.
  if (!currentMine_) return;
  MineSpotStruct* spot = CurrentMine();
  if (!spot) {
    host.log.LogError("BattlePanel.OnSpeedUpClick error,the mine is gone");
    return;
  }
  const auto row = client.Get<Parser>().Records().Rows().Mine(spot->key);
  const int64_t price = MineSpeedUpPrice(spot->countdown, row ? row->cost : 0);
  AuxExPanelOnOpenTip01Panel(client, {.title = "加速確認",
                                      .content = "是否花費" + Num(price) + "鉆石進行加速",
                                      .userdata = DialogUserdata(std::string(kSpeedUpTag))});
}

// The state tests before a paid request: a toast and nothing when the mine changed meanwhile.
MineSpotStruct* BattlePanel::OwnMineStill() {
  // Needed because time passes while the dialog is open: the mine may have finished, become free
  // or been taken. Each case has its own toast, and null tells OnConfirm to send nothing.
  MineSpotStruct* spot = CurrentMine();
  if (!spot) {
    client.overlay().Toast("礦石計時已完成");
    return nullptr;
  }
  if (!spot->IsOccupied()) {
    client.overlay().Toast("礦石已更新");
    return nullptr;
  }
  if (spot->uid != client.Get<GameUser>().role.id) {
    client.overlay().Toast("礦石已被占領");
    return nullptr;
  }
  return spot;
}

void BattlePanel::OnExtendClick(int mode) {
  // The tests run from existence through occupation to ownership. The first failure closes a popup
  // that no longer matches the mine; an extension already made leaves it open.
  if (!currentMine_) {
    client.overlay().Toast("礦石建筑已消失");
    return;
  }
  MineSpotStruct* spot = CurrentMine();
  if (!spot) {
    CloseMinePop();
    client.overlay().Toast("礦石建筑已消失");
    return;
  }
  if (!spot->IsOccupied()) {
    CloseMinePop();
    client.overlay().Toast("礦石已更新");
    return;
  }
  if (spot->uid != client.Get<GameUser>().role.id) {
    CloseMinePop();
    client.overlay().Toast("礦石已被占領");
    return;
  }
  if (spot->enhance > 0) {
    host.log.LogError("BattlePanel.OnExtendClick error,the mine is extended already");
    client.overlay().Toast("礦石已進行了延長");
    return;
  }
  // The VIP level each mode needs, indexed by mode: mode 2 needs level 8. The range test must stay
  // ahead of the lookup, or a bad mode would read outside the array.
  static constexpr int64_t kVip[] = {1, 4, 8};
  if (mode < 0 || mode > 2) return;
  if (client.Get<GameUser>().GetVipLevel() < kVip[mode]) {
    client.overlay().Toast("VIP等級不足請前往充值");
    return;
  }
  const auto row = client.Get<Parser>().Records().Rows().Mine(spot->key);
  const std::vector<int64_t> pair = row && static_cast<std::size_t>(mode) < row->add.size()
                                        ? row->add[static_cast<std::size_t>(mode)]
                                        : std::vector<int64_t>{};
  // Without both seconds and price there is nothing to offer, so no dialog opens.
  if (pair.size() < 2) return;
  AuxExPanelOnOpenTip01Panel(
      client, {.title = "延長提示",
               .content = "是否花費" + Num(pair[1]) + "鉆石延長時間" + Num(pair[0] / 3600) + "小時",
               .userdata = DialogUserdata(std::string(kEnhanceTag) + Num(mode))});
}

// Closing events of other dialogs can arrive here too; a userdata that isn't a string, or carries
// neither tag, is ignored.
void BattlePanel::OnConfirm(const CloseTip01Panel& e) {
  if (!e.okPressed) return;
  const std::string* tag = std::get_if<std::string>(&e.userdata);
  if (!tag) return;
  if (*tag == kSpeedUpTag) {
    MineSpotStruct* spot = OwnMineStill();
    if (!spot) return;
    // The reply needs the key for the purchase record, so it is copied instead of keeping the
    // pointer.
    const int64_t key = spot->key;
    paidGuard_.Send(client.Get<Network>(), protocol::RequestMineAccelerate{.pos = spot->pos, .level = key},
                    [this, key](const protocol::MineAccelerateReply& r) {
                      if (Refused(r.result)) return;
                      // The server's figure is deducted, not the price quoted in the dialog.
                      client.Get<GameUser>().AddGem(-r.gem);
                      host.sdk.OnTDPurchase("礦區礦石(" + Num(key) + ")加速花費", 1,
                                            static_cast<double>(r.gem));
                    });
    return;
  }
  if (!tag->starts_with(kEnhanceTag)) return;
  const auto mode = host::ParseInt(std::string_view(*tag).substr(kEnhanceTag.size()));
  // The mode comes back as text, so a failed parse or a number outside 0 to 2 ends here before
  // anything is sent.
  if (!mode || *mode < 0 || *mode > 2) return;
  MineSpotStruct* spot = OwnMineStill();
  if (!spot) return;
  const int64_t key = spot->key;
  paidGuard_.Send(
      client.Get<Network>(), protocol::RequestMineEnhance{.pos = spot->pos, .level = key, .mode = *mode},
      [this, key](const protocol::MineEnhanceReply& r) {
        if (Refused(r.result)) return;
        // Greys all three buttons at once, whichever was chosen, so a second extension can't be
        // clicked on the page while its old state is still shown.
        if (host::Node* page = myself_.get())
          for (int i = 1; i <= 3; ++i)
            if (host::Node* button = page->Find("Extend" + std::to_string(i)))
              SomeAidTools{client}.GrayAndCancelClick(button, true, false, true);
        client.Get<GameUser>().AddGem(-r.gem);
        host.sdk.OnTDPurchase("礦區礦石(" + Num(key) + ")延長花費", 1, static_cast<double>(r.gem));
      });
}

}  // namespace client
