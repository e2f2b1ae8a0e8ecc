// Treasure fragments: tabs, composing, robbing and the truce.
#include "client/view/pvp/TreasureraidPanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/RichText.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/PushHandlers.h"
#include "client/protocols/Composition.h"
#include "client/records/AwardBean.h"
#include "client/system/Time.h"
#include "client/view/aux/Open.h"
#include "client/view/battle/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/common/Views.h"
#include "client/view/events/Open.h"
#include "client/view/heroes/Open.h"
#include "host/core/Coroutine.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {

constexpr const char* kBundle = "treasureraid";
// These four treasures keep a tab in FlushScr even when the bag holds none of their fragments, and
// FollowUp never takes their tab away after a composition. Treasures outside the list need at
// least one held fragment to appear.
constexpr std::array<int64_t, 4> kBaseTreasures{20010, 20020, 20030, 20040};
// The red point counts fragments of the treasures above 20110 and below 20410.
constexpr int64_t kDotLow = 20110, kDotHigh = 20410;
// The seconds lengthen the truce in OnUsePropBtn and the prices are taken from the gems in
// OnBuyPropBtn. ShowTokenDialog writes the two prices as texts of its own, so a new price has to
// be entered in both places.
constexpr int64_t kHourSeconds = 3600, kEightHourSeconds = 28800;
constexpr int64_t kHourPrice = 500, kEightHourPrice = 1500;
// Order and spelling both count: PlayCompositionEffect indexes the array by quality minus 2, and
// BindMain uses each word as the name of a node under "Main/Treasure/Effects".
constexpr std::array<const char*, 4> kEffectSets{"blue", "purple", "orange", "red"};
// The texts the screen sets where the game leaves the words to us.
constexpr const char* kPerFightLine = "本次挑戰獲得";
constexpr const char* kFragmentLine = "恭喜你搶奪到了%s";
constexpr const char* kLostLine = "<color=#FF2B2BFF>挑戰玩家失敗</color>，請提高戰力后再試!";
constexpr const char* kNoFragmentLine = "沒有獲得碎片,請繼續努力";

std::string Num(int64_t n) { return host::FormatNumber(n); }
// The cap is only the second figure of the text; an amount above it is printed as it is, not cut
// down to it.
std::string EnergyLine(int64_t n) { return Num(n) + "/" + Num(TreasureraidPanel::kShownEnergyCap); }
bool IsBase(int64_t treasure) {
  return std::find(kBaseTreasures.begin(), kBaseTreasures.end(), treasure) != kBaseTreasures.end();
}
// The flag of RequestRobTimeProtect names the kind of token: 2 for the eight-hour token and 1 for
// every other id, so callers must pass one of the two tokens.
int64_t FlagOf(int64_t token) { return token == TreasureraidPanel::kEightHourToken ? 2 : 1; }
// Joins the parts with "/", for example {"Main/Layouts", "3"} to "Main/Layouts/3". The separator
// is written only once the result has text, so there is no slash at the front.
std::string Path(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

// Both pages carry their own power, gold and gem figures, hence the loop over the two page names;
// energy is in the bar of the challenge page alone. The paths must match the nodes of the panel.
std::vector<CurrencyFigure> Bar() {
  std::vector<CurrencyFigure> bar;
  for (const char* page : {"Main", "Challenge"}) {
    const std::string top = std::string(page) + "/Top/";
    bar.push_back({.item = CurrencyBar::kPower, .path = top + "Power", .redraws = false});
    bar.push_back({.item = TreasureraidPanel::kGold, .path = top + "Gold", .floats = true});
    bar.push_back({.item = TreasureraidPanel::kGem, .path = top + "Gem", .floats = true});
  }
  bar.push_back({.item = TreasureraidPanel::kEnergy, .path = "Challenge/Top/Energy", .floats = true});
  return bar;
}

// A change floats at the figure of the page that is shown, and nowhere while neither is.
CurrencyBarActions Actions(Client& c) {
  CurrencyBarActions actions = TopBarActions(c);
  // The init capture copies the old callback before the assignment replaces it. Were the lambda to
  // reach for actions.floatAt by reference instead, it would call itself without end.
  actions.floatAt = [inner = actions.floatAt](host::Text& figure, int64_t delta) {
    if (inner && figure.node().activeInHierarchy()) inner(figure, delta);
  };
  return actions;
}

// Gives null for anything but a filled array. The pointer leads into the caller's list, so it may
// be used only as long as that list lives and is not changed.
const host::Json* FirstOf(const host::Json& list) {
  return list.is_array() && !list.empty() ? &list[0] : nullptr;
}

}  // namespace

TreasureraidPanel::TreasureraidPanel(Client& c)
    : ModeScreen(c, "Treasureraid",
                 {.gate = "Treasureraid",
                  .bar = Bar(),
                  .barActions = Actions(c),
                  .timers = {"Treasureraid_Effect", "Treasureraid_FollowUp"}}),
      dot_(c.host, "Treasureraid", Announce::OnChange, RedPointSink::Trigger(),
           [this] {
             // The dot needs both the level that opens the screen and at least one fragment of the
             // counted band in the bag. Base treasures lie below the band, so their fragments
             // never light it.
             return client.Get<GameUser>().GetLordLevel() >= LevelLimit::Treasureraid && CollectChip();
           }),
      energy_(c, whileEnabled(), EnergyTopUpOpeners(c),
              {.energy = kEnergy,
               .drug = kDrug,
               .noneLeft = "活力不足",
               .used = "活力藥劑使用成功",
               .buyAwards = TopUpAwards::Collect,
               .buyFloats = true,
               .useAwards = TopUpAwards::Collect,
               .useFloats = false}),
      launcher_(c, PlayerPanelOpener(c)),
      show_(c, whileEnabled(), [this] { return IsShown(); }) {
  // The dot and the notice work from the module's load, whether or not the screen was ever shown.
  dot_.OnEmpty(kInitRedPoint);
  // Only gains inside the band pass this filter. The two places of this class that take fragments
  // away, OnComposed and TreRobEvent, therefore call dot_.Mark() themselves.
  dot_.On<ChangeItem>([](const ChangeItem& e) { return e.delta > 0 && InDotBand(e.id); });
  // Passes only the level-up that crosses the limit: the old level is below it and the new one at
  // or above it. A jump over several levels still counts, and later level-ups do not.
  dot_.On<LordLevelUp>([](const LordLevelUp& e) {
    return e.oldLevel < LevelLimit::Treasureraid && e.newLevel >= LevelLimit::Treasureraid;
  });
  host.hub.Listen<TreRobNotify>(life, [this](const TreRobNotify& e) { TreRobEvent(e.body); });
}

TreasureraidPanel::~TreasureraidPanel() = default;

// The slot is wrapped explicitly so that the overload taking an optional is chosen. Passing the
// plain number on would match this same function and recurse.
void TreasureraidPanel::Create(int64_t slot) { Create(std::optional<int64_t>(slot)); }

// A closed gate leaves every field as it was. The flag and the slot are set before CreatePanel
// because OnShow reads the flag to decide on Reset, and Reset reads the slot to choose the first
// tab.
void TreasureraidPanel::Create(std::optional<int64_t> slot) {
  if (!PassGate()) return;
  openRequested_ = true;
  presetSlot = slot;
  CreatePanel();
}

// Ids ending in 0 are the treasures themselves and the ids after them their fragments: 20010 is a
// treasure, 20011 to 20019 can be its fragments. Dividing by 10 and multiplying again leads from a
// fragment back to its treasure.
bool TreasureraidPanel::IsTreasureFragment(int64_t id) { return id >= 20010 && id < 20999 && id % 10 != 0; }

// Both bounds are exclusive, so 20111 is the first id that passes and 20409 the last, with the
// treasures' own ids in between left out by the last digit.
bool TreasureraidPanel::InDotBand(int64_t id) { return id > kDotLow && id < kDotHigh && id % 10 != 0; }

// The bag's keys are texts, so each is parsed first and one that is no number is skipped. A bag
// that is not there yet counts as holding nothing, and the search ends at the first match.
bool TreasureraidPanel::CollectChip() const {
  const IdMap<int64_t>* items = client.Get<GameUser>().GetPackItems();
  if (!items) return false;
  for (const auto& [key, count] : *items) {
    const auto id = host::ParseInt(key);
    if (id && InDotBand(*id) && count > 0) return true;
  }
  return false;
}

// ---- Building ----

