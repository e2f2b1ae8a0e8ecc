// The artifact screen's parts: activation, the part popup with its strengthen and star pages, the star
// tries one or ten at a time with their result popups, and the progress tween. Also the screen's growth
// steps, which all share the busy flag `handling`.
#include <cmath>

#include "client/Client.h"
#include "client/common/BattleAttrs.h"
#include "client/common/Overlay.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/records/ArtifactBean.h"
#include "client/records/RecordRows.h"
#include "client/view/artifacts/ArtifactPanel.h"
#include "client/view/artifacts/ArtifactPictures.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AttrText.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/common/Views.h"
#include "host/core/Log.h"
#include "host/core/Loop.h"
#include "host/core/Text.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {
// Item ids looked up in the player's holdings: strengthening pays moldstone and gold besides
// copies of the part, and the star tries pay agate.
constexpr int64_t kMoldstone = 101, kAgate = 102, kRuneCrystal = 103, kGold = 11;
// FillPattern puts a figure into this wrapper when the player holds less than the amount needed.
constexpr std::string_view kRed = "<color=red>%s</color>";
std::string Num(int64_t n) { return host::FormatNumber(n); }
// Table amounts are doubles while holdings and payments are integers, so they are rounded to the
// nearest whole: 2.9999 becomes 3, where a plain cast would give 2.
int64_t Whole(double v) { return static_cast<int64_t>(std::llround(v)); }
}  // namespace

// Fills the optionals that the tap handlers use. The rules capture the panel and read the
// selection when they run, so building them needs no selected artifact or part.
void ArtifactPanel::MakeSteps() {
  MakeActivateStep();
  MakeStrongStep();
  MakeStarStep();
  MakeAdvanceStep();
  MakeResolveStep();
}

// A refusal of these steps writes its line besides the toast.
void ArtifactPanel::RefusedLogged(std::string_view toast) {
  // The log line takes the server's text with a prefix, while the toast shows that text alone.
  host.log.LogError("result:" + std::string(toast));
  client.overlay().Toast(toast);
}

void ArtifactPanel::MakeActivateStep() {
  // A check that returns true lets the tap go on, and the text beside it is the toast for one that
  // fails. With nothing selected this check passes, and the build rule below deals with that case.
  activate_.emplace(
      client, page_, handling_,
      GrowthStep<protocol::RequestArtEquip, ArtCtx>::Rules{
          .checks = {{[this] { return !(Selected() && Selected()->IsAlive()); }, "神器已激活"}},
          .build = [this]() -> std::optional<GrowthStep<protocol::RequestArtEquip, ArtCtx>::Send> {
            // Without a selected artifact there is no id to put in the request, so nothing is
            // built.
            if (!lastTab_) return std::nullopt;
            // The empty last member is the payment: activating a whole artifact deducts no items
            // here.
            return GrowthStep<protocol::RequestArtEquip, ArtCtx>::Send{
                {protocol::RequestArtEquip{.artid = *lastTab_}}, ArtCtx{*lastTab_}, {}};
          },
          .apply =
              [this](const protocol::ArtEquipReply&, ArtCtx& ctx, std::size_t, Deductions&) {
                // Works on the id captured at the tap, not on lastTab_, because another artifact
                // may be selected by the time the reply comes.
                client.Get<GameUser>().ArtifactActivate(ctx.artId);
                OnActivated(ctx.artId);
              },
          .refused = [this](const ArtCtx&, std::string_view t) { RefusedLogged(t); }});
}

void ArtifactPanel::MakeStrongStep() {
  using protocol::RequestArtcomUp;
  // The checks and the build rule dereference lastTab_ and curViewPartId_ without testing them.
  // OnPartStrongBtn tests both before it calls Tap, and any other caller must do the same. This
  // step sets no refused rule, so its refusals do not go through RefusedLogged.
  strong_.emplace(
      client, page_, handling_,
      GrowthStep<RequestArtcomUp, PartCtx>::Rules{
          .checks = {{[this] {
                        // Also fails when the part cannot be found, which is what lets the next
                        // check dereference its pointer; keep this check first.
                        const ArtifactComBean* p = Part(*lastTab_, *curViewPartId_);
                        return p && p->level < client.Get<Parser>().Records().Rows().ArtpartMaxStrKey();
                      },
                      "寶物強化已達最大等級"},
                     {[this] {
                        const ArtifactComBean* p = Part(*lastTab_, *curViewPartId_);
                        const std::vector<int64_t> cost = StrongCost(*p);
                        // StrongCost gives bare amounts, so position is what ties an amount to its
                        // item: copies of the part itself, then moldstone, then gold. The same
                        // order is repeated in the build rule and in FlushPartStrongShow, and the
                        // three must change together.
                        const int64_t items[3] = {p->id, kMoldstone, kGold};
                        for (std::size_t i = 0; i < cost.size(); ++i)
                          if (cost[i] > Held(items[i])) return false;
                        return true;
                      },
                      "寶物強化材料不足"}},
          .build = [this]() -> std::optional<GrowthStep<RequestArtcomUp, PartCtx>::Send> {
            const ArtifactComBean* p = Part(*lastTab_, *curViewPartId_);
            if (!p) return std::nullopt;
            const std::vector<int64_t> cost = StrongCost(*p);
            const int64_t items[3] = {p->id, kMoldstone, kGold};
            Deductions pay;
            // Pays the amounts the check has just compared with the holdings, since both come from
            // StrongCost at the part's present level.
            for (std::size_t i = 0; i < cost.size(); ++i) pay.push_back({items[i], cost[i]});
            // oldLevel is kept so that the finished rule can name the level reached without
            // reading the part again.
            PartCtx ctx{.artId = *lastTab_, .partId = p->id, .oldLevel = p->level};
            return GrowthStep<RequestArtcomUp, PartCtx>::Send{
                {RequestArtcomUp{.mode = RequestArtcomUp::kStrengthen, .artid = *lastTab_, .comid = p->id}},
                ctx,
                pay};
          },
          .apply = [this](const protocol::ArtcomUpReply&, PartCtx& ctx, std::size_t,
                          Deductions&) { client.Get<GameUser>().ArtPartLevelUp(ctx.partId); },
          .finished =
              [this](const PartCtx& ctx, const GrowthOutcome& o) {
                // One request raises the part by one level, so a part tapped at level 4 reports
                // level 5, the number that ShowStrongSuccess compares with the unlock thresholds.
                if (o.succeeded) ShowStrongSuccess(ctx.artId, ctx.partId, ctx.oldLevel + 1);
              }});
}

