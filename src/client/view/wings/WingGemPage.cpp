// The wing screen's gems page: the team engraving, the six gem slots with their choice list and details
// popup, and the gem combine popup.
#include <algorithm>

#include "client/Client.h"
#include "client/common/BattleAttrs.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/wings/WingPanel.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
std::string Plain(double n) { return host::FormatNumber(n); }
// An item without a row reads as an empty name, so callers can write the result straight into a
// text.
std::string ItemGood(const Parser& parser, int64_t id) {
  const auto row = parser.Items().Find(id);
  return row ? row->String("good").value_or("") : "";
}
}  // namespace

// The rule builders run while the page is still being constructed. They only pack lambdas that
// hold this, and the members those lambdas read are first touched when a step or the picker calls
// them. Each step is handed its own guard, so the guards must be declared ahead of the steps in
// the class.
WingGemPage::WingGemPage(WingPanel& panel)
    : p_(panel),
      picker_(PickerRules(), 1),
      rubyGuard_(panel.whileEnabled()),
      insGuard_(panel.whileEnabled()),
      combineGuard_(panel.whileEnabled()),
      ruby_(panel.client, panel.page_, rubyGuard_, RubyRules()),
      engrave_(panel.client, panel.page_, insGuard_, EngraveRules()),
      combine_(panel.client, panel.page_, combineGuard_, CombineRules()) {}

// The combine count: from one to half the held gems of the chosen kind.
QuantityPicker::Rules WingGemPage::PickerRules() {
  return {.bounds =
              [this] {
                const int64_t held = addGenId_ ? p_.Held(*addGenId_) : 0;
                // Two gems go into each combination, so an odd one is left over: 7 held gives a
                // high of 3. The bounds are worked out from the bag at the time of asking, not
                // stored when the gem is chosen.
                return QuantityBounds{.low = 1, .high = held / 2, .floor = 1};
              },
          .allowed =
              [this] {
                if (addGenId_) return true;
                p_.client.overlay().Toast("請添加寶石");
                return false;
              },
          .changed = [this](int64_t value, int64_t) { SetText(count_, Plain(static_cast<double>(value))); }};
}

// Inlaying a gem into a slot, or taking it off (gem 0).
WingGemPage::RubyStep::Rules WingGemPage::RubyRules() {
  // The request travels through pendingRuby_: RequestWingRuby fills it and this takes it out, so
  // one request is built from it once. A call with nothing pending builds nothing.
  return {.build = [this]() -> std::optional<RubyStep::Send> {
            if (!pendingRuby_) return std::nullopt;
            RubySend s = *pendingRuby_;
            pendingRuby_.reset();
            // The send data goes along with the request, because pendingRuby_ is already empty
            // when the reply is applied. The empty last part means that this step names no items
            // to deduct.
            return RubyStep::Send{
                {protocol::RequestWingRuby{.index = s.at.index, .ruby = s.gem, .slot = s.slot}}, s, {}};
          },
          .apply =
              [this](const protocol::WingRubyReply&, RubySend& s, std::size_t, Deductions&) {
                // The target is compared with the one stored at sending, since the player may have
                // moved to another hero while the reply was on its way. On a mismatch neither the
                // gems nor the list page are touched.
                if (!p_.AtTarget(s.at)) return;
                GameUser& user = p_.client.Get<GameUser>();
                if (s.gem == 0) {
                  user.BattleWingFetchRuby(s.at.index, s.slot);
                } else {
                  user.BattleWingInlayRuby(s.at.index, s.slot, s.gem);
                  if (s.slot >= 1 && s.slot <= 6)
                    if (host::Node* slot = slots_[static_cast<std::size_t>(s.slot - 1)].get())
                      if (host::Node* fx = slot->Find("Effect")) {
                        // Switching off and on again restarts the effect; a node that is still
                        // active from the last inlay would not change on a plain switch-on.
                        fx->SetActive(false);
                        fx->SetActive(true);
                      }
                }
                SetShown(listPage_, false);
              }};
}