void TreasureraidPanel::Awake(host::Node& root) {
  root.sizeDelta = {};
  root.anchoredPosition = {};
  host::Binder b(root, &life);
  // Kept before the two pools are made, because their build callbacks bind the taps through it and
  // bind nothing while it is null.
  behaviour_ = &b.behaviour();
  BindBar(b, "Main/Top/GemBtn", "Main/Top/GoldBtn");
  BindMain(b);
  BindTruce(b);
  BindChallenge(b);
  BindResults(b);
  cover_ = b.Require("Cover");
  oneKeyItem_ = host.resources.LoadAssetFromBundle(kBundle, "OneKeyChallengeItem");
  tabCells_ = CellPool(host.scene, host.resources.LoadAssetFromBundle(kBundle, "TreasureTab"),
                       {[this](host::Node& cell) {
                          if (behaviour_)
                            behaviour_->BindTap(
                                cell,
                                [this, at = host::NodeRef(cell)](host::Node&) {
                                  // The place is looked up when the tap comes, not stored when the
                                  // cell is built, since a pooled cell can serve another position
                                  // later. Tabs count from 1, so a cell without a place (-1) gives
                                  // 0, which OnSelectTab rejects.
                                  if (const host::Node* c = at.get())
                                    OnSelectTab(static_cast<std::size_t>(CellPool::IndexOf(*c) + 1));
                                },
                                host::ClickKind::Tab);
                        },
                        [](host::Node& cell) { ShowCellPart(cell, "Selected", false); }});
  targetRows_ =
      CellPool(host.scene, host.resources.LoadAssetFromBundle(kBundle, "RobRow"),
               {[this](host::Node& row) {
                  if (!behaviour_) return;
                  const host::NodeRef at(row);
                  // Finds the row's place at the time of the tap, because rows are reused for new
                  // target lists. A row that is gone or has no place gives nothing, and the tap
                  // then does nothing.
                  auto place = [at]() -> std::optional<std::size_t> {
                    const host::Node* r = at.get();
                    if (!r) return std::nullopt;
                    const int i = CellPool::IndexOf(*r);
                    return i < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(i));
                  };
                  if (host::Node* one = row.Find("OneBtn"))
                    behaviour_->BindTap(*one, [this, place](host::Node&) {
                      if (auto i = place()) OnOneChallengeBtn(*i);
                    });
                  if (host::Node* five = row.Find("FiveBtn"))
                    behaviour_->BindTap(*five, [this, place](host::Node&) {
                      if (auto i = place()) OnFiveChallengeBtn(*i);
                    });
                  // The hero cells are named "0" to "5", the same names FillTarget looks up, and h
                  // is also the index into the target's heros.
                  for (std::size_t h = 0; h < 6; ++h)
                    if (host::Node* hero = row.Find("Heroes/" + Num(static_cast<int64_t>(h))))
                      behaviour_->BindTap(*hero, [this, place, h](host::Node&) {
                        if (auto i = place()) OnViewChallengeRoleInfo(*i, h);
                      });
                },
                [](host::Node& row) {
                  for (const char* part : {"Name", "Level", "Odds"}) SetCellText(row, part, "");
                }});
  tabCells_.BindPool(b.Require("Pools/Tabs"));
  targetRows_.BindPool(b.Require("Pools/Rows"));
  BuildGroups();
  // Stands after the last load of this method from the bundle: the one-key item, the tab and the
  // row have all been fetched above.
  host.resources.UnloadAssetBundle(kBundle);
}

void TreasureraidPanel::BindMain(host::Binder& b) {
  main_ = b.Require("Main");
  TapBack(b, "Main/Top/Back", [this](host::Node&) { ClosePanel(); });
  tabList_ = b.Require("Main/Tabs");
  b.Require<host::ScrollView>("Main/Tabs");
  tabContent_ = b.Require("Main/Tabs/Viewport/Content");
  treasureFrame_ = b.Require<host::Image>("Main/Treasure/Frame");
  treasureIcon_ = b.Require<host::Image>("Main/Treasure/Icon");
  b.Tap("Main/Treasure/Icon", [this](host::Node&) { OnViewTreasureInfo(); });
  treasureName_ = b.Require<host::Text>("Main/Treasure/Name");
  treasurePos_ = b.Require<host::Text>("Main/Treasure/Pos");
  for (const char* set : kEffectSets) treasureEffects_[set] = b.Require(Path({"Main/Treasure/Effects", set}));
  // Layout n has n cells and is stored at index n - 1, so a treasure with 3 fragments is drawn in
  // layouts_[2]. Nodes are named from 1, while the tap passes k from 0, the index of the fragment
  // in its group.
  for (std::size_t n = 1; n <= kLayouts; ++n) {
    const std::string at = Path({"Main/Layouts", Num(static_cast<int64_t>(n))});
    Layout layout{.node = b.Require(at), .cells = {}};
    for (std::size_t k = 0; k < n; ++k) {
      const std::string cell = Path({at, Num(static_cast<int64_t>(k + 1))});
      layout.cells.push_back({.node = b.Tap(cell, [this, k](host::Node&) { OnViewTreasurePartInfo(k); }),
                              .frame = b.Require(cell + "/Frame"),
                              .icon = b.Require(cell + "/Icon"),
                              .count = b.Require(cell + "/Count"),
                              .effect = b.Require(cell + "/Effect")});
      b.Require<host::Image>(cell + "/Frame");
      b.Require<host::Image>(cell + "/Icon");
      b.Require<host::Text>(cell + "/Count");
    }
    layouts_.push_back(std::move(layout));
  }
  b.Tap("Main/CompoundBtn", [this](host::Node&) { OnCompoundBtn(); });
  notBattleBtn_ = b.Tap("Main/NotBattleBtn", [this](host::Node&) { OnNotBattleBtn(); });
  countdown_ = b.Require<host::Text>("Main/Countdown");
}

void TreasureraidPanel::BindTruce(host::Binder& b) {
  truce_ = b.Require("NotBattle");
  TapBack(b, "NotBattle/Bg", [this](host::Node&) { SetShown(truce_, false); });
  // The left side stands for the eight-hour token and the right for the one-hour token.
  // ShowTokenCounts fills leftCount_ and rightCount_ in the same assignment, so the sides must be
  // swapped together or not at all.
  b.Tap("NotBattle/Left", [this](host::Node&) { OnNotBattleItemClick(kEightHourToken); });
  b.Tap("NotBattle/Right", [this](host::Node&) { OnNotBattleItemClick(kHourToken); });
  leftCount_ = b.Require<host::Text>("NotBattle/Left/Count");
  rightCount_ = b.Require<host::Text>("NotBattle/Right/Count");
  dialog_ = b.Require("NotBattle/Dialog");
  TapBack(b, "NotBattle/Dialog/Bg", [this](host::Node&) { SetShown(dialog_, false); });
  tokenName_ = b.Require<host::Text>("NotBattle/Dialog/Name");
  tokenOwn_ = b.Require<host::Text>("NotBattle/Dialog/Own");
  tokenTip_ = b.Require<host::Text>("NotBattle/Dialog/Tip");
  tokenPrice_ = b.Require<host::Text>("NotBattle/Dialog/Price");
  tokenFrame_ = b.Require<host::Image>("NotBattle/Dialog/Frame");
  tokenIcon_ = b.Require<host::Image>("NotBattle/Dialog/Icon");
  b.Tap("NotBattle/Dialog/BuyBtn", [this](host::Node&) { OnBuyPropBtn(); });
  b.Tap("NotBattle/Dialog/UseBtn", [this](host::Node&) { OnUsePropBtn(); });
}

void TreasureraidPanel::BindChallenge(host::Binder& b) {
  challenge_ = b.Require("Challenge");
  TapBack(b, "Challenge/Top/Back", [this](host::Node&) { OnCloseChallengePanel(); });
  b.Tap("Challenge/Top/GemBtn", [this](host::Node&) { ChargeExPanelCreate(client); });
  topEnergy_ = b.Require<host::Text>("Challenge/Top/Energy");
  // This figure shows the energy as "amount/cap" and is written by StoreSpirit and
  // OnPackItemChange. The one at the top of the page shows the amount alone.
  challengeEnergy_ = b.Require<host::Text>("Challenge/Bottom/Energy");
  b.Tap("Challenge/Bottom/ChangeBtn", [this](host::Node&) { OnChangeChallengers(); });
  targetList_ = b.Require("Challenge/List");
  b.Require<host::ScrollView>("Challenge/List");
  targetContent_ = b.Require("Challenge/List/Viewport/Content");
}

