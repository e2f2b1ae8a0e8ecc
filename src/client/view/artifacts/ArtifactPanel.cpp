// The artifact screen's shell: the wheel, the selected artifact, activation, the totals and rules pages,
// the item listener and the red point "Artifact".
#include "client/view/artifacts/ArtifactPanel.h"

#include <cmath>
#include <utility>

#include "client/Client.h"
#include "client/common/BattleAttrs.h"
#include "client/common/Overlay.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/records/ArtifactBean.h"
#include "client/records/RecordKeys.h"
#include "client/records/RecordRows.h"
#include "client/view/artifacts/ArtifactPictures.h"
#include "client/view/artifacts/Open.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AttrText.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/common/Views.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
constexpr std::string_view kGate = "Artifact";
constexpr double kPi = 3.14159265358979323846;
std::string Num(int64_t n) { return host::FormatNumber(n); }

// The skill line that opens an artifact's description, by quality and id.
std::string_view SkillLine(int64_t quality, int64_t id) {
  if (quality == 6 && id == 15)
    return "<color=#BD1628FF>召喚神劍，使所有敵人生命上限和攻擊降低19%，持續10回合</color>\n";
  if (quality == 5 && id == 13)
    return "<color=#BD1628FF>召喚巨龍,使敵人速度降低1200,受到額外15%傷害,持續10回合</color>\n";
  if (quality == 5 && id == 14)
    return "<color=#BD1628FF>召喚大天使，使友軍速度提高1750.暴擊提高75%，持續10回合</color>\n";
  // Quality 4 matches with any id, while the lines above need the exact pair. Everything else gets
  // an empty line, and its description starts straight with the attributes.
  if (quality == 4) return "<color=#BD1628FF>戰斗中附加獨有的光環特效</color>\n";
  return "";
}
// The counts the artifacts' and parts' flags read.
bool CountsForStatus(int64_t id) {
  // 11, 101 and 103 are the items AdvanceCost charges. An item that becomes a cost has to be
  // listed here too, or a change in its count would no longer refresh the flags or the red point.
  return ids::IsArtifactPart(id) || id == 42000 || id == 11 || id == 101 || id == 102 || id == 103;
}
}  // namespace

ArtifactPanel::ArtifactPanel(Client& c)
    : Screen(c, "Artifact"),
      handling_(whileEnabled()),
      page_([this] { Redraw(); }),
      redPoint_(c.host, "Artifact", Announce::EveryCall, RedPointSink::Trigger(), [this] {
        // The flags a hidden screen's counts changed are read again once, for the whole message.
        if (std::exchange(statusStale_, false)) client.Get<GameUser>().RebuildArtifactsStatus();
        // One waiting upgrade on any artifact lights the dot, and so does a free summon on its
        // own. Without an artifact list only the free summon counts.
        bool any = false;
        if (const auto* arts = client.Get<GameUser>().GetArtifacts())
          for (const auto& [id, art] : *arts) any = any || art.ExistArtifactUpStatus();
        return any || callBtnFlag_;
      }) {
  MakeSteps();
  // The listener and the red point belong to the module: a panel that goes and comes keeps them.
  host.hub.Listen<ChangeItem>(moduleLife_, [this](const ChangeItem& e) { OnPackItemChange(e.id, e.delta); });
  // The filter keeps changes of unrelated items from marking the red point.
  redPoint_.On<ChangeItem>([](const ChangeItem& e) { return CountsForStatus(e.id); });
  host.hub.Listen<ArtCallRedPointTrigger>(
      moduleLife_, [this](const ArtCallRedPointTrigger& e) { OnHandleMainRedPoint(e.free); });
}

// The level gate decides alone: when it refuses, no panel is made.
void ArtifactPanel::Create() {
  if (client.Get<LevelLimit>().Judge(kGate)) CreatePanel();
}

