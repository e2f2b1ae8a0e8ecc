// The star platform.
#include "client/view/pve/HoroscopePanel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/records/AwardBean.h"
#include "client/system/Time.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/events/Open.h"
#include "host/core/Coroutine.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

constexpr int kCells = 3, kAwardCells = 5, kOptions = 3;
constexpr std::string_view kDispatch = "點將", kSpeed = "加速";

std::string Num(int64_t n) { return host::FormatNumber(n); }

void SetPart(host::Node& row, std::string_view path, bool on) {
  if (host::Node* n = row.Find(path)) n->SetActive(on);
}

}  // namespace

HoroscopePanel::HoroscopePanel(Client& c)
    : ModeScreen(c, "Horoscope",
                 {.gate = "Horoscope",
                  .bar = {{CurrencyBar::kPower, "Top/Power", CurrencyFormat::ConvertNum, "", false,
                           std::nullopt, false},
                          {kEnergy, "Top/Energy", CurrencyFormat::ConvertNum},
                          {CurrencyBar::kGold, "Top/Gold", CurrencyFormat::ConvertNum},
                          {CurrencyBar::kGem, "Top/Gem", CurrencyFormat::ConvertNum}},
                  .barActions = TopBarActions(c)}),
      dot_(host, "Horoscope", Announce::EveryCall, RedPointSink::SceneInit(), [this] {
        // Destroyed, the dot goes out without looking at a list.
        redStatus = destroyed_ ? false : CheckRedStatus();
        return redStatus;
      }) {
  host.hub.ListenEmpty(kInitRedPoint, runLong_, [this] { StartCheck(); });
  host.hub.ListenEmpty(kGlobalTimerStep, runLong_, [this] { Step(); });
  host.hub.Listen<LordLevelUp>(runLong_, [this](const LordLevelUp& e) {
    Parser& parser = client.Get<Parser>();
    if (!parser.IsExistSyslevel(e.newLevel)) return;
    const auto row = parser.GetSyslevel(e.newLevel);
    if (row && row->String("sys") == "占星臺") StartCheck();
  });
}

HoroscopePanel::~HoroscopePanel() = default;

void HoroscopePanel::Awake(host::Node& root) {
  built_ = true;
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  BindBar(b, "Top/GemBtn");  // only the gem button
  TapBack(b, "Top/BackBtn", [this](host::Node&) { ClosePanel(); });
  counter_ = b.Require<host::Text>("Count");
  list_ = b.Require("List");
  content_ = b.Require("List/Viewport/Content");
  rowTemplate_ = b.Require("List/Viewport/Content/Row1");
  dispatch_ = b.Require("dianjiangtai");
  dispatchEnergy_ = b.Require<host::Text>("dianjiangtai/Energy");
  b.Tap("dianjiangtai/Shade", [this](host::Node&) { CloseDispatch(); });
  for (int i = 1; i <= kOptions; ++i) {
    const std::string at = "dianjiangtai/Option" + std::to_string(i);
    b.Tap(at, [this, i](host::Node&) { OnOptionInfo(i); });
    b.Tap(at + "/Btn", [this, i](host::Node&) { OnDispatch(i); });
  }
  awards_ = b.Require("Awards");
  b.Tap("Awards/CloseBtn", [this](host::Node&) { CloseAwards(); });
  for (int k = 1; k <= kAwardCells; ++k)
    b.Tap("Awards/Cells/" + std::to_string(k), [this, k](host::Node&) { OnAwardCell(k); });
  // The existing rows' controls; copies get theirs as they are made.
  if (host::Node* row = rowTemplate_.get()) {
    const auto bind = [this, row](std::string_view path, std::function<void()> fn) {
      if (host::Node* n = row->Find(path))
        behaviour_->BindTap(*n, [fn = std::move(fn)](host::Node&) { fn(); });
    };
    bind("Head", [this] { OnHead(1); });
    for (int j = 1; j <= kCells; ++j) bind("Cells/0" + std::to_string(j), [this, j] { OnCell(1, j); });
    bind("btn01", [this] { OnMain(1); });
    bind("btn02", [this] { OnMain(1); });
  }
  for (std::size_t q = 0; q < frames_.whole.size(); ++q) {
    frames_.whole[q] = host.resources.LoadSpriteFromBundle("sharebg", kItemFramePictures[q]);
    frames_.fragment[q] = host.resources.LoadSpriteFromBundle("sharebg", kFragmentFramePictures[q]);
  }
  host.resources.UnloadAssetBundle("horoscope");
}

