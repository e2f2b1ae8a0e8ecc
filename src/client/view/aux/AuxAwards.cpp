// The award pages.
#include "client/view/aux/AuxAwards.h"

#include "client/Client.h"
#include "client/common/Resource.h"
#include "client/common/functions.h"
#include "client/view/common/AwardViews.h"
#include "host/core/Json.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {
// Shows awards in two ways that share FillCell for painting a cell. The strip cuts a list into
// chunks, queues them in floatQueue_, and StartFloatAward shows one chunk, then calls itself again
// by timer until the queue is empty. The page shows a single award at once, or hands a longer list
// to the InitScr coroutine, which fills it row by row. ready_ links that coroutine to the closing
// tap: HidePropPage does nothing until it is true. Bind must run first, since it fills the node
// references the rest works on.
constexpr std::size_t kStripCells = 4;
constexpr double kStripTime = 1.2;
constexpr double kStripStartX = -980;
constexpr std::size_t kRowCells = 5;
constexpr int kTimedRows = 3;
constexpr double kRowTime = 0.3;
// Artifact parts and relics show their quality ground behind the picture.
bool HasQualityGround(const View& v) { return !v.IsChip() && v.id >= 40001 && v.id < 50000; }
}  // namespace

void AuxAwards::Bind(host::Binder& b) {
  host::Binder strip = b.Under("FloatAwards");
  floatAwards_ = strip.Self();
  floatCells_ = strip.Require("Cells");
  // The result is not kept: StartFloatAward finds this template as the first child of Cells and
  // copies it when a chunk needs more cells.
  strip.Require("Cells/Cell");

  host::Binder show = b.Under("ShowAwards");
  showAwards_ = show.Self();
  title_ = show.Require<host::Text>("Title");
  text1_ = show.Require<host::Text>("Text1");
  text2_ = show.Require<host::Text>("Text2");
  single_ = show.Require("Single");
  list_ = show.Require("List");
  content_ = show.Require("List/Content");
  // InitScr makes new list rows from this shared asset when the content node has too few.
  ctx_.shared.awardsItem = ctx_.host.resources.LoadAssetFromBundle(kAuxBundle, "AuxAwardsItem");
  TapBack(show, "Backdrop", [this](host::Node&) { HidePropPage(); });
}

// The caller supplies the count text: the strip passes the number through ConvertNum, while the
// page and the select dialog pass the view's own GetCount. A child missing from the cell is
// skipped.
void AuxAwards::FillCell(AuxContext& ctx, host::Node& cell, View& view, const std::string& count) {
  auto image = [&cell](const char* path) -> host::Image* {
    host::Node* n = cell.Find(path);
    return n ? n->Get<host::Image>() : nullptr;
  };
  auto text = [&cell](const char* path, const std::string& value) {
    if (host::Node* n = cell.Find(path))
      if (auto* t = n->Get<host::Text>()) t->text = value;
  };
  if (host::Image* frame = image("Frame")) frame->sprite = view.GetFrame();
  if (host::Image* picture = image("Picture")) picture->sprite = view.GetPic();
  if (host::Node* mask = cell.Find("Mask")) mask->SetActive(view.IsChip());
  if (host::Node* ground = cell.Find("Background")) {
    // Cells are reused, so the ground is switched off as well as on. Id 40001 and id 49999 show it
    // unless the view is a chip; 40000 and 50000 do not.
    const bool shown = HasQualityGround(view);
    ground->SetActive(shown);
    if (host::Image* bg = image("Background"); bg && shown)
      bg->sprite = ctx.client.Get<Resource>().GetBackground(view.id);
  }
  text("Name", view.GetName());
  text("Count", count);
  // A reused cell may have been hidden by an earlier, shorter list.
  cell.SetActive(true);
}

// ---- Floating award strip ----

void AuxAwards::OnOpenFloatAwards(const host::Json& awards) {
  if (!awards.is_array() || awards.empty()) return;
  OnOpenFloatAwards(AwardsView::Factor(ctx_.client, &awards, true));
}

void AuxAwards::OnOpenFloatAwards(const std::vector<ViewPtr>& awards) {
  // Null views are dropped first, because the filling code dereferences each entry.
  std::vector<ViewPtr> views;
  for (const ViewPtr& v : awards)
    if (v) views.push_back(v);
  if (views.empty()) return;
  // Ten views become chunks of 4, 4 and 2; std::min stops the last one at the end of the list.
  for (std::size_t i = 0; i < views.size(); i += kStripCells)
    floatQueue_.emplace_back(
        views.begin() + static_cast<std::ptrdiff_t>(i),
        views.begin() + static_cast<std::ptrdiff_t>(std::min(i + kStripCells, views.size())));
  // While the strip runs, its pending timer picks up the new chunks. A second start would replace
  // the chunk on show early and leave two timers drawing on one queue.
  if (floatRunning_) return;
  floatRunning_ = true;
  StartFloatAward();
}

