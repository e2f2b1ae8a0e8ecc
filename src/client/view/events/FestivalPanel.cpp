// The festival.
#include "client/view/events/FestivalPanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Festival.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/events/Open.h"
#include "client/view/stage/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

constexpr std::string_view kBgBundle = "ui_festival";
constexpr std::string_view kGeneralBg = "節日";
constexpr std::size_t kRewardCells = 4;

std::string Num(int64_t n) { return host::FormatNumber(n); }

// "20270128" as "2027-01-28" and the time given.
std::string DayText(const std::string& digits, std::string_view time) {
  if (digits.size() != 8) return {};
  return digits.substr(0, 4) + "-" + digits.substr(4, 2) + "-" + digits.substr(6, 2) + " " +
         std::string(time);
}

// Yuan of an amount in hundredths: "6", "6.5", "4.99".
std::string Yuan(int64_t hundredths) {
  std::string text = Num(hundredths / 100);
  const int64_t cents = hundredths % 100;
  if (cents == 0) return text;
  std::string tail = (cents < 10 ? "0" : "") + Num(cents);
  if (tail.back() == '0') tail.pop_back();
  return text + "." + tail;
}

}  // namespace

FestivalPanel::FestivalPanel(Client& c)
    : Screen(c, "Festival"), dot_(host, "Festival", Announce::FirstAlways, RedPointSink::SceneInit(), [this] {
        return ComputeDots();
      }) {
  dot_.Then([this](bool) { ShowDots(); });
  host.hub.ListenEmpty(kInitRedPoint, listening_, [this] { Refresh(); });
  host.hub.ListenEmpty(kNextDay, listening_, [this] { Refresh(); });
  host.hub.Listen<ChangeItem>(listening_, [this](const ChangeItem& e) { OnChangeItem(e.id, e.delta); });
  host.hub.Listen<ChangeVipExp>(listening_, [this](const ChangeVipExp& e) { OnCredited(e.paid); });
}

FestivalPanel::~FestivalPanel() = default;

int64_t FestivalPanel::CountryMoney(int64_t channel) const {
  // The channel amount is yuan on ordinary builds and hundredths on "overseas" ones.
  return client.Get<GameVersion>().loginFlag == "overseas" ? channel : channel * 100;
}

// ---- Opening and the feeder's refresh ----

void FestivalPanel::Create() {
  opening_.Send(client.Get<Network>(), protocol::RequestFestivalInfo{},
                [this, token = life.Token()](const protocol::FestivalInfoReply& r) {
                  if (token.expired()) return;
                  if (!r.result.empty()) {
                    client.overlay().Toast(r.result);
                    return;
                  }
                  if (r.flag != protocol::FestivalInfoReply::kFestival) return;
                  TakeIn(r, true);
                  dot_.Mark();
                  CreatePanel();
                });
}

void FestivalPanel::Refresh() {
  refresh_.Send(client.Get<Network>(), protocol::RequestFestivalInfo{},
                [this, token = life.Token()](const protocol::FestivalInfoReply& r) {
                  if (token.expired()) return;
                  if (r.result.empty() && r.flag == protocol::FestivalInfoReply::kFestival)
                    TakeIn(r, false);
                  else
                    Clear();
                  dot_.Mark();
                  ScenePanelSetButtonActive(client, "jieribtn", running_, 0);
                  if (IsShown()) Refill();
                });
}

std::vector<FestReward> FestivalPanel::Rewards(const std::vector<int64_t>& flat) {
  std::vector<FestReward> out;
  for (std::size_t k = 0; k + 1 < flat.size(); k += 2)
    out.push_back({flat[k], flat[k + 1], AwardView::Factor(client, flat[k], flat[k + 1])});
  return out;
}