void ArtifactPanel::MakeStarStep() {
  using protocol::RequestArtcomUp;
  // Has neither checks nor a build rule: OnPartStarUpBtn does that work, because the mode depends
  // on which button was tapped, and hands the finished request to Start.
  star_.emplace(client, page_, handling_,
                GrowthStep<RequestArtcomUp, PartCtx>::Rules{
                    .apply = [this](const protocol::ArtcomUpReply& r, PartCtx& ctx, std::size_t,
                                    Deductions&) { ApplyStar(r, ctx); },
                    .finished =
                        [this](const PartCtx& ctx, const GrowthOutcome& o) {
                          // The points are already applied by now. The animation is left out if
                          // the popup has moved to another part or closed, since the bar and the
                          // arrows would then belong to something else.
                          if (o.succeeded && open_ && curViewPartId_ == ctx.partId)
                            AnimateStar(ctx.mode == RequestArtcomUp::kTenTries);
                        },
                    .refused = [this](const PartCtx&, std::string_view t) { RefusedLogged(t); }});
}

void ArtifactPanel::MakeAdvanceStep() {
  advance_.emplace(client, page_, handling_,
                   GrowthStep<protocol::RequestArtUp, ArtCtx>::Rules{
                       .checks = {{[this] {
                                     // Both checks and the build rule dereference Selected(), so a
                                     // tap must come with an artifact selected.
                                     return Selected()->level <
                                            client.Get<Parser>().Records().Rows().ArtadvancedMaxKey();
                                   },
                                   "神器已達最大等級"},
                                  {[this] {
                                     // Each item is compared by itself with what is held, and one
                                     // shortage is enough to refuse the tap.
                                     for (const auto& [item, amount] : AdvanceCost(*Selected()))
                                       if (amount > Held(item)) return false;
                                     return true;
                                   },
                                   "進階材料不足"}},
                       .build = [this]() -> std::optional<GrowthStep<protocol::RequestArtUp, ArtCtx>::Send> {
                         Deductions pay;
                         // Takes the payment from the same AdvanceCost list as the check, so what
                         // was checked is what is deducted.
                         for (const auto& [item, amount] : AdvanceCost(*Selected()))
                           pay.push_back({item, amount});
                         return GrowthStep<protocol::RequestArtUp, ArtCtx>::Send{
                             {protocol::RequestArtUp{.artid = *lastTab_}}, ArtCtx{*lastTab_}, pay};
                       },
                       .apply = [this](const protocol::ArtUpReply&, ArtCtx& ctx, std::size_t,
                                       Deductions&) { client.Get<GameUser>().ArtifactLevelUp(ctx.artId); },
                       .finished =
                           [this](const ArtCtx& ctx, const GrowthOutcome& o) {
                             // Uses the captured artifact id, so OnAdvanced learns which artifact
                             // advanced even if the wheel has turned since.
                             if (o.succeeded) OnAdvanced(ctx.artId);
                           },
                       .refused = [this](const ArtCtx&, std::string_view t) { RefusedLogged(t); }});
}

void ArtifactPanel::MakeResolveStep() {
  resolve_.emplace(
      client, page_, handling_,
      GrowthStep<protocol::RequestArtcomDown, DownCtx>::Rules{
          .checks = {{[this] {
                        // Entries stay in the list with a count of zero, so a list that is not
                        // empty does not yet mean that something was chosen.
                        for (const ResolveEntry& e : artcoms_)
                          if (e.select > 0) return true;
                        return false;
                      },
                      "請選擇要分解的神器部件"}},
          .build = [this]() -> std::optional<GrowthStep<protocol::RequestArtcomDown, DownCtx>::Send> {
            DownCtx ctx;
            Deductions pay;
            for (const ResolveEntry& e : artcoms_)
              if (e.select > 0) {
                // The request and the payment are filled in one pass over the entries. Choosing 3
                // copies of one part and 0 of another sends and deducts the 3 and leaves the
                // second out of both.
                ctx.coms.emplace_back(e.id, e.select);
                pay.push_back({e.id, e.select});
              }
            // The list is copied into the request, so the context still holds it when OnResolved
            // needs to know what was given up.
            protocol::RequestArtcomDown req{.coms = ctx.coms};
            return GrowthStep<protocol::RequestArtcomDown, DownCtx>::Send{{req}, ctx, pay};
          },
          .apply = [this](const protocol::ArtcomDownReply& r, DownCtx& ctx, std::size_t,
                          Deductions&) { OnResolved(r, ctx); },
          .finished =
              [this](const DownCtx&, const GrowthOutcome& o) {
                // Redraws the counts after the step has finished rather than inside the apply
                // rule.
                if (o.succeeded) ShowResolveCounts();
              },
          .refused = [this](const DownCtx&, std::string_view t) { RefusedLogged(t); }});
}

