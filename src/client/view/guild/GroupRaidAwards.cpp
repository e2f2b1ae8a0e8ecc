// The guild raid's awards: the prize pools of the beaten camps, one box per member and camp, and the
// stage-clear awards, one claim per stage passed.
#include <algorithm>
#include <string>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/RichText.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/Network.h"
#include "client/protocols/GuildRaid.h"
#include "client/records/RecordRows.h"
#include "client/system/Time.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/guild/GroupPanel.h"
#include "client/view/guild/GroupRaid.h"
#include "host/Services.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

// Runs the two reward flows of the raid: the per-camp prize pool with its tabs and take button,
// and the popup that lists stage-clear claims. Both send a request through a RequestGuard and
// change state and widgets in the reply handler. Choosing a tab fills passAwards for one camp, and
// a later take adjusts that same vector, so preTab must tell which camp it belongs to. The popup
// works from sceneOver, the set of claimed stages, which is read again after each successful
// claim. Dot flags and the raid state live on the panel and are updated here once a reply has
// arrived.
std::string Num(int64_t n) { return host::FormatNumber(n); }

// The boxes a pool holds of a size, by the size's place in the row: 1, 2, 5, 10 and 30.
constexpr std::array<int64_t, 5> kBoxesBySize{1, 2, 5, 10, 30};

}  // namespace

// ---- The prize pools ----

void GroupRaid::ShowPreAwardsPage(int64_t camp) {
  // Camps are numbered from 1, and the per-camp arrays are indexed by that number directly,
  // leaving slot 0 unused. An out-of-range camp is logged before any page is switched.
  if (camp < 1 || camp > 4) return error(p_.host.log, "ShowPreAwardsPage error,camp:" + Num(camp));
  const int64_t now = nowtime(p_.client);
  // With no known midnight the fallback is the current time itself, so the countdown shows a zero
  // duration.
  SetText(p_.preCountdown_, ConvertTime(static_cast<double>(p_.nextMidnight.value_or(now) - now)));
  SetShown(p_.dungeonPage_, false);
  SetShown(p_.preAwardsPage_, true);
  for (std::size_t i = 1; i <= 4; ++i) SetShown(tabDot_[i], p_.guildDots.teamTab[i]);
  SetPreSelect(camp);
}

// Moves the selection frame under the camp's tab and then passes the camp number, as text, to the
// tab strip. While a pool read is pending the tab stays put, so the highlighted tab does not run
// ahead of the boxes being loaded.
void GroupRaid::SetPreSelect(int64_t camp) {
  if (isPre.Busy()) return;
  const auto i = static_cast<std::size_t>(camp);
  if (host::Node* frame = preSelect_.get(); frame && i < tabButton_.size())
    if (host::Node* tab = tabButton_[i].get()) {
      frame->SetParent(*tab);
      // The offsets are cleared after reparenting so that the frame sits on its new tab and keeps
      // no offset from the old one.
      frame->localPosition = {};
      frame->anchoredPosition = {};
    }
  if (preTabs_) preTabs_->Select(Num(camp));
}