void HoroscopePanel::OnDestroy() {
  runLong_.Renew();
  destroyed_ = true;
  stars_.reset();
  drawn_ = false;
  behaviour_ = nullptr;
  // A dot that was announced on goes out; the feeder stays with the module.
  if (redStatus) dot_.Mark();
  redStatus = false;
}

// ---- Showing ----

void HoroscopePanel::OnShow() {
  SetShown(dispatch_, false);
  SetShown(awards_, false);
  ScrollToTop(list_);
  host.hub.Listen<ChangeItem>(whileEnabled(), [this](const ChangeItem& e) {
    if (e.id == kEnergy) WriteEnergy();
  });
  host.hub.Listen<CloseTip01Panel>(whileEnabled(), [this](const CloseTip01Panel& e) { OnSpeedUpAnswer(e); });
}

void HoroscopePanel::RequestState() {
  AskState(protocol::RequestStarInfo{}, [this](const protocol::StarInfoReply& r) {
    stars_ = r.stars;
    lastStage_ = r.scene - 1;
    locked_.clear();
    Parser& parser = client.Get<Parser>();
    for (int64_t k = 1; k <= protocol::kStarEntries; ++k) {
      const auto row = parser.GetStars(k);
      if (row && row->Int("limit").value_or(0) > *lastStage_) locked_.push_back(k);
    }
    DrawList();
  });
}

void HoroscopePanel::OnHide() {
  locked_.clear();
  position_.reset();
  lastStage_.reset();
  speedAsked_.reset();
  dot_.Mark();
}

void HoroscopePanel::WriteCounter() { SetText(counter_, Num(horoscopeCount_)); }

void HoroscopePanel::WriteEnergy() {
  SetText(dispatchEnergy_,
          SomeAidTools{client}.ConvertNum(static_cast<double>(client.Get<GameUser>().GetEnergy())));
}

host::Sprite HoroscopePanel::Frame(const std::optional<std::string>& key) const {
  if (!key) return {};
  for (std::size_t q = 0; q < kItemFrameKeys.size(); ++q) {
    if (kItemFrameKeys[q] == *key) return frames_.whole[q];
    if (kFragmentFrameKeys[q] == *key) return frames_.fragment[q];
  }
  return {};
}

// ---- The list ----

host::Node* HoroscopePanel::RowNode(int row) {
  host::Node* content = content_.get();
  host::Node* first = rowTemplate_.get();
  if (!content || !first) return nullptr;
  const std::string name = "Row" + std::to_string(row);
  if (host::Node* n = content->Find(name)) return n;
  host::Node& copy = host.scene.Instantiate(*first, content);
  copy.name = name;
  if (behaviour_) {
    const auto bind = [this, &copy](std::string_view path, std::function<void()> fn) {
      if (host::Node* n = copy.Find(path))
        behaviour_->BindTap(*n, [fn = std::move(fn)](host::Node&) { fn(); });
    };
    bind("Head", [this, row] { OnHead(row); });
    for (int j = 1; j <= kCells; ++j) bind("Cells/0" + std::to_string(j), [this, row, j] { OnCell(row, j); });
    bind("btn01", [this, row] { OnMain(row); });
    bind("btn02", [this, row] { OnMain(row); });
  }
  return &copy;
}