void FestivalPanel::TakeIn(const protocol::FestivalInfoReply& r, bool whole) {
  running_ = true;
  coin1_ = {r.coins[0], r.coins[1]};
  coin2_ = {r.coins[2], r.coins[3]};
  spend_ = r.spend;
  islog_ = r.islog == 1;
  logons_.clear();
  for (const auto& w : r.festLogons) logons_.push_back({w.used != 0, Rewards(w.rewards)});
  singles_.clear();
  for (const auto& w : r.festSingles)
    singles_.push_back({CountryMoney(w.cost), w.count, w.limit, w.used, Rewards(w.reward)});
  spends_.clear();
  for (const auto& w : r.festSpends) spends_.push_back({w.spend, w.used != 0, Rewards(w.reward)});
  sales_.clear();
  std::vector<Goods> goods;
  for (const auto& w : r.festSales) {
    FestSale s;
    s.price = Rewards(w.price);
    s.goods = {w.goods[0], w.goods[1], AwardView::Factor(client, w.goods[0], w.goods[1])};
    s.limit = w.limit;
    s.used = w.used;
    Goods g;
    g.key = static_cast<int64_t>(sales_.size());
    g.id = w.goods[0];
    g.count = w.goods[1];
    for (const FestReward& p : s.price) g.price.emplace_back(p.id, p.count);
    g.left = w.limit - w.used;
    goods.push_back(std::move(g));
    sales_.push_back(std::move(s));
  }
  sale_.Load(std::move(goods));
  GameUser& user = client.Get<GameUser>();
  user.SaveItem(coin1_.first, coin1_.second);
  user.SaveItem(coin2_.first, coin2_.second);
  if (whole) {
    name_ = r.name;
    desc_ = r.desc;
    startText_ = DayText(r.start, "00:00");
    endText_ = DayText(r.end, "23:59");
    logonStart_ = 0;
    for (std::size_t i = 0; i < logons_.size(); ++i)
      if (!logons_[i].used) {
        logonStart_ = i;
        break;
      }
    FindSingleStart();
    FindSpendStart();
    ApplyBackground(r.name);
  } else {
    // A refresh keeps the start rows, within the rows there are now.
    if (logonStart_ >= logons_.size()) logonStart_ = 0;
    if (singleStart_ >= singles_.size()) singleStart_ = 0;
    if (spendStart_ >= spends_.size()) spendStart_ = 0;
  }
}

void FestivalPanel::Clear() {
  running_ = false;
  coin1_ = coin2_ = {};
  desc_.clear();
  name_.clear();
  spend_ = 0;
  islog_ = false;
  logons_.clear();
  singles_.clear();
  spends_.clear();
  sales_.clear();
  sale_.Load({});
  logonStart_ = singleStart_ = spendStart_ = 0;
}

void FestivalPanel::FindSingleStart() {
  singleStart_ = 0;
  for (std::size_t i = 0; i < singles_.size(); ++i)
    if (singles_[i].Left() > 0) {
      singleStart_ = i;
      return;
    }
}

void FestivalPanel::FindSpendStart() {
  spendStart_ = 0;
  for (std::size_t i = 0; i < spends_.size(); ++i)
    if (!spends_[i].used) {
      spendStart_ = i;
      return;
    }
}

void FestivalPanel::ApplyBackground(const std::string& name) {
  if (name == bgName_ && bg_) return;
  std::string picture = name == "圣誕節" || name == "春節" ? name : std::string(kGeneralBg);
  host::Sprite sprite = host.resources.LoadSpriteFromBundle(kBgBundle, picture);
  if (!sprite) {
    host.log.LogError("update festival bg error,resource name :" + picture);
    sprite = host.resources.LoadSpriteFromBundle(kBgBundle, kGeneralBg);
  }
  host.resources.UnloadAssetBundle(kBgBundle);
  bgName_ = name;
  bg_ = std::move(sprite);
  bgPending_ = true;
}

// ---- Dots ----

int64_t FestivalPanel::Held(int64_t id) const {
  if (running_ && id == coin1_.first) return coin1_.second;
  if (running_ && id == coin2_.first) return coin2_.second;
  return client.Get<GameUser>().GetItem(id);
}

