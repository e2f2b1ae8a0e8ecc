// The expedition hub.
#include "client/view/home/ExpeditionPanel.h"

#include <algorithm>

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
  std::string_view key;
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

const ModeEntry* FindMode(std::string_view key) {
  for (const ModeEntry& m : kModes)
    if (m.key == key) return &m;
  return nullptr;
}

constexpr int64_t kGold = 11, kGem = 10, kEnergy = 15;

}  // namespace

ExpeditionPanel::ExpeditionPanel(Client& c) : Screen(c, "Expedition") {
  for (std::size_t i = 0; i < kModes.size(); ++i) modes_[i].key = kModes[i].key;
  // The fold runs from load, whether or not the hub was ever shown, and keeps listening for the run.
  host.hub.Listen<RedPointTrigger>(life, [this](const RedPointTrigger& e) { FlushRedPoint(e.key, e.on); });
}

void ExpeditionPanel::FlushRedPoint(std::string_view key, std::optional<bool> on) {
  auto it = std::find_if(modes_.begin(), modes_.end(), [&](const Mode& m) { return m.key == key; });
  if (it == modes_.end() || !on || it->flag == *on) return;
  it->flag = *on;
  SetShown(it->go, *on);
  const bool any = std::any_of(modes_.begin(), modes_.end(), [](const Mode& m) { return m.flag; });
  if (any == aggregate_) return;
  aggregate_ = any;
  host.hub.Broadcast(RedPointTrigger{"Expedition", any});
}

void ExpeditionPanel::Create() {
  scrollToTop = true;
  CreatePanel();
}

void ExpeditionPanel::Awake(host::Node& root) {
  root.sizeDelta = {};
  root.anchoredPosition = {};
  host::Binder b(root);
  power_ = b.Require<host::Text>("Top/Power");
  energy_ = b.Require<host::Text>("Top/Energy");
  gold_ = b.Require<host::Text>("Top/Gold");
  gem_ = b.Require<host::Text>("Top/Gem");
  b.Tap("Top/GoldBtn", [this](host::Node&) { ActivityPanelCreateExtend(client, "goldTree"); });
  b.Tap("Top/GemBtn", [this](host::Node&) { ChargeExPanelCreate(client); });
  grid_ = b.Require("grid");
  b.Require<host::ScrollView>("grid");
  host::Node* content = root.Find("grid/Viewport/Content");
  host::Node* des = root.Find("grid/Viewport/Des");
  host::Node* reds = root.Find("grid/Viewport/Reds");
  if (!content || !des || !reds) {
    b.Require("grid/Viewport/Content");
    b.Require("grid/Viewport/Des");
    b.Require("grid/Viewport/Reds");
    return;
  }
  entryCount_ = 0;
  for (std::size_t i = 0; i < content->childCount() && entryCount_ < entries_.size(); ++i) {
    host::Node& node = *content->GetChild(i);
    if (!FindMode(node.name)) {
      error(host.log, "ExpeditionPanel: the entry " + node.name + " is no mode");
      continue;
    }
    const std::string path = "grid/Viewport/Content/" + node.name;
    Entry& e = entries_[entryCount_];
    e.key = FindMode(node.name)->key;
    e.node = host::NodeRef(node);
    e.m = b.Require(path + "/m");
    e.unopened = b.Optional(path + "/Unopened");
    e.des = host::NodeRef(des->GetChild(i));
    const std::size_t index = entryCount_++;
    b.Tap(path, [this, index](host::Node&) { OnTapEntry(index); });
    for (Mode& m : modes_)
      if (m.key == e.key) {
        m.go = host::NodeRef(reds->GetChild(i));
        SetShown(m.go, m.flag);
      }
  }
  host.resources.UnloadAssetBundle("expedition");
}

double ExpeditionPanel::VerticalPosition() const {
  const host::Node* g = grid_.get();
  const auto* sv = g ? g->Get<host::ScrollView>() : nullptr;
  // The list counts from its top (0); the hub speaks of the top as 1.
  return sv ? 1 - sv->normalizedPosition() : 1;
}

void ExpeditionPanel::FillBar() {
  GameUser& user = client.Get<GameUser>();
  SetText(power_, ConvertNum(static_cast<double>(user.GetTotalBattlePower())));
  SetText(energy_, ConvertNum(static_cast<double>(user.GetEnergy())));
  SetText(gold_, ConvertNum(static_cast<double>(user.GetGold())));
  SetText(gem_, ConvertNum(static_cast<double>(user.GetGem())));
}

void ExpeditionPanel::OnEnable() {
  host.hub.Listen<ChangeItem>(whileEnabled(), [this](const ChangeItem& e) { OnChangeItem(e.id, e.delta); });
  host.hub.Listen<LordLevelUp>(whileEnabled(), [this](const LordLevelUp& e) {
    for (std::size_t i = 0; i < entryCount_; ++i) {
      const auto gate = LevelLimit::Find(entries_[i].key).value_or(0);
      if (gate > e.oldLevel && gate <= e.newLevel) Unlock(entries_[i]);
    }
  });
  FillBar();
  const int64_t level = client.Get<GameUser>().GetLordLevel();
  for (std::size_t i = 0; i < entryCount_; ++i) {
    Entry& e = entries_[i];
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
  double position = VerticalPosition();
  if (scrollToTop) {
    position = 1;
    scrollToTop = false;
  }
  auto& tutorial = client.Get<NewbieExPanel>();
  if (const NewbieStep* next = tutorial.Step(client.Get<GameUser>().role.newbie + 1)) {
    if (next->notthroughclick == 5 || next->notthroughclick == 6) position = 0.3;
    if (next->notthroughclick == 8) position = 0;
  }
  if (host::Node* g = grid_.get())
    if (auto* sv = g->Get<host::ScrollView>()) sv->SetNormalizedPosition(1 - position);
  tutorial.OnClickMaskThrough();
}

void ExpeditionPanel::Unlock(Entry& e) {
  SetShown(e.m, true);
  SetShown(e.des, true);
  if (host::Node* u = e.unopened.get()) u->Destroy();
}

void ExpeditionPanel::OnTapEntry(std::size_t index) {
  if (index >= entryCount_) return;
  Entry& e = entries_[index];
  if (!client.Get<LevelLimit>().Judge(e.key)) {
    host::Node* u = e.unopened.get();
    auto* anim = u ? u->Get<host::SkeletalAnimator>() : nullptr;
    if (!anim) {
      error(host.log,
            "ExpeditionPanel: the locked entry " + std::string(e.key) + " has no Unopened animation");
      return;
    }
    host::Ref<host::SkeletalAnimator> ref(*u);
    anim->Play("idle_2", false, [ref] {
      if (host::SkeletalAnimator* a = ref.get()) a->Play("idle_1", true);
    });
    return;
  }
  if (const ModeEntry* m = FindMode(e.key)) m->open(client);
}

void ExpeditionPanel::OnChangeItem(int64_t id, int64_t delta) {
  GameUser& user = client.Get<GameUser>();
  host::Ref<host::Text>* text = id == kGold     ? &gold_
                                : id == kGem    ? &gem_
                                : id == kEnergy ? &energy_
                                                : nullptr;
  if (!text) return;
  SetText(*text, ConvertNum(static_cast<double>(user.GetItem(id))));
  if (host::Text* t = text->get()) AuxExPanelShowFloatNum(client, t->node().localPosition, delta);
}

}  // namespace client
