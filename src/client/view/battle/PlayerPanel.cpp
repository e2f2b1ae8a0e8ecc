// The battle player's display, controls, leaving and result pages.
#include "client/view/battle/PlayerPanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/RichText.h"
#include "client/common/ScreenEvents.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/battle/BattleLog.h"
#include "client/view/battle/BattleScene.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/heroes/Open.h"
#include "client/view/home/Open.h"
#include "client/view/stage/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostAudio.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {

// Shows a fight reply as a battle with health bars, a log, floating numbers and result pages.
// Create checks the reply, hides the screens beneath and stores the reply before the panel is
// built, since OnEnable hands it to the BattleScene. From then on hub events drive the display
// through listeners that last as long as the panel is enabled. The end event opens the victory or
// defeat page, and a won arena or treasure battle goes on to a card draw. Leave closes the panel,
// brings the hidden screens back and then runs the caller's exit callback.
constexpr const char* kStyles[] = {"redblood", "greenblood", "goldblood", "redletter", "greenletter"};
// The log makes new line nodes up to this count; after that the oldest line is moved to the end
// and written over.
constexpr int kMaxLines = 20;
constexpr double kFolded = 170, kUnfolded = 500;
constexpr double kFloatLife = 1.0;
// Where a unit's bar moves to, one entry per lane. The x is added to the bar's resting x, while
// the y replaces its y outright.
const host::Vec2 kTargets[] = {{0, 285.84}, {0, 128.41}, {0, -52}};
// Frame keys by quality 1 to 6 and the colour word of their "sharebg" pictures.
constexpr std::pair<const char*, const char*> kFrameColours[] = {{"green", "綠色"},  {"blue", "藍色"},
                                                                 {"purple", "紫色"}, {"gold", "金色"},
                                                                 {"red", "紅色"},    {"nuu", "幻彩"}};

// A missing node or one without a Text is passed over silently, so the result of a Find can be
// handed in unchecked.
void Set(host::Node* n, std::string_view text) {
  if (!n) return;
  if (auto* t = n->Get<host::Text>()) t->text = std::string(text);
}

void Show(host::Node* n, bool on) {
  if (n) n->SetActive(on);
}

// A node that must carry a T widget.
template <class T>
host::NodeRef Req(host::Binder& b, std::string_view path) {
  // The node is kept, not the widget, because callers switch the node on and off as well as reach
  // the widget on it. When the widget is not found the reference is empty.
  auto r = b.Require<T>(path);
  return r ? host::NodeRef(*r.node()) : host::NodeRef();
}

std::string Num(int64_t v) { return host::FormatNumber(v); }

std::string NumOrDash(const std::optional<int64_t>& v) { return v ? Num(*v) : "-"; }

}  // namespace

PlayerPanel::PlayerPanel(Client& c) : Screen(c, "Player") {}

bool PlayerPanel::Create(host::Json reply, BattleType type, std::function<void()> onExit,
                         std::optional<int> background) {
  // Points into the reply, so it may be used only until the reply is moved into the member below.
  const host::Json* data = reply.is_object() && reply.contains("data") ? &reply["data"] : nullptr;
  const std::string text = data && data->is_string() ? data->get<std::string>() : std::string();
  // Absent, null and empty-string data count as no battle. Data of another kind, such as an
  // object, goes on to the trial decoding.
  const bool empty = !data || data->is_null() || (data->is_string() && text.empty());
  bool refused = empty || text.find("戰斗發生錯誤") != std::string::npos;
  if (!refused) {
    ParserBattleRows rows(client.Get<Parser>());
    // A trial decoding whose report is thrown away: it only tells whether the reply can be read
    // before any screen is hidden. The stage builds its own report from the stored reply in
    // OnEnable.
    refused = !BattleRecord::New(reply, rows, host.log, &client.Get<BattleScene>().Decoder());
  }
  if (refused) {
    // Data that is not a string is dumped as JSON for the log, and the line is cut to 512 bytes so
    // that a large report does not flood it.
    const std::string shown = data && !data->is_string() ? host::DumpJson(*data) : text;
    error(host.log, "data:" + (data && !data->is_null() ? shown.substr(0, 512) : std::string("nil")));
    client.overlay().Toast("戰斗服務器維護中！");
    return false;
  }
  // One user of the stage at a time: a shown idle stage screen gives the stage up while the battle
  // plays (its hiding unloads it), and gets it back when the player is left (its showing loads it).
  sceneTaken_ = ScenePanelIsShown(client);
  if (sceneTaken_) ScenePanelClosePanel(client);
  // The mode screens under the player hide too, so that each reads its state again when shown after it.
  for (std::string& name : client.Get<ModeScreens>().HideShown()) covered_.push_back(std::move(name));
  reply_ = std::move(reply);
  type_ = type;
  onExit_ = std::move(onExit);
  background_ = background;
  // Set before the panel is built, because delayed callbacks of the panel do nothing while this is
  // false.
  inBattle_ = true;
  CreatePanel();
  // Without a root the steps above are undone: the reply and callback are dropped and the hidden
  // screens come back. The exit callback is not run, as the caller learns of the failure from the
  // false result.
  if (!Root()) {
    error(host.log, "PlayerPanel.Create error, the panel Player cannot be built");
    inBattle_ = false;
    reply_.reset();
    onExit_ = nullptr;
    if (sceneTaken_) {
      sceneTaken_ = false;
      ScenePanelCreate(client);
    }
    // The exchange empties the list as it is handed over, so a later leave does not show the same
    // screens a second time.
    client.Get<ModeScreens>().ShowAgain(std::exchange(covered_, {}));
    return false;
  }
  return true;
}

