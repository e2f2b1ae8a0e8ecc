// The fragment kinds' table and the stacks of one kind.
#include "client/view/common/FragmentBag.h"

#include <algorithm>

#include "client/Client.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/Views.h"
#include "host/core/Text.h"

namespace client {

namespace {
// Hero chips: odd ids strictly between 50000 and 100000 (a hero's chip is its id + 1).
bool IsHeroChip(int64_t id) { return id > 50000 && id < 100000 && id % 2 != 0; }
// Chips of red and iridescent heroes are never sold.
bool SellableHeroChip(int64_t id) { return id < 80000; }
// Equipment fragments: a piece's id + 1 and so on, never a whole piece (whole ids end in 0).
bool IsEquipFragment(int64_t id) { return id > 10000 && id < 20000 && id % 10 != 0; }
// Rune fragments: odd ids from the first rune band to the end of the red one.
bool IsRuneFragment(int64_t id) { return id >= 21010 && id < 25000 && id % 2 != 0; }
bool SellableAll(int64_t) { return true; }
// Wing chips: the pieces of the wing band (wholes share it; the Items row tells them apart).
bool IsWingBand(int64_t id) { return id >= 25010 && id <= 25711; }
bool SellableNone(int64_t) { return false; }
// Every set that makes a wing first, then the rest, each group by quality and then by count.
int64_t WingChipWeight(int64_t quality, int64_t count, int64_t threshold) {
  return quality * 10000 + count + (threshold > 0 && count >= threshold ? 100000 : 0);
}

const std::array<FragmentKind, 4> kKinds = {{
    {FragmentKindId::HeroChip,
     "英雄碎片",
     &IsHeroChip,
     {0, 0, 10, 40, 80, 150, 180},
     999,
     "collect hero chips error,quality:",
     &SellableHeroChip,
     13,
     false,
     nullptr},
    {FragmentKindId::EquipFragment,
     "裝備碎片",
     &IsEquipFragment,
     {0, 0, 20, 32, 40, 60, 0},
     999,
     "collect equip chips error,quality:",
     &SellableAll,
     18,
     false,
     nullptr},
    {FragmentKindId::RuneFragment,
     "符文碎片",
     &IsRuneFragment,
     {0, 0, 20, 30, 40, 60, 0},
     999,
     "",
     &SellableAll,
     40,
     false,
     nullptr},
    // A quality without a count (0) is listed with its count and cannot be combined.
    {FragmentKindId::WingChip,
     "神翼碎片",
     &IsWingBand,
     {0, 0, 0, 40, 60, 80, 0},
     0,
     "",
     &SellableNone,
     0,
     true,
     &WingChipWeight},
}};

}  // namespace

const FragmentKind& FragmentKindOf(FragmentKindId id) {
  for (const FragmentKind& kind : kKinds)
    if (kind.id == id) return kind;
  return kKinds[0];
}

FragmentBag::FragmentBag(Client& c, FragmentKindId kind, PageRedraw& page, WholeMade whole, CreditMade credit)
    : client_(c),
      kind_(FragmentKindOf(kind)),
      whole_(std::move(whole)),
      credit_(std::move(credit)),
      combine_(c, page,
               {.checks = {},
                .build = {},
                .apply =
                    [this](const protocol::CompositionReply& r, Combined& sent, std::size_t, Deductions&) {
                      // The fragments go first, then the whole item comes, as every bag does it.
                      TakeCombined(sent.id, sent.limit);
                      if (whole_) whole_(r, sent);
                    },
                .finished = {},
                .refused = {}}),
      wingCombine_(
          c, page,
          {.checks = {},
           .build = {},
           .apply =
               [this](const protocol::WingCompositionReply& r, Combined& sent, std::size_t, Deductions&) {
                 // The wing comes first, then the chips go: what follows the chips finds the wing there.
                 if (whole_) whole_(r, sent);
                 TakeCombined(sent.id, sent.limit);
               },
           .finished = {},
           .refused = {}}),
      sale_(c, page,
            {.checks = {},
             .build = {},
             .apply =
                 [this](const protocol::SellItemReply&, Sold& sent, std::size_t, Deductions&) {
                   auto award = TakeSold(sent.selection);
                   if (award && credit_) credit_(award);
                 },
             .finished = {},
             .refused = {}}) {}

bool FragmentBag::Combine(int64_t id, int64_t limit) {
  if (Combining() || limit <= 0) return false;
  if (kind_.id == FragmentKindId::WingChip)
    return wingCombine_.Start({{protocol::RequestWingComposition{.item = id}}, Combined{id, limit}, {}});
  return combine_.Start({{protocol::RequestComposition{.item = id}}, Combined{id, limit}, {}});
}

bool FragmentBag::Sell(const SellSelection& selection) {
  if (sale_.Busy() || selection.empty()) return false;
  protocol::RequestSellItem request;
  for (const auto& [id, view] : selection) request.items.push_back(id);
  return sale_.Start({{std::move(request)}, Sold{selection}, {}});
}

int64_t FragmentBag::ThresholdOf(int64_t quality) const {
  if (quality >= 0 && quality < static_cast<int64_t>(kind_.threshold.size()) &&
      kind_.threshold[static_cast<std::size_t>(quality)] > 0)
    return kind_.threshold[static_cast<std::size_t>(quality)];
  if (!kind_.otherLine.empty())
    error(client_.host.log, std::string(kind_.otherLine) + host::FormatNumber(quality));
  return kind_.otherThreshold;
}

void FragmentBag::Collect() {
  rows_.clear();
  sell_.clear();
  const auto* items = client_.Get<GameUser>().GetPackItems();
  if (!items) return;
  std::vector<SellInfo> ready, waiting;
  for (const auto& [key, count] : *items) {
    const auto id = host::ParseInt(key);
    if (!id || !kind_.isFragment(*id) || count <= 0) continue;
    auto view = ItemView::New(client_, *id, count);
    if (!view) continue;  // no Items row: its line was written
    if (kind_.piecesOnly && (!view->info || view->info->Int("pis").value_or(0) != 1)) continue;
    const int64_t limit = ThresholdOf(QualityOf(*view));
    SellInfo row{std::move(view), limit};
    (Ready(row) ? ready : waiting).push_back(std::move(row));
  }
  const auto descending = [](const SellInfo& a, const SellInfo& b) { return a.view->id > b.view->id; };
  std::sort(ready.begin(), ready.end(), descending);
  std::sort(waiting.begin(), waiting.end(), descending);
  rows_ = std::move(ready);
  rows_.insert(rows_.end(), waiting.begin(), waiting.end());
  if (kind_.weight)
    std::stable_sort(rows_.begin(), rows_.end(),
                     [this](const SellInfo& a, const SellInfo& b) { return Before(a, b); });
  for (const SellInfo& row : rows_)
    if (kind_.sellable(row.view->id)) sell_.push_back(row);
  std::sort(sell_.begin(), sell_.end(),
            [](const SellInfo& a, const SellInfo& b) { return a.view->id < b.view->id; });
}

void FragmentBag::Refill(bool inPlace, std::vector<int64_t>& changed) {
  if (inPlace) {
    for (int64_t id : changed) Changed(id);
  } else {
    Collect();
  }
  changed.clear();
}

void FragmentBag::Changed(int64_t id) {
  if (!kind_.isFragment(id)) return;
  const int64_t count = client_.Get<GameUser>().GetItem(id);
  const auto same = [id](const SellInfo& row) { return row.view && row.view->id == id; };
  const auto at = std::find_if(rows_.begin(), rows_.end(), same);
  if (at == rows_.end()) {
    if (count > 0) Collect();  // a stack the list did not have
    return;
  }
  SellInfo row = *at;
  rows_.erase(at);
  if (const auto sold = std::find_if(sell_.begin(), sell_.end(), same); sold != sell_.end() && count <= 0)
    sell_.erase(sold);
  if (count <= 0) return;
  row.view->count = count;  // the sell list holds the same view
  const auto before = [this](const SellInfo& a, const SellInfo& b) { return Before(a, b); };
  rows_.insert(std::upper_bound(rows_.begin(), rows_.end(), row, before), std::move(row));
}

bool FragmentBag::Before(const SellInfo& a, const SellInfo& b) const {
  if (kind_.weight) {
    const int64_t wa = kind_.weight(QualityOf(*a.view), a.view->count, a.limit);
    const int64_t wb = kind_.weight(QualityOf(*b.view), b.view->count, b.limit);
    if (wa != wb) return wa > wb;
    return a.view->id > b.view->id;
  }
  // Ready stacks first, then the others, each by id descending.
  const bool ra = Ready(a), rb = Ready(b);
  return ra != rb ? ra : a.view->id > b.view->id;
}

bool FragmentBag::Ready(const SellInfo& row) {
  return row.view && row.limit > 0 && row.view->count >= row.limit;
}

int64_t FragmentBag::Credit(const SellSelection& selection) {
  int64_t credit = 0;
  for (const auto& [id, view] : selection) {
    if (!view || !view->info) continue;
    const auto price = view->info->Get("price").Ints();
    if (price && price->size() >= 2) credit += (*price)[1] * view->count;
  }
  return credit;
}

void FragmentBag::TakeCombined(int64_t id, int64_t limit) const {
  client_.Get<GameUser>().AddItem(id, -limit);
}

std::shared_ptr<View> FragmentBag::TakeSold(const SellSelection& selection) const {
  const int64_t credit = Credit(selection);
  GameUser& user = client_.Get<GameUser>();
  for (const auto& [id, view] : selection)
    if (view) user.AddItem(id, -view->count);
  if (credit <= 0) return nullptr;
  auto award = AwardView::Factor(client_, kind_.currency, credit);
  if (award) award->IntoBag();
  return award;
}

}  // namespace client