// The screen remembers ids and looks the record up at each use. The result is null for an id the
// player's data does not have, and callers test for that.
const ArtifactBean* ArtifactPanel::Artifact(int64_t artId) const {
  return client.Get<GameUser>().GetArtifact(artId);
}
// Null both when nothing is selected and when the selected id has no record, so callers need only
// one test.
const ArtifactBean* ArtifactPanel::Selected() const { return lastTab_ ? Artifact(*lastTab_) : nullptr; }
const ArtifactComBean* ArtifactPanel::Part(int64_t artId, int64_t partId) const {
  const ArtifactBean* art = Artifact(artId);
  if (!art) return nullptr;
  const auto it = art->coms.find(partId);
  return it == art->coms.end() ? nullptr : &it->second;
}
// Walks all artifacts and returns the first that holds the part; with no artifact list or no match
// there is no value.
std::optional<int64_t> ArtifactPanel::ArtifactOfPart(int64_t partId) const {
  if (const auto* arts = client.Get<GameUser>().GetArtifacts())
    for (const auto& [id, art] : *arts)
      if (art.coms.count(partId)) return id;
  return std::nullopt;
}
int64_t ArtifactPanel::Held(int64_t item) const { return client.Get<GameUser>().GetItem(item); }
// A missing row or a missing quality gives 0, the same value that selects the frame of an inactive
// part.
int64_t ArtifactPanel::Quality(int64_t itemId) const {
  const auto row = client.Get<Parser>().Items().Find(itemId);
  return row ? row->Int("quality").value_or(0) : 0;
}

// The pattern takes two places, first the label and then the value: "%s+%s" with a label and 120
// gives the label followed by "+120".
std::string ArtifactPanel::AttrShort(int64_t id, double value, std::string_view pattern) const {
  const AttrLine line = AttrText::Shown(host.log, id, value);
  return FillPattern(pattern, {line.label, line.value});
}

void ArtifactPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  BindShell(b);
  BindParts(b);
  BindAdvance(b);
  // Set once the nodes are bound. The free summon flag can arrive before the screen was ever
  // built, and OnHandleMainRedPoint touches the dot's node only when this is true.
  built_ = true;
  ArtifactPictures& pictures = client.Get<ArtifactPictures>();
  pictures.qualitySp(0);
  for (int64_t id : ids_) {
    const ArtifactBean* art = Artifact(id);
    if (!art || !art->info) continue;
    const std::string asset = "技能_" + art->info->skillname;
    host::Sprite s = host.resources.LoadSpriteFromBundle("ui_artifact", asset);
    if (!s) host.log.LogError("error,skill sprite is nil, abname:ui_artifact asset:" + asset);
    skillSp_[id] = s;
  }
  starLight_ = host.resources.LoadSpriteFromBundle("sharebutton", "圖標_小星星");
  starBlack_ = host.resources.LoadSpriteFromBundle("sharebutton", "圖標_小星星底");
  InitTab();
  // The count is valid only after InitTab has filled ids_, so the turning range is worked out
  // after it.
  const double n = static_cast<double>(ids_.size());
  rotMin_ = 0;
  // The first four tabs are in place with the wheel at rest, so the others need one step each and
  // two degrees are added: 10 tabs give six steps plus 2.
  rotMax_ = (n - 4) * kTabStep + 2;
  // Taken before the bundle is unloaded on the next line. OnResloveBtn later builds the list rows
  // from this prefab.
  artpartPrefab_ = host.resources.LoadAssetFromBundle("Artifact", "ArtpartItem");
  host.resources.UnloadAssetBundle("Artifact");
}

void ArtifactPanel::Start() { host.log.Log("ArtifactPanel.Start"); }