// There is nothing to play without a reply, so opening the panel this way logs an error and builds
// nothing.
void PlayerPanel::Create() { error(host.log, "PlayerPanel.Create error, no fight reply"); }

void PlayerPanel::Awake(host::Node& root) {
  host::Binder b(root);
  root_ = host::NodeRef(root);
  ui_ = b.Require("ui");
  round_ = Req<host::Text>(b, "ui/round");
  leftName_ = Req<host::Text>(b, "ui/leftname/Text");
  rightName_ = Req<host::Text>(b, "ui/rightname/Text");
  leftHoly_ = b.Require("leftholy");
  rightHoly_ = b.Require("rightholy");
  bloodPos_ = b.Require("bloodPos");
  cont_ = b.Require("ui/cont");
  content_ = b.Require("ui/cont/sv/content");
  b.Require<host::ScrollView>("ui/cont/sv");
  b.Tap("ui/cont/exitbtn", [this](host::Node&) { OnSkipBtnClick(); });
  foldBtn_ = b.Tap("ui/cont/foldingbtn", [this](host::Node&) { OnFoldingBtnClick(); });
  startTip_ = b.Require("ui/StartBg");
  result_ = b.Require("ui/ResultBg");
  victory_ = b.Require("ui/ResultBg/勝利");
  defeat_ = b.Require("ui/ResultBg/失敗");
  cards_ = b.Require("ui/ResultBg/抽卡");
  exitBtn_ = b.Tap("ui/ResultBg/exit", [this](host::Node&) { OnExitBtnClick(); });
  replayBtn_ = b.Tap("ui/ResultBg/replay", [this](host::Node&) { OnRePlayBtnClick(); });
  drawBtn_ = b.Tap("ui/ResultBg/draw", [this](host::Node&) { OnDrawBtnClick(); });
  // The loop variable is captured by value, so each card's button keeps its own number: item01
  // passes 1, item03 passes 3.
  for (int c = 1; c <= 3; ++c)
    b.Tap("ui/ResultBg/抽卡/item0" + std::to_string(c) + "/back",
          [this, c](host::Node&) { OnDrawSelect(c); });
  b.Tap("ui/ResultBg/抽卡/meng", [this](host::Node&) { OnChooseClick(); });
  // The defeat shortcuts leave the player as the exit button does, then open their screen.
  b.Tap("ui/ResultBg/失敗/grid/zhaomu", [this](host::Node&) {
    Leave();
    LottoPanelCreate(client);
  });
  b.Tap("ui/ResultBg/失敗/grid/yangcheng", [this](host::Node&) {
    Leave();
    FormationPanelCreate(client);
  });
  b.Tap("ui/ResultBg/失敗/grid/guaji", [this](host::Node&) {
    Leave();
    ScenePanelCreate(client);
  });
  const char* sides[] = {"left", "right"};
  for (int s = 0; s < 2; ++s) {
    groups_[s] = b.Require(sides[s]);
    banners_[s] = Req<host::SkeletalAnimator>(b, std::string("ui/skill") + sides[s]);
    totals_[s] = Req<host::Text>(b, std::string("ui/") + sides[s] + "blood/num");
    totalBars_[s] = Req<host::Image>(b, std::string("ui/") + sides[s] + "blood/blood");
    // The nodes are numbered from 0 and the events' slots from 1, so "left/0" is side 1, slot 1,
    // as SlotOf maps it.
    for (int i = 0; i < 6; ++i) {
      Slot& slot = slots_[s][i];
      const std::string base = std::string(sides[s]) + "/" + std::to_string(i);
      slot.node = b.Require(base);
      slot.blood = b.Require<host::Image>(base + "/blood");
      slot.name = b.Require<host::Text>(base + "/NameTr/name");
      slot.grade = b.Require<host::Text>(base + "/NameTr/Grade");
      slot.anger = b.Require(base + "/anger");
      // The layout's position is read once, before any bar has moved. InitBattle and the rollback
      // event return to it, so it must not be read again during a battle.
      if (slot.node) slot.rest = slot.node->anchoredPosition;
    }
  }
  warItem_ = host.resources.LoadAssetFromBundle("player", "warItem");
  // Stored in the order of kStyles, because ShowFloatTip uses the index of the style's name to
  // pick the prefab.
  for (int i = 0; i < 5; ++i) floats_[i] = host.resources.LoadAssetFromBundle("sharebattle", kStyles[i]);
  greenIcon_ = host.resources.LoadSpriteFromBundle("sharebg", "綠圖標");
  redIcon_ = host.resources.LoadSpriteFromBundle("ui_player", "紅圖標");
  angerOn_ = host.resources.LoadSpriteFromBundle("ui_scenebattle", "怒氣_亮");
  angerOff_ = host.resources.LoadSpriteFromBundle("ui_scenebattle", "怒氣_暗");
  // Builds keys such as "item_green" and "fragment_green", the form in which FrameOf looks up an
  // award's frame.
  for (const auto& [key, colour] : kFrameColours) {
    frames_[std::string("item_") + key] =
        host.resources.LoadSpriteFromBundle("sharebg", std::string("物品框_") + colour);
    frames_[std::string("fragment_") + key] =
        host.resources.LoadSpriteFromBundle("sharebg", std::string("碎片框_") + colour);
  }
  // The unloads come after the last load from these two bundles; the prefabs taken from them stay
  // referenced in the fields.
  host.resources.UnloadAssetBundle("sharebattle");
  host.resources.UnloadAssetBundle("player");
  built_ = true;
}