bool FestivalPanel::Affordable(const FestSale& s) const {
  for (const FestReward& p : s.price)
    if (Held(p.id) < p.count) return false;
  return true;
}

bool FestivalPanel::ComputeDots() {
  dots_ = {};
  if (!running_) return false;
  dots_[Login] = !islog_;
  dots_[Single] =
      std::any_of(singles_.begin(), singles_.end(), [](const FestSingle& s) { return s.count - s.used > 0; });
  dots_[Spend] = std::any_of(spends_.begin(), spends_.end(),
                             [this](const FestSpend& s) { return !s.used && spend_ >= s.spend; });
  dots_[Exchange] =
      std::any_of(sales_.begin(), sales_.end(), [this](const FestSale& s) { return Affordable(s); });
  return std::any_of(dots_.begin(), dots_.end(), [](bool on) { return on; });
}

void FestivalPanel::ShowDots() {
  for (std::size_t i = 0; i < tabDots_.size(); ++i) SetShown(tabDots_[i], dots_[i]);
}

// ---- What the whole run hears ----

void FestivalPanel::OnChangeItem(int64_t id, int64_t delta) {
  if (!running_ || delta == 0) return;
  if (id == CurrencyBar::kGem) {
    if (delta < 0) {
      spend_ += -delta;
      if (IsShown() && (tab_ == Exchange || tab_ == Spend)) Refill();
    } else if (IsShown() && tab_ == Exchange) {
      Refill();
    }
    dot_.Mark();
    return;
  }
  for (int k = 1; k <= 2; ++k) {
    auto& coin = k == 1 ? coin1_ : coin2_;
    if (id != coin.first) continue;
    coin.second += delta;
    if (coin.second < 0) {
      host.log.LogError("festival coin" + Num(k) + " id:" + Num(id) + " count:" + Num(coin.second));
      coin.second = 0;
    }
    client.Get<GameUser>().SaveItem(id, coin.second);
    WriteCoins();
    if (IsShown() && tab_ == Exchange) Refill();
    dot_.Mark();
    return;
  }
}

void FestivalPanel::OnCredited(int64_t paid) {
  if (!running_) return;
  // `paid` is in hundredths on every build, as the rows' amounts are kept.
  for (FestSingle& s : singles_)
    if (s.cost == paid && s.count < s.limit) {
      ++s.count;
      break;
    }
  if (IsShown() && tab_ == Single) Refill();
  dot_.Mark();
}

// ---- The panel ----

void FestivalPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  bar_.emplace(
      client,
      std::vector<CurrencyFigure>{{CurrencyBar::kPower, "Top/Power", CurrencyFormat::ConvertNum, "", true},
                                  {CurrencyBar::kGold, "Top/Gold", CurrencyFormat::ConvertNum, "", true},
                                  {CurrencyBar::kGem, "Top/Gem", CurrencyFormat::ConvertNum, "", true}},
      TopBarActions(client));
  bar_->Bind(b, "Top/GemBtn", "Top/GoldBtn");
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
  bgImage_ = b.Require<host::Image>("Bg");
  start_ = b.Require<host::Text>("Event/Start");
  end_ = b.Require<host::Text>("Event/End");
  descText_ = b.Require<host::Text>("Event/Desc");
  coin1Pic_ = b.Require<host::Image>("Event/Coin1/Icon");
  coin1Count_ = b.Require<host::Text>("Event/Coin1/Count");
  coin2Pic_ = b.Require<host::Image>("Event/Coin2/Icon");
  coin2Count_ = b.Require<host::Text>("Event/Coin2/Count");
  list_ = b.Require("List");
  glows_.emplace(client, life, EffectRules{.cleanUpTimer = "FestivalFx"});
  glows_->Bind(b.Require("EffectPool"));
  tabs_.emplace(host.log, host.resources, "not find the tab ,tab:");
  const std::string_view kButtons[] = {"Tabs/Sale", "Tabs/Spend", "Tabs/Single", "Tabs/Login"};
  for (int i = 0; i < 4; ++i) {
    TapTab(b, kButtons[i], [this, i](host::Node&) { OnTab(i); });
    tabDots_[static_cast<std::size_t>(i)] = b.Require(std::string(kButtons[i]) + "/Red");
    tabs_->Add({.name = std::string(kTabNames[static_cast<std::size_t>(i)]),
                .button = b.Require(kButtons[i]),
                .page = {},
                .show = [this, i] { ShowTab(i); }});
  }
  logonItem_ = host.resources.LoadAssetFromBundle("festival", "FestivalItem");
  singleItem_ = host.resources.LoadAssetFromBundle("festival", "FestivalSingleItem");
  saleItem_ = host.resources.LoadAssetFromBundle("festival", "FestivalSaleItem");
  host.resources.UnloadAssetBundle("festival");
  bgPending_ = true;
}

