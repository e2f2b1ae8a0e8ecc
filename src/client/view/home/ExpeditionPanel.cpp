// The expedition hub.
#include "client/view/home/ExpeditionPanel.h"
#include "client/view/home/MainPanel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "client/Client.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/events/Open.h"
#include "client/view/home/NewbieExPanel.h"
#include "client/view/mine/Open.h"
#include "client/view/pve/Open.h"
#include "client/view/pvp/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/scene/Animation.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

// The eight modes: the key (also the entry's name, the dot's key and its LevelLimit gate) and the opener.
struct ModeEntry {
  // Views a string literal, so a copy of the view stays valid for the whole run.
  std::string_view key;
  // A plain function pointer is enough because the openers capture nothing, and it lets the table
  // be constexpr.
  void (*open)(Client&);
};
constexpr std::array<ModeEntry, 8> kModes{{
    {"Arena", [](Client& c) { ArenaPanelCreate(c); }},
    {"Fireraid", [](Client& c) { FireraidPanelCreate(c); }},
    {"Treasureraid", [](Client& c) { TreasureraidPanelCreate(c); }},
    {"Battle", [](Client& c) { BattlePanelCreate(c, true); }},
    {"Dailyscene", [](Client& c) { DailyscenePanelCreate(c); }},
    {"Runescene", [](Client& c) { RunescenePanelCreate(c); }},
    {"CrossArena", [](Client& c) { CrossArenaPanelCreate(c); }},
    {"Most", [](Client& c) { MostPanelCreate(c); }},
}};

// Returns null for a name outside the table; `Awake` relies on that to reject stray nodes of the
// layout.
const ModeEntry* FindMode(std::string_view key) {
  for (const ModeEntry& m : kModes)
    if (m.key == key) return &m;
  return nullptr;
}

constexpr int64_t kGold = 11, kGem = 10, kEnergy = 15;

}  // namespace

// Built from kModes, so the dots that are folded and the screens that can be opened come from one
// list.
static std::vector<std::pair<std::string_view, std::string_view>> ModeKeys() {
  std::vector<std::pair<std::string_view, std::string_view>> keys;
  for (const ModeEntry& m : kModes) keys.emplace_back(m.key, "");
  return keys;
}

// The fold runs from load, whether or not the hub was ever shown, and keeps listening for the run.
ExpeditionPanel::ExpeditionPanel(Client& c)
    : Screen(c, "Expedition"),
      modes_(c.host, ModeKeys(), "Expedition"),
      bar_(c,
           {{kEnergy, "Top/Energy", CurrencyFormat::ConvertNum, "", true},
            {kGold, "Top/Gold", CurrencyFormat::ConvertNum, "", true},
            {kGem, "Top/Gem", CurrencyFormat::ConvertNum, "", true},
            // The power as it was at the opening.
            {.item = CurrencyBar::kPower, .path = "Top/Power", .redraws = false}},
           TopBarActions(c, [](const host::Text& t) { return t.node().localPosition; })) {}

// The flag has to be set before the panel is created, because `OnEnable` reads and clears it.
void ExpeditionPanel::Create() {
  scrollToTop = true;
  CreatePanel();
}

// Ties the laid-out entries to modes by node name, so their order in the layout is free.
// Descriptions and dots have no such lookup: they are taken from the same child position under Des
// and Reds, and the three subtrees must keep the same order.
void ExpeditionPanel::Awake(host::Node& root) {
  root.sizeDelta = {};
  root.anchoredPosition = {};
  host::Binder b(root);
  bar_.Bind(b, "Top/GemBtn", "Top/GoldBtn");
  grid_ = b.Require("grid");
  b.Require<host::ScrollView>("grid");
  host::Node* content = root.Find("grid/Viewport/Content");
  host::Node* des = root.Find("grid/Viewport/Des");
  host::Node* reds = root.Find("grid/Viewport/Reds");
  // Without one of the subtrees no entry is bound, and the loops over entryCount_ have nothing new
  // to work on.
  if (!content || !des || !reds) {
    b.Require("grid/Viewport/Content");
    b.Require("grid/Viewport/Des");
    b.Require("grid/Viewport/Reds");
    return;
  }
  // `i` counts layout children and entryCount_ counts accepted modes. If child 2 is no mode, child
  // 3 becomes entry 2 but still takes description 3 and dot 3.
  entryCount_ = 0;
  for (std::size_t i = 0; i < content->childCount() && entryCount_ < entries_.size(); ++i) {
    host::Node& node = *content->GetChild(i);
    if (!FindMode(node.name)) {
      error(host.log, "ExpeditionPanel: the entry " + node.name + " is no mode");
      continue;
    }
    const std::string path = "grid/Viewport/Content/" + node.name;
    Entry& e = entries_[entryCount_];
    // The view is taken from the table rather than from node.name, whose text belongs to the node.
    e.key = FindMode(node.name)->key;
    e.node = host::NodeRef(node);
    e.m = b.Require(path + "/m");
    e.unopened = b.Optional(path + "/Unopened");
    e.des = host::NodeRef(des->GetChild(i));
    const std::size_t index = entryCount_++;
    b.Tap(path, [this, index](host::Node&) { OnTapEntry(index); });
    modes_.BindDot(e.key, host::NodeRef(reds->GetChild(i)));
  }
  host.resources.UnloadAssetBundle("expedition");
}