void PlayerPanel::OnEnable() {
  Show(startTip_.get(), false);
  Show(result_.get(), false);
  for (auto& b : banners_) Show(b.get(), false);
  // ShowReportStatus returns early when the state is unchanged. Setting the flag to unfolded first
  // makes the next call really apply the folded height and button angle.
  fold_ = false;
  ShowReportStatus(true);
  // The listeners must be in place before the battle is requested, or events raised while it
  // starts would be missed.
  Listen();
  if (!reply_) return;  // shown without a battle (a panel check): nothing plays
  BattleScene& bs = client.Get<BattleScene>();
  bs.RequestBattle(*reply_, type_, {}, background_);
}

void PlayerPanel::OnDisable() {
  // Cleared first, so that callbacks still under way, such as a banner's end or the log's scroll,
  // leave the panel alone.
  inBattle_ = false;
  connectStatus_ = false;
  ClearLog();
  // With the reply gone, enabling the panel again plays nothing until Create stores a new one.
  reply_.reset();
  drawRewards_.clear();
  background_.reset();
  drawn_ = turned_ = false;
  endType_.reset();
  // Unloads the stage, which lets another screen load it afterwards. Leave relies on this when it
  // reopens the idle stage screen.
  client.Get<BattleScene>().OnOKExitBattle();
  host.audio.Init("主界面背景音樂");
  // The listeners end with the enabled lifetime.
}

void PlayerPanel::Listen() {
  auto& hub = host.hub;
  // The listeners and the tweens started from them are owned by the enabled lifetime, so hiding
  // the panel ends them and showing it again registers them once more.
  const host::Lifetime& life = whileEnabled();
  hub.Listen<BattleInitEvent>(life, [this](const BattleInitEvent& e) {
    if (e.report) InitBattle(*e.report);
  });
  hub.Listen<BattleRoundEvent>(
      life, [this](const BattleRoundEvent& e) { Set(round_.get(), Num(e.round) + " 回合"); });
  hub.Listen<BloodUIMoveEvent>(life, [this](const BloodUIMoveEvent& e) {
    Slot* s = SlotOf(e.side, e.slot);
    if (!s || !s->node) return;
    // Lane -1, 0 or 1 becomes index 0, 1 or 2, and a lane outside that range is pulled to the
    // nearest end. Lane 1, for example, sends the bar to y -52 at its resting x.
    const host::Vec2 to = kTargets[std::clamp(e.lane + 1, 0, 2)];
    host.tween.MoveAnchoredTo(*s->node, {s->rest.x + to.x, to.y}, e.seconds,
                              host::TweenOptions{.owner = &whileEnabled()});
  });
  hub.Listen<BloodUIRollbackEvent>(life, [this](const BloodUIRollbackEvent& e) {
    Slot* s = SlotOf(e.side, e.slot);
    if (s && s->node)
      host.tween.MoveAnchoredTo(*s->node, s->rest, e.seconds, host::TweenOptions{.owner = &whileEnabled()});
  });
  hub.Listen<BattleSkillShowEvent>(life,
                                   [this](const BattleSkillShowEvent& e) { ShowBanner(e.side, e.banner); });
  hub.Listen<BattleSkillNameSetEvent>(life, [this](const BattleSkillNameSetEvent& e) {
    if (e.side < 1 || e.side > 2 || !banners_[e.side - 1]) return;
    // The name is written to the banner that ShowBanner has just blanked, so this event has to
    // come after the show event.
    Set(banners_[e.side - 1]->Find("wenzi02/Text"), e.name);
  });
  hub.Listen<BattleReportEvent>(life, [this](const BattleReportEvent& e) { AddLog(e.side, e.text); });
  hub.Listen<SetHeroAngerEvent>(life, [this](const SetHeroAngerEvent& e) {
    if (Slot* s = SlotOf(e.side, e.slot)) SetAnger(*s, e.anger);
  });
  hub.Listen<BattleTotalBloodEvent>(life, [this](const BattleTotalBloodEvent& e) {
    Set(totals_[0].get(), Num(e.left));
    Set(totals_[1].get(), Num(e.right));
    // The shares are clamped because a fill amount is a fraction of the picture from 0 to 1.
    if (totalBars_[0]) totalBars_[0]->Get<host::Image>()->fillAmount = std::clamp(e.leftShare, 0.0, 1.0);
    if (totalBars_[1]) totalBars_[1]->Get<host::Image>()->fillAmount = std::clamp(e.rightShare, 0.0, 1.0);
  });
  hub.Listen<BattleFloatTipEvent>(
      life, [this](const BattleFloatTipEvent& e) { ShowFloatTip(e.side, e.slot, e.style, e.text); });
  hub.Listen<HeroDeadEvent>(life, [this](const HeroDeadEvent& e) {
    // The bar stays hidden until a reborn event for the same slot or the next InitBattle shows it.
    if (Slot* s = SlotOf(e.side, e.slot)) Show(s->node.get(), false);
  });
  hub.Listen<HeroBloodEvent>(life, [this](const HeroBloodEvent& e) {
    if (Slot* s = SlotOf(e.side, e.slot)) SetBlood(*s, e.share);
  });
  hub.Listen<HeroRebornEvent>(life, [this](const HeroRebornEvent& e) {
    Slot* s = SlotOf(e.side, e.slot);
    if (!s) return;
    // Death hid the whole bar, so it is shown again and both its anger and its health are set
    // afresh.
    Show(s->node.get(), true);
    SetAnger(*s, e.anger);
    SetBlood(*s, e.share);
  });
  hub.Listen<BattleStartTipEvent>(life, [this](const BattleStartTipEvent& e) {
    Show(startTip_.get(), e.shown);
    if (!e.shown || !startTip_) return;
    if (auto* a = startTip_->Get<host::SkeletalAnimator>()) {
      // The callback holds a reference that can be tested, since the node may be gone by the time
      // the opening clip ends and the looping one should start.
      host::Ref<host::SkeletalAnimator> ref(*startTip_);
      a->Play("Start", false, [ref] {
        if (ref) ref->Play("idle_1", true);
      });
    }
  });
  hub.Listen<BattleEndTipEvent>(life, [this](const BattleEndTipEvent& e) {
    if (e.report) ShowEndBattleTip(*e.report, e.type);
  });
  hub.ListenEmpty(kCloseRoleUI, life, [this] {
    // Hides the two parent nodes, not the single bars. The bars of dead units therefore stay
    // hidden when the open event shows the parents again.
    for (auto& g : groups_) Show(g.get(), false);
  });
  hub.ListenEmpty(kOpenRoleUI, life, [this] {
    for (auto& g : groups_) Show(g.get(), true);
  });
  // Remembered until the panel is disabled. Once it is set, OnDrawSelect still shows the draw but
  // does not add the reward to the player's state.
  hub.Listen<NetworkConnect>(life, [this](const NetworkConnect&) { connectStatus_ = true; });
}