// Finds the popup's nodes by path and connects its taps. The vectors are filled by push_back, so
// running this twice on one panel would double their cells.
void ArtifactPanel::BindParts(host::Binder& b) {
  partInfo_ = b.Tap("PartInfo", [this](host::Node&) { OnClosePartInfoPanel(); });
  partTitle_ = b.Require<host::Text>("PartInfo/Window/Title");
  const StarRow::Looks looks{starLight_, starBlack_, ""};
  for (std::size_t i = 1; i <= kPartCells; ++i) {
    const std::string at = "PartInfo/Window/List/" + Num(static_cast<int64_t>(i));
    ListCell cell;
    cell.node = b.Tap(at, [this](host::Node& n) {
      // The cell's node name carries the part id, written by OnArtPartClick. An unused cell is
      // named like "cell5", which is not a number, so a tap on it selects nothing.
      if (auto id = host::ParseInt(n.name)) OnSelectPartInfo(*id);
    });
    cell.select = b.Require(at + "/Select");
    cell.badgeNode = b.Require(at + "/Badge");
    cell.badge = b.Require<host::Image>(at + "/Badge");
    cell.level = b.Require<host::Text>(at + "/Badge/Level");
    cell.pic = b.Require<host::Image>(at + "/Pic");
    cell.stars = StarRow(b.Require(at + "/Stars"), looks);
    listCells_.push_back(std::move(cell));
  }
  strongPage_ = b.Require("PartInfo/Window/Strong");
  starPage_ = b.Require("PartInfo/Window/Star");
  partTabs_.emplace(host.log, host.resources, "OnPartInfoTab error,tab:", TabStrip::Shared::Inner,
                    TabStrip::Names::AsLaidOut);
  // The button's handler takes its own string copy, while the page callback keeps the string_view.
  // That view may outlive the loop because it refers to a string literal.
  for (std::string_view name : {"progress", "star"}) {
    const std::string tab(name);
    host::NodeRef button =
        b.Tap("PartInfo/Window/Tabs/" + tab, [this, tab](host::Node&) { OnPartInfoTab(tab); });
    partTabs_->Add({tab, button, name == "star" ? starPage_ : strongPage_, [this, name] {
                      // 1 stands for the strengthen page and 2 for the star page. Entering a page
                      // also hides the result popups of the other one, so a star result does not
                      // stay over the strengthen page, nor an unlock notice over the star page.
                      curViewPartTab_ = name == "star" ? 2 : 1;
                      SetShown(name == "star" ? proResult_ : oneResult_, false);
                      if (name == "progress") SetShown(tenResult_, false);
                    }});
  }
  for (std::size_t i = 1; i <= 4; ++i) {
    const std::string at = "PartInfo/Window/Strong/Rows/" + Num(static_cast<int64_t>(i));
    strongRows_.push_back({b.Require(at), b.Require<host::Text>(at + "/Label"),
                           b.Require<host::Text>(at + "/Value"), b.Require<host::Text>(at + "/Next")});
    const std::string hero = "PartInfo/Window/Strong/Heroes/" + Num(static_cast<int64_t>(i));
    // These icons have no caption, so the name member stays empty; the heroes of the unlock popup
    // below do have one.
    heroIcons_.push_back({b.Require(hero),
                          b.Require<host::Image>(hero + "/Pic"),
                          b.Require<host::Image>(hero + "/Frame"),
                          {}});
    extraRows_.push_back(
        b.Require<host::Text>("PartInfo/Window/Strong/Extras/" + Num(static_cast<int64_t>(i))));
    const std::string pro = "PartInfo/ProResult/Heroes/" + Num(static_cast<int64_t>(i));
    proHeroes_.push_back({b.Require(pro), b.Require<host::Image>(pro + "/Pic"),
                          b.Require<host::Image>(pro + "/Frame"), b.Require<host::Text>(pro + "/Name")});
  }
  strongCosts_ = b.Require("PartInfo/Window/Strong/Costs");
  // Three cells, one for each position of the cost list: copies, moldstone and gold.
  for (std::size_t i = 1; i <= 3; ++i) {
    const std::string at = "PartInfo/Window/Strong/Costs/" + Num(static_cast<int64_t>(i));
    strongCostCells_.push_back({b.Tap(at,
                                      [this](host::Node& n) {
                                        // The name is the item id that FillCostCell last wrote, so
                                        // the tap opens the page for the item now shown in the
                                        // cell.
                                        if (auto id = host::ParseInt(n.name))
                                          AuxExPanelOnOpenHeroGet(client, *id);
                                      }),
                                b.Require<host::Image>(at + "/Pic"), b.Require<host::Image>(at + "/Frame"),
                                b.Require<host::Image>(at + "/Bg"), b.Require<host::Text>(at + "/Count")});
  }
  b.Tap("PartInfo/Window/Strong/StrongBtn", [this](host::Node&) { OnPartStrongBtn(); });
  resultTip_ = b.Require("PartInfo/Window/Strong/ResultTip");
  resultTipPic_ = b.Require<host::Image>("PartInfo/Window/Strong/ResultTip/Pic");
  // A tap on the popup itself closes it, as with the single-try result; nothing else has to happen
  // at that moment.
  proResult_ = b.Tap("PartInfo/ProResult", [this](host::Node&) { SetShown(proResult_, false); });
  proResultText_ = b.Require<host::Text>("PartInfo/ProResult/Text");
  starName_ = b.Require<host::Text>("PartInfo/Window/Star/Name");
  starRate_ = b.Require<host::Text>("PartInfo/Window/Star/Rate");
  starTotal_ = b.Require<host::Text>("PartInfo/Window/Star/Total");
  starNext_ = b.Require<host::Text>("PartInfo/Window/Star/Next");
  starPic_ = b.Require<host::Image>("PartInfo/Window/Star/Pic");
  fill_ = b.Require<host::Image>("PartInfo/Window/Star/Fill");
  starStars_ = StarRow(b.Require("PartInfo/Window/Star/Stars"), looks);
  for (std::size_t i = 1; i <= kTrySteps; ++i)
    stepArrows_.push_back(b.Require("PartInfo/Window/Star/Steps/" + Num(static_cast<int64_t>(i))));
  // Built over the nodes gathered just above, so the loop must come first. The same nodes are kept
  // in stepArrows_, because AnimateStar needs to reach the effect child of single arrows.
  steps_ = StarRow(stepArrows_, {});
  tries_ = b.Require("PartInfo/Window/Star/Tries");
  // The handler passes on the node's name, and OnPartStarUpBtn picks the mode from it. Renaming
  // btn01 or btn10 therefore breaks the tries, not just the binding.
  b.Tap("PartInfo/Window/Star/Tries/btn01", [this](host::Node& n) { OnPartStarUpBtn(n.name); });
  b.Tap("PartInfo/Window/Star/Tries/btn10", [this](host::Node& n) { OnPartStarUpBtn(n.name); });
  cost01_ = b.Require<host::Text>("PartInfo/Window/Star/Tries/Cost01");
  cost10_ = b.Require<host::Text>("PartInfo/Window/Star/Tries/Cost10");
  critTip_ = b.Require("PartInfo/Window/Star/CritTip");
  oneResult_ = b.Tap("PartInfo/OneResult", [this](host::Node&) { SetShown(oneResult_, false); });
  oneLeftPic_ = b.Require<host::Image>("PartInfo/OneResult/Left/Pic");
  oneRightPic_ = b.Require<host::Image>("PartInfo/OneResult/Right/Pic");
  oneLeftStars_ = StarRow(b.Require("PartInfo/OneResult/Left/Stars"), looks);
  oneRightStars_ = StarRow(b.Require("PartInfo/OneResult/Right/Stars"), looks);
  for (std::size_t i = 1; i <= 4; ++i) {
    const std::string at = "PartInfo/OneResult/Rows/" + Num(static_cast<int64_t>(i));
    oneRows_.push_back({b.Require(at), b.Require<host::Text>(at + "/Label"),
                        b.Require<host::Text>(at + "/Value"), b.Require<host::Text>(at + "/Next")});
  }
  // Bound without a tap of its own, unlike the other result popups: it closes through its button,
  // because closing it has to start the postponed animation.
  tenResult_ = b.Require("PartInfo/TenResult");
  for (std::size_t i = 1; i <= 10; ++i) {
    const std::string at = "PartInfo/TenResult/Rows/" + Num(static_cast<int64_t>(i));
    // Borrows ValueRow for two texts: label holds the line about the try, value holds its gain,
    // and next stays empty.
    tenRows_.push_back(
        {b.Require(at), b.Require<host::Text>(at + "/Text"), b.Require<host::Text>(at + "/Gain"), {}});
  }
  // ApplyStar later renames this node to "btn_ok" or back to "btn", and the close handler reads
  // that name to decide what follows.
  tenBtn_ = b.Tap("PartInfo/TenResult/btn", [this](host::Node&) { OnClosePartStarTenResult(); });
}