// The team engraving: stones and gems, and a gem level sum to reach.
WingGemPage::EngraveStep::Rules WingGemPage::EngraveRules() {
  // The checks lean on their order. The first one fails at the level cap, on a missing row and on
  // short stones or gems; the second reads the next level's row without testing it and so relies
  // on the first having passed.
  return {.checks = {{[this] {
                        const int64_t e = p_.client.Get<GameUser>().GetIns();
                        const WinginsRow* r = e < GameConst::maxWingKe ? p_.Tables().Wingins(e + 1) : nullptr;
                        return r && p_.Held(GameConst::n_wingEngrave) >= r->cost1 &&
                               p_.Held(GameConst::n_gem) >= r->cost2;
                      },
                      ""},
                     {[this] {
                        const int64_t e = p_.client.Get<GameUser>().GetIns();
                        return GemLevelSum() >= p_.Tables().Wingins(e + 1)->limit;
                      },
                      "銘刻條件未達到，請先提升寶石等級"}},
          .build = [this]() -> std::optional<EngraveStep::Send> {
            const int64_t e = p_.client.Get<GameUser>().GetIns();
            const WinginsRow* r = p_.Tables().Wingins(e + 1);
            if (!r) return std::nullopt;
            // The costs are listed twice for two uses: the send data records them with the level
            // they belong to, and the last list names what leaves the bag.
            return EngraveStep::Send{{protocol::RequestWingIns{}},
                                     InsSend{e, r->cost1, r->cost2},
                                     {{GameConst::n_wingEngrave, r->cost1}, {GameConst::n_gem, r->cost2}}};
          },
          .apply =
              [this](const protocol::WingInsReply&, InsSend&, std::size_t, Deductions&) {
                p_.client.Get<GameUser>().InscriptionUp(1);
                p_.PlayEffect(effect_);
              }};
}

// Combining gems two into one of the next level; the fee from the level it starts at.
WingGemPage::CombineStep::Rules WingGemPage::CombineRules() {
  return {.checks = {{[this] { return addGenId_.has_value(); }, "請添加寶石"},
                     {[this] { return p_.Held(*addGenId_) >= 2 * picker_.Value(); }, "合成所需寶石不足"},
                     {[this] {
                        // Gems below kFeeFrom combine without a fee. From that level on, a missing
                        // fee row counts as a refusal, not as a free combination.
                        if (gems::Level(*addGenId_) < gems::kFeeFrom) return true;
                        const GemupRow* fee = p_.Tables().Gemup(gems::Level(*addGenId_));
                        return fee && p_.client.Get<GameUser>().GetItemNum(fee->item) >= fee->count;
                      },
                      "合成所需寶石融合劑不足"}},
          .build = [this]() -> std::optional<CombineStep::Send> {
            CombineSend s{*addGenId_, picker_.Value(), std::nullopt};
            // Three combinations take six gems, plus one fee when the level asks for it.
            Deductions pay{{s.gem, 2 * s.count}};
            if (gems::Level(s.gem) >= gems::kFeeFrom)
              if (const GemupRow* fee = p_.Tables().Gemup(gems::Level(s.gem))) {
                s.fee = Deduction{fee->item, fee->count};
                pay.push_back(*s.fee);  // once per request, whatever the count
              }
            // The gem and count are copied into the send data, so the product added at the end
            // matches what was sent even if the player has since picked another gem.
            return CombineStep::Send{{protocol::RequestRubyCombine{.ruby = s.gem, .count = s.count}}, s, pay};
          },
          .apply = [this](const protocol::RubyCombineReply&, CombineSend&, std::size_t,
                          Deductions&) { p_.client.overlay().Toast("合成成功"); },
          .finished =
              [this](const CombineSend& s, const GrowthOutcome& outcome) {
                // With no success the popup keeps its state, so the chosen gem and the count stay
                // for another try.
                if (outcome.succeeded == 0) return;
                // The product comes after the inputs and the fee have left.
                p_.client.Get<GameUser>().AddItem(gems::Next(s.gem), s.count);
                // The bag is read again after the product was added, so the redrawn list counts
                // the new gems and the used ones. FlushCompound first draws all kinds; a kind
                // filter that was on is then applied again from the freshly filled gemsByKind_.
                DestroyGemGo();
                GetAllGem();
                FlushCompound();
                addGenId_.reset();
                if (sortIndex_) OnClickSort(*sortIndex_);
              }};
}

