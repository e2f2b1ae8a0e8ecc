// The item warehouse.
#include "client/view/gear/PropStorePanel.h"

#include <algorithm>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/logic/Network.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/events/Open.h"
#include "client/view/gear/Open.h"
#include "client/view/heroes/Open.h"
#include "client/view/pve/Open.h"
#include "client/view/pvp/Open.h"
#include "client/view/wings/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

namespace {
// Lists the player's items from the server's package reply and lets each be used or lead to the
// screen that spends it. ShowList sends the request, OnPackage stores the counts and rebuilds
// props_, and DrawList then has the cells filled from props_ by index. A use button opens a dialog
// whose opening number is kept, and the answer event with the same number leads to RequestUseBox.
// Its reply adds the awards, takes off the used items, shows the result and fetches the list
// again. The chest dot runs beside this and also works while the screen is disabled.
constexpr int64_t kGem = 10, kGold = 11, kEnergy = 15;
constexpr std::size_t kLongDescription = 150;  // bytes of UTF-8 from which the smaller font is used

bool IsChest(int64_t id) { return id >= PropStorePanel::kFirstChest && id <= PropStorePanel::kLastChest; }
// Listed before all others: the energy drug, the chests, the two summon tickets.
bool IsFront(int64_t id) { return id == PropStorePanel::kEnergyDrug || IsChest(id) || id == 90 || id == 91; }
}  // namespace

const std::vector<PropStorePanel::PropButton>& PropStorePanel::Buttons() {
  using A = PropAction;
  using L = ButtonLook;
  // Both ends of a range are inclusive, and the first match wins. Rows without an opener are
  // carried out by SetPropBtn itself through their action.
  static const std::vector<PropButton> kButtons = {
      {22, 23, "寶物強化", L::Yellow, A::Open, [](Client& c) { TreStorePanelCreate(c); }},
      {20, 21, "時裝強化", L::Yellow, A::Open, [](Client& c) { FashionPanelCreate(c); }},
      {30, 33, "裝備精煉", L::Yellow, A::Open, [](Client& c) { EquipStorePanelCreate(c); }},
      {60, 60, "兌換", L::Yellow, A::Open, [](Client& c) { GodlyshopPanelCreate(c); }},
      {61, 61, "兌換", L::Yellow, A::Open, [](Client& c) { HonorshopPanelCreate(c); }},
      {62, 68, "陣型強化", L::Yellow, A::Open, [](Client& c) { EmbattlePanelCreate(c); }},
      {155, 156, "裝備覺醒", L::Yellow, A::Open, [](Client& c) { EquipStorePanelCreate(c); }},
      {40, 40, "去覺醒", L::Yellow, A::Open, [](Client& c) { FormationPanelCreate(c); }},
      {50, 50, "去突破", L::Yellow, A::Open, [](Client& c) { FormationPanelCreate(c); }},
      {70, 70, "升級境界", L::Yellow, A::Open, [](Client& c) { FormationPanelCreate(c); }},
      {71, 71, "寶物精煉", L::Yellow, A::Open, [](Client& c) { TreStorePanelCreate(c); }},
      {90, 91, "去召募", L::Yellow, A::Open, [](Client& c) { LottoPanelCreate(c); }},
      {kEnergyDrug, kEnergyDrug, "使用", L::Blue, A::UseCount, nullptr},
      {kFirstChest, kLastChest, "使用", L::Blue, A::Chest, nullptr},
  };
  return kButtons;
}

// For example, 65 falls in the row 62 to 68, while 45 matches none and gives null, which hides the
// cell's button. The pointer stays valid because the table is static.
const PropStorePanel::PropButton* PropStorePanel::ButtonOf(int64_t id) {
  for (const PropButton& b : Buttons())
    if (id >= b.first && id <= b.last) return &b;
  return nullptr;
}

PropStorePanel::PropStorePanel(Client& c)
    : Screen(c, "PropStore"),
      bar_(c,
           {{kEnergy, "Top/Energy", CurrencyFormat::Plain, "", true},
            {kGold, "Top/Gold", CurrencyFormat::ConvertNum, "", true},
            {kGem, "Top/Gem", CurrencyFormat::ConvertNum, "", true},
            {CurrencyBar::kPower, "Top/Power", CurrencyFormat::ConvertNum, "", true}},
           TopBarActions(c)),
      redPoint_(c.host, "PropStore", Announce::OnChange, RedPointSink::Trigger(),
                [this] { return FlushRedPoint(); }) {
  // The dot is the module's: it follows the chests from the load on, whether the screen was ever built.
  redPoint_.On<ChangeItem>([](const ChangeItem& e) { return IsChest(e.id); })
      .OnEmpty(kInitRedPoint)
      .Then([this](bool on) {
        // While the screen is disabled the node is left alone; ShowList sets it again at the next
        // showing.
        if (visible_) SetShown(tabDot_, on);
      });
}

void PropStorePanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  list_ = b.Require("List");
  b.Require<host::ScrollView>("List");
  tabDot_ = b.Require("道具/Red");
  bar_.Bind(b, "Top/GemBtn", "Top/GoldBtn");
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
  blue_ = host.resources.LoadSpriteFromBundle("sharebutton", "按鈕_06");
  yellow_ = host.resources.LoadSpriteFromBundle("sharebutton", "按鈕_04");
  propItem_ = host.resources.LoadAssetFromBundle("propstore", "PropStoreItem");
  host.resources.UnloadAssetBundle("propstore");
  // A newly built list node has no cell callback yet, so the next DrawList must start it even if a
  // refresh is asked for.
  listStarted_ = false;
}

void PropStorePanel::OnEnable() {
  // Set before ShowList, whose reply handler draws nothing while this is false.
  visible_ = true;
  bar_.OnEnable(whileEnabled());
  ShowList(false);
  host.hub.Listen<SelectClick>(whileEnabled(), [this](const SelectClick& e) { SelectClickEvent(e); });
  host.hub.Listen<client::BatchUseBtnClick>(
      whileEnabled(), [this](const client::BatchUseBtnClick& e) { BatchUseBtnClick(e); });
}

void PropStorePanel::OnDisable() {
  visible_ = false;
  // An answer to a dialog this showing opened no longer belongs to it.
  useOpening_ = selectOpening_ = 0;
}

void PropStorePanel::ShowList(bool refresh) {
  RequestSaveItems([this, refresh] {
    // The reply may come after the screen was disabled. OnPackage has stored the counts by then;
    // only the drawing is dropped.
    if (!visible_) return;
    DrawList(refresh);
    SetShown(tabDot_, FlushRedPoint());
    FlushTop();
  });
}

void PropStorePanel::DrawList(bool refresh) {
  host::Node* list = list_.get();
  if (!list) return;
  const int count = static_cast<int>(props_.size());
  // A refresh passes just the new count. The callback given at the start looks into props_ at call
  // time, so it finds the replaced list.
  if (refresh && listStarted_) {
    host.scene.FreshScrollView(*list, count);
    return;
  }
  host.scene.StartScrollView(
      *list, propItem_, [this](host::Node& cell, int index) { SetPropItem(cell, index); }, count);
  listStarted_ = true;
}

bool PropStorePanel::RequestSaveItems(std::function<void()> done) {
  return client.Get<Network>().RpcCall(protocol::RequestPackage{},
                                       [this, done = std::move(done)](const protocol::PackageReply& r) {
                                         // Runs before done, so that done sees the new props_ and
                                         // counts. A reply with a non-empty result skips done, and
                                         // the old list stays on screen.
                                         OnPackage(r);
                                         if (r.result.empty() && done) done();
                                       });
}

void PropStorePanel::OnPackage(const protocol::PackageReply& reply) {
  if (!reply.result.empty()) {
    // Counts the server would not vouch for are not stored.
    error(host.log, "the reply RequestPackage: result " + reply.result + "; nothing stored");
    client.overlay().Toast(reply.result);
    return;
  }
  for (const std::string& why : reply.skipped)
    error(host.log, "the reply RequestPackage: " + why + "; left out");
  GameUser& user = client.Get<GameUser>();
  if (reply.gold) user.SaveItem(kGold, *reply.gold);
  if (reply.gem) user.SaveItem(kGem, *reply.gem);
  for (const std::string& key : reply.invalidKeys) host.log.LogError("CollectProp error, invalid id:" + key);
  std::vector<std::shared_ptr<ItemView>> front, other;
  for (const protocol::PackageEntry& e : reply.items) {
    // Gold and gems are stored above from the reply's own fields, so an entry under either id must
    // not overwrite them.
    if (e.id == kGold || e.id == kGem) continue;
    // Stored before the filter below: an entry of count 0 still updates the player state, and so
    // does energy (15), though neither is listed.
    user.SaveItem(e.id, e.count);
    if (e.id < 20 || e.id > 9999 || e.count <= 0) continue;
    auto view = ItemView::New(client, e.id, e.count);
    if (!view) continue;  // its line was written
    (IsFront(e.id) ? front : other).push_back(std::move(view));
  }
  // Highest id first, so ticket 91 stands before 90.
  std::sort(front.begin(), front.end(), [](const auto& a, const auto& b) { return a->id > b->id; });
  // Equal qualities keep the reply's order, the same on every run.
  std::stable_sort(other.begin(), other.end(),
                   [](const auto& a, const auto& b) { return QualityOf(*a) > QualityOf(*b); });
  props_ = std::move(front);
  props_.insert(props_.end(), std::make_move_iterator(other.begin()), std::make_move_iterator(other.end()));
  // The stored counts raise no "Change_Item": the bag's reply is the dot's trigger.
  redPoint_.Mark();
}

