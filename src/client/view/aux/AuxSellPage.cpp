// The sell page and the extension page.
#include "client/view/aux/AuxSellPage.h"

#include "client/Client.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/common/Views.h"
#include "client/view/events/Open.h"
#include "client/view/gear/Open.h"
#include "client/view/heroes/Open.h"
#include "host/core/Text.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
// Runs the sale of stacks handed over by one of three bag screens, and a small box that leads to
// recharge. ShowSellPage builds sale_, the state the list, the quality pop and the bottom line
// share; while it is empty their handlers return at once. Taps on cells and the confirmed quick
// select change the selection, and FlushSellBottom derives the count and the total from it.
// RequestSell passes the picks to the bag and then closes the page through the overlay. Bind has
// to run before any of this.
constexpr std::string_view kSmallIconBundle = "shareicon";
// The quick-select marks by configured quality.
constexpr int64_t kBlue = 2;
constexpr int64_t kPurple = 3;

// Stacks without configuration or quality count as 0, which neither quick select matches.
int64_t QualityOf(const SellInfo& info) {
  return info.view && info.view->info ? info.view->info->Int("quality").value_or(0) : 0;
}
}  // namespace

const std::vector<AuxSellPage::Market>& AuxSellPage::Markets() {
  // Built once and kept until the program ends, so the pointer a Sale holds into this table stays
  // valid.
  static const std::vector<Market> kMarkets = {
      {"英雄碎片", GameConst::n_soulChip, HeroStorePanelSellBag},
      {"裝備碎片", GameConst::n_prestige, EquipStorePanelSellBag},
      {"符文碎片", GameConst::giftStone, RuneStorePanelSellBag},
  };
  return kMarkets;
}

void AuxSellPage::Bind(host::Binder& b) {
  // Kept because list cells get their taps later, in SetSellItem, when the binder is no longer at
  // hand.
  behaviour_ = &b.behaviour();
  host::Binder sell = b.Under("SellPage");
  sellPage_ = sell.Self();
  title_ = sell.Require<host::Text>("Title");
  list_ = sell.Require("List");
  count_ = sell.Require<host::Text>("Bottom/Count");
  price_ = sell.Require<host::Text>("Bottom/Price");
  icon_ = sell.Require<host::Image>("Bottom/Icon");
  // Closes through the overlay, not through this class's HideSellPage, because the overlay also
  // hands control back to the bag screen.
  TapBack(sell, "BackBtn", [this](host::Node&) { ctx_.overlay.HideSellPage(); });
  sell.Tap("SellBtn", [this](host::Node&) { RequestSell(); });
  sell.Tap("QualityBtn", [this](host::Node&) { ShowSellPop(); });
  host::Binder pop = sell.Under("Pop");
  sellPop_ = pop.Self();
  pop.Tap("ConfirmBtn", [this](host::Node&) { ConfirmSelect(); });
  TapBack(pop, "Backdrop", [this](host::Node&) { HideSellPop(); });
  // Each quality button of the pop only flips its own tick.
  blueTick_ = pop.Require("BlueBtn/Tick");
  purpleTick_ = pop.Require("PurpleBtn/Tick");
  // The ticks are only a draft. Leaving by the backdrop changes no pick, and ShowSellPop sets the
  // ticks from the sale again.
  pop.Tap("BlueBtn", [this](host::Node&) { SetShown(blueTick_, !Shown(blueTick_)); });
  pop.Tap("PurpleBtn", [this](host::Node&) { SetShown(purpleTick_, !Shown(purpleTick_)); });
  ctx_.shared.sellItem = ctx_.host.resources.LoadAssetFromBundle(kAuxBundle, "AuxSellItem");

  host::Binder extension = b.Under("Extension");
  extension_ = extension.Self();
  extensionText_ = extension.Require<host::Text>("Text");
  TapBack(extension, "Backdrop", [this](host::Node&) { HideExtensionPage(); });
  extension.Tap("Btn", [this](host::Node&) { OnExtensionBtn(); });
}