// Finds the nodes of three separate places: the inlay page under its own prefix, the list and
// details popups from the panel's root, and the combine popup under "Compound". Paths given to g,
// b and c are therefore relative to different nodes.
void WingGemPage::Bind(host::Binder& b) {
  host::Binder g = b.Under("Pages/鑲嵌");
  page_ = g.Self();
  stones_ = g.Require<host::Text>("Stone/Count");
  g.Tap("Stone", [this](host::Node&) { AuxExPanelShowItemDetails(p_.client, GameConst::n_wingEngrave); });
  nowLevel_ = g.Require<host::Text>("NowLevel");
  nextLevel_ = g.Require<host::Text>("NextLevel");
  require_ = g.Require("Require");
  stoneCost_ = g.Require<host::Text>("Require/Cost/Stone");
  gemCost_ = g.Require<host::Text>("Require/Cost/Gem");
  condition_ = g.Require<host::Text>("Require/Condition");
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    nowName_[i] = g.Require<host::Text>("Now/" + n + "/Name");
    nowValue_[i] = g.Require<host::Text>("Now/" + n + "/Value");
    nextName_[i] = g.Require<host::Text>("Next/" + n + "/Name");
    nextValue_[i] = g.Require<host::Text>("Next/" + n + "/Value");
  }
  nextCol_ = g.Require("Next");
  max_ = g.Require("Max");
  effect_ = g.Require("Effect");
  engraveBtn_ = g.Tap("EngraveBtn", [this](host::Node&) { OnClickEngraveBtn(); });
  g.Tap("CompoundBtn", [this](host::Node&) { OnClickCompoundBtn(); });
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    // The tap carries the slot counted from 1, as the request and nowGemIndex_ use it; array
    // accesses subtract one again.
    const int64_t slot = static_cast<int64_t>(i + 1);
    slots_[i] =
        g.Tap("Slots/" + std::to_string(slot), [this, slot](host::Node&) { OnClickisEquipGem(slot); });
  }

  listPage_ = b.Require("GemList");
  list_ = b.Require("GemList/List");
  b.Require<host::ScrollView>("GemList/List");
  b.Tap("GemList/BackBtn", [this](host::Node&) { SetShown(listPage_, false); });

  details_ = b.Require("GemDetails");
  detailPic_ = b.Require<host::Image>("GemDetails/Pic");
  detailFrame_ = b.Require<host::Image>("GemDetails/Pic/Frame");
  detailName_ = b.Require<host::Text>("GemDetails/Name");
  detailAttr1_ = b.Require<host::Text>("GemDetails/Attr1");
  detailAttr2_ = b.Require<host::Text>("GemDetails/Attr2");
  b.Tap("GemDetails/Backdrop", [this](host::Node&) { SetShown(details_, false); });
  // Gem 0 stands for taking off. The slot is the one tapped last, kept in nowGemIndex_, and the
  // popup closes without waiting for the reply.
  b.Tap("GemDetails/TakeOffBtn", [this](host::Node&) {
    RequestWingRuby(0, nowGemIndex_);
    SetShown(details_, false);
  });
  b.Tap("GemDetails/ChangeBtn", [this](host::Node&) { ShowGemPanel(); });

  host::Binder c = b.Under("Compound");
  compound_ = c.Self();
  look_ = c.Require<host::Image>("Look");
  two_ = c.Require("Two");
  three_ = c.Require("Three");
  product_ = c.Require("Product");
  compList_ = c.Require("List");
  c.Require<host::ScrollView>("List");
  count_ = c.Require<host::Text>("Count");
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    compNowName_[i] = c.Require<host::Text>("Now/" + n + "/Name");
    compNowValue_[i] = c.Require<host::Text>("Now/" + n + "/Value");
    compNextName_[i] = c.Require<host::Text>("Next/" + n + "/Name");
    compNextValue_[i] = c.Require<host::Text>("Next/" + n + "/Value");
  }
  c.Tap("Backdrop", [this](host::Node&) { CloseGemcomPound(); });
  c.Tap("Three/Fee", [this](host::Node&) { AuxExPanelShowItemDetails(p_.client, GameConst::n_gemFuse); });
  c.Tap("Sure", [this](host::Node&) { OnclickSure(); });
  picker_.Bind(c, QuantityPicker::Standard("Sub10", "Sub", "Add", "Add10"));
  // Kind nodes are named from 0, unlike the slots, because the number is used directly as the
  // index into gemsByKind_.
  for (std::size_t k = 0; k < kinds_.size(); ++k) {
    const int64_t kind = static_cast<int64_t>(k);
    kinds_[k] = c.Tap("Kinds/" + std::to_string(k), [this, kind](host::Node&) { OnClickSort(kind); });
  }
  auto& res = p_.host.resources;
  gemItem_ = res.LoadAssetFromBundle("wing", "GemItem");
  compoundItem_ = res.LoadAssetFromBundle("wing", "CompoundItem");
  emptySlot_ = res.LoadSpriteFromBundle("ui_wing", "裝備欄_寶石");
  look2_ = res.LoadSpriteFromBundle("ui_wing", "合成_2個");
  look3_ = res.LoadSpriteFromBundle("ui_wing", "合成_3個");
  // The kind filters wear the shared look of a scrolled tab row.
  kindLooks_ = TabStrip::SharedLooks(res, TabStrip::Shared::Scrolled, TabStrip::Names::AsLaidOut);
}