void ArtifactPanel::BindShell(host::Binder& b) {
  bg_ = b.Require<host::Image>("Bg");
  wheel_ = b.Require("Wheel");
  // The strip handles scrolling and picking alike: its position turns the wheel, while the
  // pointer's press and release tell a tap on a tab from a drag.
  strip_ = b.ScrollChanged("TabsScroll", [this](host::Node&, double pos) { OnTabsScrollMove(pos); });
  b.PointerDown("TabsScroll",
                [this](host::Node&, const host::PointerData& d) { OnTabsScrollPressDown(d.position); });
  b.PointerUp("TabsScroll",
              [this](host::Node&, const host::PointerData& d) { OnTabsScrollPressUp(d.position); });
  main_ = b.Require("Main");
  name_ = b.Require<host::Text>("Main/Name");
  b.Tap("Main/Stage", [this](host::Node&) { OnMainSkillBtn(); });
  colourStage_ = b.Require("Main/Stage/Colour");
  anim_ = b.Require<host::SkeletalAnimator>("Main/Stage/Colour/Anim");
  mount_ = b.Require("Main/Stage/Colour/Mount");
  idleFx_ = b.Require("Main/Stage/Colour/IdleFx");
  activateFx_ = b.Require("Main/Stage/Colour/ActivateFx");
  advHint_ = b.Require("Main/Stage/Colour/AdvHint");
  greyStage_ = b.Require("Main/Stage/Grey");
  greyPic_ = b.Require<host::Image>("Main/Stage/Grey/Pic");
  activateBtn_ = b.Tap("Main/ActivateBtn", [this](host::Node&) { OnArtActivate(); });
  skillBtn_ = b.Tap("Main/SkillBtn", [this](host::Node&) { OnMainSkillBtn(); });
  skillIcon_ = b.Require<host::Image>("Main/SkillBtn/Icon");
  skillName_ = b.Require<host::Text>("Main/SkillBtn/Name");
  desc_ = b.Require<host::Text>("Main/Desc");
  for (std::size_t i = 1; i <= kAttrRows; ++i)
    attrRows_.push_back(b.Require<host::Text>("Main/Attrs/" + Num(static_cast<int64_t>(i))));
  layouts_ = b.Require("Main/Parts/Layouts");
  for (std::size_t i = 1; i <= kPartCells; ++i) {
    const std::string at = "Main/Parts/Cells/" + Num(static_cast<int64_t>(i));
    PartCell cell;
    // The cell learns its part from its node's name, which ShowPartCell sets to the part id. Cells
    // not in use are named like "cell5", which does not parse, so a tap on them does nothing.
    cell.node = b.Tap(at, [this](host::Node& n) {
      if (auto id = host::ParseInt(n.name)) OnArtPartClick(*id);
    });
    cell.frame = b.Require<host::Image>(at + "/Frame");
    cell.pic = b.Require<host::Image>(at + "/Pic");
    cell.badge = b.Require<host::Image>(at + "/Badge");
    cell.level = b.Require<host::Text>(at + "/Badge/Level");
    // The button carries no id of its own and reads the name of the cell above it.
    cell.add = b.Tap(at + "/AddBtn", [this](host::Node& n) {
      if (n.parent())
        if (auto id = host::ParseInt(n.parent()->name)) OnArtPartActivate(*id);
    });
    cell.arrow = b.Require(at + "/Arrow");
    cell.actFx = b.Require(at + "/ActivateFx");
    cell.hintFx = b.Require(at + "/HintFx");
    partCells_.push_back(std::move(cell));
  }
  TapBack(b, "Main/BackBtn", [this](host::Node&) { ClosePanel(); });
  b.Tap("Main/ResolveBtn", [this](host::Node&) { OnResloveBtn(); });
  b.Tap("Main/CallBtn", [this](host::Node&) { OnCallBtn(); });
  callRed_ = b.Require("Main/CallBtn/red");
  b.Tap("Main/RuleBtn", [this](host::Node&) { OnRuleBtn(); });
  b.Tap("Main/AttrBtn", [this](host::Node&) { OnAttrBtn(); });
  totalPage_ = b.Tap("TotalAttr", [this](host::Node&) { SetShown(totalPage_, false); });
  for (std::size_t i = 1; i <= kAttrRows; ++i)
    totalRows_.push_back(b.Require<host::Text>("TotalAttr/Rows/" + Num(static_cast<int64_t>(i))));
  // OnActivated hides the main page and the wheel to show this one, so closing it has to bring
  // both back.
  acquire_ = b.Tap("Acquire", [this](host::Node&) {
    SetShown(acquire_, false);
    SetShown(main_, true);
    SetShown(wheel_, true);
  });
  acquireTitle_ = b.Require<host::Text>("Acquire/Title");
  for (std::size_t i = 1; i <= kPartCells; ++i) {
    const std::string at = "Acquire/Icons/" + Num(static_cast<int64_t>(i));
    acquireIcons_.push_back(
        {b.Require(at), b.Require<host::Image>(at + "/Pic"), b.Require<host::Image>(at + "/Frame"), {}});
  }
}