// An absent list is refused, while an empty one opens a page without rows. Both refusals come
// before the current sale is replaced.
void AuxSellPage::ShowSellPage(std::string_view tag, const std::optional<std::vector<SellInfo>>& infos) {
  host::LogSink& log = ctx_.host.log;
  if (!infos) {
    error(log, "打開出售界面出錯 infos is nil");
    return;
  }
  const Market* market = nullptr;
  for (const Market& m : Markets())
    if (m.tag == tag) market = &m;
  if (!market) {
    error(log, "出售界面錯誤 tag:" + std::string(tag));
    return;
  }
  // A new Sale carries over no picks and no quick-select marks from the last opening.
  sale_ = Sale{market, {}, {}, false, false};
  // A stack without a view can show nothing and sell nothing: it is left out with its line.
  for (const SellInfo& info : *infos) {
    // Later code reads info.view->id without a check and depends on this filter.
    if (info.view)
      sale_->infos.push_back(info);
    else
      error(log, "出售界面錯誤 a stack without its view");
  }
  SetText(title_, "選擇" + std::string(tag));
  const auto currency = ctx_.client.Get<Parser>().GetItem(market->currency);
  const std::string pic = currency ? currency->String("pic").value_or("") : "";
  if (host::Image* icon = icon_.get())
    icon->sprite = ctx_.host.resources.LoadSpriteFromBundle(kSmallIconBundle, "小圖標_" + pic);
  // Closing hands control back to the bag screen that opened the page.
  SellBag* bag = &market->bag(ctx_.client);
  // Captures the bag itself rather than reading it from sale_, which HideSellPage resets.
  ctx_.overlay.sellHandBack = [bag] { bag->ShowOwnList(); };
  SetShown(sellPop_, false);
  SetShown(sellPage_, true);
  FlushSellPage();
}

// Refills the whole list, on opening and after a quick select. A tap on one cell updates just its
// tick and the bottom line.
void AuxSellPage::FlushSellPage() {
  host::Node* list = list_.get();
  if (!sale_ || !list) return;
  ctx_.host.scene.StartScrollView(
      *list, ctx_.shared.sellItem, [this](host::Node& cell, int index) { SetSellItem(cell, index); },
      static_cast<int>(sale_->infos.size()));
  FlushSellBottom();
}

// The second number of the configured price is the price of one piece; the first is not used here.
// A price of [7, 50] with 3 pieces gives 150. A missing or shorter price gives 0.
int64_t AuxSellPage::PriceOf(const SellInfo& info) const {
  if (!info.view || !info.view->info) return 0;
  const auto price = info.view->info->Get("price").Ints();
  return price && price->size() >= 2 ? (*price)[1] * info.view->count : 0;
}

void AuxSellPage::SetSellItem(host::Node& cell, int index) {
  if (!sale_ || index < 0 || static_cast<std::size_t>(index) >= sale_->infos.size()) return;
  const SellInfo& info = sale_->infos[static_cast<std::size_t>(index)];
  ItemView& view = *info.view;
  auto text = [&cell](const char* path, const std::string& value) {
    if (host::Node* n = cell.Find(path))
      if (auto* t = n->Get<host::Text>()) t->text = value;
  };
  if (host::Node* n = cell.Find("Picture"))
    if (auto* image = n->Get<host::Image>()) image->sprite = view.GetPic();
  if (host::Node* n = cell.Find("Frame"))
    if (auto* image = n->Get<host::Image>()) image->sprite = view.GetFrame();
  text("Name", view.GetName());
  text("Count", "數量: " + host::FormatNumber(view.count) + " / " + host::FormatNumber(info.limit));
  text("Price", "價格: " + host::FormatNumber(PriceOf(info)));
  // The tick comes from the selection, not from the cell, since a reused cell may still show the
  // tick of another row.
  if (host::Node* tick = cell.Find("Tick")) tick->SetActive(sale_->selection.count(view.id) > 0);
  // Bound again at every fill: a reused cell acts on the entry it shows now.
  if (behaviour_) behaviour_->BindTap(cell, [this, index](host::Node& c) { OnCellTap(c, index); });
}