// A hero whose wing has no eid counts as having no wing, so callers need one null test for both
// cases. The pointer leads into the hero's own data; the taps ask for it again each time and do
// not keep it.
const WingBean* WingGemPage::Wing() const {
  const HeroBean* hero = p_.nowHero();
  return hero && hero->wing.eid ? &hero->wing : nullptr;
}

// Adds up the gems of the whole battle line-up, not just of the hero on screen. Empty places,
// heroes without a wing and ids outside the gem span add nothing: gems of levels 3, 3 and 5 give
// 11, and no line-up gives 0.
int64_t WingGemPage::GemLevelSum() const {
  int64_t sum = 0;
  if (const auto* battle = p_.client.Get<GameUser>().GetBattleHeros())
    for (const HeroBean& hero : *battle)
      if (!hero.IsEmpty() && hero.wing.eid)
        for (int64_t g : hero.wing.rubies)
          if (gems::IsGem(g)) sum += gems::Level(g);
  return sum;
}

// Repaints the engraving part from the user's level and then the six slots from the shown hero's
// wing. The two halves are independent: the engraving is shared by the team and is painted even
// when the hero has no wing.
void WingGemPage::FlushInlay() {
  const WingTables t = p_.Tables();
  host::LogSink& log = p_.host.log;
  const int64_t e = p_.client.Get<GameUser>().GetIns();
  const int64_t sum = GemLevelSum();
  SetText(stones_, Plain(static_cast<double>(p_.Held(GameConst::n_wingEngrave))));
  SetText(nowLevel_, "當前銘刻等級: " + Plain(static_cast<double>(e)));
  if (e >= GameConst::maxWingKe) {
    SetText(nextLevel_, "銘刻等級已滿:" + Plain(static_cast<double>(e)));
    SetShown(require_, false);
    SetShown(nextCol_, false);
    SetShown(max_, true);
    // The current column at the cap: the cap's own row.
    if (const WinginsRow* top = t.Wingins(GameConst::maxWingKe))
      for (std::size_t i = 0; i < 4 && i < top->insatt.size(); ++i) {
        SetText(nowName_[i], BattleAttrs::GetShortAttr(log, top->insatt[i].id) + ":");
        SetText(nowValue_[i],
                BattleAttrs::GetAttrNumShow(log, top->insatt[i].id, top->insatt[i].value).value_or(""));
      }
  } else {
    SetText(nextLevel_, "下一銘刻等級:" + Plain(static_cast<double>(e + 1)));
    // The costs, the condition and the next column come from the row of the level to be reached, e
    // + 1. Without that row the button is disabled and the texts are left alone.
    const WinginsRow* r = t.Wingins(e + 1);
    SetShown(require_, true);
    SetShown(nextCol_, true);
    SetShown(max_, false);
    if (!r) {
      p_.Enable(engraveBtn_, false);
    } else {
      const bool stonesOk = p_.Held(GameConst::n_wingEngrave) >= r->cost1;
      const bool gemsOk = p_.Held(GameConst::n_gem) >= r->cost2;
      SetText(stoneCost_, p_.red_.Paint(Plain(static_cast<double>(r->cost1)), !stonesOk));
      SetText(gemCost_, p_.red_.Paint(Plain(static_cast<double>(r->cost2)), !gemsOk));
      SetText(condition_, "條件：已裝備神翼寶石等級總和" + Plain(static_cast<double>(sum)) + "/" +
                              Plain(static_cast<double>(r->limit)));
      // Level 0 has no row of its own, so the current column reads "0" under the labels of level
      // 1.
      const WinginsRow* now = e >= 1 ? t.Wingins(e) : nullptr;
      for (std::size_t i = 0; i < 4; ++i) {
        const bool has = i < r->insatt.size();
        // One label serves both columns and is taken from the next level's row. Neighbouring rows
        // must therefore list the same attributes in the same order, or a current value would
        // stand under a wrong name.
        const std::string label = has ? BattleAttrs::GetShortAttr(log, r->insatt[i].id) + ":" : "";
        SetText(nowName_[i], label);
        SetText(nextName_[i], label);
        SetText(
            nextValue_[i],
            has ? BattleAttrs::GetAttrNumShow(log, r->insatt[i].id, r->insatt[i].value).value_or("") : "");
        if (e <= 0 || !now || i >= now->insatt.size())
          SetText(nowValue_[i], "0");
        else
          SetText(nowValue_[i],
                  BattleAttrs::GetAttrNumShow(log, now->insatt[i].id, now->insatt[i].value).value_or(""));
      }
      // Only the costs decide whether the button is enabled. A level sum that is too low shows in
      // the condition text, and a tap then answers with the toast of the second engraving check.
      p_.Enable(engraveBtn_, stonesOk && gemsOk);
    }
  }
  // The slots the wing opens; a worn gem outside the gem span reads as an empty slot.
  const WingBean* wing = Wing();
  const WingsRow* row = wing ? p_.WingRow() : nullptr;
  // Without a wing or its row the count is 0 and every slot is hidden. With 3 open, the slots at
  // indexes 0 to 2 are shown.
  const int64_t open = row ? OpenSlots(*row) : 0;
  Resource& res = p_.client.Get<Resource>();
  const Parser& parser = p_.client.Get<Parser>();
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    host::Node* slot = slots_[i].get();
    if (!slot) continue;
    slot->SetActive(static_cast<int64_t>(i) < open);
    const int64_t gem = wing ? wing->rubies[i] : 0;
    const bool filled = gems::IsGem(gem);
    // All parts are written for filled and empty slots alike, so taking a gem off leaves no name
    // or picture behind.
    SetCellText(*slot, "Level", "");
    ShowCellPart(*slot, "Add", !filled);
    SetCellText(*slot, "Name", filled ? ItemGood(parser, gem) : "");
    SetCellSprite(*slot, "Frame", filled ? res.GetFrame(gem) : emptySlot_);
    SetCellSprite(*slot, "Pic", filled ? res.GetSprite(gem) : host::Sprite{});
    ShowCellPart(*slot, "Pic", filled);
  }
}