// Reads the row for the part's current level, which prices the step to the next one, and picks the
// list for the part's quality. A missing row, or a quality outside 1 to kMaxQuality, gives an
// empty list. The order of the amounts must match the item arrays of the callers.
std::vector<int64_t> ArtifactPanel::StrongCost(const ArtifactComBean& part) const {
  const ArtpartstrRow* row = client.Get<Parser>().Records().Rows().Artpartstr(part.level);
  const int64_t q = part.info ? part.info->quality : 0;
  if (!row || q < 1 || q > kMaxQuality) return {};
  std::vector<int64_t> out;
  for (double v : row->cost[static_cast<std::size_t>(q)]) out.push_back(Whole(v));
  return out;
}

const ArtpartstupRow* ArtifactPanel::StupRow(int64_t key) const {
  return client.Get<Parser>().Records().Rows().Artpartstup(key);
}

// The agate for one try, from the part's current star row and its quality. Ten tries cost ten
// times this figure, worked out by the callers. Without a star row or with a quality outside the
// table it returns 0.
int64_t ArtifactPanel::TryCost(const ArtifactComBean& part) const {
  const int64_t q = part.info ? part.info->quality : 0;
  if (!part.value || q < 1 || q > kMaxQuality) return 0;
  return Whole(part.value->cost[static_cast<std::size_t>(q)]);
}

// Compares the part's place in the star table with the highest key there. FlushPartStarShow uses
// the same test before it looks up the following row.
bool ArtifactPanel::AtStarCap(const ArtifactComBean& part) const {
  return part.key >= client.Get<Parser>().Records().Rows().ArtpartMaxStupKey();
}

void ArtifactPanel::OnArtPartActivate(int64_t partId) {
  // The caller gives just the part id, so the owning artifact is looked up first; the request
  // needs both. If either lookup fails, nothing is sent.
  const std::optional<int64_t> artId = ArtifactOfPart(partId);
  const ArtifactComBean* part = artId ? Part(*artId, partId) : nullptr;
  if (!part) return;
  if (part->IsAlive()) {
    host.log.LogError(FillPattern("部件已被激活,artId:%s partId:%s", {Num(*artId), Num(partId)}));
    return;
  }
  const int64_t art = *artId;
  // The reply handler captures ids and not the part's pointer, so it works on the records as they
  // stand when the reply arrives.
  partActivating_[partId].Send(client.Get<Network>(),
                               protocol::RequestArtEquip{.artid = art, .comid = partId},
                               [this, art, partId](const protocol::ArtEquipReply& r) {
                                 // Text in result is the server's refusal. It is shown as it came,
                                 // and the part stays inactive with no copy deducted.
                                 if (!r.result.empty()) {
                                   client.overlay().Toast(r.result);
                                   return;
                                 }
                                 GameUser& user = client.Get<GameUser>();
                                 // Activation and the spent copy are recorded before
                                 // OnPartActivated, which first rebuilds the status and may then
                                 // return without drawing. The records are thus right even when
                                 // the screen is hidden.
                                 user.ArtPartActivate(partId);
                                 user.AddItem(partId, -1);
                                 OnPartActivated(art, partId);
                               });
}

// Brings the screen up to date for a single newly active part, instead of redrawing the whole
// stage.
void ArtifactPanel::OnPartActivated(int64_t artId, int64_t partId) {
  // Runs before the return below, since the status concerns more than the artifact on show, and
  // before strongUp and active are read further down.
  client.Get<GameUser>().RebuildArtifactsStatus();
  if (!open_ || lastTab_ != artId) return;
  const ArtifactBean* art = Artifact(artId);
  const ArtifactComBean* part = Part(artId, partId);
  if (!art || !part || !art->info) return;
  // Cell k shows part k of the artifact's list, so the index found in the list is also the index
  // of the cell to change.
  for (std::size_t k = 0; k < art->info->parts.size() && k < partCells_.size(); ++k) {
    if (art->info->parts[k] != partId) continue;
    PartCell& cell = partCells_[k];
    ArtifactPictures& pictures = client.Get<ArtifactPictures>();
    const int64_t q = part->info ? part->info->quality : 0;
    SetShown(cell.hintFx, false);
    SetShown(cell.actFx, true);
    SetShown(cell.add, false);
    SetShown(cell.arrow, part->strongUp);
    SetSprite(cell.frame, pictures.PartFrame(q));
    if (cell.badge) {
      cell.badge.node()->SetActive(true);
      SetSprite(cell.badge, pictures.qualitySp(q).flag);
    }
    SetText(cell.level, Num(part->level));
    if (cell.pic) cell.pic.node()->grey = false;
  }
  FlushArtAttrShow();
  // The last missing part may just have been activated, so the button for the artifact itself is
  // judged again here. It stays hidden once the artifact is alive.
  SetShown(activateBtn_, !art->IsAlive() && art->active);
  FlushTabsTip();
}