void TreasureraidPanel::BindResults(host::Binder& b) {
  result_ = b.Require("Result");
  TapBack(b, "Result/Back", [this](host::Node&) { OnCloseChallengeResultPanel(); });
  b.Tap("Result/BottomBtn", [this](host::Node&) { OnCloseChallengeResultPanel(); });
  for (std::size_t k = 1; k <= kResultRows; ++k) {
    const std::string row = "Result/Rows/Row" + Num(static_cast<int64_t>(k));
    resultRows_.push_back({.node = b.Require(row),
                           .head = b.Require(row + "/Head"),
                           .line = b.Require(row + "/Line"),
                           .fragment = b.Require(row + "/Fragment")});
    b.Require<host::Text>(row + "/Line");
    b.Require<host::Text>(row + "/Fragment");
  }
  oneKey_ = b.Require("OneKey");
  TapBack(b, "OneKey/Back", [this](host::Node&) { OnCloseOneKeyChallengeResultPanel(); });
  b.Tap("OneKey/BottomBtn", [this](host::Node&) { OnCloseOneKeyChallengeResultPanel(); });
  oneKeyList_ = b.Require("OneKey/List");
  b.Require<host::ScrollView>("OneKey/List");
}

// Treasures are 10 ids apart and their fragments follow directly. Counting stops at the first id
// without an item: if 20011 to 20013 exist and 20014 does not, the group has three fragments,
// whatever comes later. A treasure without fragments keeps an empty group, which the readers of
// groups_ have to allow for.
void TreasureraidPanel::BuildGroups() {
  const Parser& parser = client.Get<Parser>();
  groups_.clear();
  for (int64_t id = kFirstTreasure; id <= kLastTreasure; id += 10) {
    if (!parser.IsItemExist(id)) continue;
    std::vector<int64_t>& group = groups_[id];
    for (int64_t k = 1; k <= kMostFragments && parser.IsItemExist(id + k); ++k) group.push_back(id + k);
  }
}

// ---- Showing and hiding ----

void TreasureraidPanel::OnShow() {
  host.hub.Listen<ChangeItem>(whileEnabled(), [this](const ChangeItem& e) { OnPackItemChange(e.id); });
  host.hub.ListenEmpty(kGlobalTimerStep, whileEnabled(), [this] { OnTruceStep(); });
  host.hub.Listen<CloseTip01Panel>(whileEnabled(),
                                   [this](const CloseTip01Panel& e) { OnCloseTip01Panel(e); });
  // Only an opening through Create starts afresh. When the screen is merely shown again, the tab,
  // the target and the page stay, because OnHide clears the flag but leaves those three alone.
  if (openRequested_) Reset();
}

void TreasureraidPanel::RequestState() {
  AskState(protocol::RequestRobTime{}, [this](const protocol::RobTimeReply& r) {
    // The reply carries the moment at which the truce ends, not the seconds left; TruceSeconds
    // compares it with nowtime. An end that has already passed is dropped by ShowTruce.
    truceEnd_ = r.time;
    ShowTruce();
  });
}

// Cancelling show_ drops the follow-up that would have lowered the cover, so the cover is lowered
// here. The truce end is forgotten because the next showing asks for it again, and truceAsked_ is
// cleared so that a late answer to the question starts no rob.
void TreasureraidPanel::OnHide() {
  show_.Cancel();
  SetShown(cover_, false);
  truceEnd_.reset();
  truceAsked_.reset();
  openRequested_ = false;
  gotTarget_ = gotOtherFragment_ = false;
  presetSlot.reset();
}

// The selection must be cleared before OnSelectTab at the end, which returns at once for a
// position that is already selected. The strip is rebuilt by FlushScr before the preset slot is
// searched, as the search runs over the new tabs_.
void TreasureraidPanel::Reset() {
  selected_.reset();
  target_.reset();
  tabs_.clear();
  targets_.clear();
  SetShown(truce_, false);
  SetShown(dialog_, false);
  SetShown(result_, false);
  SetShown(oneKey_, false);
  ShowPage(main_);
  ScrollToTop(tabList_);
  FlushScr();
  std::size_t first = 1;
  // The search takes the first tab whose treasure fits the slot, and as the tabs are sorted by
  // quality that is the best one. With tabs for slots 5, 6, 5, 6 a preset of 6 opens tab 2; if no
  // tab fits, the last one opens.
  if (presetSlot && !tabs_.empty()) {
    first = tabs_.size();
    const Parser& parser = client.Get<Parser>();
    for (std::size_t i = 0; i < tabs_.size(); ++i)
      if (const auto row = parser.GetEquipment(tabs_[i]); row && row->Int("position") == presetSlot) {
        first = i + 1;
        break;
      }
  }
  if (!tabs_.empty()) OnSelectTab(first);
}

// Shows one of the two pages and hides the other. The result screens do not go through here: they
// hide the challenge page themselves, and closing them calls ShowPage again.
void TreasureraidPanel::ShowPage(const host::NodeRef& page) {
  SetShown(main_, page.get() == main_.get());
  SetShown(challenge_, page.get() == challenge_.get());
}

// ---- Tabs ----

int64_t TreasureraidPanel::Quality(int64_t id) const { return client.Get<Parser>().ItemQuality(id); }

// The selection counts from 1 while tabs_ counts from 0. The range check matters because FlushScr
// can shorten tabs_ while an older position is still selected.
std::optional<int64_t> TreasureraidPanel::SelectedTreasure() const {
  if (!selected_ || *selected_ < 1 || *selected_ > tabs_.size()) return std::nullopt;
  return tabs_[*selected_ - 1];
}

// Rebuilds the list and the strip but neither moves nor marks the selection. A new tab can push
// the others along, so a caller has to choose the position again afterwards, as Reset, FollowUp
// and RefreshTabs do.
void TreasureraidPanel::FlushScr() {
  const GameUser& user = client.Get<GameUser>();
  tabs_.clear();
  for (const auto& [treasure, group] : groups_) {
    bool held = IsBase(treasure);
    for (int64_t fragment : group) held = held || user.GetItem(fragment) > 0;
    if (held) tabs_.push_back(treasure);
  }
  // Highest quality first; equal qualities keep the ascending ids.
  std::stable_sort(tabs_.begin(), tabs_.end(),
                   [this](int64_t a, int64_t b) { return Quality(a) > Quality(b); });
  host::Node* content = tabContent_.get();
  if (!content) return;
  const std::vector<host::Node*> cells = tabCells_.RebuildChildren(*content, static_cast<int>(tabs_.size()));
  for (std::size_t i = 0; i < cells.size() && i < tabs_.size(); ++i) {
    const auto item = ItemStruct::New(client, tabs_[i]);
    SetCellSprite(*cells[i], "Icon", item ? item->GetPic() : host::Sprite{});
    SetCellSprite(*cells[i], "Frame", item ? Picture(item->GetFrame()) : host::Sprite{});
  }
  // Each tab takes 110 units of the strip, so five tabs make it 550 wide.
  content->sizeDelta.x = static_cast<float>(tabs_.size()) * 110.0f;
}

// Tapping the selected tab again does nothing. Callers that need the same position redrawn, for
// instance after the counts have changed, must reset selected_ first.
void TreasureraidPanel::OnSelectTab(std::size_t position) {
  if (position < 1 || position > tabs_.size()) return;
  if (selected_ && *selected_ == position) return;
  host::Node* content = tabContent_.get();
  if (!content || position > content->childCount()) return;
  // The strip may have been rebuilt with fewer cells since the last selection, so the old position
  // is checked before its mark is taken off.
  if (selected_ && *selected_ >= 1 && *selected_ <= content->childCount())
    ShowCellPart(*content->GetChild(*selected_ - 1), "Selected", false);
  ShowCellPart(*content->GetChild(position - 1), "Selected", true);
  selected_ = position;
  MoveScrToSeen(position);
  DrawTab(position);
}