// Writes both lines in every case: a gem without a row, or with one attribute, blanks what is
// left, so nothing stays from the gem chosen before.
void WingGemPage::ShowAttrs(const std::array<host::Ref<host::Text>, 2>& names,
                            const std::array<host::Ref<host::Text>, 2>& values, int64_t gem) {
  host::LogSink& log = p_.host.log;
  const GemattRow* row = p_.Tables().Gematt(gem);
  const std::optional<AttrPair> pairs[] = {row ? row->add1 : std::nullopt, row ? row->add2 : std::nullopt};
  for (std::size_t i = 0; i < 2; ++i) {
    SetText(names[i], pairs[i] ? BattleAttrs::GetShortAttr(log, pairs[i]->id) + ":" : "");
    SetText(values[i],
            pairs[i] ? BattleAttrs::GetAttrNumShow(log, pairs[i]->id, pairs[i]->value).value_or("") : "");
  }
}

// An empty slot goes straight to the choice list, a filled one to the details popup.
void WingGemPage::OnClickisEquipGem(int64_t slot) {
  const WingBean* wing = Wing();
  if (!wing || slot < 1 || slot > 6) return;
  // The slot is remembered before the two ways part, because the list's inlay button and the
  // popup's take-off button both read it later.
  nowGemIndex_ = slot;
  const int64_t gem = wing->rubies[static_cast<std::size_t>(slot - 1)];
  if (!gems::IsGem(gem)) {
    ShowGemPanel();
    return;
  }
  Resource& res = p_.client.Get<Resource>();
  SetSprite(detailPic_, res.GetSprite(gem));
  SetSprite(detailFrame_, res.GetFrame(gem));
  SetText(detailName_, ItemGood(p_.client.Get<Parser>(), gem));
  host::LogSink& log = p_.host.log;
  const GemattRow* row = p_.Tables().Gematt(gem);
  const auto line = [&](const std::optional<AttrPair>& a) {
    return a ? BattleAttrs::GetShortAttr(log, a->id) + ":" +
                   BattleAttrs::GetAttrNumShow(log, a->id, a->value).value_or("")
             : std::string();
  };
  SetText(detailAttr1_, row ? line(row->add1) : "");
  SetText(detailAttr2_, row ? line(row->add2) : "");
  SetShown(details_, true);
}