// Opens the popup on the tapped part. The list on its side is filled first, because selecting a
// part finds its cell by the node name written here.
void ArtifactPanel::OnArtPartClick(int64_t partId) {
  if (!lastTab_) return;
  const ArtifactBean* art = Selected();
  const ArtifactComBean* part = Part(*lastTab_, partId);
  if (!art || !art->info || !part) return;
  if (!part->IsAlive()) {
    client.overlay().Toast("該寶物尚未激活");
    return;
  }
  SetShown(partInfo_, true);
  // These popups may still be showing from the last time the part popup was open, as closing it
  // hides just the outer node.
  for (const host::NodeRef* n : {&resultTip_, &proResult_, &oneResult_, &tenResult_}) SetShown(*n, false);
  ArtifactPictures& pictures = client.Get<ArtifactPictures>();
  bool found = false;
  for (std::size_t k = 0; k < listCells_.size(); ++k) {
    ListCell& cell = listCells_[k];
    host::Node* node = cell.node.get();
    if (!node) continue;
    if (k >= art->info->parts.size()) {
      node->SetActive(false);
      // Takes away the name left by an earlier artifact with more parts. Otherwise the searches by
      // name could still match this hidden cell.
      node->name = "cell" + Num(static_cast<int64_t>(k + 1));
      continue;
    }
    const int64_t id = art->info->parts[k];
    const ArtifactComBean* p = Part(*lastTab_, id);
    node->SetActive(true);
    // The name is the key under which the tap handler, OnSelectPartInfo, FlushPartStrongShow and
    // ApplyStar find this cell again.
    node->name = Num(id);
    found = found || id == partId;
    SetShown(cell.select, false);
    SetShown(cell.badgeNode, p && p->IsAlive());
    if (p && p->IsAlive()) {
      SetSprite(cell.badge, pictures.qualitySp(p->info ? p->info->quality : 0).flag);
      SetText(cell.level, "+" + Num(p->level));
    }
    // A part that is not yet active still gets its picture and stars, but greyed and without the
    // level badge.
    node->grey = !(p && p->IsAlive());
    cell.stars.ShowAll(p ? p->star : 0);
    if (auto view = ItemView::New(client, id)) SetSprite(cell.pic, view->GetPic(true));
  }
  if (!found) {
    host.log.LogError(
        FillPattern("OnArtPartClick error,index is zero, artId:%s partId:%s", {Num(*lastTab_), Num(partId)}));
    return;
  }
  // OnSelectPartInfo returns early for the part already selected. Clearing the id first makes it
  // mark the cell and fill both pages even when the same part is opened again, since the loop
  // above has just hidden the marks.
  curViewPartId_.reset();
  OnSelectPartInfo(partId);
  partTabs_->Reset();
  curViewPartTab_.reset();
  // No tab name means the strengthen page, so the popup opens there whichever page was open last.
  // The tab's callback then sets curViewPartTab_ again.
  OnPartInfoTab(std::nullopt);
}

void ArtifactPanel::OnSelectPartInfo(int64_t partId) {
  if (!lastTab_) return;
  const ArtifactComBean* part = Part(*lastTab_, partId);
  if (!part) return;
  if (!part->IsAlive()) {
    client.overlay().Toast("該寶物尚未被激活");
    return;
  }
  // A second tap on the selected part would change nothing, so both pages are left as they are.
  if (curViewPartId_ == partId) return;
  for (ListCell& cell : listCells_) {
    host::Node* node = cell.node.get();
    if (!node) continue;
    // Finds the old mark through curViewPartId_, so that field must keep the previous id until
    // this loop is done.
    if (curViewPartId_ && node->name == Num(*curViewPartId_)) SetShown(cell.select, false);
    if (node->name == Num(partId)) SetShown(cell.select, true);
  }
  if (part->info) SetText(partTitle_, part->info->name);
  // Set before the two calls below, because they take no argument and read the part from this
  // field.
  curViewPartId_ = partId;
  // Both pages are filled whichever tab is showing, so switching tabs needs no redraw.
  FlushPartStrongShow();
  FlushPartStarShow();
}

void ArtifactPanel::OnPartInfoTab(std::optional<std::string_view> tab) {
  // A name other than "star" falls back to the strengthen page, as does no name.
  if (partTabs_) partTabs_->Select(tab && *tab == "star" ? "star" : "progress");
}

void ArtifactPanel::FlushPartStrongShow() {
  const ArtifactComBean* part = lastTab_ && curViewPartId_ ? Part(*lastTab_, *curViewPartId_) : nullptr;
  if (!part || !part->info) {
    host.log.LogError("FlushPartStrongShow error, artId or partId is nil");
    return;
  }
  // Keeps the side list in step with the popup after a strengthening, without filling the whole
  // list again.
  for (ListCell& cell : listCells_)
    if (cell.node && cell.node->name == Num(part->id)) SetText(cell.level, "+" + Num(part->level));
  FlushArtPartTopInfo();
  const std::vector<int64_t>& tags = part->info->advtag;
  for (std::size_t i = 0; i < heroIcons_.size(); ++i) {
    const bool shown = i < tags.size();
    SetShown(heroIcons_[i].node, shown);
    if (!shown) continue;
    if (auto view = HeroView::New(client, tags[i], tags[i], 1, 1, 1)) {
      SetSprite(heroIcons_[i].pic, view->GetPic());
      SetSprite(heroIcons_[i].frame, view->GetFrame());
    }
  }
  const GatedList& extras = part->info->advatt;
  // Extras that are reached show their value, the first locked one shows its value and the level
  // that unlocks it, and later ones hide the value. With thresholds 5, 10 and 15 at level 7, the
  // first is plain, the second is a preview and the third shows question marks. This relies on the
  // table listing thresholds in rising order.
  bool firstLocked = true;
  for (std::size_t i = 0; i < extraRows_.size(); ++i) {
    if (!extraRows_[i]) continue;
    extraRows_[i].node()->SetActive(i < extras.size());
    if (i >= extras.size()) continue;
    const GatedValue& e = extras[i];
    const AttrLine line = AttrText::Shown(host.log, e.id, e.value);
    if (part->level >= e.threshold) {
      SetText(extraRows_[i], FillPattern("%s<color=#00B610FF>%s</color>", {line.label, line.value}));
    } else if (firstLocked) {
      firstLocked = false;
      SetText(extraRows_[i], FillPattern("%s<color=#00B610FF>%s</color><color=#FF4B00FF>(強化%s解鎖)</color>",
                                         {line.label, line.value, Num(e.threshold)}));
    } else {
      // The question marks are separate literals on purpose. Written together before the "<", the
      // last two would form the trigraph for an opening brace, which compilers following standards
      // before C++17 may replace. Adjacent literals are joined after that stage, so the text comes
      // out whole.
      SetText(extraRows_[i], FillPattern("?"
                                         "?"
                                         "?<color=#FF4B00FF>(強化%s解鎖)</color>",
                                         {Num(e.threshold)}));
    }
  }
  // At the top level there is no next step to price, so the costs are hidden and the cells are
  // left unfilled.
  const bool atCap = part->level >= client.Get<Parser>().Records().Rows().ArtpartMaxStrKey();
  SetShown(strongCosts_, !atCap);
  if (atCap) return;
  const std::vector<int64_t> cost = StrongCost(*part);
  const int64_t items[3] = {part->id, kMoldstone, kGold};
  for (std::size_t i = 0; i < strongCostCells_.size(); ++i) {
    SetShown(strongCostCells_[i].node, i < cost.size());
    if (i < cost.size()) FillCostCell(strongCostCells_[i], items[i], cost[i]);
  }
}