void HoroscopePanel::DrawList() {
  if (!stars_) return;
  horoscopeCount_ = kMaxAway;
  shows_.clear();
  int row = 0;
  for (std::size_t i = 0; i < stars_->size(); ++i) {
    const protocol::StarEntryWire& e = (*stars_)[i];
    if (host::Node* n = RowNode(++row)) {
      n->SetActive(true);
      FillOpen(*n, e);
    }
    shows_.push_back({false, static_cast<int64_t>(i + 1)});
    if (e.status == 1 || e.status == 2) --horoscopeCount_;
  }
  if (horoscopeCount_ < 0) {
    host.log.Log("可占星個數錯誤,horoscopeCount:" + Num(horoscopeCount_));
    horoscopeCount_ = 0;
  }
  WriteCounter();
  for (int64_t key : locked_) {
    if (host::Node* n = RowNode(++row)) {
      n->SetActive(true);
      FillLocked(*n, key);
    }
    shows_.push_back({true, key});
  }
  if (host::Node* content = content_.get())
    for (std::size_t i = 0; i < content->childCount(); ++i) {
      host::Node* child = content->GetChild(i);
      const std::string& name = child->name;
      const int at = name.rfind("Row", 0) == 0 ? std::atoi(name.c_str() + 3) : 0;
      if (at > row) child->SetActive(false);
    }
  drawn_ = true;
}

void HoroscopePanel::FillHead(host::Node& row, int64_t heroId) {
  const auto hero = HeroStruct::New(client, heroId);
  SetCellSprite(row, "Head/Pic", hero ? hero->GetPic() : host::Sprite{});
  SetCellSprite(row, "Head/Frame", hero ? Frame(hero->GetFrame()) : host::Sprite{});
  SetCellText(row, "Head/Name", hero ? hero->GetName() : "");
}

void HoroscopePanel::FillCellAt(host::Node& row, int cell, int64_t itemId) {
  const std::string at = "Cells/0" + std::to_string(cell);
  const auto item = itemId > 0 ? ItemStruct::New(client, itemId) : std::nullopt;
  // An empty reward (a null in the list) hides its cell.
  SetPart(row, at, item.has_value());
  if (!item) return;
  SetCellSprite(row, at + "/Pic", item->GetPic());
  SetCellSprite(row, at + "/Frame", Frame(item->GetFrame()));
  SetCellText(row, at + "/Name", "");
}

void HoroscopePanel::FillOpen(host::Node& row, const protocol::StarEntryWire& e) {
  FillHead(row, e.heros.empty() ? 0 : e.heros.front().hero - 1);
  for (int j = 1; j <= kCells; ++j)
    FillCellAt(
        row, j,
        static_cast<std::size_t>(j) <= e.heros.size() ? e.heros[static_cast<std::size_t>(j - 1)].hero : 0);
  SetCellText(row, "Tip", "");
  SomeAidTools tools{client};
  for (std::string_view b : {"btn01", "btn02"})
    if (host::Node* n = row.Find(b)) tools.GrayAndCancelClick(n, false, true, true);
  ShowStatus(row, e);
}

void HoroscopePanel::ShowStatus(host::Node& row, const protocol::StarEntryWire& e) {
  const int64_t now = nowtime(client);
  SetCellText(row, "Time", e.status == 1 ? ConvertTime(static_cast<double>(e.elapse - now)) : "");
  SetPart(row, "btn01", e.status != 2);
  SetCellText(row, "btn01/Text", e.status == 1 ? kSpeed : kDispatch);
  SetPart(row, "btn02", e.status == 2);
}

void HoroscopePanel::FillLocked(host::Node& row, int64_t key) {
  const auto stars = client.Get<Parser>().GetStars(key);
  const auto hour6 = stars ? stars->Get("hour6") : ConfigValue(*stars);
  std::vector<int64_t> ids;
  if (stars)
    for (std::size_t j = 0; j < hour6.Size() && j < kCells; ++j)
      ids.push_back(hour6.At(j).At(0).Int().value_or(0));
  FillHead(row, ids.empty() ? 0 : ids.front() - 1);
  for (int j = 1; j <= kCells; ++j)
    FillCellAt(row, j, static_cast<std::size_t>(j) <= ids.size() ? ids[static_cast<std::size_t>(j - 1)] : 0);
  SetCellText(row, "Time", "");
  SetCellText(row, "Tip", FillPattern("通關%d領取", {Num(stars ? stars->Int("limit").value_or(0) : 0)}));
  SetPart(row, "btn01", true);
  SetCellText(row, "btn01/Text", kDispatch);
  if (host::Node* n = row.Find("btn01")) SomeAidTools{client}.GrayAndCancelClick(n, true, false, true);
  SetPart(row, "btn02", false);
}

