// The summon screen's VIP gift bags.
#include "client/view/heroes/LottoVip.h"

#include "client/view/heroes/LottoShop.h"

#include <algorithm>

#include "client/Client.h"
#include "client/common/Resource.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/records/AwardBean.h"
#include "client/records/ItemIds.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/common/Views.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"
#include "host/services/MySDK.h"

namespace client {

namespace {
// Keeps the list of VIP gift bags and claims them. The reply to RequestVipBundles fills the list
// with the unbought bags up to the lord's level, plus the next level's bag as a locked preview; a
// level-up appends to it and a successful claim removes from it. The red dot is judged from the
// list's length alone, so it relies on that one preview row being there below the top level. A tap
// on a cell either sends the claim or opens the popup with the bag's contents.
constexpr int64_t kGem = 10;
std::string Num(int64_t n) { return host::FormatNumber(n); }
}  // namespace

LottoVip::LottoVip(Client& c)
    : Module(c),
      page_([this] { FlushProp(); }),
      get_(c, page_,
           {.checks = {},
            .build = {},
            .apply =
                [this](const protocol::VipBagGetReply& r, Claimed& sent, std::size_t, Deductions& pay) {
                  // A fault is only logged. The rest still runs, so the row leaves the list and
                  // the gems are charged even when no award could be read.
                  if (!r.fault.empty())
                    error(host.log, "the reply RequestVipBagGet: " + r.fault + "; nothing added");
                  const AwardBeans awards = AwardBeans::New(&r.awards.get());
                  client.Get<GameUser>().CollectAwards(awards);
                  // The awards are split in two: heroes and lords get the new-hero reveal, the
                  // others the floating list. The floating list takes the raw entry at the same
                  // index, so the parsed list and the raw array must run in the same order; the
                  // size check guards the raw side.
                  host::Json rest = host::Json::array();
                  std::vector<int64_t> heroes;
                  for (std::size_t i = 0; i < awards.list.size(); ++i) {
                    const auto& a = awards.list[i];
                    if (a.id && ids::IsHeroOrLord(*a.id))
                      heroes.push_back(*a.id);
                    else if (r.awards.is_array() && i < r.awards.size())
                      rest.push_back(r.awards[i]);
                  }
                  AuxExPanelOnOpenFloatAwards(client, rest);
                  // The reveal comes a second later, after the floating awards have started. The
                  // ids are copied into the call, as the local list is gone by then, and `life` as
                  // owner ties the call to this module, which it uses.
                  if (!heroes.empty())
                    host.tween.DelayedCall(1.0, [this, heroes] { AuxExPanelShowGetNewHero(client, heroes); },
                                           {.owner = &life});
                  // The claimed level's row leaves, wherever it stands now.
                  advanced_.erase(std::remove_if(advanced_.begin(), advanced_.end(),
                                                 [&](const VipBagRow& row) { return row.lv == sent.lv; }),
                                  advanced_.end());
                  // The cost comes from the claim as it was sent, since the row that held it has
                  // just been erased.
                  pay.push_back({kGem, sent.cost});
                  host.sdk.OnTDPurchase("商店購買VIP(" + Num(sent.lv) + ")禮包", 1,
                                        static_cast<double>(sent.cost));
                },
            .finished =
                [this](const Claimed&, const GrowthOutcome& outcome) {
                  // Of the claim's outcomes only a success takes a row away, so only then can the
                  // dot change. The hook is optional.
                  if (outcome.succeeded && flushRedPoint) flushRedPoint();
                },
            .refused = {}}) {
  // Heard for as long as the module lives, so the list also grows when a level is gained with the
  // screen closed.
  host.hub.Listen<VipLevelUp>(life, [this](const VipLevelUp& e) { RebuildProp(e.oldLevel, e.newLevel); });
  // One purchase at a time across the shop and the bags.
  otherBusy = [&c] { return c.Get<LottoShop>().isBuy(); };
}

void LottoVip::Bind(host::Binder prop, host::Binder pop) {
  behaviour_ = &prop.behaviour();
  bags_ = prop.Require("Bags");
  pop_ = pop.Self();
  slots_ = pop.Require("Slots");
  TapBack(pop, "Backdrop", [this](host::Node&) { HideVipBagPop(); });
  cells_ = CellPool(host.scene, host.resources.LoadAssetFromBundle("lotto", "VipItem"),
                    {.bindOnce =
                         [this](host::Node& cell) {
                           if (!behaviour_) return;
                           host::Node* at = &cell;
                           // Claimed rows leave the list and cells are reused, so the row is found
                           // from the cell's index at the tap, not when the cell is bound. The
                           // pointer serves this one tap only, and null means the cell no longer
                           // stands for a row.
                           const auto row = [this, at]() -> const VipBagRow* {
                             const int i = CellPool::IndexOf(*at);
                             return i >= 0 && static_cast<std::size_t>(i) < advanced_.size()
                                        ? &advanced_[static_cast<std::size_t>(i)]
                                        : nullptr;
                           };
                           if (host::Node* buy = cell.Find("BuyBtn"))
                             behaviour_->BindTap(*buy, [this, row, at](host::Node&) {
                               if (const VipBagRow* r = row())
                                 RequestVipBagGet(CellPool::IndexOf(*at) + 1, r->lv);
                             });
                           if (host::Node* icon = cell.Find("Icon"))
                             behaviour_->BindTap(*icon, [this, row](host::Node&) {
                               if (const VipBagRow* r = row()) ShowVipBagPop(r->awards);
                             });
                         },
                     .clear =
                         [](host::Node& cell) {
                           for (std::string_view t : {"Need", "Desc", "Name", "Price"})
                             if (host::Text* text = TextAt(cell, t)) text->text.clear();
                         }});
  cells_.BindPool(prop.Require("Pool"));
}

std::optional<VipBagRow> LottoVip::RowOf(int64_t lv) const {
  const auto row = client.Get<Parser>().GetVip(lv);
  if (!row) return std::nullopt;
  VipBagRow bag;
  bag.lv = lv;
  // A missing price reads as 0 and a missing bag as empty; only a missing VIP row yields no bag at
  // all.
  bag.cost = row->Int("cost").value_or(0);
  bag.awards = row->Get("vipbag").Ints().value_or(std::vector<int64_t>{});
  // The list is flat, id then count, and the popup reads it in pairs: {5009, 2, 5011} is cut to
  // {5009, 2}. From here on the length is even.
  if (bag.awards.size() % 2 != 0) {
    error(host.log, "Vip " + Num(lv) + ": 'vipbag' has an odd length; the last id is dropped");
    bag.awards.pop_back();
  }
  return bag;
}

bool LottoVip::RequestVipBundles(std::function<void()> done) {
  // `done` is called for a failed reply too; otherwise the screen's load would keep waiting for
  // this page.
  return load_.Send(
      client.Get<Network>(), protocol::RequestVipBundles{},
      [this, done](const protocol::VipBundlesReply& r) {
        OnVipBundles(r);
        if (done) done();
      },
      [done](const ReplyFailed&) {
        if (done) done();
      });
}

void LottoVip::OnVipBundles(const protocol::VipBundlesReply& reply) {
  // A refused request leaves the previous bags in place.
  if (!reply.result.empty()) {
    error(host.log, "the reply RequestVipBundles: result " + reply.result);
    client.overlay().Toast(reply.result);
    return;
  }
  const int64_t vip = client.Get<GameUser>().GetVipLevel();
  std::vector<VipBagRow> rows;
  // No bag lies past the top VIP level, whatever level the server says the lord holds.
  for (int64_t k = 0; k <= std::min(vip, kMaxVip); ++k)
    if (reply.Unbought(k))
      if (auto row = RowOf(k)) rows.push_back(std::move(*row));
  // The next level's bag is added without asking whether it is bought. It shows as locked, and
  // JudgeRedPoint and RebuildProp both count on it; at the top level there is none.
  if (vip < kMaxVip)
    if (auto row = RowOf(vip + 1)) rows.push_back(std::move(*row));
  advanced_ = std::move(rows);
}

void LottoVip::RebuildProp(int64_t oldLevel, int64_t newLevel) {
  // The old preview was already the top level's bag, or the lord was at the top, so there is
  // nothing left to add.
  if (oldLevel + 1 >= kMaxVip) return;
  const int64_t last = newLevel >= kMaxVip ? kMaxVip : newLevel + 1;
  // The loop starts at oldLevel + 2 because oldLevel + 1 is already listed as the preview. Well
  // below the top, a rise from 3 to 5 appends 5 and 6: bag 4 was there, 5 is now open and 6 is the
  // new preview. Appending in rising order keeps the list sorted by level.
  for (int64_t lv = oldLevel + 2; lv <= last; ++lv)
    if (auto row = RowOf(lv)) advanced_.push_back(std::move(*row));
}

bool LottoVip::JudgeRedPoint() const {
  const bool top = client.Get<GameUser>().GetVipLevel() >= kMaxVip;
  // Below the top level one row is the locked preview and does not count. At level 3, a list of
  // only bag 4 has size 1 and the dot stays off; with bag 2 unbought as well the size is 2 and it
  // lights. At the top level a single row is enough.
  return advanced_.size() > (top ? 0u : 1u);
}

void LottoVip::FlushProp() {
  host::Node* bags = bags_.get();
  // Drawing is skipped while the list is hidden, so the bags must be filled again when their tab
  // opens.
  if (!bags || !bags->activeInHierarchy()) return;
  // Cells follow the list's order one to one, which the index lookup in the tap handlers needs.
  const auto cells = cells_.RebuildChildren(*bags, static_cast<int>(advanced_.size()));
  for (std::size_t i = 0; i < cells.size(); ++i) SetAwardsItem(*cells[i], static_cast<int>(i));
}

void LottoVip::SetAwardsItem(host::Node& cell, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= advanced_.size()) return;
  const VipBagRow& row = advanced_[static_cast<std::size_t>(index)];
  const std::string lv = Num(row.lv);
  if (host::Text* t = TextAt(cell, "Need")) t->text = "會員" + lv + "可購買";
  if (host::Text* t = TextAt(cell, "Desc")) t->text = "會員" + lv + "超值禮包，使用后可獲得大量資源。";
  if (host::Text* t = TextAt(cell, "Name")) t->text = "會員" + lv + "禮包";
  if (host::Text* t = TextAt(cell, "Price")) t->text = Num(row.cost);
  // Locking is judged against the lord's level at drawing time, not stored in the row, so the
  // former preview opens by a plain redraw after a level-up.
  const bool locked = row.lv > client.Get<GameUser>().GetVipLevel();
  if (host::Node* buy = cell.Find("BuyBtn"))
    SomeAidTools{client}.GrayAndCancelClick(buy, locked, !locked, true);
}