void ArtifactPanel::FillCostCell(CostCell& cell, int64_t item, int64_t amount) {
  // The cell's tap handler reads this name back as the item id, so it has to be written whenever
  // the cell changes its item.
  if (host::Node* node = cell.node.get()) node->name = Num(item);
  if (auto view = ItemView::New(client, item)) {
    SetSprite(cell.pic, view->GetPic(true));
    SetSprite(cell.frame, view->GetFrame());
    SetSprite(cell.bg, view->GetBg());
  }
  const std::string figure = ConvertNum(static_cast<double>(amount));
  // The comparison uses the exact amount, not the converted figure, so the colour stays right even
  // where the displayed number is shortened.
  SetText(cell.count, Held(item) < amount ? FillPattern(kRed, {figure}) : figure);
}

void ArtifactPanel::FlushArtPartTopInfo() {
  const ArtifactComBean* part = lastTab_ && curViewPartId_ ? Part(*lastTab_, *curViewPartId_) : nullptr;
  if (!part) {
    host.log.LogError("FlushArtPartTopInfo error, partId is nil");
    return;
  }
  const AttrMap& next = part->GetNextStrongLevelAttrs();
  std::size_t row = 0;
  // The rows follow the part's current attributes. Attributes beyond the number of rows are not
  // shown, and the loop after this one hides the rows that remain.
  for (const auto& [attr, v] : part->attrs) {
    if (row >= strongRows_.size()) break;
    ValueRow& r = strongRows_[row++];
    SetShown(r.node, true);
    SetText(r.label, BattleAttrs::GetShortAttr(host.log, attr));
    SetText(r.value, BattleAttrs::GetAttrNumShow(host.log, attr, v).value_or(""));
    const auto it = next.find(attr);
    SetText(r.next,
            BattleAttrs::GetAttrNumShow(host.log, attr, it == next.end() ? v : it->second).value_or(""));
  }
  for (; row < strongRows_.size(); ++row) SetShown(strongRows_[row].node, false);
}

void ArtifactPanel::FlushPartStarShow() {
  const ArtifactComBean* part = lastTab_ && curViewPartId_ ? Part(*lastTab_, *curViewPartId_) : nullptr;
  if (!part || !part->info) {
    host.log.LogError("FlushPartStarShow error, artId or partId is nil");
    return;
  }
  const bool cap = AtStarCap(*part);
  // Clamped because it indexes the rate table directly below. A quality of 0 is allowed here,
  // while TryCost treats it as having no price.
  const std::size_t q = static_cast<std::size_t>(std::clamp<int64_t>(part->info->quality, 0, kMaxQuality));
  SetText(starName_, GetItemName(host.log, client.Get<Parser>().Rows(), part->id));
  SetText(starRate_,
          FillPattern("暴擊率%s%%", {part->value ? host::FormatNumber(part->value->rate[q]) : "0"}));
  SetText(starTotal_, FillPattern("+%s%%", {part->value ? host::FormatNumber(part->value->attupall) : "0"}));
  const ArtpartstupRow* next =
      cap ? nullptr : client.Get<Parser>().Records().Rows().Artpartstup(part->key + 1);
  SetText(starNext_, next ? FillPattern("升星成長+%s%%", {host::FormatNumber(next->attup)}) : "");
  SetShown(tries_, !cap);
  if (!cap) {
    const int64_t c = TryCost(*part), held = Held(kAgate);
    // The figure before the slash is what the player holds, red when it is short. With 30 agate
    // and a price of 5, the single try reads 30/5 in the normal colour, while the ten tries read
    // 30/50 with the 30 in red.
    const auto owned = [&](int64_t need) { return held < need ? FillPattern(kRed, {Num(held)}) : Num(held); };
    SetText(cost01_, owned(c) + "/" + Num(c));
    SetText(cost10_, owned(10 * c) + "/" + Num(10 * c));
  }
  // A star takes 8 steps of 10 points, so the bar covers 80 points. Step 3 with 5 points gives 35
  // / 80 = 0.4375. ApplyStar uses the same formula for both ends of the animation.
  if (fill_) fill_->fillAmount = static_cast<double>(part->step * 10 + part->point) / 80.0;
  if (auto view = ItemView::New(client, part->id)) SetSprite(starPic_, view->GetPic(true));
  starStars_.ShowAll(part->star);
  steps_.ShowAll(part->step);
}

void ArtifactPanel::OnPartStrongBtn() {
  // These two tests guard the optionals that the rules of the strengthen step dereference, so they
  // must come before Tap.
  if (!lastTab_) {
    host.log.LogError("OnPartStrongBtn error, lastTab is nil");
    return;
  }
  if (!curViewPartId_) {
    host.log.LogError("OnPartStrongBtn error, curViewPartId is nil");
    return;
  }
  if (strong_) strong_->Tap();
}

void ArtifactPanel::OnPartStarUpBtn(std::string_view buttonName) {
  using protocol::RequestArtcomUp;
  // The mode comes from the node's name, and 0 marks a name that is neither button, which is
  // logged and sends nothing.
  const int64_t mode = buttonName == "btn01"   ? RequestArtcomUp::kOneTry
                       : buttonName == "btn10" ? RequestArtcomUp::kTenTries
                                               : 0;
  if (mode == 0) {
    host.log.LogError("OnPartStarUpBtn error,mode is zero,name:" + std::string(buttonName));
    return;
  }
  if (!lastTab_) {
    host.log.LogError("OnPartStarUpBtn error, lastTab is nil");
    return;
  }
  if (!curViewPartId_) {
    host.log.LogError("OnPartStarUpBtn error, curViewPartId is nil");
    return;
  }
  const ArtifactComBean* part = Part(*lastTab_, *curViewPartId_);
  if (!part || !star_) return;
  if (AtStarCap(*part)) {
    client.overlay().Toast("星級已達最大");
    return;
  }
  // The full price is settled here and used three times: for the check below, in the context and
  // as the payment. The three cannot drift apart.
  const int64_t cost = TryCost(*part) * (mode == RequestArtcomUp::kTenTries ? 10 : 1);
  if (Held(kAgate) < cost) {
    client.overlay().Toast("瑪瑙石不足");
    return;
  }
  // A snapshot of the part before the tries. ApplyStar needs the old total to judge the reply, and
  // the old star, step and point to draw the change, because the part's own fields will have moved
  // on by then.
  PartCtx ctx{.artId = *lastTab_,
              .partId = part->id,
              .mode = mode,
              .cost = cost,
              .oldTotal = part->total,
              .oldPoint = part->point,
              .oldStep = part->step,
              .oldStar = part->star,
              .oldLevel = part->level};
  // Start takes a request that is already built, where Tap is used for the steps that have checks
  // and a build rule.
  star_->Start(
      {{RequestArtcomUp{.mode = mode, .artid = *lastTab_, .comid = part->id}}, ctx, {{kAgate, cost}}});
}