protocol::StarEntryWire* HoroscopePanel::Entry(int64_t position) {
  if (!stars_ || position < 1 || position > static_cast<int64_t>(stars_->size())) return nullptr;
  return &(*stars_)[static_cast<std::size_t>(position - 1)];
}

std::optional<int64_t> HoroscopePanel::FragmentAt(int row, int cell) const {
  if (row < 1 || row > static_cast<int>(shows_.size()) || cell < 1 || cell > kCells) return std::nullopt;
  const RowShows& s = shows_[static_cast<std::size_t>(row - 1)];
  if (s.locked) {
    const auto stars = client.Get<Parser>().GetStars(s.at);
    if (!stars) return std::nullopt;
    const auto id = stars->Get("hour6").At(static_cast<std::size_t>(cell - 1)).At(0).Int();
    return id && *id > 0 ? id : std::nullopt;
  }
  if (!stars_ || s.at > static_cast<int64_t>(stars_->size())) return std::nullopt;
  const auto& heros = (*stars_)[static_cast<std::size_t>(s.at - 1)].heros;
  if (static_cast<std::size_t>(cell) > heros.size() || heros[static_cast<std::size_t>(cell - 1)].hero <= 0)
    return std::nullopt;
  return heros[static_cast<std::size_t>(cell - 1)].hero;
}

void HoroscopePanel::OnHead(int row) {
  if (const auto id = FragmentAt(row, 1)) host.hub.Broadcast(OpenHeroInfoPanel{.heroId = *id - 1, .tab = 2});
}

void HoroscopePanel::OnCell(int row, int cell) {
  if (const auto id = FragmentAt(row, cell))
    host.hub.Broadcast(OpenHeroInfoPanel{.heroId = *id - 1, .tab = 1});
}

// ---- Dispatch, speed-up, claim ----

void HoroscopePanel::OnMain(int row) {
  if (row < 1 || row > static_cast<int>(shows_.size()) || shows_[static_cast<std::size_t>(row - 1)].locked)
    return;
  const int64_t position = shows_[static_cast<std::size_t>(row - 1)].at;
  protocol::StarEntryWire* e = Entry(position);
  if (!e) return;
  position_ = position;
  if (e->status == 0) {
    if (horoscopeCount_ <= 0) {
      client.overlay().Toast("可點將個數不足！");
      return;
    }
    OpenDispatch(*e);
  } else if (e->status == 1) {
    SpeedUp(*e);
  } else {
    Claim();
  }
}

void HoroscopePanel::OpenDispatch(const protocol::StarEntryWire& e) {
  const auto stars = client.Get<Parser>().GetStars(e.index);
  if (!stars) return;
  host::Node* dialog = dispatch_.get();
  if (!dialog) return;
  WriteEnergy();
  const int64_t energy = client.Get<GameUser>().GetEnergy();
  for (int i = 1; i <= kOptions; ++i) {
    host::Node* option = dialog->Find("Option" + std::to_string(i));
    if (!option) continue;
    const int64_t hours = 4 + 2 * i;
    const int64_t price = stars->Get("cost").At(static_cast<std::size_t>(i - 1)).At(1).Int().value_or(0);
    const ConfigValue first = stars->Get("hour" + std::to_string(hours)).At(0);
    const int64_t id = first.At(0).Int().value_or(0);
    SetCellText(*option, "Hours", "掛機" + Num(hours) + "小時");
    SetCellText(*option, "Tip", "（至少獲得" + Num(first.At(1).Int().value_or(0)) + "個）");
    SetCellText(*option, "Price", price_.Text(energy, price));
    const auto item = id > 0 ? ItemStruct::New(client, id) : std::nullopt;
    SetCellText(*option, "Name", item ? item->GetName() : "");
    SetCellSprite(*option, "Frame", item ? Frame(item->GetFrame()) : host::Sprite{});
    SetCellSprite(*option, "Pic", item ? item->GetPic() : host::Sprite{});
    SetPart(*option, "Mask", item && item->IsFragment());
  }
  dialog->SetActive(true);
}

