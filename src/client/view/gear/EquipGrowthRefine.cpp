// The equipment growth page's refining tab: the four stones, the confirm tip and the effects popup.
#include <algorithm>
#include <array>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AttrText.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/gear/EquipGrowth.h"
#include "client/view/home/Open.h"
#include "host/Host.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {
// Fills the refining page for the current piece and raises it by spending one of four stones. A
// tap on a stone checks the cap and the stock, then sends the request at once if closeTip is set,
// or asks through the tip first; both ways meet in RequestEquipGradeUp. OnRefined queues the
// price, writes the reply into the piece and lets the bar run before FlushGradePage redraws.
// tipStone_ carries the chosen stone from ShowGradeTips to the confirm button, and hiding the tip
// clears it. The popup lists the piece's effects by grade on pooled rows.
std::string Num(int64_t n) { return host::FormatNumber(n); }

// Columns of the cost table, indexed by quality minus one: quality 1 reads "gr", quality 5 reads
// "re". RefineNeed checks for 1 to 5 before indexing, so the length and that check belong
// together.
constexpr std::array<std::string_view, 5> kColumns{"gr", "bl", "pu", "or", "re"};
}  // namespace

// Handed out by reference, because the confirm button writes the value that the stone taps read.
bool& EquipGrowth::closeTip() {
  // Asked once, for the whole process: the tick outlives every screen and login.
  static bool tick = false;
  return tick;
}

void EquipGrowth::AttachRefine(host::Binder& g) {
  for (std::size_t i = 0; i < kRefineRows; ++i) {
    const std::string n = std::to_string(i);
    refCur_[i] = {g.Require<host::Text>("RefinePage/Cur/Attr" + n + "/Label"),
                  g.Require<host::Text>("RefinePage/Cur/Attr" + n + "/Value")};
    refNext_[i] = {g.Require<host::Text>("RefinePage/Next/Attr" + n + "/Label"),
                   g.Require<host::Text>("RefinePage/Next/Attr" + n + "/Value")};
  }
  refNextCol_ = g.Require("RefinePage/Next");
  gradeText_ = g.Require<host::Text>("RefinePage/Grade");
  refBar_ = g.Require<host::Slider>("RefinePage/Bar");
  refBarText_ = g.Require<host::Text>("RefinePage/Bar/Text");
  for (std::size_t i = 0; i < kStones.size(); ++i) {
    const std::string cell = "RefinePage/Stones/" + std::to_string(i);
    stoneIcons_[i] = g.Require<host::Image>(cell + "/Icon");
    stoneFrames_[i] = g.Require<host::Image>(cell + "/Frame");
    stoneCounts_[i] = g.Require<host::Text>(cell + "/Count");
    g.Tap(cell, [this, i](host::Node&) {
      const EquipBean* piece = page_.Piece();
      if (!piece) return;
      const int64_t stone = kStones[i];
      // A grade without its need in the table counts as the cap.
      if (piece->grade >= GameConst::maxEquGrade || !RefineNeed(piece->grade))
        return Toast("裝備精煉已達最大等級");
      // Tested after the cap, so a fully refined piece is reported as such and not as lacking
      // stones.
      if (client_.Get<GameUser>().GetItem(stone) <= 0) return Toast("消耗品不足");
      if (i == 0) NewbieExPanelOnClickMaskThrough(client_);
      if (closeTip())
        RequestEquipGradeUp(stone);
      else
        ShowGradeTips(true, stone);
    });
  }
  bonusBtn_ = g.Tap("RefinePage/BonusBtn", [this](host::Node&) { ShowGradePop(); });
  tip_ = g.Require("RefinePage/Tip");
  tipText_ = g.Require<host::Text>("RefinePage/Tip/Text");
  // Kept while the node still holds the layout's wording: ShowGradeTips overwrites the text, and
  // each later opening needs the "{0}" mark again.
  if (host::Text* t = tipText_.get()) tipWording_ = t->text;
  tick_ = g.Require("RefinePage/Tip/TickBtn/Tick");
  g.Tap("RefinePage/Tip/TickBtn", [this](host::Node&) { SetShown(tick_, !Shown(tick_)); });
  TapBack(g, "RefinePage/Tip/BackBtn", [this](host::Node&) { ShowGradeTips(false); });
  TapBack(g, "RefinePage/Tip/Bg", [this](host::Node&) { ShowGradeTips(false); });
  g.Tap("RefinePage/Tip/ConfirmBtn", [this](host::Node&) {
    // Only confirming stores the tick. Backing out leaves closeTip as it was, and the next opening
    // starts with the tick hidden.
    closeTip() = Shown(tick_);
    // Copied first, because ShowGradeTips(false) resets tipStone_; read afterwards it would be
    // empty and no request would go out.
    const std::optional<int64_t> stone = tipStone_;
    ShowGradeTips(false);
    if (stone) RequestEquipGradeUp(*stone);
    NewbieExPanelOnClickMaskThrough(client_);
  });
  gradePop_ = g.Require("RefinePage/Pop");
  popHeader_ = g.Require<host::Text>("RefinePage/Pop/Header");
  popList_ = g.Require("RefinePage/Pop/List");
  // One row per effect, however many a piece has; a reused row shows nothing of its last fill.
  popRows_ =
      CellPool(client_.host.scene, client_.host.resources.LoadAssetFromBundle("equipstore", "EquipPopItem"),
               {{}, [](host::Node& cell) {
                  if (host::Node* text = cell.FindChild("Text"))
                    if (auto* t = text->Get<host::Text>()) t->text.clear();
                }});
  popRows_.BindPool(g.Require("RefinePage/Pop/RowPool"));
  TapBack(g, "RefinePage/Pop/Bg", [this](host::Node&) { HideGradePop(); });
  SetShown(tip_, false);
  SetShown(gradePop_, false);
}

