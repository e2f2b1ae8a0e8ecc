// The weekly tournament: the shell, the tabs, enrolment and the preliminaries.
#include "client/view/pvp/MostPanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/RichText.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/ConfigTable.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/battle/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

// Builds the tournament screen and holds the state its other pages draw from. Each showing asks
// for the week's state; Load stores it, picks the tab by mode_ and repaints the bracket. DrawTab
// then decides by progress_ and mode_ which page is visible and what more to request. progress_
// keeps the phase of the reply, while shown_ is the phase the bracket is drawn at and changes with
// the tab. Audition records arrive by requests of their own, one for each source, and are paged
// here without asking again.
std::string Num(int64_t n) { return host::FormatNumber(n); }

// The shop's points are part of the same bar, which is why OpenStoreEx calls FillBar to bring them
// up to date.
std::vector<CurrencyFigure> Bar() {
  return {{.item = CurrencyBar::kPower,
           .path = "Top/Power",
           .format = CurrencyFormat::ConvertNum,
           .redraws = false},
          {.item = MostPanel::kGold, .path = "Top/Gold", .floats = true},
          {.item = MostPanel::kGem, .path = "Top/Gem", .floats = true},
          // The shop's figure of the tournament points.
          {.item = GameConst::n_integral, .path = "Store/Points", .format = CurrencyFormat::Plain}};
}

std::string Coloured(std::string_view text) {
  return "<color=" + std::string(MostPanel::kOwnColour) + ">" + std::string(text) + "</color>";
}

}  // namespace

// The model source keeps a reference to the client, which therefore has to outlive the panel. A
// hero whose row has no asset name still gives a source, with an empty name.
MostPanel::MostPanel(Client& c)
    : ModeScreen(c, "Most", {.bar = Bar(), .barActions = TopBarActions(c), .refusalCloses = true}),
      launcher_(c, PlayerPanelOpener(c)),
      figures_(c, {.scale = 1000, .particleScale = 1, .mirror = false},
               {.source = [&c](const ShowcaseKey& k) -> std::optional<ModelSource> {
                  // The default lord's figure has a model of its own name; a hero without a row has none.
                  if (k.hero == 90010) return ModelSource{"hero90010", "領主男1"};
                  const std::optional<ConfigRow> row = c.Get<Parser>().GetHero(k.hero);
                  if (!row) return std::nullopt;
                  return ModelSource{"hero" + Num(k.hero), row->String("asset").value_or("")};
                },
                .name = [](const ShowcaseKey& k) { return Num(k.hero); },
                .fallback = {90010, false}}),
      shop_({.name = "MostStore"}) {}

// Below the level the panel is not even built; the toast is all that happens.
void MostPanel::Create() {
  if (client.Get<GameUser>().GetLordLevel() < LevelLimit::Most) {
    client.overlay().Toast("等級未到達開啟權限");
    return;
  }
  CreatePanel();
}

// The server is the last three digits of the id, and ids below 10000 have none: 1234056 gives \"
// S56\", 9999 gives an empty text. The leading space lets callers append it straight to a name.
std::string MostPanel::GetServerByUid(int64_t uid) {
  if (uid < 10000) return "";
  return " S" + Num(uid % 1000);
}

// The number counts from 1, so callers add 1 to a place in zones_.
std::string MostPanel::ZoneName(std::size_t n) {
  return std::string(kFirst) + " " + Num(static_cast<int64_t>(n)) + "區";
}

// Escaped before it is coloured; the other way round the colour tag itself would be escaped.
std::string MostPanel::OwnName() const {
  const GameUser& user = client.Get<GameUser>();
  return Coloured(EscapeRichText(user.GetLordName()) + GetServerByUid(user.role.id));
}

// For the other players: no colour, and a missing name leaves just the server part.
std::string MostPanel::PlayerName(const std::optional<std::string>& name, int64_t uid) const {
  return EscapeRichText(name.value_or("")) + GetServerByUid(uid);
}

void MostPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  BindTop(b);
  tabs_.emplace(host.log, host.resources, "MostPanel.FlushTab: no tab ");
  // A tab button goes through FlushTab, which passes on a tab that is not current; the action
  // given here for that tab then draws it.
  tabs_->AddButtons(b, "Tabs/", {{kCross, [this] { DrawTab(false); }}, {kFirst, [this] { DrawTab(true); }}},
                    [this](const std::string& name) { FlushTab(name); });
  title_ = b.Require<host::Text>("Title");
  b.Tap("ShopBtn", [this](host::Node&) { OpenStoreEx(); });
  cut_ = b.Tap("CutBtn", [this](host::Node&) { CutPage(); });
  cutText_ = b.Require<host::Text>("CutBtn/Text");

  enrol_ = b.Require("Enrol");
  apply_ = b.Tap("Enrol/ApplyBtn", [this](host::Node&) { OnClickApplyBtn(); });
  applyText_ = b.Require<host::Text>("Enrol/ApplyBtn/Text");
  explain_ = b.Require("Explain");

  BindAudition(b);
  BindBracket(b);
  zonesNode_ = b.Require("Zones");
  zoneBackdrop_ = b.Tap("Zones/Bg", [this](host::Node&) { ActiveServers(); });
  b.Tap("Zones/Selector", [this](host::Node&) { ActiveServers(); });
  selector_ = b.Require<host::Text>("Zones/Selector/Text");
  zoneList_ = b.Require("Zones/List");
  b.Require<host::ScrollView>("Zones/List");

  BindLook(b);
  BindBet(b);
  store_ = b.Require("Store");
  TapBack(b, "Store/Back", [this](host::Node&) { CloseStoreEx(); });
  storeList_ = b.Require("Store/List");
  b.Require<host::ScrollView>("Store/List");
  figures_.Bind(b.Require("Pools/Heroes"));

  host::HostResources& res = host.resources;
  winMark_ = res.LoadSpriteFromBundle("ui_most", "勝");
  lossMark_ = res.LoadSpriteFromBundle("ui_most", "負");
  winnerBg_ = res.LoadSpriteFromBundle("ui_most", "底條_綠色");
  plainBg_ = res.LoadSpriteFromBundle("sharebg", "裝飾底_03");
  zoneBg_ = res.LoadSpriteFromBundle("sharebg", "底板_09");
  ownZoneBg_ = res.LoadSpriteFromBundle("sharebg", "底板_20");
  chosenBg_ = res.LoadSpriteFromBundle("sharebg", "底板_11");
  otherBg_ = res.LoadSpriteFromBundle("sharebg", "底板_10");
  serverRow_ = res.LoadAssetFromBundle("most", "MostServer");
  itemCell_ = res.LoadAssetFromBundle("most", "MostItem");
  // Comes after both prefabs have been loaded from this bundle.
  res.UnloadAssetBundle("most");

  // Last, because it writes the stake icons into nodes that BindBet has bound.
  ReadStakes(root);
}

// The audition page: the group's members and the own fights.
void MostPanel::BindAudition(host::Binder& b) {
  audition_ = b.Require("Audition");
  auditionGroup_ = b.Require<host::Text>("Audition/Group");
  ownRank_ = b.Require<host::Text>("Audition/Rank");
  ownScore_ = b.Require<host::Text>("Audition/Score");
  b.Tap("Audition/PrevBtn", [this](host::Node&) { OnclickPage(-1); });
  b.Tap("Audition/NextBtn", [this](host::Node&) { OnclickPage(1); });
  for (std::size_t i = 0; i < kRows; ++i) {
    const std::string n = Num(static_cast<int64_t>(i + 1));
    memberRows_[i] = b.Require("Audition/Members/" + n);
    fightRows_[i] = b.Require("Audition/Fights/" + n);
    // The parts are required here but not kept; FillMembers and SetAudition reach them by name
    // within the row, so these names have to match theirs.
    for (const char* part : {"Rank", "Name", "Score"})
      b.Require<host::Text>("Audition/Members/" + n + "/" + part);
    for (const char* part : {"Left", "Right"}) b.Require<host::Text>("Audition/Fights/" + n + "/" + part);
    b.Require<host::Image>("Audition/Fights/" + n + "/Mark");
  }
}