// ---- the display ----

PlayerPanel::Slot* PlayerPanel::SlotOf(int side, int slot) {
  // Sides and slots count from 1: side 2, slot 6 is slots_[1][5]. Numbers out of range give null,
  // which callers must check.
  if (side < 1 || side > 2 || slot < 1 || slot > 6) return nullptr;
  return &slots_[side - 1][slot - 1];
}

void PlayerPanel::SetAnger(Slot& s, int64_t anger) {
  if (!s.anger) return;
  // Anger is limited to 0 to 4 and lights that many icons from the first child on. An anger of 3
  // lights the first three and darkens the rest.
  const int64_t a = std::clamp<int64_t>(anger, 0, 4);
  for (std::size_t i = 0; i < s.anger->childCount(); ++i)
    if (auto* img = s.anger->GetChild(i)->Get<host::Image>())
      img->sprite = static_cast<int64_t>(i) + 1 <= a ? angerOn_ : angerOff_;
}

void PlayerPanel::SetBlood(Slot& s, double share) {
  if (s.blood) s.blood->fillAmount = std::clamp(share, 0.0, 1.0);
}

// Brings the display to the start of a battle, whatever the previous one left: the bars go back to
// rest and are hidden, then shown again for the slots that hold a unit.
void PlayerPanel::InitBattle(BattleRecord& report) {
  const Parser& parser = client.Get<Parser>();
  for (auto& side : slots_)
    for (Slot& s : side)
      if (s.node) {
        // A move still running has to be stopped before the position is set, or it would carry the
        // bar away from its rest again.
        host.tween.Kill(*s.node);
        s.node->anchoredPosition = s.rest;
        s.node->SetActive(false);
      }
  for (auto& g : groups_) Show(g.get(), true);
  // Tips whose timer ended with an earlier disabling may still be showing. Hiding them also makes
  // them free for ShowFloatTip to take.
  if (bloodPos_)
    for (const auto& c : bloodPos_->children()) c->SetActive(false);
  // The names come from the report and are escaped, so that markup characters in them show as text
  // and do not act as formatting.
  Set(leftName_.get(), EscapeRichText(report.attacker));
  Set(rightName_.get(), EscapeRichText(report.defenser));
  Set(round_.get(), "");
  for (auto& b : banners_) Show(b.get(), false);
  for (int side = 1; side <= 2; ++side) {
    int64_t sum = 0;
    auto& units = side == 1 ? report.left : report.right;
    for (int i = 0; i < 6; ++i) {
      const FightRole& u = units[static_cast<std::size_t>(i)];
      Slot& s = slots_[side - 1][i];
      // An empty slot keeps its bar hidden and adds nothing to the side's total.
      if (!u.id) continue;
      Show(s.node.get(), true);
      // A unit without maximum life gets an empty bar, which avoids a division by zero. The
      // conversion to double matters too, as 50 of 100 would be 0 in whole numbers.
      SetBlood(s, u.maxlife > 0 ? static_cast<double>(u.life) / static_cast<double>(u.maxlife) : 0);
      SetAnger(s, u.anger);
      sum += u.life;
      // The name: a lord in an outfit keeps its own quality; another fighter in a skin shows as quality 5.
      int64_t colourId = *u.id;
      std::optional<int64_t> quality;
      auto own = parser.GetHero(*u.id);
      if (GameUser::IsLord(*u.id)) {
        if (u.skin != 0) colourId = u.skin;
        quality = own ? own->Int("quality") : std::nullopt;
      } else {
        quality = u.skin != 0 ? std::optional<int64_t>(5) : (own ? own->Int("quality") : std::nullopt);
      }
      // A grade of 3 gives "+3"; a grade of 0 gives an empty string and not "+0".
      const std::string grade = u.grade != 0 ? "+" + Num(u.grade) : "";
      const std::string name = EscapeRichText(u.name);
      // Quality 6 writes the plain name and puts the grade in its own label. Other qualities, and
      // an unknown one, hide that label and append the grade to the name given to GetHeroName.
      if (quality == 6) {
        if (s.grade) {
          s.grade->node().SetActive(true);
          s.grade->text = grade;
        }
        if (s.name) s.name->text = name;
      } else {
        if (s.grade) s.grade->node().SetActive(false);
        if (s.name) s.name->text = GetHeroName(host.log, parser.Rows(), colourId, name + grade, quality);
      }
    }
    Set(totals_[side - 1].get(), Num(sum));
    // The bar shows the units' present life against the report's total for the side: 750 of 1000
    // fills it to 0.75, and a total of 0 leaves it empty.
    const int64_t total = side == 1 ? report.leftTotalBlood : report.rightTotalBlood;
    if (totalBars_[side - 1])
      totalBars_[side - 1]->Get<host::Image>()->fillAmount =
          total > 0 ? std::clamp(static_cast<double>(sum) / static_cast<double>(total), 0.0, 1.0) : 0;
    host::Node* holy = (side == 1 ? leftHoly_ : rightHoly_).get();
    const auto relic = report.relics[static_cast<std::size_t>(side - 1)].id;
    Show(holy, relic.has_value());
    if (relic) Set(holy, GetItemName(host.log, parser.Rows(), *relic));
  }
}

