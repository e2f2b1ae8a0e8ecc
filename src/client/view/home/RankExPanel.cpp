// The leaderboards.
#include "client/view/home/RankExPanel.h"

#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/RichText.h"
#include "client/common/functions.h"
#include "client/logic/Network.h"
#include "client/view/common/NodeHelpers.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

// Fetches three rankings in one request and shows them as tabs over a shared list of rows. A reply
// fills boards_ before the panel is created, because OnEnable reads them to decide which tab
// buttons appear. Taps go through ShowBoard, which finds a board that exists and selects its tab,
// and Draw then writes the player's own line and the rows. Hiding the screen drops the boards, so
// a fresh opening goes through Create again.
std::string ValueText(const host::Json& v, bool power) {
  if (v.is_number()) {
    const double d = v.get<double>();
    return power ? ConvertNum(d) : host::FormatNumber(d);
  }
  if (v.is_string()) return v.get<std::string>();
  return "";
}

std::optional<RankBoard> MakeBoard(const std::optional<protocol::RankList>& list, std::string prefix,
                                   bool power) {
  if (!list) return std::nullopt;
  RankBoard b;
  // The reply counts places from 0 and the board from 1: 0 becomes 1, while -1 becomes 0, which
  // Draw shows as not ranked.
  b.rank = list->rank + 1;
  b.str = std::move(prefix);
  // Power values read as ConvertNum text once the board ranks anybody.
  const bool convert = power && !list->views.empty();
  b.val = ValueText(list->value, convert);
  b.count = static_cast<int64_t>(list->views.size());
  // Names are escaped because the row texts could otherwise read markup typed into a player's name
  // as formatting.
  for (const protocol::RankEntry& e : list->views)
    b.views.emplace_back(EscapeRichText(e.name), ValueText(e.value, convert));
  return b;
}

}  // namespace

RankExPanel::RankExPanel(Client& c) : Screen(c, "RankEx") {}

void RankExPanel::Create() {
  fetch_.Send(client.Get<Network>(), protocol::RequestOpenRanks{},
              [this](const protocol::OpenRanksReply& r) { OnRanks(r); });
}

void RankExPanel::OnRanks(const protocol::OpenRanksReply& r) {
  // Faults are logged but do not stop the screen. A non-empty result does: it is shown as a toast
  // and no panel opens.
  for (const std::string& f : r.faults) error(host.log, f);
  if (!r.result.empty()) return client.overlay().Toast(r.result);
  boards_ = {MakeBoard(r.levels, "等級: ", false), MakeBoard(r.scenes, "副本: ", false),
             MakeBoard(r.powers, "戰斗力: ", true)};
  // One list is enough to open the screen, and the missing ones stay empty optionals that
  // ShowBoard steps over.
  if (!boards_[0] && !boards_[1] && !boards_[2]) return client.overlay().Toast("排行榜維護中");
  CreatePanel();
}

void RankExPanel::Awake(host::Node& root) {
  host::Binder b(root);
  TapBack(b, "Bg", [this](host::Node&) { ClosePanel(); });
  scroll_ = b.Require("Scroll");
  myPower_ = b.Require<host::Text>("My/Power");
  myRank_ = b.Require<host::Text>("My/Rank");
  rows_.clear();
  if (host::Node* content = root.Find("Scroll/Viewport/Content"))
    for (std::size_t i = 0; i < content->childCount(); ++i) rows_.emplace_back(*content->GetChild(i));
  else
    b.Require("Scroll/Viewport/Content");
  auto& res = host.resources;
  tabs_.emplace(host.log, res, "not find the tab , tab:");
  tabNames_.clear();
  if (host::Node* tab = root.Find("Tab")) {
    for (std::size_t i = 0; i < tab->childCount(); ++i) {
      host::Node& button = *tab->GetChild(i);
      // The tab number is the child's position plus one and also picks the board, so the children
      // of Tab must stand in the order levels, scenes, powers.
      const int t = static_cast<int>(i) + 1;
      tabNames_.push_back(button.name);
      tabs_->Add({button.name, host::NodeRef(button), {}, [this, t] { Draw(t); }, std::nullopt});
      TapTab(b, "Tab/" + button.name, [this, t](host::Node&) { ShowBoard(t); });
    }
  } else {
    b.Require("Tab");
  }
  res.UnloadAssetBundle("rankex");
}