// The bracket of sixteen: its slots and the matches of the four rounds.
void MostPanel::BindBracket(host::Binder& b) {
  bracketView_ = b.Require("Bracket");
  bracketGroup_ = b.Require<host::Text>("Bracket/Group");
  caption_ = b.Require<host::Text>("Bracket/Caption");
  label_ = b.Require<host::Text>("Bracket/Label");
  time_ = b.Require<host::Text>("Bracket/Time");
  for (std::size_t k = 0; k < kSlots; ++k) {
    const std::string s = "Bracket/Slots/" + Num(static_cast<int64_t>(k + 1));
    slots_[k] = b.Require(s);
    b.Require<host::Image>(s);
    b.Require<host::Text>(s + "/Name");
    b.Require(s + "/Bet");
    b.Require(s + "/Crown");
  }
  for (int r = 1; r <= 4; ++r) {
    // Each round has half the matches of the one before: 8, 4, 2, 1.
    const int count = 16 >> r;
    auto& nodes = matches_[static_cast<std::size_t>(r - 1)];
    // Sized before the loop, which writes by index. The passes over the bracket take the number of
    // buttons from these sizes.
    nodes.resize(static_cast<std::size_t>(count));
    for (int j = 1; j <= count; ++j) {
      const std::string m = "Bracket/R" + Num(r) + "/" + Num(j);
      MatchNodes& n = nodes[static_cast<std::size_t>(j - 1)];
      // The captured round and position count from 1, as MatchAt expects.
      n.look = b.Tap(m + "/LookBtn", [this, r, j](host::Node&) { OnClickLook(r, j); });
      n.bet = b.Tap(m + "/BetBtn", [this, r, j](host::Node&) { OnClickBet(r, j); });
      n.lineL = b.Require(m + "/LineL");
      n.lineR = b.Require(m + "/LineR");
    }
  }
}

// The match popup with its five fights.
void MostPanel::BindLook(host::Binder& b) {
  look_ = b.Require("Look");
  TapBack(b, "Look/Bg", [this](host::Node&) { CloseBattleMessEx(); });
  lookLeft_ = b.Require<host::Text>("Look/Window/Left");
  lookRight_ = b.Require<host::Text>("Look/Window/Right");
  lookScore_ = b.Require<host::Text>("Look/Window/Score");
  for (int k = 1; k <= 5; ++k) {
    const std::string f = "Look/Window/Fights/" + Num(k);
    lookRows_[static_cast<std::size_t>(k - 1)] = b.Require(f);
    b.Require<host::Text>(f + "/Name");
    // The fight's number counts from 1; PlayVideo takes off the 1 for the request.
    b.Tap(f + "/PlayBtn", [this, k](host::Node&) { PlayVideo(k); });
  }
}