void PlayerPanel::ShowBanner(int side, int kind) {
  if (side < 1 || side > 2) return;
  host::Node* b = banners_[side - 1].get();
  if (!b) return;
  b->SetActive(true);
  // Blanked so that the previous skill's name does not show until the name event arrives.
  Set(b->Find("wenzi02/Text"), "");
  if (kind == 1)
    if (host::Node* fx = b->Find("wenzi01/hetitexiao"))
      if (auto* p = fx->Get<host::ParticlePlayer>()) p->Play();
  if (kind == 2)
    if (host::Node* fx = b->Find("wenzi04/chaohetitexiao"))
      if (auto* p = fx->Get<host::ParticlePlayer>()) p->Play();
  if (host::Node* fx = b->Find("modian"))
    if (auto* p = fx->Get<host::ParticlePlayer>()) p->Play();
  if (auto* a = b->Get<host::SkeletalAnimator>()) {
    host::NodeRef ref(*b);
    // The kind picks the clip, so kind 2 plays "idle_2". The banner hides itself when the clip
    // ends, unless the panel has been left or the node is gone.
    a->Play("idle_" + std::to_string(kind), false, [this, ref] {
      if (inBattle_ && ref) ref->SetActive(false);
    });
  }
}

void PlayerPanel::AddLog(int side, const std::string& text) {
  host::Node* list = content_.get();
  if (!list) return;
  // Counts the lines since the last clear, not the nodes in the list, which may be more after a
  // replay.
  const int n = ++lines_;
  host::Node* line = nullptr;
  if (static_cast<int>(list->childCount()) >= n) {
    line = list->GetChild(static_cast<std::size_t>(n - 1));
  } else if (n > kMaxLines) {
    line = list->GetChild(0);
    // Moving the oldest node to the end keeps the lines in the order they were written, and makes
    // the next oldest the first child.
    if (line) line->SetAsLastSibling();
  } else if (warItem_) {
    line = host.scene.Instantiate(warItem_, list);
  }
  if (!line) {
    error(host.log, "BattleReportShow error,tr is nil");
    return;
  }
  line->SetActive(true);
  if (host::Node* icon = line->Find("icon"))
    if (auto* img = icon->Get<host::Image>()) img->sprite = side == 1 ? greenIcon_ : redIcon_;
  Set(line->Find("Text"), text);
  // The scroll follows 0.02 seconds after the line is filled in. The view is looked up again at
  // that point, as the panel may have been left in the meantime.
  host.tween.DelayedCall(
      0.02,
      [this] {
        if (!inBattle_) return;
        if (host::Node* sv = root_ ? root_->Find("ui/cont/sv") : nullptr)
          if (auto* v = sv->Get<host::ScrollView>()) v->SetNormalizedPosition(1);
      },
      host::TweenOptions{.owner = &whileEnabled()});
}

void PlayerPanel::ClearLog() {
  // The nodes are hidden and not destroyed. With the count back at 0, AddLog fills them again from
  // the first.
  lines_ = 0;
  if (content_)
    for (const auto& c : content_->children()) c->SetActive(false);
}

void PlayerPanel::ShowFloatTip(int side, int slot, const std::string& style, const std::string& text) {
  // Turns the style's name into its index in kStyles. An unknown name leaves -1 and ends in the
  // error below.
  int k = -1;
  for (int i = 0; i < 5; ++i)
    if (style == kStyles[i]) k = i;
  if (k < 0 || !floats_[k] || !bloodPos_) {
    error(host.log, "ShowFloatTip,prefab is nil,title:" + style);
    return;
  }
  // Looks for a hidden tip of the same style first, so new nodes are made only when the existing
  // ones of that style are all showing.
  host::Node* tip = nullptr;
  for (const auto& c : bloodPos_->children())
    if (c->name == style && !c->activeSelf()) {
      tip = c.get();
      break;
    }
  if (!tip) {
    tip = host.scene.Instantiate(floats_[k], bloodPos_.get());
    if (!tip) return;
    // The name is what the search above compares, so a tip without it would not be found for
    // reuse.
    tip->name = style;
  }
  // Uses the bar's current position, not its rest, so the number appears by a bar that has moved
  // to a lane. For an unknown slot the tip stays where it was.
  if (Slot* s = SlotOf(side, slot); s && s->node) tip->anchoredPosition = s->node->anchoredPosition;
  Set(tip->Find("Text"), text);
  tip->SetActive(true);
  host::NodeRef ref(*tip);
  // Hiding the tip after its second also returns it to the pool. The reference is tested because
  // the node may be gone by then.
  host.tween.DelayedCall(
      kFloatLife,
      [ref] {
        if (ref) ref->SetActive(false);
      },
      host::TweenOptions{.owner = &whileEnabled()});
}

void PlayerPanel::ShowReportStatus(bool folded) {
  // OnEnable works around this early return by resetting the flag before its call.
  if (folded == fold_) return;
  fold_ = folded;
  if (foldBtn_) foldBtn_->localEulerAngles = {0, 0, folded ? 270.0 : 90.0};
  if (cont_) cont_->sizeDelta.y = folded ? kFolded : kUnfolded;
  // Unfolding also sets the scroll position to 1, the same end AddLog scrolls to after a new line.
  if (!folded)
    if (host::Node* sv = root_ ? root_->Find("ui/cont/sv") : nullptr)
      if (auto* v = sv->Get<host::ScrollView>()) v->SetNormalizedPosition(1);
}