// Judges the reply, applies the gain, then prepares what AnimateStar and the result popups show.
// The reply carries the part's new total, not the gain, so the gain is the difference from the
// total captured at the tap.
void ArtifactPanel::ApplyStar(const protocol::ArtcomUpReply& reply, const PartCtx& ctx) {
  const int64_t tries = ctx.mode == protocol::RequestArtcomUp::kTenTries ? 10 : 1;
  const char* fault = nullptr;
  // From an old total of 100, one try may report 100 to 102 and ten tries 100 to 120. A missing
  // total is refused too, and has to be tested first because the comparisons dereference it.
  if (!reply.star || *reply.star < ctx.oldTotal || *reply.star > ctx.oldTotal + 2 * tries) {
    fault = "star is not a whole number from the part's points to two a try above them";
  } else if (ctx.mode == protocol::RequestArtcomUp::kTenTries) {
    int64_t sum = 0;
    // The list is read only if it is present and well formed; the dereference in the loop depends
    // on this.
    bool ok = reply.stars.has_value() && !reply.starsMalformed;
    if (ok)
      for (int64_t g : *reply.stars) {
        ok = ok && (g == 1 || g == 2);
        sum += g;
      }
    // A rise from 100 to 113 needs gains that add up to 13. If they did not, the lines of the
    // ten-try popup would end at a different step from the part itself.
    if (!ok || sum != *reply.star - ctx.oldTotal)
      fault = "stars is not a list of 1s and 2s adding up to the gain";
  }
  if (fault) {
    error(host.log, std::string("the reply RequestArtcomUp: ") + fault + "; no points applied to the part " +
                        Num(ctx.partId));
    starChanged_ = false;
    return;
  }
  const int64_t gain = *reply.star - ctx.oldTotal;
  client.Get<GameUser>().ArtPartPoint(ctx.partId, gain);
  // Looked up after the points went in, so star, step and point are the new values, to be set
  // against the old ones in the context.
  const ArtifactComBean* part = Part(ctx.artId, ctx.partId);
  if (!part) return;
  lastGain_ = gain;
  starChanged_ = part->star != ctx.oldStar;
  // The animation's ends are stored in fields because with ten tries it starts much later, when
  // the player closes the result popup and the context is gone.
  partStarUpFrom_ = static_cast<double>(ctx.oldStep * 10 + ctx.oldPoint) / 80.0;
  partStarUpTo_ = static_cast<double>(part->step * 10 + part->point) / 80.0;
  partStarUpStepFrom_ = ctx.oldStep;
  partStarUpStepTo_ = part->step;
  // From here on it is just drawing. The points stay applied when the screen is closed or another
  // part is selected.
  if (!open_ || curViewPartId_ != ctx.partId) return;
  if (starChanged_) {
    for (ListCell& cell : listCells_)
      if (cell.node && cell.node->name == Num(part->id)) cell.stars.ShowAll(part->star);
    if (auto view = ItemView::New(client, part->id)) {
      SetSprite(oneLeftPic_, view->GetPic(true));
      SetSprite(oneRightPic_, view->GetPic(true));
    }
    // Left is the part before the tries and right is the part now, matching the old and new values
    // in the rows below.
    oneLeftStars_.ShowAll(ctx.oldStar);
    oneRightStars_.ShowAll(part->star);
    const ArtifactContext actx{client.Get<Parser>().Records().Rows(), client.Get<GameUser>(), host.log};
    const AttrMap before = part->CaculateAttrsToStar(actx, ctx.oldStar).value_or(AttrMap{});
    const AttrMap after = part->CaculateAttrsToStar(actx, part->star).value_or(AttrMap{});
    std::size_t row = 0;
    for (const auto& [attr, v] : after) {
      if (row >= oneRows_.size()) break;
      ValueRow& r = oneRows_[row++];
      SetShown(r.node, true);
      SetText(r.label, BattleAttrs::GetShortAttr(host.log, attr));
      const auto it = before.find(attr);
      // An attribute that the new star brings for the first time has no earlier value and starts
      // from 0. This differs from the strengthen page, where a missing next value repeats the
      // current one.
      SetText(r.value,
              BattleAttrs::GetAttrNumShow(host.log, attr, it == before.end() ? 0 : it->second).value_or(""));
      SetText(r.next, BattleAttrs::GetAttrNumShow(host.log, attr, v).value_or(""));
    }
    for (; row < oneRows_.size(); ++row) SetShown(oneRows_[row].node, false);
    // After a single try the star-up popup appears at once. After ten it is filled here but waits
    // until the list of tries is closed.
    if (ctx.mode == protocol::RequestArtcomUp::kOneTry) SetShown(oneResult_, true);
  }
  if (ctx.mode != protocol::RequestArtcomUp::kTenTries) return;
  SetShown(tenResult_, true);
  // Records in the button's name whether a star was gained, which tells OnClosePartStarTenResult
  // to show the star-up popup next.
  if (host::Node* btn = tenBtn_.get()) btn->name = starChanged_ ? "btn_ok" : "btn";
  // Replays the gains one by one from the old point and step to find which try crossed a step.
  // From step 7 with 8 points, gains of 1 and 2 give 9, then 11: the second try leaves 1 point and
  // wraps to step 0 of the next star.
  int64_t point = ctx.oldPoint, step = ctx.oldStep;
  for (std::size_t t = 0; t < tenRows_.size(); ++t) {
    ValueRow& r = tenRows_[t];
    // The list was proved present by the check for ten tries above, so it can be dereferenced
    // here. Rows beyond its length are hidden.
    const bool shown = t < reply.stars->size();
    SetShown(r.node, shown);
    if (!shown) continue;
    const int64_t g = (*reply.stars)[t];
    point += g;
    std::string text = FillPattern("第%s次", {Num(static_cast<int64_t>(t + 1))});
    if (point >= 10) {
      point -= 10;
      step += 1;
      if (step >= 8) {
        step = 0;
        // Naming the part's final star is right for whichever try reached it: the gains add up to
        // at most 20 points and a star takes 80, so one batch cannot cross two stars.
        text = FillPattern("升至%s星%s階", {Num(part->star), Num(step)});
      } else {
        text = FillPattern("升至%s階", {Num(step)});
      }
    }
    SetText(r.label, text);
    SetText(r.value, g == 2 ? "<color=#FF4B00FF>+2</color>" : "+1");
  }
}