void FestivalPanel::OnEnable() {
  host.hub.Listen<BuyPropClick>(whileEnabled(), [this](const BuyPropClick& e) { OnBuyAnswer(e); });
  if (glows_) glows_->StopCleanUp();
  if (bar_) bar_->OnEnable(whileEnabled());
  if (bgPending_) {
    SetSprite(bgImage_, bg_);
    bgPending_ = false;
  }
  WriteEvent();
  ShowDots();
  if (tabs_) tabs_->Reset();
  tab_.reset();
  OnTab(Login);
}

void FestivalPanel::OnDisable() {
  tab_.reset();
  claiming_.Clear();
  buying_.Clear();
  if (host::Node* list = list_.get())
    if (host::Node* content =
            list->Get<host::ScrollView>() ? list->Get<host::ScrollView>()->Content() : nullptr) {
      std::vector<host::NodeRef> cells;
      for (std::size_t i = 0; i < content->childCount(); ++i) cells.emplace_back(*content->GetChild(i));
      if (glows_) glows_->Park(cells);
    }
  if (glows_) glows_->ScheduleCleanUp();
}

void FestivalPanel::OnDestroy() {
  tabs_.reset();
  bar_.reset();
  glows_.reset();
  behaviour_ = nullptr;
}

void FestivalPanel::WriteEvent() {
  SetText(start_, startText_);
  SetText(end_, endText_);
  SetText(descText_, desc_);
  Resource& res = client.Get<Resource>();
  SetSprite(coin1Pic_, coin1_.first ? res.GetSprite(coin1_.first, true) : host::Sprite{});
  SetSprite(coin2Pic_, coin2_.first ? res.GetSprite(coin2_.first, true) : host::Sprite{});
  WriteCoins();
}

void FestivalPanel::WriteCoins() {
  SetText(coin1Count_, Num(coin1_.second));
  SetText(coin2Count_, Num(coin2_.second));
}

void FestivalPanel::OnTab(int tab) {
  if (!tabs_) return;
  if (tab < 0 || tab > 3) {
    host.log.LogError("not find the tab ,tab:" + Num(tab));
    return;
  }
  tabs_->Select(kTabNames[static_cast<std::size_t>(tab)]);
}

void FestivalPanel::ShowTab(int tab) {
  tab_ = tab;
  host::Node* list = list_.get();
  if (!list) return;
  const host::Prefab& item = tab == Exchange ? saleItem_ : tab == Single ? singleItem_ : logonItem_;
  const std::size_t rows = tab == Exchange ? sales_.size()
                           : tab == Spend  ? spends_.size()
                           : tab == Single ? singles_.size()
                                           : logons_.size();
  host.scene.StartScrollView(
      *list, item, [this](host::Node& cell, int position) { FillCell(cell, position); },
      static_cast<int>(rows));
}

