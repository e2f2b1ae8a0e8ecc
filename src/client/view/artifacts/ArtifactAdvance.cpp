// The artifact screen's advance popup and its decomposition page: spare part copies chosen into a tray
// and broken down into essence.
#include <algorithm>
#include <cmath>

#include "client/Client.h"
#include "client/common/BattleAttrs.h"
#include "client/common/Overlay.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/records/ArtifactBean.h"
#include "client/records/AwardBean.h"
#include "client/records/RecordKeys.h"
#include "client/records/RecordRows.h"
#include "client/view/artifacts/ArtifactPanel.h"
#include "client/view/artifacts/Open.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/common/Views.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Scene.h"
#include "host/services/HostTween.h"

namespace client {

namespace {
// AdvanceCost pairs these ids with a level row's three amounts by position; kEssence is what
// breaking parts down yields, and both pages read it through Held.
constexpr int64_t kMoldstone = 101, kRuneCrystal = 103, kGold = 11, kEssence = 100;
// The list row and the tray both hold six, so an entry's index in artcoms_ is row * 6 + cell: cell
// 3 of row 2, both counted from 0, is entry 15.
constexpr std::size_t kRowCells = 6;
std::string Num(int64_t n) { return host::FormatNumber(n); }
}  // namespace

// Awake calls this once. The row, cost and tray vectors are appended to, so a second call on the
// same panel would leave every cell listed twice.
void ArtifactPanel::BindAdvance(host::Binder& b) {
  artAttr_ = b.Tap("ArtAttr", [this](host::Node&) { SetShown(artAttr_, false); });
  advPic_ = b.Require<host::Image>("ArtAttr/Window/Pic");
  advTitle_ = b.Require<host::Text>("ArtAttr/Window/Title");
  advSkillIcon_ = b.Require<host::Image>("ArtAttr/Window/SkillIcon");
  advSkillName_ = b.Require<host::Text>("ArtAttr/Window/SkillName");
  // The nodes are named from 1 and the vectors count from 0, so the node "1" is advRows_[0] and
  // bonusRows_[0].
  for (std::size_t i = 1; i <= 6; ++i) {
    const std::string at = "ArtAttr/Window/Rows/" + Num(static_cast<int64_t>(i));
    advRows_.push_back(
        {b.Require(at), b.Require<host::Text>(at + "/Text"), {}, b.Require<host::Text>(at + "/Next")});
    bonusRows_.push_back(
        b.Require<host::Text>("ArtAttr/Window/Bonus/Content/" + Num(static_cast<int64_t>(i))));
  }
  advBonus_ = b.Require("ArtAttr/Window/Bonus");
  for (std::size_t i = 1; i <= 3; ++i) {
    const std::string at = "ArtAttr/Window/Costs/" + Num(static_cast<int64_t>(i));
    // The item id is read from the node's name when the tap comes, so a cell can be filled with
    // another cost without being bound again. A name that does not parse as a number opens
    // nothing.
    advCostCells_.push_back({b.Tap(at,
                                   [this](host::Node& n) {
                                     if (auto id = host::ParseInt(n.name))
                                       AuxExPanelOnOpenHeroGet(client, *id);
                                   }),
                             b.Require<host::Image>(at + "/Pic"), b.Require<host::Image>(at + "/Frame"),
                             b.Require<host::Image>(at + "/Bg"), b.Require<host::Text>(at + "/Count")});
  }
  advTip_ = b.Require<host::Text>("ArtAttr/Window/Tip");
  upBtn_ = b.Tap("ArtAttr/Window/UpBtn", [this](host::Node&) { OnArtifactUp(); });
  advFx_ = b.Require("ArtAttr/Window/Fx");

  resolvePage_ = b.Tap("Resolve", [this](host::Node&) { OnCloseResolvePanel(); });
  essence_ = b.Require<host::Text>("Resolve/Window/Essence");
  gain_ = b.Require<host::Text>("Resolve/Window/Gain");
  resolveTip_ = b.Require<host::Text>("Resolve/Window/Tip");
  resolveList_ = b.Require("Resolve/Window/List");
  b.Require<host::ScrollView>("Resolve/Window/List");
  tray_ = b.Require("Resolve/Window/Tray");
  for (std::size_t i = 1; i <= kRowCells; ++i) {
    const std::string at = "Resolve/Window/Tray/" + Num(static_cast<int64_t>(i));
    traySlots_.push_back({b.Require(at), b.Require<host::Image>(at + "/Pic"),
                          b.Require<host::Image>(at + "/Frame"), b.Require<host::Image>(at + "/Bg"),
                          b.Require<host::Text>(at + "/Count")});
  }
  fly_ = b.Require("Resolve/Window/Fly");
  resolveFx_ = b.Require("Resolve/Window/Fx");
  b.Tap("Resolve/Window/OkBtn", [this](host::Node&) { OnOkResolveBtn(); });
  b.Tap("Resolve/Window/ShopBtn", [this](host::Node&) { OnShopBtn(); });
}

// The price of the artifact's next step as (item, amount) pairs, taken from the row of its present
// level. It is empty when the level has no row or the quality is outside 1 to kMaxQuality, and it
// can be shorter than three: a column of 5, 0 and 2000 gives (101, 5) and (11, 2000).
std::vector<std::pair<int64_t, int64_t>> ArtifactPanel::AdvanceCost(const ArtifactBean& art) const {
  const ArtadvancedRow* row = client.Get<Parser>().Records().Rows().Artadvanced(art.level);
  const int64_t q = art.info ? art.info->quality : 0;
  std::vector<std::pair<int64_t, int64_t>> out;
  if (!row || q < 1 || q > kMaxQuality) return out;
  const int64_t items[3] = {kMoldstone, kRuneCrystal, kGold};
  // The quality is the index itself, without an offset, which is why its range is checked before
  // this read.
  const auto& column = row->cost[static_cast<std::size_t>(q)];
  for (std::size_t i = 0; i < 3; ++i) {
    // The amounts are stored as floating point, so they are rounded to the nearest whole number; a
    // plain cast would turn 2.9999 into 2. The test for a positive amount then drops both a zero
    // and the -1 that marks the last level.
    const auto amount = static_cast<int64_t>(std::llround(column[i]));
    if (amount > 0) out.emplace_back(items[i], amount);
  }
  return out;
}

// Reached from the stage as well as from the skill button. An artifact that is not active gets a
// toast in place of the popup, so the popup opens only for one that can have a level.
void ArtifactPanel::OnMainSkillBtn() {
  const ArtifactBean* art = Selected();
  if (!art) return;
  if (!art->IsAlive()) {
    client.overlay().Toast("神器尚未激活無法進階");
    return;
  }
  SetShown(artAttr_, true);
  FlushArtProgressUp(art->id);
}

// Draws the whole popup from the record as it stands now. It runs when the popup opens, after an
// advance, and from Redraw while the popup is up, so it must set or hide every row and not rely on
// what was drawn before.
void ArtifactPanel::FlushArtProgressUp(std::optional<int64_t> artId) {
  if (!artId) {
    host.log.LogError("FlushArtProgressUp error, artId is nil");
    return;
  }
  const ArtifactBean* art = Artifact(*artId);
  if (!art || !art->info) return;
  const ArtifactRow& info = *art->info;
  // The picture is borrowed from the artifact's tab on the wheel, which InitTab has already
  // loaded, so nothing is loaded here. Without that tab or its image the popup keeps the picture
  // it had.
  if (host::Node* wheel = wheel_.get())
    if (host::Node* tab = wheel->FindChild(Num(*artId)))
      if (host::Node* pic = tab->Find("Pic"))
        if (auto* img = pic->Get<host::Image>()) SetSprite(advPic_, img->sprite);
  const std::string title = art->IsAlive() ? FillPattern("%s+%s", {info.name, Num(art->level)}) : info.name;
  SetText(advTitle_, GetItemName(host.log, client.Get<Parser>().Rows(), *artId, title, info.quality));
  SetSprite(advSkillIcon_, skillSp_[*artId]);
  SetText(advSkillName_, info.skillname);
  std::size_t row = 0;
  for (const auto& [attr, v] : art->levelAttrs) {
    if (row >= advRows_.size()) break;
    ValueRow& r = advRows_[row++];
    SetShown(r.node, true);
    SetText(r.label, BattleAttrs::GetAttr(host.log, attr) + " " +
                         BattleAttrs::GetAttrNumShow(host.log, attr, v).value_or(""));
    // An attribute the next level does not list repeats its present value, so the two columns read
    // the same.
    const auto it = art->nextLevelAttrs.find(attr);
    SetText(r.next,
            BattleAttrs::GetAttrNumShow(host.log, attr, it == art->nextLevelAttrs.end() ? v : it->second)
                .value_or(""));
  }
  // The artifact shown before may have filled more rows than this one, so the rest have to be
  // hidden.
  for (; row < advRows_.size(); ++row) SetShown(advRows_[row].node, false);
  ScrollToTop(advBonus_);
  for (std::size_t i = 0; i < bonusRows_.size(); ++i) {
    if (!bonusRows_[i]) continue;
    bonusRows_[i].node()->SetActive(i < info.satt.size());
    if (i >= info.satt.size()) continue;
    // A bonus counts as gained from its threshold on: with a threshold of 10, level 9 shows the
    // locked text and level 10 the gained one.
    const GatedValue& e = info.satt[i];
    const std::string name = BattleAttrs::GetAttr(host.log, e.id);
    const std::string value = BattleAttrs::GetAttrNumShow(host.log, e.id, e.value).value_or("");
    SetText(bonusRows_[i],
            e.threshold > art->level
                ? FillPattern("<color=#FF4B00FF>%s</color> <color=#00B80BFF>%s</color> "
                              "<color=#FF3C47FF>(Lv%s可獲得)</color>",
                              {name, value, Num(e.threshold)})
                : FillPattern("Lv%s %s<color=#00B80BFF>+%s</color>", {Num(e.threshold), name, value}));
  }
  const ArtadvancedRow* adv = client.Get<Parser>().Records().Rows().Artadvanced(art->level);
  // The last level is recognised by a missing row or by -1 as the first cost of quality 1,
  // whatever the artifact's own quality is.
  const bool top = !adv || adv->cost[1][0] == -1;
  bool ready = true;
  // Each part must be at least one level ahead of the artifact: one at +3 needs all its parts at
  // +4 or more. A single part at +3 blocks the advance, and the tip then asks for +4.
  for (const auto& [id, part] : art->coms) ready = ready && part.level >= art->level + 1;
  if (top) {
    for (CostCell& c : advCostCells_) SetShown(c.node, false);
    SetText(advTip_, "已達最大等級");
    SetShown(host::NodeRef(*advTip_.node()), true);
  } else {
    SetShown(host::NodeRef(*advTip_.node()), !ready);
    if (!ready) SetText(advTip_, FillPattern("需要神器部件+%s", {Num(art->level + 1)}));
    const auto cost = AdvanceCost(*art);
    for (std::size_t i = 0; i < advCostCells_.size(); ++i) {
      // The cost list leaves out zero amounts, so its length decides how many cells are shown and
      // the remaining ones are hidden.
      SetShown(advCostCells_[i].node, i < cost.size());
      if (i < cost.size()) FillCostCell(advCostCells_[i], cost[i].first, cost[i].second);
    }
  }
  const bool blocked = top || !ready;
  if (host::Node* btn = upBtn_.get()) {
    // The grey look and the refusal of taps are separate switches, so both are set on every draw,
    // in both directions.
    btn->grey = blocked;
    btn->takesTaps = !blocked;
  }
}

void ArtifactPanel::OnArtifactUp() {
  if (!lastTab_) {
    host.log.LogError("OnArtifactUp error, lastTab is nil");
    return;
  }
  if (advance_) advance_->Tap();
}

// Nothing is drawn when the screen is closed or another artifact has been selected by the time
// this runs; an empty lastTab_ equals no id. Nothing is lost by that, since OnEnable and
// ShowSelectTab draw from the records again.
void ArtifactPanel::OnAdvanced(int64_t artId) {
  if (!open_ || lastTab_ != artId) return;
  if (Shown(artAttr_)) {
    FlushArtProgressUp(artId);
    SetShown(advFx_, true);
  }
  FlushOnlyArtAttrShow(artId);
  ShowTabState(artId);
}

// Each opening starts from nothing: no choice, no tray slot in use, and a list built from the
// parts owned at that moment.
void ArtifactPanel::OnResloveBtn() {
  SetShown(resolvePage_, true);
  SetText(essence_, Num(Held(kEssence)));
  SetText(gain_, "0");
  SetText(resolveTip_, "");
  // OnResolved shrinks the tray to zero in its animation, so the scale is put back before the tray
  // is used again.
  if (host::Node* tray = tray_.get()) tray->localScale = host::Vec3{1, 1, 1};
  for (CostCell& slot : traySlots_) SetShown(slot.node, false);
  SetShown(fly_, false);
  // trayOrder_ holds positions in artcoms_, so the two are always emptied together; an index left
  // behind would point at another part or past the end.
  artcoms_.clear();
  trayOrder_.clear();
  if (const auto* counts = client.Get<GameUser>().GetArtcoms())
    for (const auto& [key, count] : *counts) {
      const auto id = host::ParseInt(key);
      if (!id || count <= 0) continue;
      const ArtpartRow* row = client.Get<Parser>().Records().Rows().Artpart(*id);
      // Parts without a table row and parts of a quality above 5 never reach the list, so they
      // cannot be chosen.
      if (!row || row->quality > 5) continue;
      artcoms_.push_back({0, *id, std::nullopt});
    }
  // The ids come from text keys, where "10" sorts before "9", so they are ordered here by number.
  // This has to happen before any part is chosen, because the tray remembers positions in this
  // order.
  std::sort(artcoms_.begin(), artcoms_.end(),
            [](const ResolveEntry& a, const ResolveEntry& b) { return a.id < b.id; });
  // Rounds up to whole rows: 13 parts give 12 / 6 + 1 = 3. The empty list is handled apart because
  // the size is unsigned and 0 - 1 would wrap to a huge number.
  const int rows = artcoms_.empty() ? 0 : static_cast<int>((artcoms_.size() - 1) / kRowCells + 1);
  if (host::Node* list = resolveList_.get())
    host.scene.StartScrollView(
        *list, artpartPrefab_, [this](host::Node& row, int index) { SetResolveItem(row, index); }, rows);
}

void ArtifactPanel::SetResolveItem(host::Node& row, int index) {
  const GameUser& user = client.Get<GameUser>();
  for (std::size_t i = 0; i < kRowCells; ++i) {
    host::Node* cell = row.FindChild(Num(static_cast<int64_t>(i + 1)));
    if (!cell) continue;
    const std::size_t entry = static_cast<std::size_t>(index) * kRowCells + i;
    // The first fill binds the row's cells; later fills find their entry by the cell's place.
    if (behaviour_ && !cell->FindBindings()) {
      // The address serves only as a key into resolveRows_. When a row first filled for index 0 is
      // reused for index 4, a tap on its cell 2 gives 4 * 6 + 2 and reaches entry 26, not entry 2.
      const host::Node* at = &row;
      behaviour_->BindTap(*cell, [this, at, i](host::Node&) {
        if (auto it = resolveRows_.find(at); it != resolveRows_.end())
          OnArtpartAddBtn(static_cast<std::size_t>(it->second) * kRowCells + i);
      });
      if (host::Node* minus = cell->FindChild("MinusBtn"))
        behaviour_->BindTap(*minus, [this, at, i](host::Node&) {
          if (auto it = resolveRows_.find(at); it != resolveRows_.end())
            OnArtpartMinusBtn(static_cast<std::size_t>(it->second) * kRowCells + i);
        });
    }
    resolveRows_[&row] = index;  // the row's data index, read by its taps
    // The last row may be partly empty: with 13 parts, row 2 shows one cell and hides the other
    // five.
    cell->SetActive(entry < artcoms_.size());
    if (entry >= artcoms_.size()) continue;
    const ResolveEntry& e = artcoms_[entry];
    const int64_t owned = user.GetItem(e.id);
    ShowCellPart(*cell, "MinusBtn", e.select > 0);
    // With 2 of 7 copies chosen the label reads "2/7"; with none chosen it is just "7".
    SetCellText(*cell, "Count", e.select > 0 ? Num(e.select) + "/" + Num(owned) : Num(owned));
    if (auto view = ItemView::New(client, e.id)) {
      SetCellSprite(*cell, "Bg", view->GetBg());
      SetCellSprite(*cell, "Pic", view->GetPic(true));
      SetCellSprite(*cell, "Frame", view->GetFrame());
    }
  }
}

void ArtifactPanel::ShowTraySlot(std::size_t slot, const ResolveEntry& entry) {
  if (slot >= traySlots_.size()) return;
  CostCell& cell = traySlots_[slot];
  SetShown(cell.node, true);
  if (auto view = ItemView::New(client, entry.id)) {
    SetSprite(cell.bg, view->GetBg());
    SetSprite(cell.pic, view->GetPic(true));
    SetSprite(cell.frame, view->GetFrame());
  }
  SetText(cell.count, Num(entry.select));
}

// Chooses one more copy of a part, never more than are owned at the time of the tap. artcoms_ is
// not resized here, so the reference to the entry stays good throughout.
void ArtifactPanel::OnArtpartAddBtn(std::size_t entry) {
  if (entry >= artcoms_.size()) return;
  ResolveEntry& e = artcoms_[entry];
  const int64_t owned = client.Get<GameUser>().GetItem(e.id);
  if (owned <= 0) {
    client.overlay().Toast("神器部件已分解完畢");
    return;
  }
  if (e.select >= owned) return;
  if (host::Node* fly = fly_.get()) {
    fly->SetActive(true);
    fly->localPosition = host::Vec3{0, 0, 0};
    const host::Vec3 target = tray_ ? tray_->localPosition : host::Vec3{};
    host.tween.MoveTo(*fly, target, 0.2,
                      {.onComplete = [this] { SetShown(fly_, false); }, .owner = &whileEnabled()});
  }
  // Must be read before the count goes up, since only a part's first copy claims a tray slot;
  // later copies just change the number in it.
  const bool first = e.select == 0;
  ++e.select;
  if (first) {
    if (trayOrder_.size() < traySlots_.size()) {
      trayOrder_.push_back(entry);
    } else {
      // Every slot in use: the oldest is taken over; its part stays chosen without a slot.
      artcoms_[trayOrder_.front()].tr.reset();
      trayOrder_.erase(trayOrder_.begin());
      trayOrder_.push_back(entry);
    }
    // Taking out the front entry moves all the others one slot down, so every slot is numbered and
    // drawn again: with entries 0 to 5 in the tray, adding 6 leaves 1 to 6 in slots 0 to 5.
    for (std::size_t s = 0; s < trayOrder_.size(); ++s) artcoms_[trayOrder_[s]].tr = s;
    for (std::size_t s = 0; s < trayOrder_.size(); ++s) ShowTraySlot(s, artcoms_[trayOrder_[s]]);
  } else if (e.tr) {
    ShowTraySlot(*e.tr, e);
  }
  ShowResolveCounts();
}

void ArtifactPanel::OnArtpartMinusBtn(std::size_t entry) {
  if (entry >= artcoms_.size()) return;
  ResolveEntry& e = artcoms_[entry];
  if (client.Get<GameUser>().GetItem(e.id) <= 0) {
    host.log.LogError("OnArtpartMinusBtn error, count is zero, id:" + Num(e.id));
    return;
  }
  if (e.select <= 0) return;
  --e.select;
  // The last copy taken back frees the slot. A part that had already lost its slot only has its
  // count lowered.
  if (e.select == 0 && e.tr) {
    trayOrder_.erase(std::remove(trayOrder_.begin(), trayOrder_.end(), entry), trayOrder_.end());
    e.tr.reset();
    // All slots are hidden before the rest are drawn closer together. With three in use, removing
    // the middle one moves the third into slot 1, and slot 2 would otherwise still show it.
    for (CostCell& slot : traySlots_) SetShown(slot.node, false);
    for (std::size_t s = 0; s < trayOrder_.size(); ++s) {
      artcoms_[trayOrder_[s]].tr = s;
      ShowTraySlot(s, artcoms_[trayOrder_[s]]);
    }
  } else if (e.tr) {
    ShowTraySlot(*e.tr, e);
  }
  ShowResolveCounts();
}

// Sums over every chosen entry, including those without a tray slot. Three copies worth 2.5 and
// two worth 10 give 27.5 essence and a count of 5; a part without a table row adds to the count
// only.
std::pair<double, int64_t> ArtifactPanel::CalculateArtifactBest() const {
  double essence = 0;
  int64_t count = 0;
  for (const ResolveEntry& e : artcoms_) {
    if (const ArtpartRow* row = client.Get<Parser>().Records().Rows().Artpart(e.id))
      essence += row->reget * static_cast<double>(e.select);
    count += e.select;
  }
  return {essence, count};
}

void ArtifactPanel::ShowResolveCounts() {
  if (!open_ || !Shown(resolvePage_)) return;
  const auto [essence, count] = CalculateArtifactBest();
  SetText(essence_, Num(Held(kEssence)));
  SetText(gain_, host::FormatNumber(essence));
  SetText(resolveTip_, count > 0 ? FillPattern("已選中部件%s個", {Num(count)}) : "");
  // The cells show the chosen numbers and the minus buttons too, so the list is refreshed along
  // with the labels.
  if (host::Node* list = resolveList_.get()) host.scene.FreshScrollView(*list, -1);
}

void ArtifactPanel::OnOkResolveBtn() {
  if (resolve_) resolve_->Tap();
}

// The awards are credited first and whatever the screen is doing; only the animation depends on
// the page being up. A reply whose awards could not be read is logged and credits nothing.
void ArtifactPanel::OnResolved(const protocol::ArtcomDownReply& reply, const DownCtx&) {
  if (!reply.awardsFault.empty()) {
    error(host.log, "the reply RequestArtcomDown: " + reply.awardsFault + "; nothing credited");
  } else {
    const AwardBeans awards = AwardBeans::New(&reply.awards.get());
    client.Get<GameUser>().CollectAwards(awards);
    AuxExPanelOnOpenFloatAwards(client, reply.awards);
  }
  // The choice is dropped before the check for an open page, so a reply that arrives after the
  // page has gone leaves no old counts behind.
  for (ResolveEntry& e : artcoms_) {
    e.select = 0;
    e.tr.reset();
  }
  trayOrder_.clear();
  if (!open_ || !Shown(resolvePage_)) return;
  SetShown(resolveFx_, true);
  if (host::Node* tray = tray_.get()) {
    // The place is taken before the move starts, because the completion step must return the tray
    // to it.
    const host::Vec3 home = tray->localPosition;
    // The shrinking ends at 0.19 s, just before the move ends at 0.2 s, so the tray is already
    // invisible when the slots are hidden and its place and scale are restored.
    host.tween.ScaleTo(*tray, host::Vec3{0, 0, 0}, 0.19, {.owner = &whileEnabled()});
    host.tween.MoveTo(*tray, host::Vec3{home.x, home.y + 100, home.z}, 0.2,
                      {.onComplete =
                           [this, home] {
                             for (CostCell& slot : traySlots_) SetShown(slot.node, false);
                             if (host::Node* t = tray_.get()) {
                               t->localPosition = home;
                               t->localScale = host::Vec3{1, 1, 1};
                             }
                           },
                       .owner = &whileEnabled()});
  }
}

void ArtifactPanel::OnCloseResolvePanel() {
  artcoms_.clear();
  trayOrder_.clear();
  SetShown(resolvePage_, false);
}

// Leaving for the shop closes the page first, so the copies chosen so far are given up.
void ArtifactPanel::OnShopBtn() {
  OnCloseResolvePanel();
  ArtifactshopExPanelCreate(client);
}

}  // namespace client