// The bet popup: the two sides, the three stakes, the confirmation and the stakes' awards.
void MostPanel::BindBet(host::Binder& b) {
  bet_ = b.Require("Bet");
  TapBack(b, "Bet/Bg", [this](host::Node&) { ClosebBetEx(); });
  // Sides count from 1, the value that is kept in side_ and sent, while the stake levels below
  // count from 0. The two must not be mixed when indexing.
  for (int side = 1; side <= 2; ++side) {
    const std::string s = side == 1 ? "Bet/Window/Left" : "Bet/Window/Right";
    sideNodes_[static_cast<std::size_t>(side - 1)] = b.Tap(s, [this, side](host::Node&) { ChoiceBet(side); });
    b.Require<host::Image>(s);
    for (const char* part : {"Name", "Power", "Level"}) b.Require<host::Text>(s + "/" + part);
    figureHolders_[static_cast<std::size_t>(side - 1)] = b.Require(s + "/Figure");
  }
  done_ = b.Require("Bet/Window/Done");
  // The order is that of the levels and must agree with kFields and ackTexts_ in ReadStakes, since
  // all three are indexed by the same level.
  static constexpr std::array<const char*, 3> kStakes = {"Low", "Center", "High"};
  for (int64_t level = 0; level < 3; ++level) {
    const std::string s = std::string("Bet/Window/") + kStakes[static_cast<std::size_t>(level)];
    stakeNodes_[static_cast<std::size_t>(level)] = b.Require(s);
    b.Tap(s + "/Btn", [this, level](host::Node&) { OnClickBetLv(level); });
    b.Require<host::Image>(s + "/Icon");
    b.Require<host::Text>(s + "/Cost");
    b.Tap(s + "/Award", [this, level](host::Node&) { OpenAwardInfoEx(level); });
  }
  ack_ = b.Require("Bet/Ack");
  TapBack(b, "Bet/Ack/Bg", [this](host::Node&) { CloseAckEx(); });
  ackText_ = b.Require<host::Text>("Bet/Ack/Window/Text");
  b.Tap("Bet/Ack/Window/YesBtn", [this](host::Node&) { ConfirmBet(); });
  b.Tap("Bet/Ack/Window/NoBtn", [this](host::Node&) { CloseAckEx(); });
  awardInfo_ = b.Require("Bet/AwardInfo");
  TapBack(b, "Bet/AwardInfo/Bg", [this](host::Node&) { CloseAwardInfoEx(); });
  rightAwards_ = b.Require<host::Text>("Bet/AwardInfo/Window/Right");
  wrongAwards_ = b.Require<host::Text>("Bet/AwardInfo/Window/Wrong");
}

// The stakes and the help texts, read once.
void MostPanel::ReadStakes(host::Node& root) {
  const Parser& parser = client.Get<Parser>();
  static constexpr std::array<const char*, 3> kFields = {"score2", "score3", "score4"};
  ackTexts_ = {"是否進行低級押注", "是否進行中級押注", "是否進行高級押注"};
  if (const auto row = parser.GetBattlecross(1)) {
    for (std::size_t level = 0; level < 3; ++level) {
      const ConfigValue stake = row->Get(kFields[level]);
      const std::optional<std::vector<int64_t>> cost = stake.At(0).Ints();
      // A field of another shape is logged and skipped, so one bad level doesn't cost the other
      // two.
      if (!stake.IsArray() || stake.Size() != 3 || !cost || cost->size() != 2) {
        error(host.log, std::string("Battlecross 1: '") + kFields[level] +
                            "' is not a cost pair and two award lists; the stake stays without them");
        continue;
      }
      Stake& s = stakes_[level];
      s.costId = (*cost)[0];
      s.costCount = (*cost)[1];
      // An award list that is not all integers becomes empty without spoiling the cost, so the
      // stake can still be offered.
      s.right = stake.At(1).Ints().value_or(std::vector<int64_t>{});
      s.wrong = stake.At(2).Ints().value_or(std::vector<int64_t>{});
    }
  }
  if (const auto rules = parser.GetRules(1)) {
    SetCellText(root, "Enrol/Text", rules->String("battlecross1").value_or(""));
    SetCellText(root, "Explain/Text", rules->String("battlecross2").value_or(""));
  }
  // Runs after the rows are read, because the icon is that of the cost item.
  for (std::size_t level = 0; level < 3; ++level)
    if (host::Node* n = stakeNodes_[level].get())
      SetCellSprite(*n, "Icon", client.Get<Resource>().GetSprite(stakes_[level].costId, true));
}