// The position must already be a valid one, as it indexes tabs_ unchecked. All layouts are hidden
// first, since the previous treasure may have had another number of fragments.
void TreasureraidPanel::DrawTab(std::size_t position) {
  const int64_t treasure = tabs_[position - 1];
  const std::vector<int64_t>& group = groups_[treasure];
  for (const Layout& l : layouts_) SetShown(l.node, false);
  if (const auto item = ItemStruct::New(client, treasure)) {
    SetSprite(treasureIcon_, item->GetPic());
    SetSprite(treasureFrame_, Picture(item->GetFrame()));
    SetText(treasureName_, item->GetName());
  }
  SetText(treasurePos_, GetEquipPos(treasure));
  // A treasure without fragments, or with more than the largest layout holds, shows its picture
  // and name but no fragment cells. This check also keeps the index group.size() - 1 in range.
  if (group.empty() || group.size() > layouts_.size()) return;
  const Layout& layout = layouts_[group.size() - 1];
  SetShown(layout.node, true);
  const GameUser& user = client.Get<GameUser>();
  SomeAidTools tools{client};
  for (std::size_t k = 0; k < group.size(); ++k) {
    const FragmentCell& cell = layout.cells[k];
    const auto item = ItemStruct::New(client, group[k]);
    if (host::Node* f = cell.frame.get())
      if (auto* image = f->Get<host::Image>())
        image->sprite = item ? Picture(item->GetFrame()) : host::Sprite{};
    if (host::Node* i = cell.icon.get())
      if (auto* image = i->Get<host::Image>()) image->sprite = item ? item->GetPic() : host::Sprite{};
    const int64_t count = user.GetItem(group[k]);
    if (host::Node* c = cell.count.get())
      if (auto* text = c->Get<host::Text>()) text->text = Num(count);
    // A missing fragment is greyed and still opens its rob targets.
    tools.GrayAndCancelClick(cell.node.get(), count <= 0, true, true);
  }
}

// Scrolls just far enough to bring the tab's position between 70 and 524. With the content at 0, a
// tab at 600 gives a shift of -76 and ends at 524; one at 20 gives +50 and ends at 70. A tab
// already inside the range moves nothing.
void TreasureraidPanel::MoveScrToSeen(std::size_t position) {
  host::Node* content = tabContent_.get();
  if (!content || position < 1 || position > content->childCount()) return;
  const host::Node* tab = content->GetChild(position - 1);
  const double x = content->anchoredPosition.x + tab->anchoredPosition.x;
  double shift = 0;
  if (x > 524)
    shift = 524 - x;
  else if (x < 70)
    shift = 70 - x;
  if (shift == 0) return;
  host.tween.MoveAnchoredTo(
      *content, {content->anchoredPosition.x + static_cast<float>(shift), content->anchoredPosition.y}, 0.1,
      {.owner = &whileEnabled()});
}

// Two fallbacks are kept apart: an id without an equipment row is logged and gives "None", while a
// row whose position is absent or outside 1 to 6 gives "強化材料".
std::string TreasureraidPanel::GetEquipPos(int64_t id) const {
  const auto row = client.Get<Parser>().GetEquipment(id);
  if (!row) {
    host.log.LogError("該物品不是裝備,id:" + Num(id));
    return "None";
  }
  switch (row->Int("position").value_or(0)) {
    case 1:
      return "武器";
    case 2:
      return "頭部";
    case 3:
      return "戒指";
    case 4:
      return "衣服";
    case 5:
      return "攻擊寶物";
    case 6:
      return "防御寶物";
    default:
      return "強化材料";
  }
}

void TreasureraidPanel::OnViewTreasureInfo() {
  // The info panel is opened with the id of the treasure's first fragment, for example 20011 for
  // treasure 20010; FollowUp does the same after a composition.
  if (const auto treasure = SelectedTreasure()) host.hub.Broadcast(OpenItemFragInfoPanel{*treasure + 1, 1});
}

// An absent key and a key without a picture both give an empty sprite, so callers can pass on
// whatever the item returns without checking it.
host::Sprite TreasureraidPanel::Picture(std::optional<std::string> frameKey) const {
  const auto picture = frameKey ? FramePictureOfKey(*frameKey) : std::nullopt;
  return picture ? host.resources.LoadSpriteFromBundle("sharebg", *picture) : host::Sprite{};
}

// ---- Composing ----

void TreasureraidPanel::OnCompoundBtn() {
  const auto treasure = SelectedTreasure();
  // A second tap is ignored while the request is under way and also while the effect and follow-up
  // of the last composition still run, because FollowUp is about to rebuild the tabs.
  if (!treasure || Guard("compose").Busy() || show_.Running()) return;
  const std::vector<int64_t>& group = groups_[*treasure];
  const GameUser& user = client.Get<GameUser>();
  // std::all_of is true for an empty range, so without the first test a treasure with no fragments
  // at all would count as complete.
  const bool complete = !group.empty() && std::all_of(group.begin(), group.end(),
                                                      [&](int64_t f) { return user.GetItem(f) > 0; });
  if (!complete) {
    client.overlay().Toast("寶物碎片不足");
    return;
  }
  // The cover goes up before sending and has to come down on every way out: here when nothing was
  // sent, in the failure callback, and in OnComposed on a refusal, a missing hid, a hidden screen
  // or the end of the follow-up.
  SetShown(cover_, true);
  // The id is copied into the callback, because the selection can be another one, or none, by the
  // time the reply comes.
  const int64_t id = *treasure;
  const bool sent = Guard("compose").Send(
      client.Get<Network>(), protocol::RequestComposition{.item = id},
      [this, id](const protocol::CompositionReply& r) { OnComposed(r, id); },
      [this](const ReplyFailed&) { SetShown(cover_, false); });
  if (!sent) SetShown(cover_, false);
}

// The bag and the progress events are brought up to date even if the screen was hidden in the
// meantime; only the effect and the follow-up need it shown. A refusal or a reply without a hid
// returns before anything changes.
void TreasureraidPanel::OnComposed(const protocol::CompositionReply& reply, int64_t treasure) {
  if (!reply.result.empty()) {
    host.log.LogError("result:" + reply.result);
    SetShown(cover_, false);
    client.overlay().Toast(reply.result);
    return;
  }
  if (!reply.hid) {
    error(host.log, "RequestComposition: the reply's 'item.hid' is missing; nothing is composed");
    SetShown(cover_, false);
    return;
  }
  GameUser& user = client.Get<GameUser>();
  host::Json entry = {
      {"id", reply.id.value_or(treasure)}, {"hid", *reply.hid}, {"count", reply.count.value_or(0)}};
  user.CollectAward(AwardBean::New(entry));
  // One of each fragment is used up, so spare ones stay: counts of 2, 1 and 1 become 1, 0 and 0.
  // That is why FollowUp has to look whether the tab is still earned.
  for (int64_t fragment : groups_[treasure]) user.AddItem(fragment, -1);
  dot_.Mark();
  host.hub.Broadcast(UpdateDailyTaskProgress{12, std::nullopt});
  host.hub.Broadcast(UpdateCarnivalProgress{5, 1, true});
  const int64_t quality = Quality(treasure);
  // These come on top of the general progress sent above: a composition of quality 3 reports 5 and
  // 6, one of quality 4 reports 5 and 7, and any other quality reports 5 alone.
  if (quality == 3) host.hub.Broadcast(UpdateCarnivalProgress{6, 1, true});
  if (quality == 4) host.hub.Broadcast(UpdateCarnivalProgress{7, 1, true});
  // The cover stays through the effect and the follow-up; a hide cancels both and the cover goes.
  if (!IsShown()) {
    SetShown(cover_, false);
    return;
  }
  PlayCompositionEffect(treasure);
  // The cover is lowered by the closing callback, after FollowUp has run, so no tap can reach the
  // tabs while they are about to be rebuilt.
  show_.Play({{.name = "Treasureraid_FollowUp",
               .delay = kFollowUp,
               .run = [this, treasure](int) { FollowUp(treasure); }}},
             [this] { SetShown(cover_, false); });
}

// Whatever was selected before, this ends on the first tab. The selection is cleared when the
// composed treasure's tab goes, since its position no longer means the same treasure in the
// rebuilt strip.
void TreasureraidPanel::FollowUp(int64_t treasure) {
  host.hub.Broadcast(OpenItemFragInfoPanel{treasure + 1, 1});
  const GameUser& user = client.Get<GameUser>();
  const std::vector<int64_t>& group = groups_[treasure];
  const bool none = std::none_of(group.begin(), group.end(), [&](int64_t f) { return user.GetItem(f) > 0; });
  const auto at = std::find(tabs_.begin(), tabs_.end(), treasure);
  if (!IsBase(treasure) && none && at != tabs_.end()) {
    // The tab goes: the strip is laid out again without it, its cells named by their places.
    selected_.reset();
    FlushScr();
  } else if (selected_ && *selected_ == 1) {
    // With the first tab already selected, OnSelectTab(1) would return early and leave the old
    // fragment counts on screen. Its mark and the selection are therefore removed here; any other
    // selected tab loses its mark in OnSelectTab itself.
    if (host::Node* content = tabContent_.get(); content && content->childCount() > 0)
      ShowCellPart(*content->GetChild(0), "Selected", false);
    selected_.reset();
  }
  ScrollToTop(tabList_);
  // Set before OnSelectTab, whose scrolling starts from the content's current position; left at
  // the old offset, the first tab could lie outside the visible range.
  if (host::Node* content = tabContent_.get()) content->anchoredPosition.x = 0;
  OnSelectTab(1);
}