void AuxAwards::StartFloatAward() {
  host::Node* strip = floatAwards_.get();
  host::Node* cells = floatCells_.get();
  // The end of the queue and a missing node take the same way out. Clearing the flag lets a later
  // opening start the strip again, and the child check guarantees a template for the copying
  // below.
  if (floatQueue_.empty() || !strip || !cells || cells->childCount() == 0) {
    floatQueue_.clear();
    floatRunning_ = false;
    SetShown(floatAwards_, false);
    return;
  }
  const std::vector<ViewPtr> chunk = std::move(floatQueue_.front());
  floatQueue_.pop_front();
  while (cells->childCount() < chunk.size()) ctx_.host.scene.Instantiate(*cells->GetChild(0), cells);
  for (std::size_t k = 0; k < cells->childCount(); ++k) {
    host::Node& cell = *cells->GetChild(k);
    if (k < chunk.size())
      FillCell(ctx_, cell, *chunk[k], ConvertNum(static_cast<double>(chunk[k]->count)));
    else
      cell.SetActive(false);
  }
  // Each chunk starts from the same x; the height set by the layout is kept.
  strip->anchoredPosition = {kStripStartX, strip->anchoredPosition.y};
  strip->SetActive(true);
  ctx_.host.tween.DelayedCall(kStripTime, [this] { StartFloatAward(); }, {.owner = &ctx_.life});
}

// ---- Show-awards page ----

void AuxAwards::ShowPropPage(const host::Json& awards, std::optional<std::string> title,
                             std::optional<std::string> text1, std::optional<std::string> text2) {
  if (!awards.is_array() || awards.empty()) return;
  ShowPropPage(AwardsView::Factor(ctx_.client, &awards, true), std::move(title), std::move(text1),
               std::move(text2));
}

void AuxAwards::ShowPropPage(const std::vector<ViewPtr>& awards, std::optional<std::string> title,
                             std::optional<std::string> text1, std::optional<std::string> text2) {
  std::vector<ViewPtr> views;
  for (const ViewPtr& v : awards)
    if (v) views.push_back(v);
  // A page with nothing on it could never be closed: it does not open.
  if (views.empty()) return;
  // An empty string that is given clears the text, whereas an absent one leaves it alone.
  if (title) SetText(title_, *title);
  if (text1) SetText(text1_, *text1);
  if (text2) SetText(text2_, *text2);
  reveal_.Renew();  // an earlier reveal still running ends here
  if (views.size() == 1) {
    if (host::Node* cell = single_.get()) FillCell(ctx_, *cell, *views[0], views[0]->GetCount());
    SetShown(single_, true);
    SetShown(list_, false);
    // One award has no reveal, so the page can be closed straight away.
    ready_ = true;
  } else {
    ScrollToTop(list_);
    ready_ = false;
    // The list is moved into the coroutine's own parameter, so it outlives this call while the
    // coroutine waits.
    ctx_.host.coroutines.Start(reveal_, InitScr(std::move(views)));
    SetShown(single_, false);
    SetShown(list_, true);
  }
  SetShown(showAwards_, true);
}

host::Coroutine AuxAwards::InitScr(std::vector<ViewPtr> awards) {
  ready_ = false;
  host::Node* content = content_.get();
  if (!content) co_return;
  // Rounds up: 7 awards give (7 + 4) / 5 = 2 rows.
  const std::size_t rows = (awards.size() + kRowCells - 1) / kRowCells;
  for (std::size_t i = 0; i < content->childCount(); ++i) content->GetChild(i)->SetActive(false);
  for (std::size_t i = 0; i < rows; ++i) {
    // Fetched anew in each round, because the node may have gone during the wait before it.
    content = content_.get();
    if (!content) co_return;
    host::Node* row = i < content->childCount() ? content->GetChild(i) : nullptr;
    if (!row) {
      row = ctx_.host.scene.Instantiate(ctx_.shared.awardsItem, content);
      if (!row) co_return;
      row->localScale = {1, 1, 1};
    }
    for (std::size_t k = 0; k < kRowCells; ++k) {
      host::Node* cell = row->Find("Cell" + std::to_string(k + 1));
      if (!cell) continue;
      // Row 1, cell 2 shows award 1 * 5 + 2 = 7, counted from zero; cells past the end of the list
      // are hidden.
      const std::size_t at = i * kRowCells + k;
      if (at < awards.size())
        FillCell(ctx_, *cell, *awards[at], awards[at]->GetCount());
      else
        cell->SetActive(false);
    }
    row->SetActive(true);
    if (i < static_cast<std::size_t>(kTimedRows)) co_await host::WaitForSeconds(kRowTime);
  }
  // Short lists wait out the missing rows. Two rows take 2 * 0.3 plus one more 0.3, the same 0.9
  // seconds as three rows or more.
  for (std::size_t i = rows; i < static_cast<std::size_t>(kTimedRows); ++i)
    co_await host::WaitForSeconds(kRowTime);
  ready_ = true;
}

void AuxAwards::HidePropPage() {
  if (!ready_) return;
  SetShown(showAwards_, false);
}

void AuxAwards::ClosePropPage() {
  // The reveal has to end here, or it would go on filling rows and set ready_ on a closed page.
  reveal_.Renew();
  ready_ = false;
  SetShown(showAwards_, false);
}

}  // namespace client