void FestivalPanel::Refill(std::optional<int> onlyTab) {
  if (!tab_ || (onlyTab && *onlyTab != *tab_)) return;
  if (host::Node* list = list_.get()) {
    const std::size_t rows = *tab_ == Exchange ? sales_.size()
                             : *tab_ == Spend  ? spends_.size()
                             : *tab_ == Single ? singles_.size()
                                               : logons_.size();
    host.scene.FreshScrollView(*list, static_cast<int>(rows));
  }
}

// ---- Cells ----

void FestivalPanel::FillCell(host::Node& cell, int position) {
  if (!tab_ || position < 0) return;
  if (glows_) glows_->Park({host::NodeRef(cell)});
  switch (*tab_) {
    case Login:
      FillLogon(cell, position);
      break;
    case Single:
      FillSingle(cell, position);
      break;
    case Spend:
      FillSpend(cell, position);
      break;
    default:
      FillSale(cell, position);
      break;
  }
}

void FestivalPanel::Grey(host::Node& cell, std::string_view path, bool usable) {
  if (host::Node* n = cell.Find(path)) GrayAndCancelClick(host.scene, *n, !usable, usable);
}

void FestivalPanel::FillRewards(host::Node& cell, const std::vector<const FestReward*>& rewards) {
  for (std::size_t k = 0; k < kRewardCells; ++k) {
    host::Node* slot = cell.Find("Awards/" + Num(static_cast<int64_t>(k + 1)));
    if (!slot) continue;
    const FestReward* r = k < rewards.size() ? rewards[k] : nullptr;
    slot->SetActive(r != nullptr);
    if (!r) continue;
    const ViewPtr& v = r->view;
    SetCellSprite(*slot, "Frame", v ? v->GetFrame() : host::Sprite{});
    SetCellSprite(*slot, "Pic", v ? v->GetPic() : host::Sprite{});
    ShowCellPart(*slot, "Mask", v && v->IsChip());
    SetCellText(*slot, "Count", v ? v->GetCount() : Num(r->count));
    // Gems and gold carry no glow; a quality outside 3 to 6 takes the purple one.
    if (glows_ && r->id != CurrencyBar::kGem && r->id != CurrencyBar::kGold)
      if (host::Node* holder = slot->Find("Fx")) {
        int64_t quality = v && v->info ? v->info->Int("quality").value_or(3) : 3;
        if (quality < 3 || quality > 6) quality = 3;
        glows_->GetParticle(quality, *holder);
      }
    if (behaviour_)
      if (host::Node* pic = slot->Find("Pic")) {
        const int64_t id = r->id;
        behaviour_->BindTap(*pic, [this, id](host::Node&) { AuxExPanelShowItemDetails(client, id); });
      }
  }
}

void FestivalPanel::FillLogon(host::Node& cell, int position) {
  const std::size_t p = static_cast<std::size_t>(position);
  if (p >= logons_.size()) return;
  const std::size_t row = RowAt(p, logonStart_, logons_.size());
  const FestLogon& l = logons_[row];
  SetCellText(cell, "Title", "活動期間累計登錄" + Num(static_cast<int64_t>(row + 1)) + "天");
  SetCellText(cell, "Count", "");
  std::vector<const FestReward*> rewards;
  for (const FestReward& r : l.rewards) rewards.push_back(&r);
  FillRewards(cell, rewards);
  ShowCellPart(cell, "Btn", !l.used);
  ShowCellPart(cell, "Done", l.used);
  if (!l.used) Grey(cell, "Btn", row == logonStart_ && !islog_);
  if (behaviour_)
    if (host::Node* btn = cell.Find("Btn"))
      behaviour_->BindTap(*btn, [this, position](host::Node&) { OnLoginClaim(position); });
}