// Qualities 2 to 5 map to the indices 0 to 3 of kEffectSets, so quality 3 plays "purple". Anything
// else is logged and plays nothing, which also keeps the index inside the array.
void TreasureraidPanel::PlayCompositionEffect(int64_t treasure) {
  const int64_t quality = Quality(treasure);
  if (quality < 2 || quality > 5) {
    host.log.LogError("PlayCompositionEffect error, key is nil");
    return;
  }
  const std::string set = kEffectSets[static_cast<std::size_t>(quality - 2)];
  // Everything goes off first, so that a set left on by an earlier composition is switched off
  // before its turn comes again and no two colours play together.
  for (const auto& [name, effect] : treasureEffects_) SetShown(effect, false);
  for (const Layout& l : layouts_)
    for (const FragmentCell& c : l.cells) SetShown(c.effect, false);
  // Each set plays the treasure's own effect and the effects of one layout's cells: the layouts in
  // their order give blue, purple, orange, and red for the fourth and every later one.
  SetShown(treasureEffects_[set], true);
  for (std::size_t n = 0; n < layouts_.size(); ++n)
    if (kEffectSets[std::min<std::size_t>(n, kEffectSets.size() - 1)] == set)
      for (const FragmentCell& c : layouts_[n].cells) {
        SetShown(c.effect, false);
        SetShown(c.effect, true);
      }
}

// Updates the one cell of a fragment just won instead of drawing the whole tab again. It relies on
// that treasure's layout being the one on screen, and on the bag already holding the fragment: a
// count of 0 is logged and the cell stays grey.
void TreasureraidPanel::CancelTreasureFrag(std::size_t tab, int64_t fragment) {
  if (tab < 1 || tab > tabs_.size()) return;
  const int64_t treasure = tabs_[tab - 1];
  const std::vector<int64_t>& group = groups_[treasure];
  const auto at = std::find(group.begin(), group.end(), fragment);
  if (at == group.end()) {
    host.log.LogError("error,未找到對應的寶物碎片,fragId:" + Num(fragment) +
                      " tabIndex:" + Num(static_cast<int64_t>(tab)) + " id:" + Num(treasure));
    return;
  }
  const int64_t count = client.Get<GameUser>().GetItem(fragment);
  if (count <= 0) {
    host.log.LogError("error,寶物碎片數量錯誤,fragId:" + Num(fragment) + " count:" + Num(count));
    return;
  }
  if (group.size() > layouts_.size()) return;
  const FragmentCell& cell = layouts_[group.size() - 1].cells[static_cast<std::size_t>(at - group.begin())];
  if (host::Node* c = cell.count.get())
    if (auto* text = c->Get<host::Text>()) text->text = Num(count);
  SomeAidTools{client}.GrayAndCancelClick(cell.node.get(), false, true, true);
}

// ---- Targets ----

void TreasureraidPanel::OnViewTreasurePartInfo(std::size_t cell) {
  const auto treasure = SelectedTreasure();
  if (!treasure) return;
  const std::vector<int64_t>& group = groups_[*treasure];
  if (cell >= group.size()) return;
  const int64_t fragment = group[cell];
  // A fragment in the bag opens its information; a missing one leads to the players and robots it
  // can be taken from.
  if (client.Get<GameUser>().GetItem(fragment) >= 1) {
    host.hub.Broadcast(OpenItemFragInfoPanel{fragment, std::nullopt});
    return;
  }
  AskTargets(fragment, true);
}

// Opening and refreshing treat a refusal differently. The first goes through Refused and stays on
// the main page, while a refresh after a fight only logs it and keeps the list already shown. A
// reply that arrives after a hide changes nothing.
void TreasureraidPanel::AskTargets(int64_t fragment, bool opening) {
  Guard("list").Send(client.Get<Network>(), protocol::RequestRobInfo{.item = fragment},
                     [this, fragment, opening](const protocol::RobInfoReply& r) {
                       if (!IsShown()) return;
                       if (opening) {
                         if (Refused(r.result)) return;
                         ShowPage(challenge_);
                         // The target is set only once the server has accepted, and before
                         // FlushChallengers, because OddsText reads the quality of the target
                         // while the rows are filled.
                         target_ = fragment;
                       } else if (!r.result.empty()) {
                         host.log.LogError("result:" + r.result);
                         return;
                       }
                       FlushChallengers(r);
                     });
}

void TreasureraidPanel::OnChangeChallengers() {
  if (!target_) return;
  const int64_t fragment = *target_;
  Guard("list").Send(client.Get<Network>(), protocol::RequestRobInfo{.item = fragment},
                     [this](const protocol::RobInfoReply& r) {
                       if (!IsShown() || Refused(r.result)) return;
                       FlushChallengers(r);
                     });
}