double ExpeditionPanel::VerticalPosition() const {
  const host::Node* g = grid_.get();
  const auto* sv = g ? g->Get<host::ScrollView>() : nullptr;
  // The list counts from its top (0); the hub speaks of the top as 1.
  return sv ? 1 - sv->normalizedPosition() : 1;
}

void ExpeditionPanel::OnEnable() {
  bar_.OnEnable(whileEnabled());
  host.hub.Listen<LordLevelUp>(whileEnabled(), [this](const LordLevelUp& e) {
    for (std::size_t i = 0; i < entryCount_; ++i) {
      // Opens just the modes whose gate was crossed: going from 18 to 21 unlocks a gate of 20,
      // while a gate of 18 was open already.
      const auto gate = LevelLimit::Find(entries_[i].key).value_or(0);
      if (gate > e.oldLevel && gate <= e.newLevel) Unlock(entries_[i]);
    }
  });
  const int64_t level = client.Get<GameUser>().GetLordLevel();
  for (std::size_t i = 0; i < entryCount_; ++i) {
    Entry& e = entries_[i];
    // A mode without a gate counts as 0 and is open from the start.
    if (level >= LevelLimit::Find(e.key).value_or(0)) {
      Unlock(e);
      continue;
    }
    SetShown(e.m, false);
    SetShown(e.des, false);
    SetShown(e.unopened, true);
    if (host::Node* u = e.unopened.get())
      if (auto* anim = u->Get<host::SkeletalAnimator>()) anim->Play("idle_1", true);
  }
  // Three sources in rising priority: the place the list already has, the top after `Create`, and
  // the place the tutorial's next step needs.
  double position = VerticalPosition();
  if (scrollToTop) {
    position = 1;
    scrollToTop = false;
  }
  auto& tutorial = client.Get<NewbieExPanel>();
  if (const NewbieStep* next = tutorial.Step(client.Get<GameUser>().role.newbie + 1)) {
    // These are in the hub's scale, where 1 is the top. The write below turns them round for the
    // list: 0.3 becomes 0.7, and 0 becomes 1, the bottom.
    if (next->notthroughclick == 5 || next->notthroughclick == 6) position = 0.3;
    if (next->notthroughclick == 8) position = 0;
  }
  if (host::Node* g = grid_.get())
    if (auto* sv = g->Get<host::ScrollView>()) sv->SetNormalizedPosition(1 - position);
  tutorial.OnClickMaskThrough();
}

// Runs for each open mode at every showing, not just on the level-up, so it must cope with a lock
// that is already gone.
void ExpeditionPanel::Unlock(Entry& e) {
  SetShown(e.m, true);
  SetShown(e.des, true);
  if (host::Node* u = e.unopened.get()) u->Destroy();
}

void ExpeditionPanel::OnTapEntry(std::size_t index) {
  if (index >= entryCount_) return;
  Entry& e = entries_[index];
  // The level is judged at the tap, not remembered from `OnEnable`.
  if (!client.Get<LevelLimit>().Judge(e.key)) {
    host::Node* u = e.unopened.get();
    auto* anim = u ? u->Get<host::SkeletalAnimator>() : nullptr;
    if (!anim) {
      error(host.log,
            "ExpeditionPanel: the locked entry " + std::string(e.key) + " has no Unopened animation");
      return;
    }
    // The callback runs when the animation ends, by which time the node may be gone. It therefore
    // holds a Ref and checks it, where a raw pointer could dangle.
    host::Ref<host::SkeletalAnimator> ref(*u);
    anim->Play("idle_2", false, [ref] {
      if (host::SkeletalAnimator* a = ref.get()) a->Play("idle_1", true);
    });
    return;
  }
  if (const ModeEntry* m = FindMode(e.key)) m->open(client);
}

}  // namespace client
