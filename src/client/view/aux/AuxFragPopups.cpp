// The equipment and treasure fragment popups.
#include "client/view/aux/AuxFragPopups.h"

#include <string>
#include <string_view>
#include <vector>

#include "client/Client.h"
#include "client/common/Resource.h"
#include "client/common/ScreenEvents.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/common/SomeAidTools.h"
#include "host/core/EventHub.h"
#include "host/core/Text.h"

namespace client {

namespace {

// Runs the equipment and treasure fragment popups as two instances of one class, told apart by a
// flag. Opening one first checks the configuration rows, then fills the fragment page and the
// whole-piece page together, picks a tab and stores the whole piece's id. Tab taps afterwards only
// switch between pages that are already filled. The get button broadcasts the stored id, while a
// get-way row hides its popup and opens the way behind that row. Bind has to come before any
// opening, because it looks up the widgets that are filled.
constexpr std::array<std::string_view, 2> kFragTabs{"frag", "shen"};

// The attribute a whole piece's `base` or `str` pair names, as its text starts; other ids have none.
std::optional<std::string_view> PairLabel(int64_t attribute) {
  switch (attribute) {
    case 40:
      return "生命 ";
    case 41:
      return "攻擊 ";
    case 54:
      return "法防 ";
    case 55:
      return "物防 ";
    default:
      return std::nullopt;
  }
}

// Turns an attribute and value pair into one line: 41 with 250 gives the attack label followed by
// the formatted 250. An attribute without a label, or a missing number, gives an empty text, which
// blanks the line on the page.
std::string PairText(const ConfigValue& pair) {
  const std::optional<int64_t> attribute = pair.At(0).Int();
  const std::optional<std::string_view> label = attribute ? PairLabel(*attribute) : std::nullopt;
  const std::optional<double> value = pair.At(1).Number();
  if (!label || !value) return "";
  return std::string(*label) + host::FormatNumber(*value);
}

// Keeps empty pieces, so the result always has one piece more than there are separators: "a||b"
// gives "a", "" and "b", and an empty text gives one empty piece. CheckRows relies on this when it
// counts the suit texts.
std::vector<std::string> SplitAll(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    pieces.emplace_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

// Qualities run from 1 to 6 and the frame arrays from 0, so quality 3 reads index 2. Any other
// quality gives null, which callers must test before use. The pointer refers into the shared
// frames and owns nothing.
const host::Sprite* FrameOf(const AuxShared& s, int64_t quality, bool fragment) {
  if (quality < 1 || quality > 6) return nullptr;
  return &(fragment ? s.fragmentFrames : s.itemFrames)[static_cast<std::size_t>(quality - 1)];
}

}  // namespace

void FragPopup::Bind(host::Binder& p, const host::PanelBehaviour::TapFn& onTab,
                     const host::PanelBehaviour::TapFn& onGetRow, const host::PanelBehaviour::TapFn& onGet,
                     const host::PanelBehaviour::TapFn& onClose) {
  root_ = p.Self();
  // Tabs, images, pages and lists share the index of kFragTabs: 0 is the fragment page, 1 the
  // whole-piece page. Open and OnTabClick depend on that order.
  for (std::size_t i = 0; i < kFragTabs.size(); ++i) {
    const std::string tab(kFragTabs[i]);
    TapTab(p, "Tabs/" + tab, onTab);
    tabImages_[i] = p.Require<host::Image>("Tabs/" + tab);
    pages_[i] = p.Require("Pages/" + tab);
    lists_[i] = p.Require("Pages/" + tab + "/List");
  }
  TapBack(p, "Backdrop", onClose);
  p.Tap("Pages/shen/GetBtn", onGet);

  host::Binder frag = p.Under("Pages/frag/List/Content");
  fragName_ = frag.Require<host::Text>("Name");
  fragCount_ = frag.Require<host::Text>("Count");
  fragDescription_ = frag.Require<host::Text>("Description");
  fragFrame_ = frag.Require<host::Image>("Icon/Frame");
  fragPicture_ = frag.Require<host::Image>("Icon/Picture");
  ways_.Bind(frag, "GetWays", onGetRow);

  host::Binder shen = p.Under("Pages/shen/List/Content");
  shenPicture_ = shen.Require<host::Image>("Picture");
  // Index 0 stands for quality 3, so the nodes looked up are Q3, Q4 and Q5; Open uses the same
  // offset.
  for (std::size_t i = 0; i < effects_.size(); ++i)
    effects_[i] = shen.Require("Effects/Q" + host::FormatNumber(static_cast<int64_t>(i + 3)));
  shenName_ = shen.Require<host::Text>("Name");
  shenBase_ = shen.Require<host::Text>("Base");
  shenStr_ = shen.Require<host::Text>("Str");
  shenDescription_ = shen.Require<host::Text>("Description");
  // The treasure popup stops here, so its suit widgets stay unbound and must not be filled.
  if (!equipment_) return;
  suit_ = shen.Require("Suit");
  suitName_ = shen.Require<host::Text>("Suit/Name");
  for (std::size_t i = 0; i < suitDes_.size(); ++i)
    suitDes_[i] = shen.Require<host::Text>("Suit/Des" + host::FormatNumber(static_cast<int64_t>(i + 1)));
  for (std::size_t i = 0; i < suitCells_.size(); ++i) {
    const std::string cell = "Suit/Cells/Cell" + host::FormatNumber(static_cast<int64_t>(i + 1));
    suitCells_[i] = {shen.Require<host::Image>(cell + "/Frame"), shen.Require<host::Image>(cell + "/Picture"),
                     shen.Require<host::Text>(cell + "/Name")};
  }
}

// An id without an item row is refused silently; a whole piece or suit with missing rows is
// refused with an error line. Open reads these rows without testing them again, so any row it
// newly depends on must be checked here.
bool FragPopup::CheckRows(int64_t id, int64_t wholeId) const {
  const Parser& parser = ctx_.client.Get<Parser>();
  if (!parser.GetItem(id)) return false;
  host::LogSink& log = ctx_.host.log;
  const std::string what = equipment_ ? "OnOpenEquipFragInfo error," : "OnOpenTreasureFragInfo error,";
  const auto equipment = parser.GetEquipment(wholeId);
  if (!parser.GetItem(wholeId) || !equipment) {
    error(log, what + "whole piece has no row,id:" + host::FormatNumber(wholeId));
    return false;
  }
  if (!equipment_) return true;
  // No readable list and an empty list differ: the first fails the check below, the second passes
  // at once.
  const auto suit = equipment->Array("suit").Ints();
  // A piece that belongs to no suit shows none.
  if (suit && suit->empty()) return true;
  // The suit must fill the page exactly: four pieces for the four cells, and three texts, which
  // means two '|' separators in the description.
  bool ok = suit && suit->size() == suitCells_.size() &&
            SplitAll(equipment->String("suitdes").value_or(""), '|').size() == suitDes_.size();
  if (ok)
    for (int64_t piece : *suit) ok = ok && parser.Items().Contains(piece);
  if (!ok) error(log, what + "suit of the piece is not whole,id:" + host::FormatNumber(wholeId));
  return ok;
}

void FragPopup::Open(int64_t id, std::optional<int64_t> tab) {
  // The last digit of an id marks the fragment, and the whole piece ends in 0: 1234 gives 1230,
  // and 1230 stays itself.
  const int64_t wholeId = id - id % 10;
  // Checking before the first change means a refused opening leaves the popup and its stored id as
  // they were.
  if (!CheckRows(id, wholeId)) return;
  Client& client = ctx_.client;
  const Parser& parser = client.Get<Parser>();
  Resource& resource = client.Get<Resource>();
  const AuxShared& s = ctx_.shared;
  host::LogSink& log = ctx_.host.log;
  const auto row = parser.GetItem(id);
  SetShown(root_, true);

  // The fragment page.
  const int64_t quality = row->Int("quality").value_or(0);
  SetText(fragName_, GetItemName(log, parser.Rows(), id));
  SetText(fragCount_, std::string(equipment_ ? "數量:" : "數量：") +
                          host::FormatNumber(client.Get<GameUser>().GetItem(id)));
  SetText(fragDescription_, row->String("description").value_or(""));
  SetSprite(fragPicture_, resource.GetSprite(id));
  // The equipment popup always draws a fragment, even for a whole id; the treasure popup draws what it is.
  if (equipment_) {
    const host::Sprite* frame = FrameOf(s, quality, true);
    if (!frame)
      error(log, "ItemStruct:GetFrame error,id:" + host::FormatNumber(id) +
                     " quality:" + host::FormatNumber(quality));
    // Without a frame the image gets an empty sprite, so the frame of an earlier opening does not
    // remain.
    SetSprite(fragFrame_, frame ? *frame : host::Sprite());
  } else if (const auto item = OverlayItemStruct::New(client, Frames(s), id)) {
    SetSprite(fragFrame_, item->GetFrame());
  }
  ways_.Fill(ctx_, row->Array("where"));

  // The whole-piece page.
  const auto whole = parser.GetItem(wholeId);
  const auto equipment = parser.GetEquipment(wholeId);
  const int64_t wholeQuality = whole->Int("quality").value_or(0);
  SetSprite(shenPicture_, resource.GetSprite(wholeId, true));
  // At most one effect is shown: quality 4 shows only index 1, and a quality outside 3 to 5 hides
  // all three.
  for (std::size_t i = 0; i < effects_.size(); ++i)
    SetShown(effects_[i], wholeQuality == static_cast<int64_t>(i) + 3);
  SetText(shenName_, GetItemName(log, parser.Rows(), wholeId));
  SetText(shenBase_, PairText(equipment->Get("base")));
  SetText(shenStr_, PairText(equipment->Get("str")));
  SetText(shenDescription_, equipment->String("des").value_or(""));
  if (equipment_) FillSuit(wholeId);

  // No tab or tab 0 opens the fragment page; every other number opens the whole-piece page.
  const std::size_t page = tab.value_or(0) == 0 ? 0 : 1;
  // Going through the tap handler keeps pages, tab pictures and scrolling the same as for a
  // player's tap.
  if (host::Node* t = root_.get() ? root_->Find("Tabs/" + std::string(kFragTabs[page])) : nullptr)
    OnTabClick(*t);
  wholeId_ = wholeId;
}

// Runs only for the equipment popup and after CheckRows has passed, so a suit here is either empty
// or has its four pieces.
void FragPopup::FillSuit(int64_t wholeId) {
  Client& client = ctx_.client;
  const Parser& parser = client.Get<Parser>();
  const auto equipment = parser.GetEquipment(wholeId);
  if (!equipment) return;
  const std::vector<int64_t> suit = equipment->Array("suit").Ints().value_or(std::vector<int64_t>{});
  // A piece without a suit hides the whole group, and the cell loop below then has nothing to do.
  SetShown(suit_, !suit.empty());
  SetText(suitName_, equipment->String("suitname").value_or(""));
  const std::vector<std::string> des = SplitAll(equipment->String("suitdes").value_or(""), '|');
  // A text the row does not give is blanked, otherwise the one from the previous piece would stay.
  for (std::size_t i = 0; i < suitDes_.size(); ++i) SetText(suitDes_[i], i < des.size() ? des[i] : "");
  Resource& resource = client.Get<Resource>();
  for (std::size_t i = 0; i < suitCells_.size() && i < suit.size(); ++i) {
    const auto piece = parser.GetItem(suit[i]);
    if (!piece) continue;
    // The plain name, without its colour.
    SetText(suitCells_[i].name, piece->String("good").value_or(""));
    SetSprite(suitCells_[i].picture, resource.GetSprite(suit[i]));
    // Suit members are drawn as whole items, so they take the item frames and not the fragment
    // frames.
    const host::Sprite* frame = FrameOf(ctx_.shared, piece->Int("quality").value_or(0), false);
    SetSprite(suitCells_[i].frame, frame ? *frame : host::Sprite());
  }
}

// Finds the page by the node's name, so the tab objects must keep the names in kFragTabs. A node
// with another name changes nothing.
void FragPopup::OnTabClick(host::Node& tab) {
  std::optional<std::size_t> chosen;
  for (std::size_t i = 0; i < kFragTabs.size(); ++i)
    if (tab.name == kFragTabs[i]) chosen = i;
  if (!chosen) return;
  const AuxShared& s = ctx_.shared;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    SetShown(pages_[i], i == *chosen);
    SetSprite(tabImages_[i], i == *chosen ? s.innerTabs.current.picture : s.innerTabs.other.picture);
  }
  // Only the equipment popup brings its pages back to their tops.
  if (equipment_)
    for (const host::NodeRef& list : lists_) ScrollToTop(list);
}

// The handlers capture this object, so it must stay at its address for as long as the widgets can
// call them.
void AuxFragPopups::Bind(host::Binder& b) {
  host::Binder equip = b.Under("EquipFragInfo");
  equip_.Bind(
      equip, [this](host::Node& t) { OnEquipFragInfoTabClick(t); },
      [this](host::Node& n) { OnGetEquipFrag(n); }, [this](host::Node&) { OnGetEquip(); },
      [this](host::Node&) { OnCloseEquipFragInfo(); });
  host::Binder treasure = b.Under("TreasureFragInfo");
  treasure_.Bind(
      treasure, [this](host::Node& t) { OnTreasureFragInfoTabClick(t); },
      [this](host::Node& n) { OnGetTreasureFrag(n); }, [this](host::Node&) { OnGetTreasure(); },
      [this](host::Node&) { OnCloseTreasureFragInfo(); });
}

void AuxFragPopups::CloseAll() {
  equip_.Hide();
  treasure_.Hide();
}

// The rows of these popups close less than the hero popups' rows and raise no event.
void AuxFragPopups::OnGetEquipFrag(host::Node& button) {
  const std::optional<std::size_t> row = GetWayList::RowOf(button);
  // A button that belongs to no row leaves the popup open.
  if (!row) return;
  equip_.Hide();
  OpenGetWay(ctx_.client, *row);
}

void AuxFragPopups::OnGetTreasureFrag(host::Node& button) {
  const std::optional<std::size_t> row = GetWayList::RowOf(button);
  if (!row) return;
  treasure_.Hide();
  // The treasure rows also close the where-to-get popup, which the equipment rows leave alone.
  ctx_.overlay.OnCloseHeroGet();
  OpenGetWay(ctx_.client, *row);
}

// Passes on the id of the last successful opening, which hiding the popup does not clear; before
// the first one it is 0. The popup is not hidden here.
void AuxFragPopups::OnGetEquip() { ctx_.host.hub.Broadcast(OpenHeroGetPanel{equip_.WholeId()}); }
void AuxFragPopups::OnGetTreasure() { ctx_.host.hub.Broadcast(OpenHeroGetPanel{treasure_.WholeId()}); }

}  // namespace client