// ---- controls ----

void PlayerPanel::OnSkipBtnClick() {
  const RoleStruct& role = client.Get<GameUser>().role;
  // Either condition is enough to skip: membership 2 at level 10 may, and so may level 35 without
  // membership. The toast appears only when both fall short.
  if (role.vip < 2 && role.level < 35) {
    client.overlay().Toast("戰隊等級35級或者會員2開啟戰斗跳過");
    return;
  }
  client.Get<BattleScene>().SkipBattle();
}

void PlayerPanel::Leave() {
  // The callback is taken out before anything closes or opens, so a battle started on the way can
  // store its own without this one being lost or run twice.
  std::function<void()> onExit = std::move(onExit_);
  onExit_ = nullptr;
  // Closing comes first because it makes the panel give up the stage, which the idle stage screen
  // then loads for itself.
  ClosePanel();
  if (sceneTaken_) {
    sceneTaken_ = false;
    ScenePanelCreate(client);
  }
  client.Get<ModeScreens>().ShowAgain(std::exchange(covered_, {}));
  // Runs after the covered screens are back, so whatever the callback opens comes after them.
  if (onExit) onExit();
  NewbieExPanelCreate(client);
}

void PlayerPanel::OnExitBtnClick() { Leave(); }

void PlayerPanel::OnRePlayBtnClick() {
  // The result page goes and the log starts from line one again before the stage replays, so
  // entries of the last run do not mix with the new ones.
  Show(result_.get(), false);
  ClearLog();
  client.Get<BattleScene>().OnOKReplayBattle();
}

// ---- the result pages ----

host::Sprite PlayerPanel::FrameOf(const AwardEntry& a) const {
  const std::string key = AwardBean{a.hid, a.id, a.count}.GetFrame(client.Get<GameUser>().Look());
  auto it = frames_.find(key);
  // A key without a loaded frame gives an empty sprite, which SetFrame then assigns in place of
  // the cell's earlier picture.
  return it != frames_.end() ? it->second : host::Sprite{};
}

void PlayerPanel::SetFrame(host::Node* kuang, const AwardEntry& a) const {
  if (!kuang) return;
  if (auto* img = kuang->Get<host::Image>()) img->sprite = FrameOf(a);
}

void PlayerPanel::ShowAwards(host::Node* grid, const std::vector<AwardEntry>& awards) {
  if (!grid) return;
  const Parser& parser = client.Get<Parser>();
  // The grid's own cells set the limit. Three awards in a grid of five fill the first three and
  // hide two, while awards beyond the last cell are not shown.
  for (std::size_t i = 0; i < grid->childCount(); ++i) {
    host::Node* cell = grid->GetChild(i);
    const bool on = i < awards.size();
    cell->SetActive(on);
    if (!on) continue;
    Set(cell->Find("name"), GetItemName(host.log, parser.Rows(), awards[i].id));
    Set(cell->Find("num"), Num(awards[i].count));
    SetFrame(cell->FindChild("kuang"), awards[i]);
  }
}

void PlayerPanel::ShowEndBattleTip(const BattleRecord& r, BattleType type) {
  host::Node* res = result_.get();
  if (!res) return;
  // Kept for OnDrawSelect, which runs on a later tap and needs the type to choose the reward
  // table.
  endType_ = type;
  res->SetActive(true);
  Show(cards_.get(), false);
  Show(replayBtn_.get(), true);
  const bool win = r.win == 1;
  // A win of these types offers the draw button in place of the exit button, so the player leaves
  // by way of the cards. A defeat keeps the normal exit.
  const bool drawType = type == BattleType::ArenaBattle || type == BattleType::TreasureBattle;
  Show(drawBtn_.get(), drawType && win);
  Show(exitBtn_.get(), !(drawType && win));
  // A rank after the battle counts only when it is above 0. From 120 to 95 gives 95; with 0 or no
  // value the old 120 is used, and with neither the result is empty.
  const std::optional<int64_t> newPlace = r.rankAfter && *r.rankAfter > 0 ? r.rankAfter : r.rankBefore;
  if (win)
    ShowVictory(r, type, newPlace);
  else
    ShowDefeat(r, type);
}

