// The outfit screen's suits page: one virtual list of the suits with their outfits, effects and lines,
// the summed bonus of the complete ones, and the jump from an owned outfit to its strengthening.
#include <algorithm>
#include <string>

#include "client/Client.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/wings/FashionPanel.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
std::string Num(int64_t n) { return host::FormatNumber(n); }
// Slot nodes are named from 1 while the code counts from 0, so index 0 gives "Slots/1" and index 3
// gives "Slots/4".
std::string Slot(std::size_t i) { return "Slots/" + Num(static_cast<int64_t>(i + 1)); }
constexpr std::size_t kSlots = 4;
}  // namespace

// Reads suit rows by id from 1 up to the first id without a row, so the ids must run without a
// gap. The position in suits_ carries the id: entry 0 is suit 1, and SetSuitItem turns an index
// back into an id by adding one.
void FashionPanel::CollectClothSuit() {
  suits_.clear();
  const ConfigTable& table = client.Get<Parser>().MaskSuit();
  for (int64_t n = 1;; ++n) {
    const auto row = table.Find(n);
    if (!row) break;
    // A row without a readable cost list still adds an empty entry. Skipping it would shift the
    // later suits away from their ids.
    suits_.push_back(row->Array("cost").Ints().value_or(std::vector<int64_t>{}));
  }
}

// Draws one cell for each entry of suits_, so CollectClothSuit has to run first. The summary below
// the list comes from the user's suit attributes and not from the cells.
void FashionPanel::FlushGuidancePage() {
  if (host::Node* list = n_.suitList.get())
    host.scene.StartScrollView(
        *list, suitItem_, [this](host::Node& cell, int index) { SetSuitItem(cell, index); },
        static_cast<int>(suits_.size()));
  const std::map<int64_t, double>* attrs = client.Get<GameUser>().GetSkinsuitAttrs();
  // The map is ordered by id: the summary reads ascending.
  const bool any = attrs && !attrs->empty();
  SetShown(n_.suitHint, !any);
  SetShown(n_.summary, any);
  host::Node* summary = n_.summary.get();
  if (!summary) return;
  // With no attributes the iterator stays default-made. That is harmless because the loop tests
  // any before it compares or reads the iterator.
  auto it = any ? attrs->begin() : std::map<int64_t, double>::const_iterator{};
  for (std::size_t i = 0; i < summary->childCount(); ++i) {
    host::Node* line = summary->GetChild(i);
    // The child nodes of the summary set how many lines there are: with five children and three
    // attributes, the last two are switched off.
    const bool used = any && it != attrs->end();
    line->SetActive(used);
    if (!used) continue;
    if (auto* t = line->Get<host::Text>()) t->text = GetSuitAttrStr(it->first, it->second, false);
    ++it;
  }
}