void ArtifactPanel::AnimateStar(bool tenResult) {
  const double duration = tenResult ? 1.0 : 0.3;
  if (tenResult && Shown(tenResult_)) return;  // runs when the ten-result popup closes
  // The period of 1 is a full bar. When a star is gained the end lies below the start, and the
  // fill then runs up to full and goes on from empty instead of moving backwards.
  TweenNum(partStarUpFrom_, partStarUpTo_, 1, duration, [this](double v) {
    if (fill_) fill_->fillAmount = v;
  });
  // A gain of 2 from a single try is the critical result. With ten tries the rows mark each such
  // gain themselves.
  if (!tenResult && lastGain_ == 2) SetShown(critTip_, true);
  if (partStarUpStepFrom_ != partStarUpStepTo_ || starChanged_) {
    int64_t s = partStarUpStepFrom_;
    // Lights the arrow of each step passed, up to and including the one reached. Step s lights
    // index s - 1, and step 0, a completed star, lights the last arrow. From 6 to 1 the indexes
    // are 6, 7 and 0. The counter limits the walk to one lap.
    for (int guard = 0; guard < 8; ++guard) {
      s = (s + 1) % 8;
      const std::size_t arrow = s == 0 ? 7 : static_cast<std::size_t>(s - 1);
      if (host::Node* a = stepArrows_[arrow].get())
        if (host::Node* fx = a->FindChild("Fx")) fx->SetActive(true);
      if (s == partStarUpStepTo_) break;
    }
  }
}

void ArtifactPanel::OnClosePartStarTenResult() {
  // Read before the popup is hidden; it is true when the last ten tries gained a star.
  const bool ok = tenBtn_ && tenBtn_->name == "btn_ok";
  // Must come before AnimateStar, which returns without doing anything while this popup is shown.
  SetShown(tenResult_, false);
  if (ok) SetShown(oneResult_, true);
  AnimateStar(true);
}

void ArtifactPanel::ShowStrongSuccess(int64_t artId, int64_t partId, int64_t level) {
  // The reply may arrive after the player has closed the popup or moved on, and the tip would then
  // name the wrong part.
  if (!open_ || curViewPartId_ != partId || lastTab_ != artId) return;
  const ArtifactComBean* part = Part(artId, partId);
  if (!part || !part->info) return;
  SetShown(resultTip_, true);
  if (auto view = ItemView::New(client, partId)) SetSprite(resultTipPic_, view->GetPic(true));
  // The delayed call below belongs to this lifetime, so it is renewed before each scheduling and
  // every success has its own owner for the call.
  tipLife_.Renew();
  host.tween.DelayedCall(1.5,
                         [this, artId, partId, level] {
                           SetShown(resultTip_, false);
                           // Looked up again by id, because a second and a half has passed since
                           // the pointer above was fetched.
                           const ArtifactComBean* p = Part(artId, partId);
                           if (!p || !p->info || !open_) return;
                           for (const GatedValue& e : p->info->advatt) {
                             // An extra counts as newly unlocked when its threshold equals the
                             // level just reached. Going from 4 to 5 announces the one with
                             // threshold 5 and passes over those unlocked earlier; one is
                             // announced at most.
                             if (e.threshold != level) continue;
                             const AttrLine line = AttrText::Shown(host.log, e.id, e.value);
                             SetShown(proResult_, true);
                             SetText(proResultText_, FillPattern("%s+%s", {line.label, line.value}));
                             for (std::size_t i = 0; i < proHeroes_.size(); ++i) {
                               const bool shown = i < p->info->advtag.size();
                               SetShown(proHeroes_[i].node, shown);
                               if (!shown) continue;
                               const int64_t hero = p->info->advtag[i];
                               if (auto view = HeroView::New(client, hero, hero, 1, 1, 1)) {
                                 SetSprite(proHeroes_[i].pic, view->GetPic());
                                 SetSprite(proHeroes_[i].frame, view->GetFrame());
                                 SetText(proHeroes_[i].name, view->GetName(true));
                               }
                             }
                             break;
                           }
                         },
                         {.owner = &tipLife_});
}

void ArtifactPanel::OnClosePartInfoPanel() {
  SetShown(partInfo_, false);
  // Besides forgetting the selection, this makes a late reply skip its drawing, since ApplyStar
  // and ShowStrongSuccess compare their captured part with this field.
  curViewPartId_.reset();
  curViewPartTab_.reset();
}

void ArtifactPanel::TweenNum(double from, double to, std::optional<double> period,
                             std::optional<double> duration, std::function<void(double)> step) {
  if (!open_) return;
  if (!period || !duration) {
    host.log.LogError("TweenNum error,period or duration is nil");
    return;
  }
  // Tied to the while-enabled lifetime, so the tween does not carry on into the next time the
  // screen is shown. The callback is moved into the coroutine, which has to keep it beyond this
  // call.
  host.coroutines.Start(whileEnabled(), RunTweenNum(from, to, *period, *duration, std::move(step)));
}

// The parameters are taken by value because the coroutine frame keeps them across frames, after
// the caller's own variables are gone.
host::Coroutine ArtifactPanel::RunTweenNum(double from, double to, double period, double duration,
                                           std::function<void(double)> step) {
  // A start above the end means the value must pass the period once. From 0.95 to 0.05 with period
  // 1 the distance is 0.05 + 1 - 0.95 = 0.1. A duration of zero or less gives rate 0, and the
  // value then jumps to the end on the first frame.
  const double rate =
      duration > 0 ? (from <= to ? (to - from) / duration : (to + period - from) / duration) : 0;
  step(from);
  double elapsed = 0;
  while (open_) {
    co_await host::WaitFrames(1);
    // The screen can close during the wait, so the flag is tested again before the callback
    // touches its nodes.
    if (!open_) co_return;
    elapsed += host.time.deltaTime;
    // The last frame uses the end value itself, so neither rounding nor a long frame can leave the
    // value short of it or beyond it.
    double v = elapsed >= duration ? to : from + rate * elapsed;
    // Brings a value past the period back into range: 1.02 becomes 0.02. A period of zero or less
    // turns the wrapping off and keeps fmod from a zero divisor.
    if (period > 0 && v >= period) v = std::fmod(v, period);
    step(v);
    if (elapsed >= duration) co_return;
  }
}

}  // namespace client