void TreasureraidPanel::FlushChallengers(const protocol::RobInfoReply& reply) {
  StoreSpirit(reply.spirit);
  SetText(topEnergy_, SomeAidTools{client}.ConvertNum(static_cast<double>(reply.spirit)));
  FillBar();
  // Stored before the rows are built, since FillTarget reads targets_ by index. The order of the
  // reply must be kept: the row's index is what the rob requests send back to the server.
  targets_ = reply.robs;
  ScrollToTop(targetList_);
  host::Node* content = targetContent_.get();
  if (!content) return;
  const std::vector<host::Node*> rows =
      targetRows_.RebuildChildren(*content, static_cast<int>(targets_.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) FillTarget(*rows[i], i);
}

std::string TreasureraidPanel::OddsText(const protocol::RobTargetWire& target) const {
  // A quality past 5 reads as 5, one below 2 as 2.
  const int64_t quality = std::clamp<int64_t>(target_ ? Quality(*target_) : 2, 2, 5);
  // The rows go by quality from 2 to 5, the first column is for robots (uid 0) and the second for
  // players. For a fragment of quality 4 a robot reads "低概率" and a player "一般概率".
  static constexpr std::array<std::array<const char*, 2>, 4> kOdds{
      {{"較高概率", "高概率"}, {"一般概率", "較高概率"}, {"低概率", "一般概率"}, {"很低概率", "低概率"}}};
  return kOdds[static_cast<std::size_t>(quality - 2)][target.uid == 0 ? 0 : 1];
}

void TreasureraidPanel::FillTarget(host::Node& row, std::size_t index) {
  const protocol::RobTargetWire& t = targets_[index];
  const bool robot = t.uid == 0;
  const auto tag = QualityColourTag(t.grade);
  // The name is escaped because the text takes colour tags: markup typed into a name would
  // otherwise be read as formatting. A grade without a colour tag leaves the name empty.
  SetCellText(row, "Name", tag ? std::string(*tag) + EscapeRichText(t.name) + std::string(kColourEnd) : "");
  SetCellText(row, "Level", Num(t.level) + "級");
  SetCellText(row, "Odds", OddsText(t));
  SetCellText(row, "OneBtn/Text", robot ? "一鍵挑戰" : "挑戰");
  // Robots offer five fights at once and, behind the other button, the one-key run; a player can
  // only be fought singly. The state is set both ways because the row may have shown the other
  // kind before.
  ShowCellPart(row, "FiveBtn", robot);
  const Parser& parser = client.Get<Parser>();
  const GameUser& user = client.Get<GameUser>();
  for (std::size_t h = 0; h < 6; ++h) {
    host::Node* cell = row.Find("Heroes/" + Num(static_cast<int64_t>(h)));
    if (!cell) continue;
    // A place is empty when the list is too short or its hero id is 0. The cell is switched on as
    // well as off, as a reused row may have had fewer heroes before.
    const bool used = h < t.heros.size() && t.heros[h].hero != 0;
    cell->SetActive(used);
    if (!used) continue;
    const protocol::RobHeroWire& place = t.heros[h];
    int64_t portrait = place.hero;
    std::optional<int64_t> quality;
    // A lord with a skin takes the portrait of the hero named by the skin's mask row, but the
    // frame of his own quality. Any other hero with a skin keeps his portrait and gets the frame
    // of quality 5. Without a skin no quality is passed and GetFrame decides.
    if (user.IsLord(place.hero) && place.skin != 0) {
      if (const auto mask = parser.GetMask(place.skin)) portrait = mask->Int("hero").value_or(place.hero);
      quality = parser.ItemQuality(place.hero);
    } else if (place.skin != 0) {
      quality = 5;
    }
    const auto hero = HeroStruct::New(client, portrait);
    const auto own = HeroStruct::New(client, place.hero);
    SetCellSprite(*cell, "Icon", hero ? hero->GetPic() : host::Sprite{});
    SetCellSprite(*cell, "Frame", own ? Picture(own->GetFrame(quality)) : host::Sprite{});
  }
}

void TreasureraidPanel::OnViewChallengeRoleInfo(std::size_t row, std::size_t place) {
  if (row >= targets_.size() || place >= targets_[row].heros.size()) return;
  const protocol::RobHeroWire& h = targets_[row].heros[place];
  // The look is filled only for a lord who wears a skin with a mask row, the same case in which
  // FillTarget changes the portrait, so the opened info agrees with the row.
  std::optional<int64_t> look;
  if (client.Get<GameUser>().IsLord(h.hero) && h.skin != 0)
    if (const auto mask = client.Get<Parser>().GetMask(h.skin)) look = mask->Int("hero");
  host.hub.Broadcast(OpenHeroInfoPanel{h.hero, 2, std::nullopt, look});
}

void TreasureraidPanel::OnCloseChallengePanel() { ShowPage(main_); }

// ---- Robs ----

bool TreasureraidPanel::JudgeEnergy() {
  // With too little energy the top-up is offered and the caller gives up its rob. Nothing resumes
  // it after a purchase; the player has to tap again.
  if (client.Get<GameUser>().GetEnergy() >= kFightEnergy) return true;
  energy_.Offer();
  return false;
}

// The server's amount replaces the one in the bag instead of being subtracted from it, so the cost
// of a fight is never worked out here.
void TreasureraidPanel::StoreSpirit(int64_t spirit) {
  client.Get<GameUser>().SaveItem(kEnergy, spirit);
  SetText(challengeEnergy_, EnergyLine(spirit));
}

void TreasureraidPanel::OnOneChallengeBtn(std::size_t index) {
  if (index >= targets_.size()) return;
  const bool player = targets_[index].uid != 0;
  // Only a fight against a player ends the truce, so robots never raise the question. The tag
  // carries the row, for instance kTruceTag followed by "_2" for the third one, and the opening's
  // number is kept so that OnCloseTip01Panel can recognise its own answer.
  if (player && TruceSeconds()) {
    truceAsked_ = AuxExPanelOnOpenTip01Panel(
        client,
        OpenTip01Panel{"系統提示", "挑戰他人會解除免戰狀態，是否繼續？",
                       DialogUserdata{std::string(kTruceTag) + "_" + Num(static_cast<int64_t>(index))}});
    return;
  }
  if (player)
    RequestOneChallenge(index);
  else
    RequestOneKeyChallenge(index);
}

void TreasureraidPanel::RequestOneChallenge(std::size_t index) {
  if (!JudgeEnergy() || Guard("rob").Busy()) return;
  // Both flags are cleared before the request, because NoteFragments only ever sets them. A find
  // left over from the last rob would otherwise send OnFinishChallengeBtn to the wrong page.
  gotTarget_ = gotOtherFragment_ = false;
  Guard("rob").Send(
      client.Get<Network>(), protocol::RequestRobTreasure{.index = static_cast<int64_t>(index), .fast = 0},
      [this](const protocol::RobTreasureReply& r) {
        if (Refused(r.result)) return;
        StoreSpirit(r.spirit);
        // The winnings enter the bag before the fight is launched, so they are there whichever way
        // the result is shown, and the tabs find the new counts when the result closes.
        AwardsView::IntoBag(AwardsView::Factor(client, &r.rewards.get()));
        AwardsView::IntoBag(AwardsView::Factor(client, &r.awards.get()));
        gotTarget_ = !r.awards.empty();
        NoteFragments(r.rewards, r.awards);
        launcher_.Launch({{"win", r.win == 1 ? 1 : 0}},
                         {.type = BattleType::TreasureBattle,
                          .withoutPlayback = [this, r](const host::Json&) { ShowSingleResult(r); }});
        // The campaign counts a win only, the daily task every fight, won or lost.
        if (r.win == 1) host.hub.Broadcast(UpdateCampaignProgress{8, 1});
        host.hub.Broadcast(UpdateDailyTaskProgress{8, 1});
      });
}

void TreasureraidPanel::OnFiveChallengeBtn(std::size_t index) {
  if (index >= targets_.size() || !JudgeEnergy() || Guard("rob").Busy()) return;
  gotTarget_ = gotOtherFragment_ = false;
  Guard("rob").Send(client.Get<Network>(),
                    protocol::RequestRobTreasure{.index = static_cast<int64_t>(index), .fast = kFiveFights},
                    [this](const protocol::RobTreasureReply& r) {
                      if (!r.result.empty()) {
                        client.overlay().Toast(r.result);
                        return;
                      }
                      StoreSpirit(r.spirit);
                      // Fights leave the challenge page underneath, so its top figure is set here
                      // as well; StoreSpirit writes only the lower one.
                      SetText(topEnergy_, Num(r.spirit));
                      GameUser& user = client.Get<GameUser>();
                      user.CollectAwards(AwardBeans::New(&r.awards.get()));
                      user.CollectAwards(AwardBeans::New(&r.rewards.get()));
                      if (!r.awards.empty()) gotTarget_ = true;
                      NoteFragments(r.rewards, host::Json::array());
                      launcher_.Launch(
                          {{"win", r.win == 1 ? 1 : 0}},
                          {.type = BattleType::TreasureBattle,
                           .withoutPlayback = [this, r](const host::Json&) { ShowFiveResult(r); }});
                      // Progress follows the number of rewards in the reply, not the five fights
                      // asked for: a reply with three rewards counts as three.
                      const auto n = static_cast<int64_t>(r.rewards.size());
                      if (r.win == 1) host.hub.Broadcast(UpdateCampaignProgress{8, n});
                      host.hub.Broadcast(UpdateDailyTaskProgress{8, n});
                    });
}

void TreasureraidPanel::RequestOneKeyChallenge(std::size_t index) {
  if (index >= targets_.size() || !JudgeEnergy() || Guard("rob").Busy()) return;
  // Whole fights only, up to kMostOneKey: if a fight cost 2, an energy of 15 would give 7.
  // JudgeEnergy has passed before this line, so the division gives at least 1.
  const int64_t n = std::min(client.Get<GameUser>().GetEnergy() / kFightEnergy, kMostOneKey);
  gotTarget_ = gotOtherFragment_ = false;
  Guard("rob").Send(
      client.Get<Network>(), protocol::RequestRobOneKey{.index = static_cast<int64_t>(index), .fast = n},
      [this](const protocol::RobOneKeyReply& r) {
        if (!r.result.empty()) {
          client.overlay().Toast(r.result);
          return;
        }
        StoreSpirit(r.spirit);
        AwardsView::IntoBag(AwardsView::Factor(client, &r.rewards.get()));
        AwardsView::IntoBag(AwardsView::Factor(client, &r.awards.get()));
        gotTarget_ = !r.awards.empty();
        NoteFragments(r.rewards, r.awards);
        launcher_.Launch({{"win", r.win == 1 ? 1 : 0}},
                         {.type = BattleType::TreasureBattle,
                          .withoutPlayback = [this, r](const host::Json&) { ShowOneKeyResult(r); }});
        const auto m = static_cast<int64_t>(r.rewards.size());
        if (r.win == 1) host.hub.Broadcast(UpdateCampaignProgress{8, m});
        host.hub.Broadcast(UpdateDailyTaskProgress{8, m});
      });
}

// Only the first list is searched; a fragment among the awards is noted by the callers through
// gotTarget_. Entries without an id read as 0 and are passed over. A fragment other than the
// target matters because it can bring a new tab, which RefreshTabs handles by a full redraw.
void TreasureraidPanel::NoteFragments(const host::Json& rewards, const host::Json&) {
  for (const host::Json& reward : rewards) {
    const int64_t id = host::GetInt(reward, "id").value_or(0);
    if (!IsTreasureFragment(id)) continue;
    if (target_ && id == *target_)
      gotTarget_ = true;
    else
      gotOtherFragment_ = true;
  }
}

std::string TreasureraidPanel::FragmentLine(const host::Json& awards) const {
  // Without an award the robbed fragment among the rewards is the target itself.
  int64_t id = target_.value_or(0);
  // An award names the fragment when there is one; if its entry has no id, the line falls back to
  // the target as well.
  if (const host::Json* first = FirstOf(awards)) id = host::GetInt(*first, "id").value_or(id);
  return FillPattern(kFragmentLine, {GetItemName(host.log, client.Get<Parser>().Rows(), id)});
}

void TreasureraidPanel::FillResultHead(host::Node& head, const host::Json& reward) {
  const ViewPtr v = AwardView::Factor(client, host::GetInt(reward, "id").value_or(0),
                                      host::GetInt(reward, "count"), host::GetInt(reward, "hid"));
  // Switched both ways, so that a head hidden for one result comes back for the next. A reward
  // without a view hides the whole head instead of showing an empty one.
  head.SetActive(v != nullptr);
  if (!v) return;
  SetCellText(head, "Count", v->GetCount());
  SetCellText(head, "Name", v->GetName());
  SetCellSprite(head, "Frame", v->GetFrame());
  SetCellSprite(head, "Icon", v->GetPic());
  ShowCellPart(head, "Mask", v->IsChip());
}

void TreasureraidPanel::ShowSingleResult(const protocol::RobOutcome& r) {
  SetShown(challenge_, false);
  SetShown(result_, true);
  for (std::size_t k = 0; k < resultRows_.size(); ++k) SetShown(resultRows_[k].node, k == 0);
  const ResultRow& row = resultRows_[0];
  // The two texts exclude each other. Without the target the line tells a won fight that brought
  // no fragment from a lost one by r.win.
  SetShown(row.line, !gotTarget_);
  SetShown(row.fragment, gotTarget_);
  if (gotTarget_) {
    if (host::Node* f = row.fragment.get())
      if (auto* t = f->Get<host::Text>()) t->text = FragmentLine(r.awards);
  } else if (host::Node* l = row.line.get()) {
    if (auto* t = l->Get<host::Text>()) t->text = r.win == 1 ? kNoFragmentLine : kLostLine;
  }
  host::Node* head = row.head.get();
  if (!head) return;
  if (const host::Json* first = FirstOf(r.rewards))
    FillResultHead(*head, *first);
  else
    head->SetActive(false);
}

// Each reward gets a row and the remaining rows are hidden. The fragment line stands only in the
// last row in use: with three rewards and an award, rows 1 and 2 carry the per-fight line and row
// 3 names the fragment.
void TreasureraidPanel::ShowFiveResult(const protocol::RobOutcome& r) {
  SetShown(challenge_, false);
  SetShown(result_, true);
  const std::size_t n = r.rewards.size();
  for (std::size_t k = 0; k < resultRows_.size(); ++k) {
    const ResultRow& row = resultRows_[k];
    SetShown(row.node, k < n);
    if (k >= n) continue;
    if (host::Node* head = row.head.get()) FillResultHead(*head, r.rewards[k]);
    const bool fragment = k + 1 == n && !r.awards.empty();
    SetShown(row.line, !fragment);
    SetShown(row.fragment, fragment);
    if (host::Node* l = row.line.get())
      if (auto* t = l->Get<host::Text>()) t->text = kPerFightLine;
    if (host::Node* f = row.fragment.get())
      if (auto* t = f->Get<host::Text>()) t->text = fragment ? FragmentLine(r.awards) : "";
  }
}

void TreasureraidPanel::ShowOneKeyResult(const protocol::RobOutcome& r) {
  SetShown(challenge_, false);
  SetShown(oneKey_, true);
  // The list fills its cells through a callback that can run after this method has returned, so
  // the rewards and the line are kept in members and not read from r.
  lastRewards_ = r.rewards;
  lastAwards_ = r.awards;
  lastFragmentLine_ = r.awards.empty() ? "" : FragmentLine(r.awards);
  host::Node* list = oneKeyList_.get();
  if (!list) return;
  const int m = static_cast<int>(r.rewards.size());
  host.scene.StartScrollView(
      *list, oneKeyItem_, [this](host::Node& cell, int index) { SetOneKeyItem(cell, index); }, m);
  // An empty result has no last row; going on would ask for a jump to index -1.
  if (m == 0) return;
  // The coroutine lambda captures nothing and takes its values as parameters, which are copied
  // into the coroutine's frame. Captures would live in the temporary lambda, gone after this
  // statement while the coroutine still waits. Running under whileEnabled() ties it to the
  // showing.
  host.coroutines.Start(whileEnabled(), [](TreasureraidPanel* self, int last) -> host::Coroutine {
    co_await host::WaitFrames{3};
    SomeAidTools{self->client}.JumpToDataIndex(self->oneKeyList_.get(), last);
  }(this, m - 1));
}

// Every part is written on each call, even when the reward has no view, so that a cell used again
// keeps nothing of its earlier row. Titles count from 1: index 0 reads "第1次".
void TreasureraidPanel::SetOneKeyItem(host::Node& cell, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= lastRewards_.size()) return;
  const auto k = static_cast<std::size_t>(index);
  SetCellText(cell, "Title", "第" + Num(index + 1) + "次");
  const host::Json& reward = lastRewards_[k];
  const ViewPtr v = AwardView::Factor(client, host::GetInt(reward, "id").value_or(0),
                                      host::GetInt(reward, "count"), host::GetInt(reward, "hid"));
  SetCellText(cell, "Count", v ? v->GetCount() : "");
  SetCellText(cell, "Name", v ? v->GetName() : "");
  SetCellSprite(cell, "Frame", v ? v->GetFrame() : host::Sprite{});
  SetCellSprite(cell, "Icon", v ? v->GetPic() : host::Sprite{});
  ShowCellPart(cell, "Mask", v && v->IsChip());
  const bool fragment = k + 1 == lastRewards_.size() && !lastFragmentLine_.empty();
  ShowCellPart(cell, "Line", !fragment);
  ShowCellPart(cell, "Fragment", fragment);
  SetCellText(cell, "Line", kPerFightLine);
  SetCellText(cell, "Fragment", fragment ? lastFragmentLine_ : "");
}