// The table holds the gain per grade, so the total is linear: a value of 12 gives 36 at grade 3
// and 0 at grade 0. The next column is the same call with the grade plus one.
std::vector<AttrLine> EquipGrowth::JudgeAttrByGrade(const ConfigRow& row, int64_t grade) const {
  std::vector<AttrLine> lines;
  for (const auto& [id, v] : AttrText::Pairs(row.Get("refine")))
    lines.push_back(AttrText::Growth(id, v * static_cast<double>(grade)));
  return lines;
}

// Exp needed to leave `grade`. The grade picks the row and the quality of the page's piece the
// column: quality 3 at grade 2 reads row 2, column "pu". A quality out of range is logged and then
// treated like the cap.
std::optional<int64_t> EquipGrowth::RefineNeed(int64_t grade) const {
  const EquipBean* piece = page_.Piece();
  if (!piece) return std::nullopt;
  const int64_t q = Quality(piece->id);
  if (q < 1 || q > 5) {
    client_.host.log.LogError("裝備品質錯誤：" + Num(piece->id));
    return std::nullopt;
  }
  const auto row = client_.Get<Parser>().EqureCost().Find(grade);
  const int64_t need = row ? row->Int(kColumns[static_cast<std::size_t>(q - 1)]).value_or(0) : 0;
  // A missing or zero need counts as the cap.
  return need > 0 ? std::optional<int64_t>(need) : std::nullopt;
}

