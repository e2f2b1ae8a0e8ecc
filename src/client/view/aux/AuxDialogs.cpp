// The dialogs that answer by event.
#include "client/view/aux/AuxDialogs.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "client/Client.h"
#include "client/common/Resource.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/AuxAwards.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/SomeAidTools.h"
#include "host/core/EventHub.h"
#include "host/core/Text.h"
#include "host/scene/Scene.h"

namespace client {

namespace {
// Runs four dialogs: a confirm box, a buy-count and a use-count picker, and a page for choosing
// one award. Opening one stores its data, shows it and returns a number from the shared
// nextOpening_ counter. The answering button takes that number back through Spend and broadcasts
// the answer with it, so the asker can match the two. An opening number of 0 means that no answer
// is owed. Closing by other ways sets the number to 0 and broadcasts nothing. Bind must come
// before any opening.
constexpr std::array<std::string_view, 4> kCountButtons{"SubOneBtn", "SubTenBtn", "AddOneBtn", "AddTenBtn"};
// The pickers take all six buttons through one handler; the select page binds its confirm button
// separately and has no cancel button.
constexpr std::array<std::string_view, 6> kPickerButtons{"SubOneBtn", "SubTenBtn", "AddOneBtn",
                                                         "AddTenBtn", "CancelBtn", "ConfirmBtn"};

// The step of a count button by its name; nothing for the other buttons.
std::optional<int64_t> CountStep(std::string_view button) {
  // The step is signed, so the handlers just add it and clamp the sum.
  if (button == "SubOneBtn") return -1;
  if (button == "SubTenBtn") return -10;
  if (button == "AddOneBtn") return 1;
  if (button == "AddTenBtn") return 10;
  return std::nullopt;
}
}  // namespace

void AuxDialogs::Bind(host::Binder& b) {
  host::Binder tip = b.Under("Tip01");
  tip01_ = tip.Self();
  tipTitle_ = tip.Require<host::Text>("Title");
  tipContent_ = tip.Require<host::Text>("Content");
  // Both buttons share a handler, which tells them apart by the node name.
  tip.Tap("ok", [this](host::Node& n) { OnClickTip01Btn(n); });
  tip.Tap("cancel", [this](host::Node& n) { OnClickTip01Btn(n); });

  host::Binder buy = b.Under("BuyProp");
  buyProp_ = buy.Self();
  buyTip_ = buy.Require<host::Text>("Tip");
  buyName_ = buy.Require<host::Text>("Name");
  buyOwned_ = buy.Require<host::Text>("Owned");
  buyCountText_ = buy.Require<host::Text>("Count");
  buyIcon_ = {buy.Require<host::Image>("Icon/Frame"), buy.Require<host::Image>("Icon/Mask"),
              buy.Require<host::Image>("Icon/Picture")};
  // Cells are named from 1 but stored from 0: Cost1 becomes costCells_[0]. The price checks rely
  // on there being kCostCells of them.
  for (std::size_t i = 1; i <= kCostCells; ++i) {
    const std::string cell = "Costs/Cost" + host::FormatNumber(static_cast<int64_t>(i));
    costCells_.push_back({buy.Require(cell), buy.Require<host::Image>(cell + "/Icon"),
                          buy.Require<host::Text>(cell + "/Amount")});
  }
  for (std::string_view btn : kPickerButtons) buy.Tap(btn, [this](host::Node& n) { OnBuyPropBtn(n); });

  host::Binder use = b.Under("BatchUse");
  batchUse_ = use.Self();
  useName_ = use.Require<host::Text>("Name");
  useOwned_ = use.Require<host::Text>("Owned");
  useCountText_ = use.Require<host::Text>("Count");
  useIcon_ = {use.Require<host::Image>("Icon/Frame"), use.Require<host::Image>("Icon/Mask"),
              use.Require<host::Image>("Icon/Picture")};
  for (std::string_view btn : kPickerButtons) use.Tap(btn, [this](host::Node& n) { OnBatchUseBtn(n); });
  // Leaving the use-count dialog by its backdrop is no answer at all.
  TapBack(use, "Backdrop", [this](host::Node&) {
    SetShown(batchUse_, false);
    useOpening_ = 0;
  });

  // Kept because ShowSelectPage makes cells after Bind has finished and has to bind their taps
  // itself.
  behaviour_ = &b.behaviour();
  host::Binder select = b.Under("SelectAwards");
  selectAwards_ = select.Self();
  selectTitle_ = select.Require<host::Text>("Title");
  selectList_ = select.Require("List");
  selectContent_ = select.Require("List/Content");
  // The result is not kept: this is the first child of Content, which ShowSelectPage copies for
  // further cells.
  select.Require("List/Content/Cell");
  selectCounter_ = select.Require("Counter");
  selectCountText_ = select.Require<host::Text>("Counter/Count");
  leftArrow_ = select.Require("LeftArrow");
  rightArrow_ = select.Require("RightArrow");
  for (std::string_view btn : kCountButtons)
    select.Tap("Counter/" + std::string(btn), [this](host::Node& n) { SelectSetNum(n); });
  TapBack(select, "Backdrop", [this](host::Node&) { HideSelectPage(); });
  select.Tap("ConfirmBtn", [this](host::Node&) { OnSelectAwardConfirm(); });
  select.ScrollChanged("List", [this](host::Node& n, double pos) { SelectScrChanged(n, pos); });
}

// Hidden dialogs owe no answer: an opening that was closed this way never answers.
void AuxDialogs::OnEnable() {
  for (const host::NodeRef* dialog : {&tip01_, &buyProp_, &batchUse_}) SetShown(*dialog, false);
  tipOpening_ = buyOpening_ = useOpening_ = 0;
}

// Closes all four dialogs without a broadcast, so whoever opened them gets no answer.
void AuxDialogs::CloseForGuide() {
  SetShown(tip01_, false);
  if (Shown(selectAwards_)) HideSelectPage();
  SetShown(buyProp_, false);
  SetShown(batchUse_, false);
  tipOpening_ = buyOpening_ = useOpening_ = selectOpening_ = 0;
}

// ---- Confirm box ----

DialogOpening AuxDialogs::OnOpenTip01Panel(const OpenTip01Panel& ask) {
  // Any userdata is handed back, false included; only a missing one is refused.
  if (!ask.title || !ask.content || !ask.userdata) {
    error(ctx_.host.log, "OnOpenTip01Panel error");
    return 0;
  }
  SetText(tipTitle_, *ask.title);
  SetText(tipContent_, *ask.content);
  tipUserdata_ = *ask.userdata;
  SetShown(tip01_, true);
  // Opening the box again while it is up overwrites the number, so just the latest opening is
  // answered.
  tipOpening_ = nextOpening_++;
  return tipOpening_;
}

void AuxDialogs::OnClickTip01Btn(host::Node& button) {
  // Hidden before the broadcast, so a listener that opens the box again in response does not have
  // it closed.
  SetShown(tip01_, false);
  const DialogOpening opening = Spend(tipOpening_);
  // No opening is pending, for example after OnEnable reset the numbers, so there is nothing to
  // answer.
  if (!opening) return;
  ctx_.host.hub.Broadcast(CloseTip01Panel{button.name == "ok", tipUserdata_, opening});
}

// The frame of the item's quality (a fragment frame for fragments), the fragment mask, the picture.
void AuxDialogs::FillIcon(const ItemIcon& icon, int64_t id) {
  const auto item = OverlayItemStruct::New(ctx_.client, Frames(ctx_.shared), id);
  // An unknown item clears the pictures and hides the mask, so the icon of the previous item does
  // not remain.
  if (host::Image* frame = icon.frame.get()) frame->sprite = item ? item->GetFrame() : host::Sprite();
  SetShown(host::NodeRef(icon.mask.node()), item && item->IsFragment());
  if (host::Image* picture = icon.picture.get()) picture->sprite = item ? item->GetPic() : host::Sprite();
}

// ---- Buy-count dialog ----

std::optional<AuxDialogs::CostPairs> AuxDialogs::Costs(int64_t count) const {
  // No value means that there is no usable price, while an empty list is a valid price with
  // nothing to pay.
  if (!buyCost_) return std::nullopt;
  const std::vector<int64_t> flat = buyCost_(count);
  // An odd length would leave a currency without an amount, and more pairs than cells could not be
  // shown.
  if (flat.size() % 2 != 0 || flat.size() / 2 > kCostCells) return std::nullopt;
  CostPairs pairs;
  // A flat list {7, 100, 8, 5} becomes the pairs (7, 100) and (8, 5).
  for (std::size_t i = 0; i + 1 < flat.size(); i += 2) pairs.emplace_back(flat[i], flat[i + 1]);
  return pairs;
}

bool AuxDialogs::Affordable(int64_t count) const {
  const auto pairs = Costs(count);
  if (!pairs) return false;
  const GameUser& user = ctx_.client.Get<GameUser>();
  // Every currency has to cover its own amount; a price without pairs passes.
  for (const auto& [currency, amount] : *pairs)
    if (user.GetItem(currency) < amount) return false;
  return true;
}

DialogOpening AuxDialogs::OnOpenBuyPropPanel(const OpenBuyPropPanel& ask) {
  host::LogSink& log = ctx_.host.log;
  if (!ask.itemId) {
    error(log, "OnOpenBuyPropPanel error,id is nil");
    return 0;
  }
  if (!ask.cost) {
    error(log, "OnOpenBuyPropPanel error,func is nil");
    return 0;
  }
  // The price of one is checked before any member or text changes, so a refused opening leaves the
  // dialog as it was.
  const std::vector<int64_t> first = ask.cost(1);
  if (first.size() % 2 != 0 || first.size() / 2 > kCostCells) {
    error(log, "OnOpenBuyPropPanel error,the price is no list of at most " +
                   host::FormatNumber(static_cast<int64_t>(kCostCells)) +
                   " currency and amount pairs:" + host::FormatNumber(static_cast<int64_t>(first.size())));
    return 0;
  }
  buyItem_ = *ask.itemId;
  buyCost_ = ask.cost;
  buyMaximum_ = ask.maximum;
  SetShown(buyProp_, true);
  SetText(buyTip_, ask.tip);
  // An earlier item may have used more currencies, so all cost cells are hidden before the needed
  // ones are shown.
  for (const CostCell& c : costCells_) SetShown(c.cell, false);
  Resource& res = ctx_.client.Get<Resource>();
  for (std::size_t k = 0; k + 1 < first.size(); k += 2) {
    // k walks the flat list in steps of two. For {7, 100, 8, 5}, k = 2 gives cell 1 with the icon
    // of 8 and the amount 5.
    const CostCell& c = costCells_[k / 2];
    if (host::Image* icon = c.icon.get()) icon->sprite = res.GetSprite(first[k], true);
    SetText(c.amount, host::FormatNumber(first[k + 1]));
    SetShown(c.cell, true);
  }
  buyCount_ = 1;
  SetText(buyCountText_, "1");

  const GameUser& user = ctx_.client.Get<GameUser>();
  const Parser& parser = ctx_.client.Get<Parser>();
  SetText(buyName_, GetItemName(log, parser.Rows(), buyItem_));
  SetText(buyOwned_, "當前擁有:" + host::FormatNumber(user.GetItemNum(buyItem_)));
  FillIcon(buyIcon_, buyItem_);
  buyOpening_ = nextOpening_++;
  return buyOpening_;
}

void AuxDialogs::ShowBuyCount(int64_t count) {
  buyCount_ = count;
  SetText(buyCountText_, host::FormatNumber(count));
  // Which cells show was settled at the opening; only the amounts follow the count.
  const auto pairs = Costs(count);
  // If the price for this count is unusable, the count is updated and the amounts keep their last
  // values.
  if (!pairs) return;
  for (std::size_t k = 0; k < pairs->size(); ++k)
    SetText(costCells_[k].amount, host::FormatNumber((*pairs)[k].second));
}

void AuxDialogs::OnBuyPropBtn(host::Node& button) {
  const std::string& name = button.name;
  if (name == "CancelBtn" || name == "ConfirmBtn") {
    // The dialog is hidden before its answer goes out, as with the confirm box.
    SetShown(buyProp_, false);
    const DialogOpening opening = Spend(buyOpening_);
    if (!opening) return;
    // A cancel carries neither item nor count.
    if (name == "CancelBtn")
      ctx_.host.hub.Broadcast(BuyPropClick{false, std::nullopt, std::nullopt, opening});
    else
      ctx_.host.hub.Broadcast(BuyPropClick{true, buyItem_, buyCount_, opening});
    return;
  }
  const auto step = CountStep(name);
  if (!step) return;
  int64_t count = buyCount_ + *step;
  // A maximum of 0 sets no upper limit. With a maximum of 5, going from 1 by ten gives 11 and then
  // 5; going from 5 down by ten gives -5, which the next line raises to 1.
  if (buyMaximum_ != 0 && count > buyMaximum_) count = buyMaximum_;
  if (count < 1) count = 1;
  // The largest affordable count at most the one asked for; prices may grow faster than the count, so
  // each count is priced on its own.
  int64_t affordable = 0;
  // Searches downwards and stops at the first count that can be paid: if 5 is asked for and the
  // user can pay for 3 at most, 5 and 4 fail and 3 is taken. The price function runs for each
  // count tried.
  for (int64_t i = count; i >= 1; --i)
    if (Affordable(i)) {
      affordable = i;
      break;
    }
  if (affordable == 0) error(ctx_.host.log, "購買道具錯誤,材料完全不足不可購買");
  ShowBuyCount(affordable);
}

// ---- Use-count dialog ----

DialogOpening AuxDialogs::OnOpenBatchUsePanel(std::optional<int64_t> itemId) {
  host::LogSink& log = ctx_.host.log;
  if (!itemId) {
    error(log, "OnOpenBatchUsePanel error,id is nil");
    return 0;
  }
  useItem_ = *itemId;
  const GameUser& user = ctx_.client.Get<GameUser>();
  const Parser& parser = ctx_.client.Get<Parser>();
  SetShown(batchUse_, true);
  SetText(useName_, GetItemName(log, parser.Rows(), useItem_));
  const int64_t owned = user.GetItem(useItem_);
  SetText(useOwned_, "當前擁有:" + host::FormatNumber(owned));
  FillIcon(useIcon_, useItem_);
  // The count starts at 1 if the user owns the item and at 0 if not.
  useCount_ = owned > 0 ? 1 : 0;
  SetText(useCountText_, host::FormatNumber(useCount_));
  useOpening_ = nextOpening_++;
  return useOpening_;
}

void AuxDialogs::OnBatchUseBtn(host::Node& button) {
  const std::string& name = button.name;
  if (name == "CancelBtn" || name == "ConfirmBtn") {
    SetShown(batchUse_, false);
    const DialogOpening opening = Spend(useOpening_);
    if (!opening) return;
    if (name == "CancelBtn")
      ctx_.host.hub.Broadcast(BatchUseBtnClick{false, std::nullopt, std::nullopt, opening});
    else
      ctx_.host.hub.Broadcast(BatchUseBtnClick{true, useItem_, useCount_, opening});
    return;
  }
  const auto step = CountStep(name);
  if (!step) return;
  int64_t count = useCount_ + *step;
  // Read again at each tap, as the stock may have changed while the dialog was open.
  const int64_t owned = ctx_.client.Get<GameUser>().GetItem(useItem_);
  // With 7 owned, a step from 1 by ten gives 11 and is cut to 7; a step from 7 down by ten gives
  // -3 and becomes 1.
  if (count > owned) count = owned;
  if (count <= 0) count = 1;
  useCount_ = count;
  SetText(useCountText_, host::FormatNumber(count));
}

// ---- Select-award page ----

namespace {
// The row's visible width, and the width of one award cell in it (four fit).
constexpr double kSelectView = 514;
// Four cells take 4 * 128 = 512 of the 514 available, so a fifth needs scrolling.
constexpr double kSelectCell = 128;
constexpr std::size_t kSelectShown = 4;
}  // namespace

DialogOpening AuxDialogs::ShowSelectPage(const host::Json& awards, std::optional<int64_t> countItemId) {
  // Anything but an array becomes an empty list, which the other overload refuses with its log
  // line and 0.
  return ShowSelectPage(awards.is_array() ? AwardsView::Factor(ctx_.client, &awards, false)
                                          : std::vector<std::shared_ptr<View>>{},
                        countItemId);
}

DialogOpening AuxDialogs::ShowSelectPage(const std::vector<std::shared_ptr<View>>& awards,
                                         std::optional<int64_t> countItemId) {
  // A get-way row that jumps to another screen closes the page.
  selectListening_.Renew();
  ctx_.host.hub.Listen<GoGetHero>(selectListening_, [this](const GoGetHero&) { HideSelectPage(); });
  std::vector<std::shared_ptr<View>> views;
  for (const auto& v : awards)
    if (v) views.push_back(v);
  if (views.empty()) {
    error(ctx_.host.log, "沒有可選的獎勵");
    return 0;
  }
  host::Node* content = selectContent_.get();
  // The first child is the template for copies, so the page cannot be built without it.
  if (!content || content->childCount() == 0) return 0;
  // Kept for as long as the page needs them: the taps bound below carry a cell index and look the
  // view up here.
  selectAwardViews_ = std::move(views);
  selectCountItem_ = countItemId;
  // Each opening starts with nothing chosen, so confirming asks for a choice first.
  selection_.reset();
  // The counter shows only when the caller names the item whose stock limits the count.
  SetShown(selectCounter_, countItemId.has_value());
  SetText(selectCountText_, "1");
  SetText(selectTitle_, "從以下獎勵中選取一個");
  const std::size_t n = selectAwardViews_.size();
  // Copies of the first cell are named by their place ("Cell1", "Cell2" ...), so a player's script can
  // address each one.
  while (content->childCount() < n) {
    const std::size_t place = content->childCount();
    // The template keeps its own name as place 0, so three awards give Cell, Cell1 and Cell2.
    ctx_.host.scene.Instantiate(*content->GetChild(0), content).name = "Cell" + std::to_string(place);
  }
  for (std::size_t k = 0; k < content->childCount(); ++k) {
    host::Node& cell = *content->GetChild(k);
    // Cells left over from a longer list are hidden, not removed, and serve again later.
    if (k >= n) {
      cell.SetActive(false);
      continue;
    }
    View& view = *selectAwardViews_[k];
    AuxAwards::FillCell(ctx_, cell, view, view.GetCount());
    // A reused cell may still carry the tick of an earlier choice.
    if (host::Node* tick = cell.Find("Tick")) tick->SetActive(false);
    // Copies carry no bindings: every cell is bound again at each opening.
    if (behaviour_) {
      behaviour_->BindTap(cell, [this, k](host::Node&) { SetSelect(k); });
      if (host::Node* picture = cell.Find("Picture")) {
        // The id is copied, so the tap does not depend on the view object.
        const int64_t id = view.id;
        behaviour_->BindTap(*picture, [this, id](host::Node&) { ctx_.overlay.OnOpenHeroGet(id); });
      }
    }
  }
  ScrollToTop(selectList_);
  SetShown(leftArrow_, false);
  SetShown(rightArrow_, n > kSelectShown);
  SetShown(selectAwards_, true);
  selectOpening_ = nextOpening_++;
  return selectOpening_;
}

void AuxDialogs::SetSelect(std::size_t cell) {
  if (cell >= selectAwardViews_.size()) return;
  View& view = *selectAwardViews_[cell];
  // Tapping the award already chosen changes nothing.
  if (selection_ && selection_->awardId == view.id) return;
  // The count carries over to the newly chosen award, so it still agrees with the number on the
  // counter.
  const int64_t count = selection_ ? selection_->count : 1;
  host::Node* content = selectContent_.get();
  auto tick = [content](std::size_t k) -> host::Node* {
    return content && k < content->childCount() ? content->GetChild(k)->Find("Tick") : nullptr;
  };
  // The old tick goes before the new one comes, which leaves one cell ticked.
  if (selection_)
    if (host::Node* old = tick(selection_->cell)) old->SetActive(false);
  if (host::Node* now = tick(cell)) now->SetActive(true);
  // The cell index counts from 0 and the reported position from 1: the third cell is stored as
  // cell 2, position 3.
  selection_ = Selection{view.id, count, cell, static_cast<int64_t>(cell + 1), selectCountItem_};
  SetText(selectTitle_, "當前選中: " + view.GetName());
}

void AuxDialogs::SelectSetNum(host::Node& button) {
  const auto step = CountStep(button.name);
  // The count belongs to a selection, so the counter buttons do nothing until an award is chosen.
  if (!selection_ || !step) return;
  int64_t count = selection_->count + *step;
  // Without a count item the limit is 0, and the clamps below bring the count back to 1.
  const int64_t owned =
      selection_->countItemId ? ctx_.client.Get<GameUser>().GetItem(*selection_->countItemId) : 0;
  if (count > owned) count = owned;
  if (count <= 0) count = 1;
  selection_->count = count;
  SetText(selectCountText_, host::FormatNumber(count));
}

void AuxDialogs::SelectScrChanged(host::Node&, double position) {
  // Headless the row has no layout: its width is its shown cells side by side, and its offset follows
  // the scroll position over what does not fit.
  const double width = kSelectCell * static_cast<double>(selectAwardViews_.size());
  // With 6 awards the width is 768 and 254 of it does not fit, so positions 0 to 1 move the row
  // from 0 to -254. When everything fits, std::max keeps the offset at 0.
  const double offset = -position * std::max(0.0, width - kSelectView);
  const double x = offset + 5;
  // For 6 awards, position 0 gives x = 5 and hides the left arrow; position 1 gives x = -249 and
  // shows it.
  SetShown(leftArrow_, x < -0.1);
  // The same 6 awards give 254 at position 0, so the right arrow shows, and 0 at position 1, so it
  // hides. The margin of 0.1 absorbs rounding.
  SetShown(rightArrow_, width - kSelectView - 5 + x > 0.1);
}

void AuxDialogs::OnSelectAwardConfirm() {
  // Confirming without a choice leaves the page open and its opening number unspent.
  if (!selection_) {
    ctx_.overlay.Toast("請選擇一項獎勵");
    return;
  }
  // A copy, so the answer does not depend on selection_, which closing the page resets.
  const Selection chosen = *selection_;
  const DialogOpening opening = Spend(selectOpening_);
  if (opening) ctx_.host.hub.Broadcast(SelectClick{chosen.awardId, chosen.count, chosen.position, opening});
  HideSelectPage();
}

void AuxDialogs::HideSelectPage() {
  // Ends the GoGetHero subscription made at the opening, so a closed page no longer reacts to it.
  selectListening_.Renew();
  selection_.reset();
  SetShown(selectAwards_, false);
  // A page closed by its backdrop or by a jump to another screen sends no answer.
  selectOpening_ = 0;
}

}  // namespace client