// Builds one tab per artifact. The tabs already under the wheel are used first and the first of
// them is copied when more are needed, so the wheel must have at least one child; without it only
// ids_ is filled.
void ArtifactPanel::InitTab() {
  ids_.clear();
  if (const auto* arts = client.Get<GameUser>().GetArtifacts())
    for (const auto& [id, art] : *arts) ids_.push_back(id);
  host::Node* wheel = wheel_.get();
  if (!wheel || wheel->childCount() == 0) return;
  ArtifactPictures& pictures = client.Get<ArtifactPictures>();
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    host::Node* tab = wheel->GetChild(i);
    if (!tab) tab = &host.scene.Instantiate(*wheel->GetChild(0), wheel);
    // The id as name is how the other methods find the tab, and how a tap is turned back into an
    // artifact.
    tab->name = Num(ids_[i]);
    // A tap that lands on a tab picks it as a release in place on the strip would.
    if (behaviour_ && !tab->FindBindings())
      behaviour_->BindTap(*tab, [this](host::Node& n) {
        if (auto id = host::ParseInt(n.name)) ShowSelectTab(*id);
      });
    // The offset of 2.5 centres the first four tabs on the top of the wheel: they stand at -1.5,
    // -0.5, 0.5 and 1.5 steps.
    const double a = (static_cast<double>(i + 1) - 2.5) * kTabStep;
    const double rad = a * kPi / 180;
    // The angle is measured from the top and grows to the right, so x takes the sine and y the
    // cosine: at 0 degrees the tab is at (0, kRotRadius).
    tab->anchoredPosition = host::Vec2{kRotRadius * std::sin(rad), kRotRadius * std::cos(rad)};
    // Turned the opposite way from its angle, each tab stands upright along its own spoke.
    tab->localEulerAngles = host::Vec3{0, 0, -a};
    const ArtifactBean* art = Artifact(ids_[i]);
    const int64_t quality = art && art->info ? art->info->quality : 0;
    SetCellSprite(*tab, "Frame", pictures.qualitySp(quality).tab);
    SetCellSprite(*tab, "Badge", pictures.qualitySp(quality).flag);
    if (art && art->info) {
      const std::string asset = art->info->pic + "_t";
      host::Sprite s = host.resources.LoadSpriteFromBundle("artifacts", asset);
      if (!s) host.log.LogError("LoadArtifactSprite error, s is nil,abname:artifacts asset:" + asset);
      SetCellSprite(*tab, "Pic", s);
    }
  }
}

double ArtifactPanel::WheelAngle() const {
  const host::Node* wheel = wheel_.get();
  return wheel ? wheel->localEulerAngles.z : 0;
}

// Puts the screen into its opening state every time it is shown: the popups closed, the wheel at
// rest and the first artifact selected.
void ArtifactPanel::OnEnable() {
  open_ = true;
  client.overlay().HideBottomBtn();
  SetShown(wheel_, true);
  SetShown(main_, true);
  for (const host::NodeRef* page : {&totalPage_, &acquire_, &resolvePage_, &partInfo_, &artAttr_, &critTip_})
    SetShown(*page, false);
  // The wheel's angle, lastRot_ and the strip's position must start from zero together. Scrolling
  // adds only the difference from lastRot_, so one value left over would keep the wheel out of
  // step with the strip.
  if (host::Node* wheel = wheel_.get()) wheel->localEulerAngles = host::Vec3{0, 0, 0};
  for (int64_t id : ids_) ShowTabState(id);
  // Set before the strip is moved, so a scroll event raised by that move finds no difference to
  // turn by.
  lastRot_ = 0;
  if (host::Node* strip = strip_.get())
    if (auto* sv = strip->Get<host::ScrollView>()) sv->SetNormalizedPosition(0);
  FlushTabsTip();
  SetShown(callRed_, callBtnFlag_);
  // ShowSelectTab returns at once for the artifact already selected, so the selection is cleared
  // to force a full draw.
  lastTab_.reset();
  if (!ids_.empty()) ShowSelectTab(ids_.front());
}

void ArtifactPanel::OnDisable() {
  open_ = false;
  handling_.Clear();
  // Pairs with the HideBottomBtn call in OnEnable.
  client.overlay().ShowBottomBtn();
  lastTab_.reset();
  curViewPartId_.reset();
  curViewPartTab_.reset();
  artcoms_.clear();
  trayOrder_.clear();
  lastRot_.reset();
  pressPos_.reset();
  tipLife_.Renew();
  // Called without a flag, this leaves the summon state as it is and only marks the red point.
  OnHandleMainRedPoint();
}

// Draws the marks of one tab from the record and lastTab_, so the selection must be changed before
// this is called.
void ArtifactPanel::ShowTabState(int64_t artId) {
  host::Node* wheel = wheel_.get();
  host::Node* tab = wheel ? wheel->FindChild(Num(artId)) : nullptr;
  if (!tab) return;
  const ArtifactBean* art = Artifact(artId);
  const bool alive = art && art->IsAlive();
  ShowCellPart(*tab, "Select", lastTab_ == artId);
  ShowCellPart(*tab, "Badge", alive);
  if (alive) SetCellText(*tab, "Badge/Level", "+" + Num(art->level));
  if (host::Node* pic = tab->Find("Pic")) pic->grey = !alive;
}