void GroupRaid::FlushPreTabs(int64_t camp) {
  // Choosing the camp already shown neither redraws nor sends. HidePreAwardsPage clears preTab,
  // which lets the same camp load again on the next visit.
  if (preTab == camp) return;
  preTab = camp;
  SetTakeButton(camp);
  if (isPre.Busy()) return;
  isPre.Send(p_.client.Get<Network>(), protocol::RequestGroupSceneAwards{.index = camp},
             [this, camp](const protocol::GroupSceneAwardsReply& r) {
               // The pool is rebuilt in two passes: the stage's row gives the sizes and limits
               // with num at zero, then the reply's boxes are counted into them. Clearing first
               // keeps the previous camp's sizes out.
               passAwards.clear();
               const GuildraidRow* row = Stage();
               const auto c = static_cast<std::size_t>(camp);
               if (row && c <= row->reward4.size()) {
                 const std::vector<int64_t>& pool = row->reward4[c - 1];
                 // Element 0 of a pool is the item id and the sizes follow, hence the start at 1
                 // and the k - 1 into the limits. A pool of {id, 500, 200} yields a box of 500
                 // with limit 1 and a box of 200 with limit 2. Sizes past the fifth are ignored,
                 // as no limit exists for them.
                 for (std::size_t k = 1; k < pool.size() && k <= kBoxesBySize.size(); ++k)
                   passAwards.push_back({.id = pool[0], .count = pool[k], .limit = kBoxesBySize[k - 1]});
               }
               if (r.missing) error(p_.host.log, "RequestGroupSceneAwards error,no awards");
               for (const auto& box : r.boxes) {
                 // Boxes are matched by count alone. Three reply entries with count 200 raise that
                 // size's num to 3; a count absent from the row is logged and skipped, and the
                 // rest are still tallied.
                 auto it = std::find_if(passAwards.begin(), passAwards.end(),
                                        [&box](const PoolBox& e) { return e.count == box.count; });
                 if (it == passAwards.end()) {
                   error(p_.host.log,
                         "通關獎勵錯誤：此物品不在獎勵中 id:" + Num(box.id) + " count:" + Num(box.count));
                   continue;
                 }
                 it->num += 1;
               }
               DrawPool();
             });
}

void GroupRaid::SetTakeButton(int64_t camp) {
  host::Node* button = takeBtn_.get();
  if (!button) return;
  const auto c = static_cast<std::size_t>(camp);
  // Taking needs the camp at progress 100 and its fetch mark still 0. The camp indexes both arrays
  // unchecked, so callers must pass 1 to 4.
  const bool able = p_.sceneInfo.progress[c] == 100 && p_.sceneInfo.fetch[c] == 0;
  GrayAndCancelClick(p_.host.scene, *button, !able, able);
  // One button serves the four tabs, so its handler is bound again with the camp now selected.
  if (p_.behaviour_)
    p_.behaviour_->BindTap(*button, [this, camp](host::Node&) { RequestGetPassAwards(camp); });
}

void GroupRaid::DrawPool() {
  host::Node* list = preList_.get();
  if (!list) return;
  host::Node* content = list->Find("Viewport/Content");
  if (!content) return;
  // The cell pool is created at the first draw, because the row prefab has to be loaded by then.
  if (!boxCells_) boxCells_.emplace(p_.host.scene, p_.boxItem_, CellPool::Hooks{});
  const std::vector<host::Node*> cells =
      boxCells_->RebuildChildren(*content, static_cast<int>(passAwards.size()));
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (cells[i]) SetBoxItem(*cells[i], i);
}

void GroupRaid::SetBoxItem(host::Node& cell, std::size_t index) {
  // A cell index beyond the current pool is ignored, since passAwards changes length with the
  // camp.
  if (index >= passAwards.size()) return;
  const PoolBox& box = passAwards[index];
  SomeAidTools tools{p_.client};
  const FrameOfItem frame = tools.GetFrameByItem(box.id);
  SetCellSprite(cell, "Icon", p_.client.Get<Resource>().GetSprite(box.id));
  SetCellSprite(cell, "Frame", p_.host.resources.LoadSpriteFromBundle("sharebg", frame.frame));
  SetCellText(cell, "Name", tools.PaintItemName(box.id));
  SetCellText(cell, "Left", "剩余數量: " + Num(box.num) + "/" + Num(box.limit));
  SetCellText(cell, "Count", ConvertNum(static_cast<double>(box.count)));
  const auto item = p_.client.Get<Parser>().Items().Find(box.id);
  // The description is escaped so that its characters are not read as rich-text markup; an item
  // without a table entry gets an empty text.
  SetCellText(cell, "Desc", item ? EscapeRichText(item->String("description").value_or("")) : std::string());
}