// Sorts by level first and by held amount within a level: level 3 with 12 held weighs 30012 and
// stands before level 2 with 500 held at 20500. This holds as long as fewer than 10000 of a gem
// are held.
int64_t WingGemPage::GetGemWeight(int64_t id) const { return gems::Level(id) * 10000 + p_.Held(id); }

// Rebuilds the full list and the lists by kind from the bag. The inlay list and the combine popup
// share shownGems_, so each calls this on opening and a filter left by the other does not carry
// over.
void WingGemPage::GetAllGem() {
  shownGems_.clear();
  for (auto& kind : gemsByKind_) kind.clear();
  if (const auto* items = p_.client.Get<GameUser>().GetPackItems())
    for (const auto& [key, count] : *items) {
      // The bag's keys are texts; a key that is no number, an item that is no gem and a used-up
      // stack are all skipped. The kind is used as an index below, so the gem test has to come
      // first.
      const auto id = host::ParseInt(key);
      if (!id || !gems::IsGem(*id) || count <= 0) continue;
      const GemRow row{*id, count, GetGemWeight(*id)};
      shownGems_.push_back(row);
      gemsByKind_[static_cast<std::size_t>(gems::Kind(*id))].push_back(row);
    }
  // Equal weights by id, so the order is the same on every opening.
  const auto byWeight = [](const GemRow& a, const GemRow& b) {
    return a.weight != b.weight ? a.weight > b.weight : a.id < b.id;
  };
  std::sort(shownGems_.begin(), shownGems_.end(), byWeight);
  for (auto& kind : gemsByKind_) std::sort(kind.begin(), kind.end(), byWeight);
}

void WingGemPage::ShowGemPanel() {
  GetAllGem();
  SetShown(details_, false);
  SetShown(listPage_, true);
  if (host::Node* list = list_.get())
    p_.host.scene.StartScrollView(
        *list, gemItem_, [this](host::Node& cell, int index) { SetGrmItem(cell, index); },
        static_cast<int>(shownGems_.size()));
}

// Paints the parts that the inlay list and the combine list have in common. The result is null for
// an index past the list, and callers stop there. It points into shownGems_, which is refilled
// often, so the taps copy the id out of it.
const WingGemPage::GemRow* WingGemPage::PaintGemCell(host::Node& cell, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= shownGems_.size()) return nullptr;
  const GemRow& row = shownGems_[static_cast<std::size_t>(index)];
  Resource& res = p_.client.Get<Resource>();
  SetCellSprite(cell, "Pic", res.GetSprite(row.id));
  SetCellSprite(cell, "Pic/Frame", res.GetFrame(row.id));
  SetCellText(cell, "Name", ItemGood(p_.client.Get<Parser>(), row.id));
  SetCellText(cell, "Count", Plain(static_cast<double>(row.num)));
  return &row;
}