void RankExPanel::OnEnable() {
  for (std::size_t i = 0; i < tabNames_.size(); ++i) {
    host::Node* root = Root();
    host::Node* button = root ? root->Find("Tab/" + tabNames_[i]) : nullptr;
    // A board that arrived but ranks nobody hides its button too, just like one that is missing.
    const bool has = i < boards_.size() && boards_[i] && boards_[i]->count != 0;
    if (button) button->SetActive(has);
  }
  ScrollToTop(scroll_);
  ShowBoard(3);
}

void RankExPanel::OnDisable() { boards_ = {}; }

void RankExPanel::ShowBoard(int tab) {
  if (!tabs_ || tabNames_.empty()) return;
  // A tab without a board hands over to the next, each tried once; none has one: an empty board.
  const int n = static_cast<int>(tabNames_.size());
  int t = tab;
  const bool any = boards_[0] || boards_[1] || boards_[2];
  for (int tries = 0; any && tries < n; ++tries) {
    if (t >= 1 && t <= 3 && boards_[static_cast<std::size_t>(t - 1)]) break;
    host.log.LogError("Get RanksInfo error,tab:" + std::to_string(t));
    // Moves to the next tab and wraps round: with three tabs, 2 goes to 3, and 3 goes to 3 % 3 + 1
    // = 1.
    t = t % n + 1;
  }
  if (t < 1 || t > n) return;
  // When the tab is already current, the board is drawn from here, so a repeated tap or a reopened
  // screen still shows the boards of the latest reply.
  if (tabs_->Select(tabNames_[static_cast<std::size_t>(t - 1)]) == TabStrip::Outcome::AlreadyCurrent) Draw(t);
}

// Without a board the value is empty, the place reads as not ranked and all rows are hidden, so
// nothing from an earlier board stays visible.
void RankExPanel::Draw(int tab) {
  const RankBoard* board = tab >= 1 && tab <= 3 && boards_[static_cast<std::size_t>(tab - 1)]
                               ? &*boards_[static_cast<std::size_t>(tab - 1)]
                               : nullptr;
  const std::string val = board ? board->val : "";
  switch (tab) {
    case 1:
      SetText(myPower_, "等級: " + val + "級");
      break;
    case 2:
      SetText(myPower_, "通關副本: " + val + "關");
      break;
    case 3:
      SetText(myPower_, "戰斗力: " + val);
      break;
    default:
      host.log.LogError("not find the tab , tab:" + std::to_string(tab));
  }
  SetText(myRank_, board && board->rank > 0 ? host::FormatNumber(board->rank) : "未上榜");
  auto& res = host.resources;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    host::Node* row = rows_[i].get();
    if (!row) continue;
    const bool has = board && i < board->views.size();
    row->SetActive(has);
    if (!has) continue;
    if (host::Node* n = row->Find("Name"))
      if (auto* t = n->Get<host::Text>()) t->text = board->views[i].first;
    if (host::Node* n = row->Find("Power"))
      if (auto* t = n->Get<host::Text>()) t->text = board->str + board->views[i].second;
    // Rows count from 0 and places from 1: a player in place 3 gets the other background on row 2.
    if (auto* image = row->Get<host::Image>())
      image->sprite = res.LoadSpriteFromBundle(
          "sharebg", static_cast<int64_t>(i) + 1 == board->rank ? "底板_11" : "底板_10");
  }
}

}  // namespace client