void GroupRaid::RequestGetPassAwards(int64_t camp) {
  if (camp < 1 || camp > 4) return;
  isGet.Send(p_.client.Get<Network>(), protocol::RequestGroupGetSceneAwards{.index = camp},
             [this, camp](const protocol::GroupGetSceneAwardsReply& r) {
               // A non-empty result is the server's refusal text. It is shown, and the fetch mark,
               // pool and dots stay as they were.
               if (!r.result.empty()) {
                 p_.client.overlay().Toast(r.result);
                 return;
               }
               const auto views = AwardsView::Factor(p_.client, &r.awards.get());
               AwardsView::IntoBag(views);
               AuxExPanelShowPropPage(p_.client, views, std::string("通關獎勵"));
               const auto c = static_cast<std::size_t>(camp);
               // The mark is set locally, so SetTakeButton disables the button for this camp
               // without a new state read.
               p_.sceneInfo.fetch[c] = 1;
               const host::Json* first = r.awards.is_array() && !r.awards.empty() ? &r.awards[0] : nullptr;
               const auto won = first ? host::AsInt(host::Field(*first, "count")) : std::nullopt;
               // The first award's count tells which box size was drawn. The pool is touched only
               // if this camp is still the shown one, as passAwards holds a single camp. Winning
               // 200 with 3 left leaves 2, and num never drops below zero here.
               if (won && preTab == camp) {
                 auto it = std::find_if(passAwards.begin(), passAwards.end(),
                                        [won](const PoolBox& e) { return e.count == *won; });
                 if (it != passAwards.end() && it->num > 0) it->num -= 1;
                 DrawPool();
               }
               if (host::Node* button = takeBtn_.get())
                 GrayAndCancelClick(p_.host.scene, *button, true, false);
               // The tab flag must be cleared before FlushTeamDots, which derives the camp page's
               // dot from the four flags.
               p_.guildDots.teamTab[c] = false;
               SetShown(tabDot_[c], false);
               FlushTeamDots();
             });
}

// The pool dot is lit while at least one of the four tab flags is set, and it is redrawn only on a
// change. With only camp 3 flagged, taking its box turns the dot off.
void GroupRaid::FlushTeamDots() {
  bool any = false;
  for (std::size_t i = 1; i <= 4; ++i) any = any || p_.guildDots.teamTab[i];
  if (any != p_.guildDots.teamAwards) {
    p_.guildDots.teamAwards = any;
    SetShown(teamDot_, any);
  }
  DungeonRedToSend();
}

void GroupRaid::HidePreAwardsPage() {
  preTab.reset();
  if (preTabs_) preTabs_->Reset();
  SetShown(p_.preAwardsPage_, false);
  SetShown(p_.dungeonPage_, true);
  // The flags may have changed while the camp page was hidden, so its dots are set again from them
  // on return.
  SetShown(awardsDot_, p_.guildDots.passAwards);
  SetShown(teamDot_, p_.guildDots.teamAwards);
}

// ---- The stage-clear awards ----

void GroupRaid::ShowDungeonAwardsPop(host::Node* tapped) {
  SetText(awardsTitle_, "當前進度: " + Num(p_.sceneInfo.scene));
  if (isOver.Busy()) return;
  // The popup is not shown here but in the reply handler. A tap asks for a rebuilt list that
  // jumps; a call without a node refills the existing one.
  ReadSceneOver(tapped != nullptr);
}

void GroupRaid::ReadSceneOver(bool built) {
  isOver.Send(
      p_.client.Get<Network>(), protocol::RequestGroupSceneOver{},
      [this, built](const protocol::GroupSceneOverReply& r) {
        // An error reply carries no claimed stages: what is known stays as it was.
        if (r.missing)
          error(p_.host.log, "RequestGroupSceneOver error,no status");
        else
          sceneOver = std::set<int64_t>(r.status.begin(), r.status.end());
        SetShown(p_.awardsPop_, true);
        host::Node* list = awardsList_.get();
        // The list is also built when an earlier build has not succeeded, since awardsBuilt_ keeps
        // the result of StartScrollView.
        if (list && (built || !awardsBuilt_)) {
          awardsBuilt_ = p_.host.scene.StartScrollView(
              *list, p_.passAwardsItem_,
              [this](host::Node& cell, int index) { SetAwardsItem(cell, static_cast<std::size_t>(index)); },
              static_cast<int>(GameConst::maxGroupScene));
          // Finds the lowest unclaimed stage: with 1, 2 and 4 claimed it is 3, and the list jumps
          // to index 2. When every stage is claimed the search runs past the end and falls back to
          // stage 1.
          int64_t first = 1;
          while (first <= GameConst::maxGroupScene && sceneOver.count(first)) ++first;
          if (first > GameConst::maxGroupScene) first = 1;
          SomeAidTools{p_.client}.JumpToDataIndex(list, first - 1, 0, 0);
        } else if (list) {
          p_.host.scene.FreshScrollView(*list);
        }
        // The dot depends on the claimed set, so it is recomputed only when the reply delivered
        // one.
        if (!r.missing) FlushPassAwardsRedPoint();
      });
}