std::size_t TreasureraidPanel::OneKeyRowsBuilt() const {
  const host::Node* list = oneKeyList_.get();
  const host::Node* content = list ? list->Find("Viewport/Content") : nullptr;
  return content ? content->childCount() : 0;
}

void TreasureraidPanel::OnCloseChallengeResultPanel() {
  // ShowSingleResult hides this head when a fight brought no reward; it is shown again here so the
  // next result starts from the usual state.
  if (!resultRows_.empty()) SetShown(resultRows_[0].head, true);
  SetShown(result_, false);
  OnFinishChallengeBtn();
}

void TreasureraidPanel::OnCloseOneKeyChallengeResultPanel() {
  SetShown(oneKey_, false);
  OnFinishChallengeBtn();
}

// Once the target is won there is nothing left to rob for it, so the main page returns. Otherwise
// the player stays with the same target and a new list is asked for quietly; a fragment of another
// kind still refreshes the tabs behind it.
void TreasureraidPanel::OnFinishChallengeBtn() {
  if (gotTarget_) {
    ShowPage(main_);
    RefreshTabs();
    return;
  }
  ShowPage(challenge_);
  if (target_) AskTargets(*target_, false);
  if (gotOtherFragment_) RefreshTabs();
}

void TreasureraidPanel::RefreshTabs() {
  // The treasure is read before FlushScr, because a new tab can shift the positions: with tab 2
  // selected and a better treasure inserted in front, the same treasure is found at position 3
  // afterwards.
  const auto treasure = SelectedTreasure();
  FlushScr();
  if (!treasure) return;
  const auto at = std::find(tabs_.begin(), tabs_.end(), *treasure);
  if (at == tabs_.end()) {
    host.log.LogError("error: not find subnode by id:" + Num(*treasure));
    return;
  }
  const auto position = static_cast<std::size_t>(at - tabs_.begin()) + 1;
  // Another fragment may belong to the treasure on screen, so the whole tab is drawn again; the
  // reset is needed because OnSelectTab ignores an unchanged position.
  if (gotOtherFragment_) {
    selected_.reset();
    OnSelectTab(position);
    return;
  }
  // Reached only when the target alone was won: one cell is updated and the target is done with.
  // As OnSelectTab is not used on this way, the position and the mark on the rebuilt strip are set
  // by hand.
  if (target_) CancelTreasureFrag(position, *target_);
  target_.reset();
  selected_ = position;
  if (host::Node* content = tabContent_.get(); content && position <= content->childCount())
    ShowCellPart(*content->GetChild(position - 1), "Selected", true);
}