// The cell's tick and the selection have to agree before a tap counts. When they differ, the
// mismatch is logged and neither changes.
void AuxSellPage::OnCellTap(host::Node& cell, int index) {
  if (!sale_ || index < 0 || static_cast<std::size_t>(index) >= sale_->infos.size()) return;
  const SellInfo& info = sale_->infos[static_cast<std::size_t>(index)];
  const int64_t id = info.view->id;
  host::Node* tick = cell.Find("Tick");
  const bool ticked = tick && tick->activeSelf();
  const bool chosen = sale_->selection.count(id) > 0;
  if (ticked && !chosen) return error(ctx_.host.log, "選中的道具不在列表中：" + host::FormatNumber(id));
  if (!ticked && chosen) return error(ctx_.host.log, "選中的道具已存在列表中" + host::FormatNumber(id));
  if (ticked) {
    sale_->selection.erase(id);
    // Unpicking one stack of a quality undoes the quick select of that quality.
    const int64_t quality = QualityOf(info);
    // With blue on, unpicking one quality 2 stack turns the mark off but leaves the other blue
    // stacks picked. Picking it again does not restore the mark.
    if (quality == kBlue) sale_->blue = false;
    if (quality == kPurple) sale_->purple = false;
  } else {
    sale_->selection.emplace(id, info.view);
  }
  if (tick) tick->SetActive(!ticked);
  FlushSellBottom();
}

// Sums from scratch, so nothing can drift. The count is of stacks, not pieces: 3 pieces at 50 and
// 5 at 20 show 2 and 250.
void AuxSellPage::FlushSellBottom() {
  if (!sale_) return;
  int64_t total = 0;
  for (const SellInfo& info : sale_->infos)
    if (sale_->selection.count(info.view->id)) total += PriceOf(info);
  SetText(count_, host::FormatNumber(static_cast<int64_t>(sale_->selection.size())));
  SetText(price_, host::FormatNumber(total));
}

void AuxSellPage::ShowSellPop() {
  if (!sale_) return;
  SetShown(blueTick_, sale_->blue);
  SetShown(purpleTick_, sale_->purple);
  SetShown(sellPop_, true);
}

// With purple alone ticked, qualities 2, 3 and 4 leave just the 3 picked. Confirming with neither
// ticked clears every pick.
void AuxSellPage::ConfirmSelect() {
  HideSellPop();
  if (!sale_) return;
  sale_->blue = Shown(blueTick_);
  sale_->purple = Shown(purpleTick_);
  // The quick select replaces every pick, those made by hand included.
  sale_->selection.clear();
  for (const SellInfo& info : sale_->infos) {
    const int64_t quality = QualityOf(info);
    if ((quality == kBlue && sale_->blue) || (quality == kPurple && sale_->purple))
      sale_->selection.emplace(info.view->id, info.view);
  }
  FlushSellPage();
}

void AuxSellPage::RequestSell() {
  if (!sale_) return;
  // With nothing picked the page stays open behind the toast.
  if (sale_->selection.empty()) {
    ctx_.overlay.Toast("請選擇要出售的物品");
    return;
  }
  // A copy, so the picks handed to the bag do not depend on sale_, which closing the page resets.
  const SellSelection selection = sale_->selection;
  // Has to come before the page is hidden, since the market is reached through sale_.
  sale_->market->bag(ctx_.client).RequestSell(selection);
  ctx_.overlay.HideSellPage();
}

// Clears only this page's own state. Resetting sale_ turns taps that still arrive into no-ops.
void AuxSellPage::HideSellPage() {
  SetShown(sellPop_, false);
  SetShown(sellPage_, false);
  sale_.reset();
}

void AuxSellPage::ShowExtensionPage(std::string_view text) {
  SetText(extensionText_, text);
  SetShown(extension_, true);
}

// The box closes first, so it is not left open once the recharge panel is up.
void AuxSellPage::OnExtensionBtn() {
  HideExtensionPage();
  ChargeExPanelCreate(ctx_.client);
}

}  // namespace client