// Fills one list cell from the suit at index: first the four outfit slots, then the name, the
// effects and the bonus lines. Cells are reused while scrolling, so a part that differs between
// suits has to be written in both of its states.
void FashionPanel::SetSuitItem(host::Node& cell, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= suits_.size()) return;
  // A refilled cell keeps nothing of the suit it showed before.
  RecycleAllFx(cell);
  const std::size_t n = static_cast<std::size_t>(index);
  const std::vector<int64_t>& ids = suits_[n];
  const Parser& parser = client.Get<Parser>();
  const GameUser& user = client.Get<GameUser>();
  SomeAidTools tools{client};
  for (std::size_t i = 0; i < kSlots; ++i) {
    const std::string slot = Slot(i);
    // A suit may hold fewer outfits than there are slots: with two ids, slots 3 and 4 show their
    // empty look.
    if (i >= ids.size()) {
      ShowCellPart(cell, slot + "/Face", false);
      ShowCellPart(cell, slot + "/Empty", true);
      continue;
    }
    const int64_t id = ids[i];
    const auto mask = parser.GetMask(id);
    if (!mask) continue;  // its line was written; the slot stays as it was
    ShowCellPart(cell, slot + "/Empty", false);
    ShowCellPart(cell, slot + "/Face", true);
    const auto hero = parser.Table(TableId::Heroes).Find(mask->Int("hero").value_or(0));
    SetCellSprite(
        cell, slot + "/Face/Pic",
        host.resources.LoadSpriteFromBundle("headpic", hero ? hero->String("headpic").value_or("") : ""));
    const int64_t quality = mask->Int("quality").value_or(0);
    SetCellText(cell, slot + "/Face/Name", PaintClothName(quality, mask->String("name").value_or("")));
    SetCellSprite(cell, slot + "/Face/Frame", GetFrameByQuality(quality));
    const SkinEntry* owned = user.GetSkin(id);
    ShowCellPart(cell, slot + "/Face/Missing", !owned);
    ShowCellPart(cell, slot + "/Face/Level", owned != nullptr);
    if (owned) SetCellText(cell, slot + "/Face/Level", Num(owned->level));
    if (host::Node* pic = cell.Find(slot + "/Face/Pic")) {
      // This runs for owned outfits too, with the flag false, so that a cell which showed a
      // missing outfit before does not keep that state.
      tools.GrayAndCancelClick(pic, !owned, true);
      if (behaviour_) {
        if (owned)
          behaviour_->BindTap(*pic, [this, id](host::Node&) { JumpToOutfit(id); });
        else
          behaviour_->BindTap(*pic, [this, id](host::Node&) { AuxExPanelOnOpenHeroGet(client, id); });
      }
    }
  }
  const auto row = parser.GetMaskSuit(static_cast<int64_t>(n + 1));
  if (!row) return;
  SetCellText(cell, "Name", row->String("name").value_or(""));
  const SkinSuit* suit = user.GetSkinsuit(static_cast<int64_t>(n + 1));
  int64_t level = 0;
  if (suit && !suit->lvs.empty()) {
    // The suit counts at the level of its weakest outfit: levels 5, 3, 4 and 4 make a level 3
    // suit.
    level = *std::min_element(suit->lvs.begin(), suit->lvs.end());
    // Levels, outfit ids and slots are matched by position, so the loop stops at the shortest of
    // the three.
    for (std::size_t i = 0; i < suit->lvs.size() && i < ids.size() && i < kSlots; ++i) {
      const auto mask = parser.Mask().Find(ids[i]);
      const int64_t quality = mask ? mask->Int("quality").value_or(0) : 0;
      if (quality >= 3)
        if (host::Node* holder = cell.Find(Slot(i) + "/Fx")) ShowFx(*holder, quality);
    }
  }
  // Both arrays are flat runs of id and value. Pair k sits at 2k and 2k + 1, so the second pair is
  // read from positions 2 and 3, and it is shown when basic has more than two entries.
  const ConfigValue basic = row->Array("basic"), stratt = row->Array("stratt");
  const bool complete = suit != nullptr;
  const bool two = basic.Size() > 2;
  const auto line = [&](std::string_view group, std::size_t k, const std::string& text, bool shown) {
    const std::string path = std::string(group) + "/" + Num(static_cast<int64_t>(k + 1));
    ShowCellPart(cell, path, shown);
    if (shown) SetCellText(cell, path, text);
  };
  for (std::size_t k = 0; k < 2; ++k) {
    const bool shown = k == 0 || two;
    const int64_t id = basic.At(2 * k).Int().value_or(0);
    line("Base", k, shown ? GetSuitAttrStr(id, basic.At(2 * k + 1).Number().value_or(0), complete) : "",
         shown);
    line("Growth", k,
         shown ? GetSuitAttrStr(stratt.At(2 * k).Int().value_or(0), stratt.At(2 * k + 1).Number().value_or(0),
                                complete)
               : "",
         shown);
    // The first level gives the base value alone and later levels add the growth: base 100 and
    // growth 10 at level 3 make 100 + 2 * 10 = 120. A suit the user does not have totals 0.
    const double total = complete
                             ? basic.At(2 * k + 1).Number().value_or(0) +
                                   static_cast<double>(level - 1) * stratt.At(2 * k + 1).Number().value_or(0)
                             : 0;
    line("Total", k, shown ? GetSuitAttrStr(id, total, complete) : "", shown);
  }
  SetCellText(cell, "Level", complete ? "<color=#24CA16FF>" + Num(level) + "</color>" : "0");
}

// Selects an owned outfit in the outfit list and opens its strengthening tab. Default entries are
// passed over even when their key matches, and an id that is not in clothes_ leaves the present
// selection alone.
void FashionPanel::JumpToOutfit(int64_t id) {
  const auto it = std::find_if(clothes_.begin(), clothes_.end(),
                               [id](const Cloth& c) { return c.key == id && !c.isDefault; });
  if (it == clothes_.end()) return;
  const std::size_t pos = static_cast<std::size_t>(it - clothes_.begin());
  // The old mark is cleared before the new one is set, so jumping to the outfit that is already
  // current still ends with it selected. The range test covers an index left from a longer list.
  if (curIndex_ && *curIndex_ < clothes_.size()) clothes_[*curIndex_].selected = false;
  curIndex_ = pos;
  it->selected = true;
  SetText(n_.name, PaintClothName(it->quality, it->name));
  // The flags must be final before the redraw, since the list is painted from them. The scroll to
  // the chosen entry follows the redraw.
  RedrawList(static_cast<int>(clothes_.size()));
  SomeAidTools{client}.JumpToDataIndex(n_.list.get(), static_cast<int64_t>(pos));
  if (host::Node* holder = n_.model.get()) ShowHeroPrefab(it->hero, *holder, kModelScale);
  FlushTabs(kStrongTab);
}

void FashionPanel::ShowFx(host::Node& slot, int64_t quality) {
  if (!suitFx_) return;
  if (host::Node* fx = suitFx_->GetParticle(quality, slot)) {
    fx->localPosition = {};
    fx->name = Num(quality);
  }
}

// Hands the effects of all slots back in one call. With no suitFx_ there is nothing to collect,
// because ShowFx makes the same test before it adds an effect.
void FashionPanel::RecycleAllFx(host::Node& cell) {
  if (!suitFx_) return;
  std::vector<host::NodeRef> holders;
  for (std::size_t i = 0; i < kSlots; ++i)
    if (host::Node* holder = cell.Find(Slot(i) + "/Fx")) holders.emplace_back(*holder);
  suitFx_->Park(holders);
}

}  // namespace client