void EquipGrowth::FlushGradePage(bool animate) {
  const EquipBean* piece = page_.Piece();
  if (!piece) return;
  const auto row = client_.Get<Parser>().GetEquipment(piece->id);
  if (!row) {
    client_.host.log.LogError("裝備精煉數據錯誤,裝備id無法找到：" + Num(piece->id));
    return;
  }
  // Both overlays are closed before the redraw, as their text belongs to the piece and grade drawn
  // before. This also drops a stone still waiting for confirmation.
  ShowGradeTips(false);
  HideGradePop();
  SetShown(bonusBtn_, row->Get("bonus").Size() > 0);
  const auto fill = [](std::array<Row, kRefineRows>& rows, const std::vector<AttrLine>& lines) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const bool shown = i < lines.size();
      // Switching the label's parent hides label and value as one row. Lines past kRefineRows have
      // no row and are not shown.
      if (host::Text* t = rows[i].label.get()) t->node().parent()->SetActive(shown);
      SetText(rows[i].label, shown ? lines[i].label : "");
      SetText(rows[i].value, shown ? lines[i].value : "");
    }
  };
  fill(refCur_, JudgeAttrByGrade(*row, piece->grade));
  // One value decides three things: without a need the next column is hidden, its rows are left
  // unfilled, and FillBar draws the bar as full.
  const std::optional<int64_t> need =
      piece->grade >= GameConst::maxEquGrade ? std::nullopt : RefineNeed(piece->grade);
  SetShown(refNextCol_, need.has_value());
  if (need) fill(refNext_, JudgeAttrByGrade(*row, piece->grade + 1));
  SetText(gradeText_, Num(piece->grade) + "階");
  host::HostResources& res = client_.host.resources;
  GameUser& user = client_.Get<GameUser>();
  SomeAidTools tools(client_);
  for (std::size_t i = 0; i < kStones.size(); ++i) {
    SetSprite(stoneIcons_[i], client_.Get<Resource>().GetSprite(kStones[i]));
    const FrameOfItem frame = tools.GetFrameByItem(kStones[i]);
    SetSprite(stoneFrames_[i],
              frame.frame.empty() ? host::Sprite{} : res.LoadSpriteFromBundle("sharebg", frame.frame));
    SetText(stoneCounts_[i], Num(user.GetItem(kStones[i])));
  }
  FillBar(refBar_, refBarText_, piece->gradeexp, need, "Max", animate);
}

// Asking to show without naming a stone counts as hiding, so the tip is not opened with nothing to
// confirm.
void EquipGrowth::ShowGradeTips(bool show, std::optional<int64_t> stone) {
  if (!show || !stone) {
    tipStone_.reset();
    SetShown(tip_, false);
    return;
  }
  tipStone_ = stone;
  // The layout writes the question; "{0}" marks where the stone's coloured name goes.
  const std::string name = SomeAidTools(client_).PaintItemName(*stone);
  std::string text = tipWording_;
  // The mark is three characters long, hence the 3. A wording without it still names the stone,
  // put in front.
  if (const std::size_t at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, name);
  else
    text = name + text;
  SetText(tipText_, text);
  SetShown(tick_, false);
  SetShown(tip_, true);
}

void EquipGrowth::RequestEquipGradeUp(int64_t stone) {
  const auto& t = page_.target();
  if (!t || !page_.Piece()) return;
  // The address is copied into the context, so OnRefined changes the piece that was asked for even
  // if the page has moved to another one by then.
  refine_.Start({{protocol::RequestEquipRefine{.item = stone, .index = t->index, .equip = t->equip}},
                 Refine{*t, stone},
                 {},
                 GrowthOrder::OneAfterAnother});
}