void FestivalPanel::FillSingle(host::Node& cell, int position) {
  const std::size_t p = static_cast<std::size_t>(position);
  if (p >= singles_.size()) return;
  const FestSingle& s = singles_[RowAt(p, singleStart_, singles_.size())];
  SetCellText(cell, "Title", "活動期間單筆充值" + Yuan(s.cost) + "元");
  SetCellText(cell, "Count", "剩余次數:" + Num(s.Left()) + " / " + Num(s.limit));
  std::vector<const FestReward*> rewards;
  for (const FestReward& r : s.rewards) rewards.push_back(&r);
  FillRewards(cell, rewards);
  const bool open = s.Left() > 0;
  ShowCellPart(cell, "ClaimBtn", open && s.count - s.used > 0);
  ShowCellPart(cell, "ChargeBtn", open && s.count - s.used <= 0);
  ShowCellPart(cell, "Done", !open);
  if (behaviour_) {
    if (host::Node* btn = cell.Find("ClaimBtn"))
      behaviour_->BindTap(*btn, [this, position](host::Node&) { OnSingleClaim(position); });
    if (host::Node* btn = cell.Find("ChargeBtn"))
      behaviour_->BindTap(*btn, [this](host::Node&) { ChargeExPanelCreate(client); });
  }
}

void FestivalPanel::FillSpend(host::Node& cell, int position) {
  const std::size_t p = static_cast<std::size_t>(position);
  if (p >= spends_.size()) return;
  const FestSpend& s = spends_[RowAt(p, spendStart_, spends_.size())];
  SetCellText(cell, "Title", "活動期間累計消費鉆石" + Num(s.spend) + "鉆");
  SetCellText(cell, "Count", "累計消費:" + Num(std::min(spend_, s.spend)) + " / " + Num(s.spend));
  std::vector<const FestReward*> rewards;
  for (const FestReward& r : s.rewards) rewards.push_back(&r);
  FillRewards(cell, rewards);
  ShowCellPart(cell, "Btn", !s.used);
  ShowCellPart(cell, "Done", s.used);
  if (!s.used) Grey(cell, "Btn", spend_ >= s.spend);
  if (behaviour_)
    if (host::Node* btn = cell.Find("Btn"))
      behaviour_->BindTap(*btn, [this, position](host::Node&) { OnSpendClaim(position); });
}

void FestivalPanel::FillSale(host::Node& cell, int position) {
  const std::size_t p = static_cast<std::size_t>(position);
  if (p >= sales_.size()) return;
  const FestSale& s = sales_[p];
  SetCellText(cell, "Count", "累計購買:" + Num(s.used) + " / " + Num(s.limit));
  // Price 1, price 2 (hidden when absent) and the goods.
  std::vector<const FestReward*> rewards{&s.price[0], s.price.size() > 1 ? &s.price[1] : nullptr, &s.goods};
  FillRewards(cell, rewards);
  const bool soldOut = s.used >= s.limit;
  ShowCellPart(cell, "Done", soldOut);
  ShowCellPart(cell, "Btn", !soldOut);
  if (!soldOut) Grey(cell, "Btn", Affordable(s));
  if (behaviour_)
    if (host::Node* btn = cell.Find("Btn"))
      behaviour_->BindTap(*btn, [this, position](host::Node&) { OnSaleBuy(position); });
}

// ---- Claims and purchases ----

void FestivalPanel::Paid(const host::Json& awards) {
  const std::vector<ViewPtr> views = AwardsView::Factor(client, &awards);
  AwardsView::IntoBag(views);
  AuxExPanelOnOpenFloatAwards(client, views);
}

void FestivalPanel::OnLoginClaim(int position) {
  if (position != 0 || logons_.empty() || islog_ || logons_[logonStart_].used) return;
  claiming_.Send(client.Get<Network>(), protocol::RequestFestivalGet{.mode = 0},
                 [this, token = life.Token()](const protocol::FestivalGetReply& r) {
                   if (token.expired()) return;
                   if (!r.result.empty()) {
                     client.overlay().Toast(r.result);
                     return;
                   }
                   Paid(r.awards);
                   if (logons_.empty()) return;
                   islog_ = true;
                   logons_[logonStart_].used = true;
                   logonStart_ = (logonStart_ + 1) % logons_.size();
                   Refill();
                   dot_.Mark();
                 });
}