void PropStorePanel::FlushTop() { bar_.Fill(); }

void PropStorePanel::SetPropItem(host::Node& cell, int index) {
  // Guards against an index that no longer fits after props_ became shorter.
  if (index < 0 || static_cast<std::size_t>(index) >= props_.size()) return;
  ItemView& view = *props_[static_cast<std::size_t>(index)];
  const std::string name = view.GetName();
  if (name.empty()) return;
  if (host::Text* t = TextAt(cell, "Name")) t->text = name;
  if (host::Text* t = TextAt(cell, "Desc")) {
    t->text = view.info ? view.info->String("description").value_or("") : "";
    // The size counts bytes, not characters: Chinese characters usually take 3 bytes each in
    // UTF-8, so 50 of them make 150 and already get font size 18.
    t->fontSize = t->text.size() >= kLongDescription ? 18 : 20;
  }
  if (host::Image* frame = ImageAt(cell, "Icon/Frame")) frame->sprite = view.GetFrame();
  if (host::Image* icon = ImageAt(cell, "Icon")) icon->sprite = view.GetPic();
  if (host::Text* t = TextAt(cell, "Count")) t->text = "數量: " + ConvertNum(static_cast<double>(view.count));
  // The tap keeps the id by value, because the next package reply replaces props_ and may release
  // this view.
  const int64_t id = view.id;
  if (host::Node* icon = cell.Find("Icon"); icon && behaviour_)
    behaviour_->BindTap(*icon, [this, id](host::Node&) { AuxExPanelShowItemDetails(client, id); });
  if (host::Node* button = cell.Find("Btn")) SetPropBtn(*button, view);
}

void PropStorePanel::SetPropBtn(host::Node& button, const ItemView& view) {
  const int64_t id = view.id;
  const PropButton* row = ButtonOf(id);
  // Only chests read a mode: 0 uses them by count like the energy drug, 1 lets the player pick an
  // award. With another mode, or no chest row, the button is hidden.
  std::optional<int64_t> mode;
  if (row && row->action == PropAction::Chest) {
    const auto chest = client.Get<Parser>().GetChest(id);  // a missing row writes its line
    mode = chest ? chest->Int("mode") : std::nullopt;
    if (chest && mode != 0 && mode != 1)
      host.log.LogError("寶箱mode 錯誤：" + (mode ? host::FormatNumber(*mode) : std::string("nil")));
    if (mode != 0 && mode != 1) row = nullptr;  // nothing of its own to do: no button
  }
  // Set in both directions, since a cell filled again for another item may have to lose its button
  // or get it back.
  button.SetActive(row != nullptr);
  if (!row || !behaviour_) return;
  if (auto* image = button.Get<host::Image>())
    image->sprite = row->look == ButtonLook::Blue ? blue_ : yellow_;
  if (host::Text* t = TextAt(button, "Text")) t->text = std::string(row->label);
  const PropAction action =
      row->action == PropAction::Chest && mode == 0 ? PropAction::UseCount : row->action;
  auto open = row->open;
  behaviour_->BindTap(button, [this, id, action, open](host::Node&) {
    switch (action) {
      case PropAction::Open:
        if (open) open(client);
        return;
      case PropAction::UseCount:
        // The number returned marks this opening; BatchUseBtnClick accepts only an answer that
        // carries it, and 0 stands for no dialog awaited.
        useOpening_ = AuxExPanelOnOpenBatchUsePanel(client, id);
        return;
      case PropAction::Chest: {
        const auto chest = client.Get<Parser>().GetChest(id);
        host::Json awards = host::Json::array();
        // Each usable entry is a list starting with id and count. One that is not all integers or
        // has fewer than two values is passed over, and without a chest row the award list is
        // empty.
        const ConfigValue box = chest ? chest->Array("box1") : ConfigValue();
        for (std::size_t i = 0; i < box.Size(); ++i) {
          const auto entry = box.At(i).Ints();
          if (entry && entry->size() >= 2) awards.push_back({{"id", (*entry)[0]}, {"count", (*entry)[1]}});
        }
        // Kept because the answer's award id and count are used together with the chest remembered
        // here.
        propId_ = id;
        selectOpening_ = AuxExPanelShowSelectPage(client, awards, id);
        return;
      }
    }
  });
}