// ---- The truce ----

std::optional<int64_t> TreasureraidPanel::TruceSeconds() const {
  // No truce and a truce that has run out give the same answer, nothing; exactly 0 seconds left
  // already counts as over.
  if (!truceEnd_) return std::nullopt;
  const int64_t left = *truceEnd_ - nowtime(client);
  return left > 0 ? std::optional<int64_t>(left) : std::nullopt;
}

void TreasureraidPanel::ShowTruce() {
  const auto left = TruceSeconds();
  // Dropping a finished truce also stops the work of OnTruceStep, which acts only while an end is
  // stored. The truce button and the countdown replace each other, so exactly one of them is meant
  // to show.
  if (!left) truceEnd_.reset();
  SetShown(notBattleBtn_, !left);
  if (host::Text* t = countdown_.get()) {
    t->node().SetActive(left.has_value());
    t->text = left ? ConvertTime(static_cast<double>(*left)) : "";
  }
}

void TreasureraidPanel::OnTruceStep() {
  if (truceEnd_) ShowTruce();
}

void TreasureraidPanel::EndTruce() {
  truceEnd_.reset();
  ShowTruce();
}

// Closing any such dialog reaches this handler, so an answer must pass three tests: its data is a
// text, the text begins with the truce tag, and its opening is the one remembered in
// OnOneChallengeBtn.
void TreasureraidPanel::OnCloseTip01Panel(const CloseTip01Panel& answer) {
  const auto* tag = std::get_if<std::string>(&answer.userdata);
  if (!tag) return;
  const std::size_t split = tag->find('_');
  if (tag->substr(0, split) != kTruceTag) return;
  if (!truceAsked_ || *truceAsked_ != answer.opening) return;
  // The question is used up by either answer, so a refusal also ends it and a repeated event
  // starts no second rob.
  truceAsked_.reset();
  if (!answer.okPressed) return;
  const std::string number = split == std::string::npos ? "" : tag->substr(split + 1);
  const auto index = host::ParseInt(number);
  // The number is checked against the list as it is now, since a new reply may have replaced the
  // targets while the dialog was open.
  if (!index || *index < 0 || static_cast<std::size_t>(*index) >= targets_.size()) {
    error(host.log, "Close_Tip01_Panel: the tag '" + *tag + "' names no target of the list");
    return;
  }
  EndTruce();
  RequestOneChallenge(static_cast<std::size_t>(*index));
}

void TreasureraidPanel::OnNotBattleBtn() {
  SetShown(truce_, true);
  SetShown(dialog_, false);
  ShowTokenCounts();
}

void TreasureraidPanel::ShowTokenCounts() {
  const GameUser& user = client.Get<GameUser>();
  SomeAidTools tools{client};
  SetText(leftCount_, tools.ConvertNum(static_cast<double>(user.GetItem(kEightHourToken))));
  SetText(rightCount_, tools.ConvertNum(static_cast<double>(user.GetItem(kHourToken))));
}

void TreasureraidPanel::OnNotBattleItemClick(int64_t token) {
  dialogToken_ = token;
  SetShown(dialog_, true);
  ShowTokenDialog();
}

void TreasureraidPanel::ShowTokenDialog() {
  const bool eight = dialogToken_ == kEightHourToken;
  SetText(tokenName_, GetItemName(host.log, client.Get<Parser>().Rows(), dialogToken_));
  SetText(tokenOwn_, FillPattern("當前擁有:%d個", {Num(client.Get<GameUser>().GetItem(dialogToken_))}));
  SetText(tokenTip_, eight ? "免戰時間增加8小時" : "免戰時間增加1小時");
  SetText(tokenPrice_, eight ? "1500" : "500");
  if (const auto item = ItemStruct::New(client, dialogToken_)) {
    SetSprite(tokenFrame_, Picture(item->GetFrame()));
    SetSprite(tokenIcon_, item->GetPic());
  }
}

void TreasureraidPanel::OnBuyPropBtn() {
  // The token is copied because the dialog can be switched to the other one before the reply
  // comes; price and item must belong to the token that was asked for. Mode 1 buys, mode 0 in
  // OnUsePropBtn uses.
  const int64_t token = dialogToken_;
  Guard("tokenBuy")
      .Send(client.Get<Network>(), protocol::RequestRobTimeProtect{.mode = 1, .flag = FlagOf(token)},
            [this, token](const protocol::RobTimeProtectReply& r) {
              if (Refused(r.result)) return;
              GameUser& user = client.Get<GameUser>();
              user.AddGem(token == kEightHourToken ? -kEightHourPrice : -kHourPrice);
              user.AddItem(token, 1);
            });
}

void TreasureraidPanel::OnUsePropBtn() {
  const int64_t token = dialogToken_;
  if (client.Get<GameUser>().GetItem(token) <= 0) {
    client.overlay().Toast("數量不足,請使用鉆石購買");
    return;
  }
  Guard("tokenUse")
      .Send(client.Get<Network>(), protocol::RequestRobTimeProtect{.mode = 0, .flag = FlagOf(token)},
            [this, token](const protocol::RobTimeProtectReply& r) {
              if (Refused(r.result)) return;
              client.Get<GameUser>().AddItem(token, -1);
              // The token has left the bag by now, shown or not. A hidden screen keeps no truce
              // end, and its next showing asks the server for the new one.
              if (!IsShown()) return;
              // A running truce is lengthened from its end, otherwise it starts now. At time 1000
              // with an end of 4600, an hour gives 8200; without a truce it gives 4600. The
              // maximum keeps an end that has already passed from shortening the new truce.
              const int64_t from = truceEnd_.value_or(nowtime(client));
              truceEnd_ = std::max(from, nowtime(client)) +
                          (token == kEightHourToken ? kEightHourSeconds : kHourSeconds);
              ShowTruce();
            });
}

// Keeps the open windows in step with the bag. Counts and dialog are redrawn only while they are
// shown, as OnNotBattleBtn and OnNotBattleItemClick draw them anew on opening.
void TreasureraidPanel::OnPackItemChange(int64_t id) {
  if (id == kEnergy) SetText(challengeEnergy_, EnergyLine(client.Get<GameUser>().GetEnergy()));
  if (id != kHourToken && id != kEightHourToken) return;
  if (Shown(truce_)) ShowTokenCounts();
  if (Shown(dialog_)) ShowTokenDialog();
}

// ---- The robbed-fragment notice ----

void TreasureraidPanel::TreRobEvent(const host::Json& notice) {
  // A missing item or an id that is no treasure fragment is logged and leaves the bag alone, so a
  // malformed notice cannot take away some other item.
  const auto id = host::GetInt(notice, "item");
  if (!id || !IsTreasureFragment(*id) || *id >= 21000) {
    const host::Json* item = host::Field(notice, "item");
    error(host.log, "NotifyRobInfo: 'item' is " + (item ? host::LogJson(*item) : std::string("absent")) +
                        ", not a treasure fragment; nothing changes");
    return;
  }
  GameUser& user = client.Get<GameUser>();
  // A fragment the bag holds none of stays at none (the bag writes its line).
  user.AddItem(*id, -1);
  dot_.Mark();
  // The bag and the dot change in any case; only the drawing below needs the screen shown.
  if (!IsShown()) return;
  const auto treasure = SelectedTreasure();
  // Only the selected treasure has cells on screen. The last digit is cut off to find the
  // treasure: fragment 20013 gives 20010.
  if (!treasure || *id / 10 * 10 != *treasure) return;
  const std::vector<int64_t>& group = groups_[*treasure];
  const auto at = std::find(group.begin(), group.end(), *id);
  if (at == group.end() || group.size() > layouts_.size()) return;
  const FragmentCell& cell = layouts_[group.size() - 1].cells[static_cast<std::size_t>(at - group.begin())];
  const int64_t count = user.GetItem(*id);
  if (host::Node* c = cell.count.get())
    if (auto* text = c->Get<host::Text>()) text->text = Num(count);
  // The cell turns grey only when the last of these fragments was taken; with one left it stays as
  // it was and just the count goes down.
  SomeAidTools{client}.GrayAndCancelClick(cell.node.get(), count <= 0, true, true);
}

}  // namespace client