void MostPanel::OnShow() {
  // Marks the first draw of this showing, for which the state reply brings the bracket, so DrawTab
  // doesn't ask for group 0 as well.
  opening_ = true;
  // Cleared so that a bet from an earlier showing doesn't block this one; Load sets it again when
  // the bracket holds a bet.
  betNo_ = false;
  if (tabs_) tabs_->Reset(kCross);
  SetShown(zonesNode_, false);
}

// Also called after a bet is placed, so the bracket comes back with the bet marked.
void MostPanel::RequestState() {
  AskState(protocol::RequestWeekInfo{}, [this](const protocol::WeekInfoReply& r) { Load(r); });
}

// Closes the popups too, so the next showing doesn't open on one left over, and gives up the bet's
// figures.
void MostPanel::OnHide() {
  for (const host::NodeRef* popup : {&look_, &awardInfo_, &bet_, &store_}) SetShown(*popup, false);
  RecycleHero();
  figures_.Purge(false);
}

// Keeps the bracket and its slot ids in agreement, so a new bracket should enter through here.
// Match i fills slots 2i and 2i + 1; the ids are zeroed first, so a shorter bracket keeps none
// from the last.
void MostPanel::TakeBracket(const protocol::WeekBracket& bracket) {
  bracket_ = bracket;
  idArray_.fill(0);
  const auto& first = bracket_.rounds[0];
  for (std::size_t i = 0; i < first.size() && i < 8; ++i) {
    idArray_[2 * i] = first[i].uids[0];
    idArray_[2 * i + 1] = first[i].uids[1];
  }
}

void MostPanel::Load(const protocol::WeekInfoReply& reply) {
  // Both start from the reply; from here on it is shown_ that DrawTab changes.
  progress_ = shown_ = reply.progress;
  enrolled_ = reply.enrolled;
  group_ = batIndexId_ = reply.group;
  first_ = reply.first;
  mode_ = reply.mode;
  TakeBracket(reply.bracket);
  if (reply.enrolled && progress_ < kEnrolClosed) {
    WeekHaiXuan(0);
    // The second audition record exists as a request only in mode 1; the first is asked for in
    // either mode.
    if (mode_ == 1) WeekHaiXuan(1);
  }
  // Mode 0 opens on the cross tab, any other on the first tab.
  FlushTab(mode_ == 0 ? kCross : kFirst);
  FlushCombatThree();
  gaoliang_ = false;
  const int round = OpenRound();
  // OpenRound gives 5 when nothing is open, which would run past the four rounds, so that case
  // looks at round 1 instead. Phase 4 is round 3 and reads index 2.
  const auto& open = bracket_.rounds[static_cast<std::size_t>(round >= 1 && round <= 4 ? round - 1 : 0)];
  // A bet found in that round closes the stakes through betNo_ and, through gaoliang_, lets
  // FillZone give the own zone its special background.
  if (std::any_of(open.begin(), open.end(), [](const protocol::WeekMatch& m) { return m.betSide != 0; }))
    gaoliang_ = betNo_ = true;
}

// A tab already current is not drawn again, so a repeated tap sends no new requests.
void MostPanel::FlushTab(std::string_view tab) {
  if (!tabs_ || tabs_->IsCurrent(tab)) return;
  tabs_->Select(tab);
}

// An unknown enrolment is labelled as not enrolled. The button is grey and dead once the player
// has enrolled or when the phase is exactly kEnrolClosed.
void MostPanel::ShowApply() {
  const bool enrolled = enrolled_.value_or(false);
  SetText(applyText_, enrolled ? "已報名" : "報名");
  const bool plain = !enrolled && progress_ != kEnrolClosed;
  GreyNode(apply_, !plain, plain);
}