bool LottoVip::RequestVipBagGet(int64_t, int64_t lv) {
  // False means nothing was sent, because a claim here or a purchase in the shop is still running.
  if (get_.Busy() || (otherBusy && otherBusy())) return false;
  int64_t cost = 0;
  for (const VipBagRow& row : advanced_)
    if (row.lv == lv) cost = row.cost;
  return get_.Start({{protocol::RequestVipBagGet{.mode = 2, .vip = lv}}, Claimed{lv, cost}, {}});
}

void LottoVip::ShowVipBagPop(const std::vector<int64_t>& awards) {
  host::Node* slots = slots_.get();
  // Without the slots the popup stays closed.
  if (!slots) return;
  SomeAidTools tools{client};
  const Parser& parser = client.Get<Parser>();
  for (std::size_t i = 0; i < slots->childCount(); ++i) {
    host::Node& slot = *slots->GetChild(i);
    // Slot i needs both numbers of pair i. Four numbers fill slots 0 and 1; slot 2 would need
    // index 5 and is hidden. Pairs beyond the number of slots are not shown.
    const bool has = 2 * i + 1 < awards.size();
    slot.SetActive(has);
    if (!has) continue;
    const int64_t id = awards[2 * i], count = awards[2 * i + 1];
    std::string title, desc;
    // Hero and lord ids have their names and descriptions in the hero table, all others in the
    // item table; an id missing there gets an empty description.
    if (ids::IsHeroOrLord(id)) {
      title = tools.PaintHeroName(id, 0, 1);
      const auto hero = parser.Heroes().Find(id);
      desc = hero ? hero->String("scr").value_or("") : "";
    } else {
      title = tools.PaintItemName(id);
      const auto item = parser.Items().Find(id);
      desc = item ? item->String("description").value_or("") : "";
    }
    if (host::Text* t = TextAt(slot, "Title")) t->text = title;
    if (host::Text* t = TextAt(slot, "Desc")) t->text = desc;
    if (host::Text* t = TextAt(slot, "Icon/Count")) t->text = ConvertNum(static_cast<double>(count));
    if (host::Node* icon = slot.Find("Icon"))
      if (auto* image = icon->Get<host::Image>()) image->sprite = client.Get<Resource>().GetSprite(id);
    const FrameOfItem frame = tools.GetFrameByItem(id);
    if (host::Node* n = slot.Find("Icon/Frame"))
      if (auto* image = n->Get<host::Image>())
        image->sprite = host.resources.LoadSpriteFromBundle("sharebg", frame.frame);
    if (host::Node* mask = slot.Find("Icon/Mask")) mask->SetActive(frame.fragment);
    // The id is captured by value because `awards` belongs to a row that may leave the list while
    // the popup is open.
    if (host::Node* icon = slot.Find("Icon"); icon && behaviour_)
      behaviour_->BindTap(*icon, [this, id](host::Node&) { AuxExPanelShowItemDetails(client, id); });
  }
  // Shown last, when every slot has been filled or hidden.
  SetShown(pop_, true);
}

// The slots keep their contents; the next showing sets each of them again before the popup
// appears.
void LottoVip::HideVipBagPop() { SetShown(pop_, false); }

}  // namespace client