void EquipGrowth::OnRefined(const protocol::EquipRefineReply& r, Refine& ctx, Deductions& pay) {
  GameUser& user = client_.Get<GameUser>();
  // Looked up again from the address, since the piece may have left its place before the reply
  // came; in that case nothing is queued in `pay`.
  EquipBean* piece = gear::ResolveForChange(user, ctx.target);
  if (!piece) {
    client_.host.log.LogError("RequestEquipUp: the piece refined is gone, eid:" + Num(ctx.target.eid));
    return;
  }
  // A grade below the piece's cannot be trusted: nothing is taken and nothing raised.
  if (r.grade < piece->grade) {
    client_.host.log.LogError("RequestEquipUp: grade " + Num(r.grade) + " is below the piece's " +
                              Num(piece->grade));
    return;
  }
  const int64_t id = piece->id;
  // Kind and amount are the reply's, not the stone remembered in the context.
  pay.push_back({r.pricetype, r.price});
  client_.host.hub.Broadcast(UpdateDailyTaskProgress{3, r.price});
  piece->gradeexp = r.gradeexp;
  // Taken before the grade is raised further down, where GameUser expects the difference: from
  // grade 4 to 6 it is 2.
  const int64_t gained = r.grade - piece->grade;
  // A gained grade runs the bar to its end, and the redraw then shows the exp left over. Without a
  // gain it stops at the exp's share of the need: 30 of 120 ends at 0.25.
  double target = 1;
  if (gained > 0) {
    if (const auto row = client_.Get<Parser>().GetEquipment(id)) {
      const auto refine = AttrText::Pairs(row->Get("refine"));
      for (std::size_t i = 0; i < refine.size() && i < kRefineRows; ++i)
        if (host::Text* text = refCur_[i].value.get()) {
          // The floating number is what this reply added, not the new total: 12 per grade over two
          // grades shows 24. The cast cuts fractions, so 4.5 shows as 4.
          const host::Vec2 at = host::CanvasCentre(text->node());
          AuxExPanelShowFloatNum(client_, host::Vec3{at.x + 0.1, at.y, 0},
                                 static_cast<int64_t>(refine[i].second * static_cast<double>(gained)));
        }
    }
    // A bag piece is found by its eid, a worn one by hero and slot.
    if (ctx.target.isPack)
      user.GradeEquip(ctx.target.eid, gained);
    else
      user.BattleHeroEquipGradeUp(ctx.target.index, ctx.target.equip, gained);
  } else {
    const auto need = RefineNeed(r.grade);
    target = need ? std::min(1.0, static_cast<double>(r.gradeexp) / static_cast<double>(*need)) : 1;
  }
  // The bar runs on; the guard is already clear (the reply was handled), the tab refreshed at its end.
  if (host::Slider* bar = refBar_.get()) {
    // The redraw at the end is skipped if another tab is current by then.
    client_.host.tween.SliderTo(bar->node(), target, 0.4,
                                {.onComplete =
                                     [this, gained] {
                                       if (curTab() && *curTab() == kRefine) FlushGradePage(gained > 0);
                                     },
                                 .owner = &whileEnabled_});
  }
}

void EquipGrowth::ShowGradePop() {
  const EquipBean* piece = page_.Piece();
  if (!piece) return;
  const auto row = client_.Get<Parser>().GetEquipment(piece->id);
  // Without entries the popup stays closed instead of opening empty.
  if (!row || row->Get("bonus2").Size() == 0) return;
  SetShown(gradePop_, true);
  SetText(popHeader_, "當前精煉階數:" + Num(piece->grade) + "階");
  host::Node* list = popList_.get();
  if (!list) return;
  // One cell per entry, in the same order, so the cell's index is also the entry's index in
  // SetPopItem.
  const auto cells = popRows_.RebuildChildren(*list, static_cast<int>(row->Get("bonus2").Size()));
  for (std::size_t i = 0; i < cells.size(); ++i) SetPopItem(*cells[i], i);
}

void EquipGrowth::SetPopItem(host::Node& cell, std::size_t index) {
  const EquipBean* piece = page_.Piece();
  if (!piece) return;
  const auto row = client_.Get<Parser>().GetEquipment(piece->id);
  if (!row) return;
  const ConfigValue entry = row->Get("bonus2").At(index);
  // An entry is read as grade, effect and value, a missing number counting as 0. The last argument
  // of Effect tells whether the piece has reached that grade: an entry for grade 5 passes true at
  // grade 6 and false at grade 4. If no text comes back, this method leaves the row's text alone.
  const int64_t g = entry.At(0).Int().value_or(0), effect = entry.At(1).Int().value_or(0);
  const int64_t v = entry.At(2).Int().value_or(0);
  if (const auto text = AttrText::Effect(client_.host.log, effect, v, g, g <= piece->grade))
    if (host::Node* node = cell.FindChild("Text"))
      if (auto* t = node->Get<host::Text>()) t->text = *text;
}

void EquipGrowth::HideGradePop() { SetShown(gradePop_, false); }

}  // namespace client