// Works in two steps: first the page common to both tabs, then what the tab itself adds or takes
// away. The second step may hide what the first has shown, so the order has to stay.
void MostPanel::DrawTab(bool first) {
  // Phases count down, so from kEnrolClosed upwards the enrolment page is shown, and below it the
  // bracket.
  const bool enrolment = progress_ >= kEnrolClosed;
  if (enrolment) {
    SetShown(enrol_, true);
    SetShown(audition_, false);
    SetShown(bracketView_, false);
    ShowApply();
  }
  SetText(cutText_, "海選");
  SetShown(cut_, false);
  if (!enrolment) {
    SetShown(audition_, false);
    SetShown(enrol_, false);
    SetShown(bracketView_, true);
  }
  if (!first) {
    SetText(title_, kCross);
    SetShown(zonesNode_, false);
    SetShown(explain_, false);
    // Chooses which of the two audition records SetAudition and the paging read: 0 on this tab, 1
    // on the other.
    auditionSource_ = 0;
    if (!enrolment) {
      SetShown(cut_, true);
      const bool enrolled = enrolled_.value_or(false);
      // The way to the audition page is open just to a player who enrolled, as the fights listed
      // there are the player's own.
      GreyNode(cut_, !enrolled, enrolled);
      // Coming back from the other tab needs group 0's bracket again, because bracket_ may hold a
      // zone's by now.
      if (!opening_) RequestGetSvet(0);
    }
    // With phase 0 no round is open and each counts as decided, so this tab shows the finished
    // bracket without a next fight. The other tab puts progress_ back.
    if (mode_ == 1) shown_ = 0;
  } else {
    shown_ = progress_;
    auditionSource_ = 1;
    SetText(title_, kFirst);
    SetShown(zonesNode_, true);
    if (!enrolment) {
      RequestGroups();
      SetShown(cut_, true);
      GreyNode(cut_, !first_, first_);
    }
    // Only mode 1 below the enrolment phases has a bracket on this tab, and the own group is asked
    // for first. In every other case the pages shown above are hidden again and the explanation
    // takes their place.
    if (!enrolment && mode_ == 1) {
      RequestGetSvet(group_);
      SetShown(bracketView_, true);
      SetShown(zonesNode_, true);
    } else {
      for (const host::NodeRef* n : {&zonesNode_, &audition_, &enrol_, &bracketView_, &cut_})
        SetShown(*n, false);
      SetShown(explain_, true);
    }
  }
  // Cleared after the draw, so later switches to the cross tab do send their request.
  opening_ = false;
}

// Flips between the audition page and the bracket by what is visible now, not by a flag. The
// button's text names the page the next tap leads to, which on the way back depends on the tab.
void MostPanel::CutPage() {
  const bool toAudition = !Shown(audition_);
  SetShown(audition_, toAudition);
  SetShown(bracketView_, !toAudition);
  const bool firstTab = OnTab(kFirst);
  SetText(cutText_, toAudition ? (firstTab ? "第一" : "爭霸") : "海選");
  SetAudition();
  page_ = 0;
}

void MostPanel::OnClickApplyBtn() {
  // enrolled_ may be empty, and empty also differs from false, so a request goes out only when the
  // player is known not to be enrolled.
  if (enrolled_ != false || progress_ == kEnrolClosed) return;
  Guard("enroll").Send(client.Get<Network>(), protocol::RequestWeekEnroll{},
                       [this](const protocol::WeekEnrollReply& r) {
                         if (Refused(r.result)) return;
                         // Recorded without asking whether the screen is shown, as the enrolment
                         // holds either way.
                         enrolled_ = true;
                         ShowApply();
                       });
}

void MostPanel::WeekHaiXuan(int64_t mode) {
  // A guard for each mode, since Load may send both requests one right after the other.
  Guard(mode == 1 ? "haixuan1" : "haixuan0")
      .Send(client.Get<Network>(), protocol::RequestWeekHaiXuan{.mode = mode},
            [this, mode](const protocol::WeekHaiXuanReply& r) {
              if (Refused(r.result) || !IsShown()) return;
              // Pages are rounded up: kRows members make one page, kRows + 1 make two, and none
              // make zero, which OnclickPage takes as nothing to turn. The reply is copied, so the
              // record can be paged after the callback ends.
              Audition a{r, r.members.size(), (r.members.size() + kRows - 1) / kRows};
              auditions_[mode == 1 ? 1 : 0] = std::move(a);
              page_ = 0;
            });
}