void WingGemPage::SetGrmItem(host::Node& cell, int index) {
  const GemRow* shown = PaintGemCell(cell, index);
  if (!shown) return;
  const GemRow& row = *shown;
  SetCellText(cell, "Btn/Text", "鑲嵌");
  host::LogSink& log = p_.host.log;
  const GemattRow* attr = p_.Tables().Gematt(row.id);
  const auto line = [&](const std::optional<AttrPair>& a) {
    return a ? BattleAttrs::GetShortAttr(log, a->id) + ":" +
                   BattleAttrs::GetAttrNumShow(log, a->id, a->value).value_or("")
             : std::string();
  };
  SetCellText(cell, "Attr1", attr ? line(attr->add1) : "");
  SetCellText(cell, "Attr2", attr ? line(attr->add2) : "");
  if (host::Node* btn = cell.Find("Btn"); btn && p_.behaviour_) {
    const int64_t gem = row.id;
    p_.behaviour_->BindTap(*btn, [this, gem](host::Node&) {
      const WingBean* wing = Wing();
      if (!wing) return;
      // A wing takes one gem of each kind. The slot being filled is left out of the comparison, as
      // its gem gets replaced: a kind 2 gem in slot 3 can be swapped for another of kind 2, but
      // not joined by one in slot 4.
      for (std::size_t i = 0; i < wing->rubies.size(); ++i)
        if (static_cast<int64_t>(i + 1) != nowGemIndex_ && gems::IsGem(wing->rubies[i]) &&
            gems::Kind(wing->rubies[i]) == gems::Kind(gem)) {
          p_.client.overlay().Toast("不能鑲嵌同一種類寶石");
          return;
        }
      RequestWingRuby(gem, nowGemIndex_);
    });
  }
}

// Sends an inlay, or a take-off with gem 0, for the panel's present target. Without a target or
// with a slot outside 1 to 6 nothing is sent.
void WingGemPage::RequestWingRuby(int64_t gem, int64_t slot) {
  const auto at = p_.Target();
  if (!at || slot < 1 || slot > 6) return;
  pendingRuby_ = RubySend{*at, slot, gem};
  ruby_.Tap();
  // If the tap was refused before anything was built, the request would still be waiting here;
  // clearing it keeps a later tap from sending it.
  pendingRuby_.reset();
}

// With no kind chosen every button wears the other look, so sortIndex_ has to be set or cleared
// before this is called.
void WingGemPage::PaintKinds() {
  for (std::size_t k = 0; k < kinds_.size(); ++k)
    if (host::Node* n = kinds_[k].get())
      if (auto* image = n->Get<host::Image>())
        image->sprite = sortIndex_ && *sortIndex_ == static_cast<int64_t>(k) ? kindLooks_.current.picture
                                                                             : kindLooks_.other.picture;
}

// Opens with gems of all kinds: the bag is read before the list is drawn from it, and the filter
// is cleared before its buttons are painted.
void WingGemPage::OnClickCompoundBtn() {
  SetShown(compound_, true);
  GetAllGem();
  FlushCompound();
  sortIndex_.reset();
  PaintKinds();
}

// Puts the popup back to its look without a chosen gem, with the count at 1, and starts the list
// anew from shownGems_. Whoever calls it must have filled that list first.
void WingGemPage::FlushCompound() {
  SetShown(two_, false);
  SetShown(three_, false);
  SetShown(product_, false);
  picker_.Reset(1);
  SetText(count_, "1");
  for (std::size_t i = 0; i < 2; ++i) {
    SetText(compNowName_[i], "屬性：");
    SetText(compNextName_[i], "屬性：");
    SetText(compNowValue_[i], "請添加寶石");
    SetText(compNextValue_[i], "請添加寶石");
  }
  if (host::Node* list = compList_.get())
    p_.host.scene.StartScrollView(
        *list, compoundItem_, [this](host::Node& cell, int index) { SetCompoundGem(cell, index); },
        static_cast<int>(shownGems_.size()));
}