// The full draw of an artifact, done only when the selection changes. To refresh the one already
// selected, use Redraw, since this returns early for it.
void ArtifactPanel::ShowSelectTab(int64_t artId) {
  if (lastTab_ == artId) return;
  const std::optional<int64_t> old = lastTab_;
  // Changed before either tab is drawn: ShowTabState compares with lastTab_, and the old tab would
  // otherwise keep its mark.
  lastTab_ = artId;
  if (old) ShowTabState(*old);
  ShowTabState(artId);
  const ArtifactBean* art = Artifact(artId);
  if (!art || !art->info) return;
  SetText(name_,
          GetItemName(host.log, client.Get<Parser>().Rows(), artId, art->info->name, art->info->quality));
  ArtifactPictures& pictures = client.Get<ArtifactPictures>();
  SetSprite(bg_, pictures.qualitySp(art->info->quality).bg);
  if (art->IsAlive()) {
    ShowColourStage(false);
  } else {
    SetShown(colourStage_, false);
    SetShown(greyStage_, true);
    if (host::Node* wheel = wheel_.get())
      if (host::Node* tab = wheel->FindChild(Num(artId)))
        if (host::Node* pic = tab->Find("Pic"))
          if (auto* img = pic->Get<host::Image>(); img && greyPic_) greyPic_->sprite = img->sprite;
  }
  // The button needs both: an artifact not yet active and the flag that it can be activated.
  SetShown(activateBtn_, !art->IsAlive() && art->active);
  const std::size_t n = art->info->parts.size();
  for (std::size_t k = 0; k < partCells_.size(); ++k) {
    if (k >= n) {
      SetShown(partCells_[k].node, false);
      // The name is replaced because the cell may still carry a part id from the artifact shown
      // before, and its tap would act on that part.
      if (host::Node* c = partCells_[k].node.get()) c->name = "cell" + Num(static_cast<int64_t>(k + 1));
      continue;
    }
    if (const auto it = art->coms.find(art->info->parts[k]); it != art->coms.end())
      ShowPartCell(it->second, k, n);
  }
  if (skillIcon_) {
    skillIcon_->sprite = skillSp_[artId];
    skillIcon_.node()->grey = !art->IsAlive();
    // The icon lies inside the skill button, so it lets taps through to it.
    skillIcon_.node()->takesTaps = false;
  }
  SetText(skillName_, art->info->skillname);
  // Only the look changes. The button still takes taps, and OnMainSkillBtn answers with the toast
  // that the artifact is not active.
  if (host::Node* btn = skillBtn_.get()) btn->grey = !art->IsAlive();
  FlushOnlyArtAttrShow(artId);
  FlushArtAttrShow();
}

// Shows the selected artifact in colour. After an activation "idle_2" plays first, and its end
// starts the looping "idle_1" and the idle effect; otherwise both start at once.
void ArtifactPanel::ShowColourStage(bool justActivated) {
  const ArtifactBean* art = Selected();
  if (!art || !art->info) return;
  SetShown(greyStage_, false);
  SetShown(colourStage_, true);
  SetShown(activateFx_, justActivated);
  if (justActivated) {
    SetShown(idleFx_, false);
    if (anim_)
      anim_->Play("idle_2", false, [this] {
        // Checked again because this runs later, when the animation has ended.
        if (anim_) anim_->Play("idle_1", true);
        SetShown(idleFx_, true);
      });
  } else {
    SetShown(idleFx_, true);
    if (anim_) anim_->Play("idle_1", true);
  }
  SetShown(advHint_, art->strongUp);
  // One model per artifact under the mount, made once and shown or hidden after that.
  host::Node* mount = mount_.get();
  if (!mount) return;
  const std::string& pic = art->info->pic;
  bool found = false;
  for (std::size_t i = 0; i < mount->childCount(); ++i) {
    host::Node* m = mount->GetChild(i);
    // Only the first child with the name is shown, so two models can never be up together.
    const bool mine = !found && m->name == pic;
    found = found || mine;
    m->SetActive(mine);
  }
  if (found) return;
  host::Prefab prefab = host.resources.LoadAssetFromBundle("shareskeleton", pic);
  if (!prefab) {
    host.log.LogError("GetArtifactTr error, no model, asset:" + pic);
    prefab = host.resources.LoadAssetFromBundle("shareskeleton", "龍之召喚");
  }
  if (host::Node* made = prefab ? host.scene.Instantiate(prefab, mount) : nullptr) {
    made->name = pic;
    made->localScale = host::Vec3{1, 1, 1};
    made->localPosition = host::Vec3{0, 0, 0};
    made->SetActive(true);
  }
}