// The victory block of the battle's type, with its awards and ranks.
void PlayerPanel::ShowVictory(const BattleRecord& r, BattleType type, std::optional<int64_t> newPlace) {
  host::Node* v = victory_.get();
  Show(v, true);
  Show(defeat_.get(), false);
  if (host::Node* m = v->FindChild("m"))
    if (auto* a = m->Get<host::SkeletalAnimator>()) a->Play("idle_1", false);
  // The blocks of other battle types are hidden first, so nothing from an earlier result stays
  // visible beside the one chosen below.
  for (const auto& c : v->children())
    if (c->name != "m") c->SetActive(false);
  auto block = [&](const char* name) {
    host::Node* b = v->FindChild(name);
    Show(b, true);
    return b;
  };
  switch (type) {
    case BattleType::NormalBattle:
    case BattleType::GroupBattle:
    case BattleType::CrossArenaBattle: {
      host::Node* b = block("normal");
      ShowAwards(b->FindChild("grid"), r.awards);
      host::Node* title = b->FindChild("title01");
      Show(b->FindChild("harm"), false);
      // Hidden by default and shown again only for a group battle with a damage figure or a
      // cross-arena battle with a former rank.
      Show(title, false);
      if (type == BattleType::GroupBattle && r.harm) {
        Show(title, true);
        // The cast drops the fraction, so 1234.9 is shown as 1234.
        Set(title->FindChild("rankleft"), "本次戰斗總傷害：" + Num(static_cast<int64_t>(*r.harm)));
        Set(title->FindChild("rankright"), "");
      } else if (type == BattleType::CrossArenaBattle && r.rankBefore) {
        Show(title, true);
        Set(title->FindChild("rankleft"), "名次提升:" + Num(*r.rankBefore));
        Set(title->FindChild("rankright"), NumOrDash(newPlace));
      }
      break;
    }
    case BattleType::ArenaBattle: {
      host::Node* b = block("arena");
      Set(b->Find("honor/num"), r.awards.empty() ? "-" : Num(r.awards[0].count));
      Set(b->FindChild("rankleft"), "名次提升:" + NumOrDash(r.rankBefore));
      Set(b->FindChild("rankright"), NumOrDash(newPlace));
      // Copied, because the cards are drawn on a later tap, after the report passed to this method
      // may be gone.
      drawRewards_ = r.rewards;
      break;
    }
    case BattleType::ExpeditionBattle: {
      host::Node* b = block("expedition");
      const double ratio = r.ratio.value_or(1);
      // A missing ratio or 1 adds no mark, 2 adds the first mark, and other values add the second.
      const std::string mark = !r.ratio || ratio == 1 ? "" : ratio == 2 ? "(暴擊)" : "(大暴擊)";
      for (const AwardEntry& a : r.awards) {
        if (a.id == GameConst::n_gold)
          Set(b->Find("gold/num"), Num(a.count) + mark);
        else if (a.id == GameConst::n_prestige)
          Set(b->Find("prestige/num"), Num(a.count) + mark);
        else
          error(host.log, "id:" + Num(a.id) + " count:" + Num(a.count));
      }
      break;
    }
    case BattleType::TreasureBattle: {
      host::Node* b = block("treasure");
      // The grid and the tip exclude each other: the tip takes the grid's place when there are no
      // awards.
      Show(b->FindChild("grid"), !r.awards.empty());
      Show(b->FindChild("tip"), r.awards.empty());
      ShowAwards(b->FindChild("grid"), r.awards);
      drawRewards_ = r.rewards;
      break;
    }
    case BattleType::DailysceneBattle:
      ShowAwards(block("dailyscene")->FindChild("grid"), r.awards);
      break;
    case BattleType::DanBattle: {
      host::Node* grid = block("dan")->FindChild("grid");
      for (std::size_t i = 0; grid && i < grid->childCount(); ++i) {
        host::Node* row = grid->GetChild(i);
        // Rows are matched to entries by position. A row past the end, or a value that is not an
        // array, gives null and the row is hidden.
        const host::Json* entry =
            r.danInfo && r.danInfo->is_array() && i < r.danInfo->size() ? &(*r.danInfo)[i] : nullptr;
        Show(row, entry != nullptr);
        if (!entry) continue;
        auto part = [&](std::size_t k) {
          // A part that is missing or not a string becomes empty text, so a malformed entry shows
          // a blank and does not throw.
          return entry->is_array() && k < entry->size() && (*entry)[k].is_string()
                     ? (*entry)[k].get<std::string>()
                     : std::string();
        };
        Set(row->FindChild("left"), part(0));
        Set(row->FindChild("right"), part(1));
      }
      break;
    }
    case BattleType::RecordBattle:
      break;
    default:
      error(host.log, "error,戰斗模式錯誤,battletype:" + std::to_string(static_cast<int>(type)));
      break;
  }
}

void PlayerPanel::ShowDefeat(const BattleRecord& r, BattleType type) {
  host::Node* d = defeat_.get();
  Show(d, true);
  Show(victory_.get(), false);
  if (d->childCount() > 0)
    if (auto* a = d->GetChild(0)->Get<host::SkeletalAnimator>()) a->Play("idle_1", false);
  // The first child holds the animation and stays. For a recorded battle the others are hidden and
  // the method ends; for the rest they are shown and then narrowed down by type.
  for (std::size_t i = 1; i < d->childCount(); ++i)
    d->GetChild(i)->SetActive(type != BattleType::RecordBattle);
  if (type == BattleType::RecordBattle) return;
  Show(d->FindChild("arena"), type == BattleType::ArenaBattle);
  if (type == BattleType::ArenaBattle)
    Set(d->Find("arena/honor/num"), r.awards.empty() ? "-" : Num(r.awards[0].count));
  Show(d->FindChild("expedition"), type == BattleType::ExpeditionBattle);
  host::Node* harm = d->FindChild("harm");
  Show(harm, type == BattleType::GroupBattle);
  // Without a damage figure the label is written with no number, which also replaces the text of
  // an earlier battle.
  if (type == BattleType::GroupBattle)
    Set(harm, r.harm ? "本次戰斗總傷害：" + Num(static_cast<int64_t>(*r.harm)) : "本次戰斗總傷害：");
}

void PlayerPanel::OnDrawBtnClick() {
  Show(victory_.get(), false);
  // The replay button goes too, so no replay can start while the cards are being drawn.
  Show(replayBtn_.get(), false);
  Show(drawBtn_.get(), false);
  host::Node* page = cards_.get();
  if (!page) return;
  page->SetActive(true);
  Show(page->FindChild("award"), false);
  Show(page->FindChild("tip"), false);
  // Both flags start over with the page: drawn_ admits one draw, and turned_ admits the closing
  // tap once the cards have turned.
  drawn_ = turned_ = false;
  for (int c = 1; c <= 3; ++c) {
    host::Node* card = page->FindChild("item0" + std::to_string(c));
    if (!card) continue;
    // A turn that was cut short may have left the card at a width of 0, so the scale is restored
    // along with the back, the front and the taps.
    card->localScale = {1, 1, 1};
    Show(card->FindChild("back"), true);
    if (host::Node* back = card->FindChild("back")) back->takesTaps = true;
    Show(card->FindChild("front"), false);
    Show(card->FindChild("select"), false);
  }
}