void WingGemPage::SetCompoundGem(host::Node& cell, int index) {
  const GemRow* shown = PaintGemCell(cell, index);
  if (!shown) return;
  const GemRow& row = *shown;
  if (host::Node* pic = cell.Find("Pic"); pic && p_.behaviour_) {
    const int64_t gem = row.id;
    p_.behaviour_->BindTap(*pic, [this, gem](host::Node&) { OnClickComPic(gem); });
  }
}

// No count blanks the text, so a number from an earlier choice does not stay on a reused node.
void WingGemPage::FillInput(host::Node* input, int64_t id, std::optional<int64_t> count) {
  if (!input) return;
  Resource& res = p_.client.Get<Resource>();
  if (auto* image = input->Get<host::Image>()) image->sprite = res.GetSprite(id);
  SetCellSprite(*input, "Frame", res.GetFrame(id));
  SetCellText(*input, "Name", ItemGood(p_.client.Get<Parser>(), id));
  SetCellText(*input, "Count", count ? Plain(static_cast<double>(*count)) : "");
}

// Takes a gem as the input and lays out the combination. A gem of the top level is turned down
// before anything changes, so the earlier choice stays and gems::Next is asked only below the top.
void WingGemPage::OnClickComPic(int64_t gem) {
  const int64_t level = gems::Level(gem);
  if (level >= gems::kTopLevel) {
    p_.client.overlay().Toast("寶石已達最高級，請重新選擇");
    return;
  }
  // The choice is stored before the picker is reset, because the picker's bounds are worked out
  // from it.
  addGenId_ = gem;
  const bool fee = level >= gems::kFeeFrom;
  SetShown(two_, !fee);
  SetShown(three_, fee);
  SetSprite(look_, fee ? look3_ : look2_);
  host::Node* inputs = (fee ? three_ : two_).get();
  if (inputs) {
    // Both inputs show the same gem. They carry a 1 each in the layout without a fee and no number
    // in the one with a fee, where the fee shows its amount.
    FillInput(inputs->Find("In1"), gem, fee ? std::nullopt : std::optional<int64_t>(1));
    FillInput(inputs->Find("In2"), gem, fee ? std::nullopt : std::optional<int64_t>(1));
    if (fee)
      if (const GemupRow* row = p_.Tables().Gemup(level))
        FillInput(inputs->Find("Fee"), row->item, row->count);
  }
  SetShown(product_, true);
  FillInput(product_.get(), gems::Next(gem), 1);
  ShowAttrs(compNowName_, compNowValue_, gem);
  ShowAttrs(compNextName_, compNextValue_, gems::Next(gem));
  picker_.Reset(1);
  SetText(count_, "1");
}

// Narrows the list to one kind by copying it from gemsByKind_, which stays complete, so changing
// the filter needs no new look at the bag. The old cells are dropped before the list is started
// again.
void WingGemPage::OnClickSort(int64_t kind) {
  if (kind < 0 || kind >= static_cast<int64_t>(gemsByKind_.size())) return;
  sortIndex_ = kind;
  PaintKinds();
  shownGems_ = gemsByKind_[static_cast<std::size_t>(kind)];
  DestroyGemGo();
  FlushCompound();
}

// Forgets the chosen gem, the filter and the gem lists, so the next opening starts from the bag
// again.
void WingGemPage::CloseGemcomPound() {
  SetShown(compound_, false);
  addGenId_.reset();
  sortIndex_.reset();
  shownGems_.clear();
  for (auto& k : gemsByKind_) k.clear();
  DestroyGemGo();
}

void WingGemPage::DestroyGemGo() {
  // Starting the list with a count of 0 empties it; the cell callback can be left empty because
  // there is no cell to fill.
  if (host::Node* list = compList_.get()) p_.host.scene.StartScrollView(*list, compoundItem_, {}, 0);
}

}  // namespace client