// Fills cell k for an artifact with n parts. The name set here is what the cell's taps read, so it
// has to change along with the picture.
void ArtifactPanel::ShowPartCell(const ArtifactComBean& part, std::size_t k, std::size_t n) {
  PartCell& cell = partCells_[k];
  host::Node* node = cell.node.get();
  if (!node) return;
  node->name = Num(part.id);
  node->SetActive(true);
  // The places depend on the number of parts: the second of five parts (k = 1, n = 5) takes its
  // position from the layout node "5/2". Without such a node the cell stays where it was.
  if (host::Node* layout = layouts_.get() ? layouts_->Find(Num(static_cast<int64_t>(n)) + "/" +
                                                           Num(static_cast<int64_t>(k + 1)))
                                          : nullptr)
    node->localPosition = layout->localPosition;
  ArtifactPictures& pictures = client.Get<ArtifactPictures>();
  const int64_t quality = part.info ? part.info->quality : 0;
  SetShown(host::NodeRef(*cell.badge.node()), part.IsAlive());
  if (part.IsAlive()) {
    SetSprite(cell.badge, pictures.qualitySp(quality).flag);
    SetText(cell.level, "+" + Num(part.level));
  }
  // An inactive part gets the frame of quality 0 whatever its own quality is.
  SetSprite(cell.frame, part.IsAlive() ? pictures.PartFrame(quality) : pictures.PartFrame(0));
  if (auto view = ItemView::New(client, part.id)) SetSprite(cell.pic, view->GetPic(true));
  if (cell.pic) cell.pic.node()->grey = !part.IsAlive();
  if (!part.ExistArtifactUpStatus()) {
    for (const host::NodeRef* n2 : {&cell.add, &cell.arrow, &cell.actFx, &cell.hintFx}) SetShown(*n2, false);
    return;
  }
  // The two marks exclude each other: an inactive part offers the add button, an active one the
  // upgrade arrow.
  SetShown(cell.add, !part.IsAlive());
  SetShown(cell.arrow, part.IsAlive());
  SetShown(cell.actFx, false);
  SetShown(cell.hintFx, part.active);
}

void ArtifactPanel::OnTabsScrollMove(double position) {
  const double from = lastRot_.value_or(0);
  // Turns by the change in position, not to an absolute angle: over a range of 200 degrees, going
  // from 0.20 to 0.25 adds 10 degrees.
  if (host::Node* wheel = wheel_.get()) wheel->localEulerAngles.z += (rotMax_ - rotMin_) * (position - from);
  lastRot_ = position;
}

void ArtifactPanel::OnTabsScrollPressDown(host::Vec2 position) { pressPos_ = position; }

// Tells a tap from a drag by the squared distance between press and release, which needs no root.
// A release without a press is ignored, and the press is cleared so that it counts once.
void ArtifactPanel::OnTabsScrollPressUp(host::Vec2 position) {
  if (!pressPos_) return;
  const host::Vec2 from = *pressPos_;
  pressPos_.reset();
  const double dx = position.x - from.x, dy = position.y - from.y;
  if (dx * dx + dy * dy > kDragSquared) return;
  // The tab's own tap may select the same artifact as well; the second call then finds it selected
  // and returns.
  if (auto id = TryGetClickTab(position)) ShowSelectTab(*id);
}

std::optional<int64_t> ArtifactPanel::TryGetClickTab(host::Vec2 screenPosition) const {
  const host::Node* wheel = wheel_.get();
  if (!wheel) return std::nullopt;
  // Headless, the interface camera maps screen to world one to one; the tab's own frame is the wheel's
  // turned, so the distance to its centre is the distance in the wheel's frame.
  const host::Vec2 centre = host::CanvasCentre(*wheel);
  // Turns the point back by the wheel's angle, as the tabs keep their unturned positions. With the
  // wheel at 90 degrees, a tap at (0, R) from the centre becomes (R, 0), where the tab now on top
  // was laid out.
  const double rad = -wheel->localEulerAngles.z * kPi / 180;
  const double px = screenPosition.x - centre.x, py = screenPosition.y - centre.y;
  const double lx = px * std::cos(rad) - py * std::sin(rad), ly = px * std::sin(rad) + py * std::cos(rad);
  for (std::size_t i = 0; i < wheel->childCount(); ++i) {
    const host::Node* tab = wheel->GetChild(i);
    if (!tab || !tab->activeSelf()) continue;
    const double dx = lx - tab->anchoredPosition.x, dy = ly - tab->anchoredPosition.y;
    // The first tab in child order within reach wins; one whose name is not a number is passed
    // over and the search goes on.
    if (dx * dx + dy * dy <= kTabHitSquared)
      if (auto id = host::ParseInt(tab->name)) return *id;
  }
  return std::nullopt;
}