void PlayerPanel::OnDrawSelect(int c) {
  if (drawn_) return;
  // The exit button was hidden for a won draw battle. Each refusal below shows it again, as the
  // player would otherwise have no way off the page.
  if (drawRewards_.empty()) {
    error(host.log, "error,rewards is nil");
    Show(exitBtn_.get(), true);
    return;
  }
  if (endType_ != BattleType::ArenaBattle && endType_ != BattleType::TreasureBattle) {
    error(host.log, "battleType is error,battleType:" +
                        std::to_string(static_cast<int>(endType_.value_or(BattleType::SceneBattle))));
    Show(exitBtn_.get(), true);
    return;
  }
  if (drawRewards_.size() != 1) {
    error(host.log, "error,rewards lenght is not 1,len:" + std::to_string(drawRewards_.size()));
    Show(exitBtn_.get(), true);
    return;
  }
  // Set after the checks, so a refused tap does not use up the draw, and before the animation, so
  // a second tap cannot start another.
  drawn_ = true;
  // A copy, because the callbacks below run later and the list it comes from is cleared when the
  // panel is disabled.
  const AwardEntry reward = drawRewards_[0];
  // The reward is added to the player's state at the tap, not after the cards have turned, so
  // leaving early does not lose it.
  if (!connectStatus_) {
    client.Get<GameUser>().CollectAward(AwardBean{reward.hid, reward.id, reward.count});
    if (collectAward) collectAward(reward);
  }
  // The decoys come from the first seven chest pairs of the table's row 1.
  const Parser& parser = client.Get<Parser>();
  auto row = endType_ == BattleType::ArenaBattle ? parser.GetArenaReward(1) : parser.GetTresacker(1);
  std::vector<int64_t> list;
  if (row)
    if (auto ints = row->Get(endType_ == BattleType::ArenaBattle ? "win" : "reward").Ints()) list = *ints;
  auto decoy = [&](int64_t roll) {
    // The list holds pairs and the first number of each is the chest: roll 1 reads index 0, roll 2
    // index 2, roll 7 index 12. A list too short for the roll gives the real reward as the decoy.
    const std::size_t at = static_cast<std::size_t>(2 * roll - 2);
    if (at >= list.size()) return reward;
    // A chest without a row that can be rolled: the draw reward stands as the decoy.
    auto box = client.Get<GameUser>().OpenBox(list[at]);
    return box ? AwardEntry{0, box->id, box->count} : reward;
  };
  // The rolls are independent, so both decoys may come from the same chest.
  const int64_t a = host.random.Range(1, 7), b = host.random.Range(1, 7);
  const AwardEntry first = decoy(a), second = decoy(b);
  host::Node* page = cards_.get();
  // The callbacks capture this by reference, which refers to the client's parser and not to a
  // local object, so it still holds after the method returns.
  const Parser& p = parser;
  int decoys = 0;
  for (int k = 1; k <= 3; ++k) {
    host::Node* card = page ? page->FindChild("item0" + std::to_string(k)) : nullptr;
    if (!card) continue;
    // The tapped card shows the reward and the other two take the decoys in order. With card 2
    // tapped, card 1 gets the first decoy and card 3 the second.
    const AwardEntry shown = k == c ? reward : (decoys++ == 0 ? first : second);
    if (host::Node* back = card->FindChild("back")) back->takesTaps = false;
    host::NodeRef ref(*card);
    // The turn has two halves of 0.2 seconds: the card narrows to nothing, swaps back for front
    // while it cannot be seen, then widens again.
    host.tween.ScaleTo(
        *card, {0, 1, 1}, 0.2,
        host::TweenOptions{.onComplete =
                               [this, ref, shown, k, c, &p, reward] {
                                 if (!ref) return;
                                 Show(ref->FindChild("back"), false);
                                 host::Node* front = ref->FindChild("front");
                                 Show(front, true);
                                 if (front) {
                                   Set(front->FindChild("name"), GetItemName(host.log, p.Rows(), shown.id));
                                   Set(front->FindChild("num"), Num(shown.count));
                                   SetFrame(front->FindChild("kuang"), shown);
                                 }
                                 host.tween.ScaleTo(
                                     *ref, {1, 1, 1}, 0.2,
                                     host::TweenOptions{.onComplete =
                                                            [this, ref, k, c, reward] {
                                                              if (!ref) return;
                                                              if (k == c)
                                                                Show(ref->FindChild("select"), true);
                                                              // The three cards turn together, so the end of card
                                                              // 3 stands for the end of the whole turn, whichever
                                                              // card was tapped.
                                                              if (k != 3 || !cards_) return;
                                                              // From here on OnChooseClick accepts the tap that
                                                              // leaves the player.
                                                              turned_ = true;
                                                              Show(cards_->FindChild("tip"), true);
                                                              host::Node* award = cards_->FindChild("award");
                                                              Show(award, true);
                                                              if (award) {
                                                                Set(award->FindChild("num"),
                                                                    Num(reward.count));
                                                                SetFrame(award->Find("pic/kuang"), reward);
                                                              }
                                                            },
                                                        .owner = &whileEnabled()});
                               },
                           .owner = &whileEnabled()});
  }
}

void PlayerPanel::OnChooseClick() {
  // Taps before the cards have turned are ignored, so the player sees the reward before the panel
  // closes.
  if (!turned_ || !cards_) return;
  host::Node* award = cards_->FindChild("award");
  if (!award || !award->activeSelf()) return;
  Leave();
}

}  // namespace client