void HoroscopePanel::OnOptionInfo(int option) {
  if (!position_) return;
  const protocol::StarEntryWire* e = Entry(*position_);
  const auto stars = e ? client.Get<Parser>().GetStars(e->index) : std::nullopt;
  if (!stars || option < 1 || option > kOptions) return;
  const auto id = stars->Get("hour" + std::to_string(4 + 2 * option)).At(0).At(0).Int();
  if (id && *id > 0) host.hub.Broadcast(OpenHeroInfoPanel{.heroId = *id - 1, .tab = 1});
}

void HoroscopePanel::CloseDispatch() { SetShown(dispatch_, false); }
void HoroscopePanel::CloseAwards() { SetShown(awards_, false); }

void HoroscopePanel::OnDispatch(int option) {
  if (!position_ || option < 1 || option > kOptions) return;
  const protocol::StarEntryWire* e = Entry(*position_);
  const auto stars = e ? client.Get<Parser>().GetStars(e->index) : std::nullopt;
  if (!stars) return;
  const int64_t price = stars->Get("cost").At(static_cast<std::size_t>(option - 1)).At(1).Int().value_or(0);
  if (!CostLine::Affordable(client.Get<GameUser>().GetEnergy(), price)) {
    client.overlay().Toast("活力不足");
    return;
  }
  Guard("dispatch")
      .Send(client.Get<Network>(), protocol::RequestStarSelect{.index = *position_, .mode = option - 1},
            [this](const protocol::StarSelectReply& r) {
              if (Refused(r.result)) return;
              CloseDispatch();
              client.Get<GameUser>().AddItem(kEnergy, -r.sp);
              stars_ = r.stars;
              DrawList();
            });
}

void HoroscopePanel::SpeedUp(const protocol::StarEntryWire& e) {
  const auto stars = client.Get<Parser>().GetStars(e.index);
  const int64_t left = std::max<int64_t>(0, e.elapse - nowtime(client));
  const int64_t hours = (left + 3599) / 3600;
  const int64_t price = hours * (stars ? stars->Int("speedup").value_or(0) : 0);
  const DialogOpening opening = AuxExPanelOnOpenTip01Panel(
      client, OpenTip01Panel{"鉆石加速", FillPattern("是否花費%d鉆石進行加速???", {Num(price)}),
                             DialogUserdata{std::string(kSpeedUpTag)}});
  if (opening != 0) speedAsked_ = opening;
}

void HoroscopePanel::OnSpeedUpAnswer(const CloseTip01Panel& e) {
  const auto* tag = std::get_if<std::string>(&e.userdata);
  if (!tag || *tag != kSpeedUpTag || !speedAsked_ || *speedAsked_ != e.opening) return;
  speedAsked_.reset();
  if (!e.okPressed || !position_) return;
  const int64_t position = *position_;
  Guard("speed").Send(client.Get<Network>(), protocol::RequestStarAward{.mode = 1, .index = position},
                      [this, position](const protocol::StarAwardReply& r) {
                        if (!r.result.empty()) {
                          host.log.LogError("proto.result:" + r.result);
                          client.overlay().Toast(r.result);
                          return;
                        }
                        client.Get<GameUser>().AddGem(-r.gem);
                        host.sdk.OnTDPurchase("占星臺加速花費", 1, static_cast<double>(r.gem));
                        position_ = position;
                        Claimed(r.awards);
                      });
}

void HoroscopePanel::Claim() {
  const int64_t position = *position_;
  Guard("claim").Send(client.Get<Network>(), protocol::RequestStarAward{.mode = 0, .index = position},
                      [this, position](const protocol::StarAwardReply& r) {
                        if (Refused(r.result)) return;
                        position_ = position;
                        Claimed(r.awards);
                      });
}

void HoroscopePanel::Claimed(const host::Json& awards) {
  client.Get<GameUser>().CollectAwards(AwardBeans::New(&awards));
  ShowAwards(awards);
  if (protocol::StarEntryWire* e = Entry(*position_)) {
    e->status = 0;
    if (drawn_)
      if (host::Node* row = RowNode(static_cast<int>(*position_))) ShowStatus(*row, *e);
  }
  ++horoscopeCount_;
  WriteCounter();
}