void PropStorePanel::BatchUseBtnClick(const client::BatchUseBtnClick& answer) {
  // Only the answer to this screen's own opening; other screens' dialogs answer on the same event.
  if (!useOpening_ || answer.opening != useOpening_) return;
  // Cleared before the answer is examined, so a cancelled dialog is finished too and a repeated
  // event finds nothing to match.
  useOpening_ = 0;
  if (!answer.confirmed || !answer.itemId || !answer.count) return;
  RequestUseBox(*answer.itemId, *answer.count);
}

void PropStorePanel::SelectClickEvent(const SelectClick& answer) {
  // The chest to use comes from propId_, so an answer without one is ignored.
  if (!selectOpening_ || answer.opening != selectOpening_ || !propId_) return;
  selectOpening_ = 0;
  RequestUseBox(*propId_, answer.count, answer.awardId);
}

bool PropStorePanel::RequestUseBox(int64_t item, int64_t count, std::optional<int64_t> param) {
  // Refusing zero and negative counts also ensures that AddItem with -count below can only lower
  // the stock.
  if (count <= 0) return false;
  return use_.Send(client.Get<Network>(),
                   protocol::RequestUseItem{.item = item, .count = count, .param = param},
                   [this, item, count](const protocol::UseItemReply& r) {
                     // When the server refuses, its text is shown and neither the bag nor the list
                     // changes.
                     if (!r.result.empty()) {
                       client.overlay().Toast(r.result);
                       return;
                     }
                     std::vector<ViewPtr> views;
                     // A faulty award list leaves views empty, but the use itself went through, so
                     // the items are still taken off and the list is fetched again.
                     if (!r.fault.empty())
                       error(host.log, "the reply RequestUseItem: " + r.fault + "; nothing added");
                     else
                       views = AwardsView::Factor(client, &r.awards.get());
                     AwardsView::IntoBag(views);
                     // Using 3 adds -3 here at once; the package reply that ShowList asks for then
                     // stores the server's own counts.
                     client.Get<GameUser>().AddItem(item, -count);
                     ShowUsed(item, views);
                     ShowList(true);
                   });
}

void PropStorePanel::ShowUsed(int64_t item, const std::vector<ViewPtr>& views) {
  if (item == kEnergyDrug) {
    client.overlay().Toast("活力藥劑使用成功");
    return;
  }
  if (views.empty()) {
    error(host.log,
          "the reply RequestUseItem: no award of item " + host::FormatNumber(item) + " makes a view");
    return;
  }
  // The first view alone picks the page, whatever kinds follow it.
  const View& first = *views.front();
  if (first.type == ViewType::HERO) {
    if (views.size() > 1)
      AuxExPanelShowPropPage(client, views, std::string("獲得英雄"));
    else
      AuxExPanelOnOpenHeroInfo(client, first.id, 2);
    for (const ViewPtr& v : views) {
      // Each hero of quality 5 among the awards sends its own event, not just the first; heroes of
      // other qualities and views without a table row send none.
      if (v->type != ViewType::HERO || !v->info || v->info->Int("quality").value_or(0) != 5) continue;
      const host::Json info{{"id", v->info->Int("key").value_or(v->id)},
                            {"name", v->info->String("name").value_or("")},
                            {"reason", "開紅色寶箱(" + host::FormatNumber(item) + ")獲得"}};
      host.sdk.OnTDCustomEvent(std::string(TDEventID::RedHeroGet), host::DumpJson(info));
    }
    return;
  }
  if (first.type == ViewType::EQUIP) {
    const auto* piece = dynamic_cast<const EquipView*>(&first);
    // Positions 5 and up are treasures. A view that is not an EquipView leaves piece null and gets
    // the equipment page.
    if (piece && piece->position >= 5)
      AuxExPanelOnOpenTreasureFragInfo(client, first.id, 1);
    else
      AuxExPanelOnOpenEquipFragInfo(client, first.id, 1);
    return;
  }
  AuxExPanelShowPropPage(client, views, std::string("獲得獎勵"));
}

// Not a band dot: any chest held lights it, one is enough, with or without an Items row.
bool PropStorePanel::FlushRedPoint() const {
  const auto* items = client.Get<GameUser>().GetPackItems();
  if (!items) return false;
  for (const auto& [key, count] : *items) {
    // Keys are text, so one that does not parse as a number is skipped, and a chest entry with
    // count 0 does not light the dot.
    const auto id = host::ParseInt(key);
    if (id && IsChest(*id) && count > 0) return true;
  }
  return false;
}

}  // namespace client