void FestivalPanel::OnSingleClaim(int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= singles_.size()) return;
  const std::size_t row = RowAt(static_cast<std::size_t>(position), singleStart_, singles_.size());
  const FestSingle& s = singles_[row];
  if (s.Left() <= 0 || s.count - s.used <= 0) return;
  claiming_.Send(client.Get<Network>(),
                 protocol::RequestFestivalGet{.mode = 1, .index = static_cast<int64_t>(row)},
                 [this, row, token = life.Token()](const protocol::FestivalGetReply& r) {
                   if (token.expired()) return;
                   if (!r.result.empty()) {
                     client.overlay().Toast(r.result);
                     return;
                   }
                   Paid(r.awards);
                   if (row >= singles_.size()) return;
                   ++singles_[row].used;
                   if (row <= singleStart_) FindSingleStart();
                   Refill();
                   dot_.Mark();
                 });
}

void FestivalPanel::OnSpendClaim(int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= spends_.size()) return;
  const std::size_t row = RowAt(static_cast<std::size_t>(position), spendStart_, spends_.size());
  const FestSpend& s = spends_[row];
  if (s.used || spend_ < s.spend) return;
  claiming_.Send(client.Get<Network>(),
                 protocol::RequestFestivalGet{.mode = 2, .index = static_cast<int64_t>(row)},
                 [this, row, token = life.Token()](const protocol::FestivalGetReply& r) {
                   if (token.expired()) return;
                   if (!r.result.empty()) {
                     client.overlay().Toast(r.result);
                     return;
                   }
                   Paid(r.awards);
                   if (row >= spends_.size()) return;
                   spends_[row].used = true;
                   if (row <= spendStart_) FindSpendStart();
                   Refill();
                   dot_.Mark();
                 });
}

void FestivalPanel::OnSaleBuy(int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= sales_.size()) return;
  const std::size_t i = static_cast<std::size_t>(position);
  const FestSale& s = sales_[i];
  const int64_t left = s.limit - s.used;
  if (left <= 0 || !Affordable(s)) return;
  GoodsPrices unit;
  for (const FestReward& p : s.price) unit.emplace_back(p.id, p.count);
  const DialogOpening opening =
      AuxExPanelOnOpenBuyPropPanel(client, OpenBuyPropPanel{.itemId = s.goods.id,
                                                            .cost = PerCountCost(std::move(unit), left),
                                                            .tip = "今日還可以購買" + Num(left) + "次",
                                                            .maximum = left});
  sale_.AwaitConfirmation(opening, i);
}

void FestivalPanel::OnBuyAnswer(const BuyPropClick& e) {
  const auto row = sale_.Confirmed(e.opening);
  if (!row || !e.confirmed || !e.count || *e.count <= 0) return;
  const std::size_t i = *row;
  const int64_t n = *e.count;
  if (i >= sales_.size() || n > sales_[i].limit - sales_[i].used) return;
  buying_.Send(client.Get<Network>(),
               protocol::RequestFestivalBuy{.index = static_cast<int64_t>(i), .count = n},
               [this, i, n, token = life.Token()](const protocol::FestivalBuyReply& r) {
                 if (token.expired()) return;
                 if (!r.result.empty()) {
                   client.overlay().Toast(r.result);
                   return;
                 }
                 Paid(r.awards);
                 if (i >= sales_.size()) return;
                 GoodsPrices unit;
                 for (const FestReward& p : sales_[i].price) unit.emplace_back(p.id, p.count);
                 GameUser& user = client.Get<GameUser>();
                 if (const auto whole = PriceTimes(unit, n))
                   for (const auto& [id, amount] : *whole) user.AddItem(id, -amount);
                 sales_[i].used += n;
                 sale_.Bought(i, n);
                 Refill();
                 dot_.Mark();
               });
}

}  // namespace client