// The left player of the first match speaks for the whole bracket: level 109 gives the first name,
// 110 the second. Without levels the label keeps its text.
void MostPanel::SetLevelGroup(const host::Ref<host::Text>& label) {
  const auto& first = bracket_.rounds[0];
  if (first.empty() || !first.front().hasLevels) return;
  SetText(label, first.front().levels[0] <= 109 ? "精銳組" : "勇武組");
}

void MostPanel::SetAudition() {
  SetLevelGroup(auditionGroup_);
  // The rows are hidden first, so a source without a record, or with fewer fights than the last,
  // leaves no old rows standing.
  for (std::size_t i = 0; i < kRows; ++i) {
    SetShown(memberRows_[i], false);
    SetShown(fightRows_[i], false);
  }
  const std::optional<Audition>& held = auditions_[static_cast<std::size_t>(auditionSource_)];
  if (!held) return;
  FillMembers();
  const int64_t own = client.Get<GameUser>().role.id;
  const auto& peers = held->record.peers;
  for (std::size_t i = 0; i < peers.size() && i < kRows; ++i) {
    host::Node* row = fightRows_[i].get();
    if (!row) continue;
    row->SetActive(true);
    SetCellText(*row, "Left", OwnName());
    SetCellText(*row, "Right", PlayerName(peers[i].name, peers[i].uid));
    // 0 to 3 gets the win mark; a negative value or one above 3 gets the loss mark.
    SetCellSprite(*row, "Mark", peers[i].vs >= 0 && peers[i].vs <= 3 ? winMark_ : lossMark_);
  }
  const auto& members = held->record.members;
  // The rank is the place in the list as it came, searched over all members and not just the page
  // on view. A player who is not in it leaves both texts as they were.
  for (std::size_t i = 0; i < members.size(); ++i)
    if (members[i].uid == own) {
      SetText(ownRank_, Num(static_cast<int64_t>(i + 1)));
      SetText(ownScore_, Num(members[i].score));
      break;
    }
}

// Redraws the member rows alone, so paging doesn't touch the fights or the own rank.
void MostPanel::FillMembers() {
  const std::optional<Audition>& held = auditions_[static_cast<std::size_t>(auditionSource_)];
  if (!held) return;
  const int64_t own = client.Get<GameUser>().role.id;
  const auto& members = held->record.members;
  for (std::size_t i = 0; i < kRows; ++i) {
    host::Node* row = memberRows_[i].get();
    if (!row) continue;
    // The place in the whole list, from which the rank follows: the top row of the second page is
    // place kRows and shows rank kRows + 1. Rows past the end are hidden.
    const std::size_t at = page_ * kRows + i;
    row->SetActive(at < members.size());
    if (at >= members.size()) continue;
    const protocol::WeekMember& m = members[at];
    SetCellText(*row, "Rank", Num(static_cast<int64_t>(at + 1)));
    SetCellText(*row, "Name", m.uid == own ? OwnName() : PlayerName(m.name, m.uid));
    SetCellText(*row, "Score", Num(m.score));
  }
}

void MostPanel::OnclickPage(int step) {
  const std::optional<Audition>& held = auditions_[static_cast<std::size_t>(auditionSource_)];
  const std::size_t pages = held ? held->pages : 0;
  if (step > 0) {
    // Written as page_ + 1 >= pages because page_ counts from 0: with 3 pages the last is 2, and a
    // further step is ignored.
    if (pages == 0 || page_ + 1 >= pages) return;
    ++page_;
  } else {
    // page_ is unsigned, so the test has to come before the decrement, which would wrap round from
    // 0.
    if (page_ == 0) return;
    --page_;
  }
  FillMembers();
}

}  // namespace client