void ArtifactPanel::FlushTabsTip() {
  host::Node* wheel = wheel_.get();
  if (!wheel) return;
  for (int64_t id : ids_)
    if (host::Node* tab = wheel->FindChild(Num(id))) {
      const ArtifactBean* art = Artifact(id);
      ShowCellPart(*tab, "red", art && art->ExistArtifactUpStatus());
    }
}

// A light refresh for when only counts changed: hints, buttons and level numbers. It counts on
// ShowSelectTab having placed the cells, because it leaves names, frames and pictures alone.
void ArtifactPanel::FlushArtAndPartsStatusTip() {
  const ArtifactBean* art = Selected();
  if (!art || !art->info) {
    host.log.LogError("FlushArtAndPartsStatusTip error,this.lastTab is nil");
    return;
  }
  if (art->IsAlive()) SetShown(advHint_, art->strongUp);
  SetShown(activateBtn_, !art->IsAlive() && art->active);
  for (std::size_t k = 0; k < partCells_.size() && k < art->info->parts.size(); ++k) {
    const auto it = art->coms.find(art->info->parts[k]);
    if (it == art->coms.end()) continue;
    const ArtifactComBean& part = it->second;
    PartCell& cell = partCells_[k];
    if (part.IsAlive()) SetText(cell.level, "+" + Num(part.level));
    const bool up = part.ExistArtifactUpStatus();
    SetShown(cell.add, up && !part.IsAlive());
    SetShown(cell.arrow, up && part.IsAlive());
  }
}

void ArtifactPanel::FlushArtAttrShow() {
  const ArtifactBean* art = Selected();
  if (!art) {
    host.log.LogError("FlushArtAttrShow error,this.lastTab is nil");
    return;
  }
  // Adds up the active parts only; the artifact's own attributes stand in the description. Two
  // parts giving 120 and 80 of the same attribute share one row with 200.
  AttrMap sum;
  for (const auto& [id, part] : art->coms)
    if (part.IsAlive())
      for (const auto& [attr, v] : part.attrs) sum[attr] += v;
  std::size_t row = 0;
  for (const auto& [attr, v] : sum) {
    // Attributes beyond the number of rows are not shown.
    if (row >= attrRows_.size()) break;
    SetShown(host::NodeRef(*attrRows_[row].node()), true);
    SetText(attrRows_[row], AttrShort(attr, v, "%s<color=#317611FF>+%s</color>"));
    ++row;
  }
  for (; row < attrRows_.size(); ++row)
    if (attrRows_[row]) attrRows_[row].node()->SetActive(false);
}

void ArtifactPanel::FlushOnlyArtAttrShow(std::optional<int64_t> artId) {
  if (!artId) {
    host.log.LogError("FlushOnlyArtAttrShow error, artId is nil");
    return;
  }
  const ArtifactBean* art = Artifact(*artId);
  if (!art || !art->info) return;
  // The text is built from scratch, with the skill line on top and then one line per attribute of
  // the present level.
  std::string text(SkillLine(art->info->quality, *artId));
  for (const auto& [attr, v] : art->levelAttrs)
    text += BattleAttrs::GetAttr(host.log, attr) + " " +
            BattleAttrs::GetAttrNumShow(host.log, attr, v).value_or("") + "\n";
  SetText(desc_, text);
}

void ArtifactPanel::OnArtActivate() {
  if (!lastTab_) {
    host.log.LogError("OnArtActivate error, lastTab is nil");
    return;
  }
  if (activate_) activate_->Tap();
}

// Shows the activation if its artifact is still the selected one. The main page is brought up to
// date first and then hidden behind the acquire page, so it is already right when a tap there
// brings it back.
void ArtifactPanel::OnActivated(int64_t artId) {
  if (!open_ || lastTab_ != artId) return;
  const ArtifactBean* art = Artifact(artId);
  if (!art || !art->info) return;
  ShowColourStage(true);
  SetShown(activateBtn_, false);
  ShowTabState(artId);
  FlushTabsTip();
  if (host::Node* btn = skillBtn_.get()) btn->grey = false;
  if (skillIcon_) skillIcon_.node()->grey = false;
  SetShown(wheel_, false);
  SetShown(main_, false);
  SetShown(acquire_, true);
  SetText(acquireTitle_, art->info->name);
  ArtifactPictures& pictures = client.Get<ArtifactPictures>();
  for (std::size_t i = 0; i < acquireIcons_.size(); ++i) {
    IconCell& icon = acquireIcons_[i];
    const bool shown = i < art->info->parts.size();
    SetShown(icon.node, shown);
    if (!shown) continue;
    const int64_t partId = art->info->parts[i];
    if (auto view = ItemView::New(client, partId)) SetSprite(icon.pic, view->GetPic(true));
    SetSprite(icon.frame, pictures.PartFrame(Quality(partId)));
  }
  FlushOnlyArtAttrShow(artId);
}