void GroupRaid::SetAwardsItem(host::Node& cell, std::size_t index) {
  const int64_t stage = static_cast<int64_t>(index) + 1;
  const GuildraidRow* row = p_.client.Get<Parser>().Records().Rows().Guildraid(stage);
  const int64_t current = p_.sceneInfo.scene;
  const bool claimed = sceneOver.count(stage) > 0;
  // Stages before the current one count as passed; the current one needs all its camps beaten. At
  // stage 5, stages 1 to 4 are claimable if unclaimed, stage 5 only once AllBeaten holds, and
  // stage 6 not yet.
  const bool claimable = !claimed && (stage < current || (stage == current && AllBeaten()));
  SetCellText(cell, "Name", row ? EscapeRichText(row->name) : std::string());
  ShowCellPart(cell, "TakeBtn", claimable);
  ShowCellPart(cell, "Taken", !claimable);
  SetCellText(cell, "Taken", claimed ? "已領取" : "未完成");
  if (host::Node* button = cell.FindChild("TakeBtn"); button && p_.behaviour_)
    p_.behaviour_->BindTap(*button, [this, stage](host::Node&) { RequestGroupSceneOverAwards(stage); });
  SomeAidTools tools{p_.client};
  for (std::size_t k = 0; k < 3; ++k) {
    const std::string at = "Awards/" + std::to_string(k + 1);
    // reward3 is a flat list of id and count pairs, so slot k reads elements 2k and 2k + 1. With
    // four elements the first two slots show and the third is hidden; an id without a count is
    // dropped, and a missing row hides all three.
    const bool present = row && 2 * k + 1 < row->reward3.size();
    ShowCellPart(cell, at, present);
    if (!present) continue;
    const int64_t id = row->reward3[2 * k], count = row->reward3[2 * k + 1];
    SetCellSprite(cell, at + "/Icon", p_.client.Get<Resource>().GetSprite(id));
    SetCellSprite(cell, at + "/Frame",
                  p_.host.resources.LoadSpriteFromBundle("sharebg", tools.GetFrameByItem(id).frame));
    SetCellText(cell, at + "/Count", ConvertNum(static_cast<double>(count)));
    if (host::Node* award = cell.Find(at + "/Icon"); award && p_.behaviour_)
      p_.behaviour_->BindTap(*award, [this, id](host::Node&) { AuxExPanelShowItemDetails(p_.client, id); });
  }
}

void GroupRaid::RequestGroupSceneOverAwards(int64_t stage) {
  isOverAwards.Send(p_.client.Get<Network>(), protocol::RequestGroupSceneOverAwards{.scene = stage},
                    [this](const protocol::GroupSceneOverAwardsReply& r) {
                      if (!r.result.empty()) {
                        p_.client.overlay().Toast(r.result);
                        return;
                      }
                      const auto views = AwardsView::Factor(p_.client, &r.awards.get());
                      AwardsView::IntoBag(views);
                      AuxExPanelOnOpenFloatAwards(p_.client, views);
                      // Reading the claims again, rather than marking the stage here, updates
                      // sceneOver, the cells and the dot together. No node is passed, so the list
                      // does not jump.
                      ShowDungeonAwardsPop();
                    });
}

void GroupRaid::HideDungeonAwardsPop() { SetShown(p_.awardsPop_, false); }

}  // namespace client