void HoroscopePanel::ShowAwards(const host::Json& awards) {
  host::Node* dialog = awards_.get();
  if (!dialog) return;
  const auto views = AwardsView::Factor(client, &awards);
  awardIds_.clear();
  for (int k = 1; k <= kAwardCells; ++k) {
    host::Node* cell = dialog->Find("Cells/" + std::to_string(k));
    if (!cell) continue;
    const bool shown = static_cast<std::size_t>(k) <= views.size();
    cell->SetActive(shown);
    if (!shown) continue;
    const ViewPtr& a = views[static_cast<std::size_t>(k - 1)];
    awardIds_.push_back(a->id);
    SetCellSprite(*cell, "Frame", a->GetFrame());
    SetCellText(*cell, "Name", a->GetName());
    SetCellSprite(*cell, "Pic", a->GetPic());
    SetPart(*cell, "Mask", a->IsChip());
    SetCellText(*cell, "Count", a->GetCount());
  }
  dialog->SetActive(true);
}

void HoroscopePanel::OnAwardCell(int cell) {
  if (cell < 1 || cell > static_cast<int>(awardIds_.size())) return;
  host.hub.Broadcast(
      OpenHeroInfoPanel{.heroId = awardIds_[static_cast<std::size_t>(cell - 1)] - 1, .tab = 1});
}

// ---- The run-long clock and the dot ----

void HoroscopePanel::Step() {
  if (!stars_ || destroyed_) return;
  const int64_t now = nowtime(client);
  bool back = false;
  for (std::size_t i = 0; i < stars_->size(); ++i) {
    protocol::StarEntryWire& e = (*stars_)[i];
    if (e.status != 1) continue;
    // Hidden, the rows wait: the next showing draws the list afresh.
    host::Node* row = drawn_ && IsShown() ? RowNode(static_cast<int>(i + 1)) : nullptr;
    if (e.elapse - now <= 0) {
      e.status = 2;
      back = true;
      if (row) ShowStatus(*row, e);
    } else if (row) {
      SetCellText(*row, "Time", ConvertTime(static_cast<double>(e.elapse - now)));
    }
  }
  if (back && !redStatus) dot_.Mark();
}

void HoroscopePanel::StartCheck() {
  const int64_t wait = host.random.Range(3, 7);
  host.coroutines.Start(runLong_, [](HoroscopePanel* self, int64_t seconds) -> host::Coroutine {
    co_await host::WaitForSeconds(static_cast<double>(seconds));
    if (self->client.Get<GameUser>().GetLordLevel() < LevelLimit::Horoscope || self->built_) co_return;
    self->client.Get<Network>().RpcCall(protocol::RequestStarInfo{},
                                        [self](const protocol::StarInfoReply& r) {
                                          if (self->destroyed_) return;
                                          self->stars_ = r.stars;
                                          self->drawn_ = false;
                                          self->dot_.Mark();
                                        });
  }(this, wait));
}

void HoroscopePanel::TriggerNewItem(int64_t stage) {
  if (Limits().count(stage)) StartCheck();
}

const std::set<int64_t>& HoroscopePanel::Limits() {
  if (!limits_) {
    limits_.emplace();
    Parser& parser = client.Get<Parser>();
    for (int64_t k = 1; k <= protocol::kStarEntries; ++k)
      if (const auto row = parser.GetStars(k)) limits_->insert(row->Int("limit").value_or(0));
  }
  return *limits_;
}

bool HoroscopePanel::CheckRedStatus() {
  if (!stars_) {
    host.log.LogError("HoroscopePanel.CheckRedStatus error,data is nil");
    return false;
  }
  int64_t away = 0, idle = 0;
  for (const protocol::StarEntryWire& e : *stars_) {
    if (e.status == 2) return true;
    if (e.status == 1) ++away;
    if (e.status == 0) ++idle;
  }
  return away < kMaxAway && idle >= 1 && !built_;
}

}  // namespace client