void ArtifactPanel::OnAttrBtn() {
  SetShown(totalPage_, true);
  AttrMap sum;
  if (const auto* arts = client.Get<GameUser>().GetArtifacts())
    for (const auto& [id, art] : *arts) {
      if (art.IsAlive())
        for (const auto& [attr, v] : art.attrs) sum[attr] += v;
      // Parts count by their own state, even under an artifact that is not active: two active
      // parts with 50 each still add 100.
      for (const auto& [pid, part] : art.coms)
        if (part.IsAlive())
          for (const auto& [attr, v] : part.attrs) sum[attr] += v;
    }
  std::size_t row = 0;
  for (const auto& [attr, v] : sum) {
    if (row >= totalRows_.size()) break;
    totalRows_[row].node()->SetActive(true);
    SetText(totalRows_[row], AttrShort(attr, v, "%s+%s"));
    ++row;
  }
  for (; row < totalRows_.size(); ++row)
    if (totalRows_[row]) totalRows_[row].node()->SetActive(false);
}

void ArtifactPanel::OnRuleBtn() {
  const auto row = client.Get<Parser>().GetRules(1);
  AuxExPanelShowHelpPage(client, "神器規則", row ? row->String("artpartrull") : std::nullopt);
}

void ArtifactPanel::OnCallBtn() { ArtcallPanelCreate(client); }

// The cheap test by id comes first, so the player's data is asked only about items that can
// matter.
bool ArtifactPanel::StatusMayChange(int64_t id) const {
  return CountsForStatus(id) && client.Get<GameUser>().ArtifactStatusMayChange(id);
}

void ArtifactPanel::OnPackItemChange(int64_t id, int64_t) {
  // A count that meets or misses no cost otherwise than at the last pass leaves every flag as it is:
  // the dot is still announced, from the flags it has.
  if (!StatusMayChange(id)) return;
  if (!open_) {
    // A hidden screen only notes that its flags are out of date. The red point's question rebuilds
    // them when it is next asked, so a reply with ten changed items costs one rebuild, not ten.
    statusStale_ = true;
    return;
  }
  // The flags must be rebuilt before anything is drawn, since the tabs' dots and the parts' marks
  // are read from them.
  client.Get<GameUser>().RebuildArtifactsStatus();
  // A step's own payment is drawn once with the rest of what the step changed.
  if (page_.Holding()) {
    page_.Changed();
  } else if (lastTab_) {
    FlushTabsTip();
    FlushArtAndPartsStatusTip();
  }
}

// No value means the free summon's state is unknown and stays as it was, while false clears it. A
// flag that comes below the artifact level is ignored, but the red point is marked in every case.
void ArtifactPanel::OnHandleMainRedPoint(std::optional<bool> freeSummon) {
  if (freeSummon && client.Get<GameUser>().GetLordLevel() >= LevelLimit::Artifact) {
    callBtnFlag_ = *freeSummon;
    if (built_) SetShown(callRed_, callBtnFlag_);
  }
  redPoint_.Mark();
}

// The callback of page_: one draw for everything a step changed. It does nothing on a closed
// screen or without a selection, and it redraws a popup only if it is up.
void ArtifactPanel::Redraw() {
  if (!open_ || !lastTab_) return;
  const int64_t id = *lastTab_;
  ShowTabState(id);
  FlushTabsTip();
  FlushArtAndPartsStatusTip();
  FlushArtAttrShow();
  // The star page redraws with the strengthen page's attribute rows only; the strengthen page whole.
  if (Shown(partInfo_) && curViewPartId_) {
    if (curViewPartTab_ == 2) {
      FlushPartStarShow();
      FlushArtPartTopInfo();
    } else {
      FlushPartStrongShow();
    }
  }
  if (Shown(artAttr_)) FlushArtProgressUp(id);
}

}  // namespace client
