// The line-up screen's fate and awakening tabs, and the rune popup: the fate bar with its attempt and
// sure fate, the awakening stages, the four rune slots, the rune combine, the inlay and the awakening.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/heroes/FormationCases.h"
#include "client/view/heroes/FormationPanel.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {

constexpr std::string_view kFate = "FormationPage/Body/Case/境界/Attribute";
constexpr std::string_view kGift = "FormationPage/Body/Case/覺醒/Attribute";
// The stats, gains and a short figure take the tabs' shared colours (FormationCases.h); the fate tab's
// direct-upgrade count alone is gold.
constexpr std::string_view kGold = "<color=#B98411FF>";
// The stat labels in the order the tabs show them, and the fate bonus keys of each.
constexpr std::array<std::string_view, 4> kStatNames{"生命: ", "攻擊: ", "物防: ", "法防: "};
// Runs parallel to kStatNames and kStatNodes: index i picks the label, the child node and the
// bonus key of one stat, so the three arrays must be reordered together. Index 0 is the hp line
// and reads key 49.
constexpr std::array<int64_t, 4> kFateKeys{49, 48, 58, 57};
constexpr std::array<std::string_view, 4> kStatNodes{"Hp", "Atk", "Pd", "Md"};
// The awakening rows list their stats as atk, hp, pd, md; the tabs show hp, atk, pd, md.
constexpr std::array<std::size_t, 4> kShownOfRow{1, 0, 2, 3};
// The stage strip: where its content starts, how far one step of five levels moves it, and its bounds.
constexpr double kStripStart = 227.5, kStripStep = 115, kStripLeast = -580, kStripMost = 0;
constexpr double kSureFateFill = 0.2;

// An empty reference, or a node without a particle player, is passed over, so callers can fire an
// effect without testing for it first. Stop follows the same rule.
void Play(const host::NodeRef& fx) {
  if (host::Node* n = fx.get())
    if (auto* p = n->Get<host::ParticlePlayer>()) p->Play();
}
void Stop(const host::NodeRef& fx) {
  if (host::Node* n = fx.get())
    if (auto* p = n->Get<host::ParticlePlayer>()) p->Stop();
}
// The slider is looked up on each call rather than kept. The result is null when the node is gone
// or carries no slider, and callers test for that.
host::Slider* SliderOf(const host::NodeRef& node) {
  host::Node* n = node.get();
  return n ? n->Get<host::Slider>() : nullptr;
}

// The value of a key in a flat list of key and value pairs; 0 when the key is absent.
double PairValue(const ConfigValue& pairs, int64_t key) {
  // Steps over whole pairs: with 48, 5, 49, 7 and key 49, the match is at i = 2 and the result is
  // 7. The test is written i + 1 < Size because the index is unsigned; an empty list ends the loop
  // at once, and a last key without a value is ignored. The first match wins.
  for (std::size_t i = 0; i + 1 < pairs.Size(); i += 2)
    if (pairs.At(i).Int() == key) return pairs.At(i + 1).Number().value_or(0);
  return 0;
}

// The chance text of a fill of the fate bar.
std::string ChanceText(double fill) {
  // The bounds are strict, so a fill of exactly 0.25 still reads as the lowest chance and exactly
  // 0.75 as the second highest. A bar at 60 of 100 gives 0.6 and "一般概率".
  const std::string_view level = fill > 0.75   ? "較高概率"
                                 : fill > 0.5  ? "一般概率"
                                 : fill > 0.25 ? "低概率"
                                               : "很低概率";
  return "當前有 " + std::string(kGold) + std::string(level) + "</color> 直接升級";
}

// The column suffix of a hero type: 1 for types 1 and 2, 2 for types 3 and 4.
std::optional<std::string> TypeColumn(int64_t type) {
  // The suffix is appended to the Gift columns "levelup" and "fwcost", so a hero of type 3 reads
  // "levelup2" and "fwcost2". Other types give nothing, which GiftRowsOf logs and refuses.
  if (type == 1 || type == 2) return "1";
  if (type == 3 || type == 4) return "2";
  return std::nullopt;
}

// Four whole numbers of a row's list, or nothing.
std::optional<std::array<double, 4>> Four(const ConfigValue& list) {
  // All or nothing: a short list, or one entry that is not a number, voids the whole result, so
  // callers never compute with a partly filled array. Entries after the fourth are ignored.
  if (list.Size() < 4) return std::nullopt;
  std::array<double, 4> out{};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto v = list.At(i).Number();
    if (!v) return std::nullopt;
    out[i] = *v;
  }
  return out;
}

}  // namespace

FormationGiftCase::FormationGiftCase(FormationPanel& panel) : p_(panel) {}
FormationGiftCase::~FormationGiftCase() = default;

// ---- building ----

void FormationGiftCase::Bind(host::Binder& b) {
  // g is this same object seen as its state base, so g.slots and slots name one member. The other
  // methods use the alias in the same way.
  FormationGiftCaseState& g = *this;
  own_.fuwen = b.Require("Fuwen");
  const std::string fate(kFate);
  b.Tap(fate + "/StoneBtn",
        [this](host::Node&) { AuxExPanelOnOpenHeroGet(p_.client, GameConst::fateStone); });
  g.fateStones = b.Require<host::Text>(fate + "/StoneBtn/Count");
  g.fateBtn = b.Tap(fate + "/FateBtn", [this](host::Node&) { OnFateUpClick(); });
  g.fateBtnText = b.Require<host::Text>(fate + "/FateBtn/Text");
  g.onceFateBtn = b.Tap(fate + "/OnceFateBtn", [this](host::Node&) { OnOnceFateUpClick(); });
  g.fateBar = b.Require(fate + "/Bar");
  g.fateBarText = b.Require<host::Text>(fate + "/Bar/Text");
  g.fateBarFx = b.Require(fate + "/Bar/Fx");
  g.fateChance = b.Require<host::Text>(fate + "/Chance");
  g.fateMax = b.Require(fate + "/Max");
  g.fateFx = b.Require(fate + "/Fx");
  // The current and the next level share one child layout below "Cur" and "Next", so a single loop
  // binds both. A child added to one block is then required in the other as well.
  for (auto [block, name] : {std::pair{&g.fateCur, "Cur"}, std::pair{&g.fateNext, "Next"}}) {
    const std::string at = fate + "/" + name;
    block->node = b.Require(at);
    block->level = b.Require<host::Text>(at + "/Level");
    block->skill1 = b.Require<host::Text>(at + "/Skill1");
    block->skill2 = b.Require<host::Text>(at + "/Skill2");
    for (std::size_t i = 0; i < 4; ++i)
      block->stats[i] = b.Require<host::Text>(at + "/" + std::string(kStatNodes[i]));
  }

  const std::string gift(kGift);
  g.stagesContent = b.Require(gift + "/Stages/Content");
  g.stageTemplate = b.Require(gift + "/Stages/Content/Stage");
  // Only the references are dropped here. The empty list no longer matches the panel's stage
  // count, which makes PaintGiftStages copy the template bound just above for the new nodes.
  g.stages.clear();
  g.runeArea = b.Require(gift + "/Runes");
  for (std::size_t i = 0; i < g.slots.size(); ++i) {
    const std::string at = gift + "/Runes/" + std::to_string(i + 1);
    FormationRuneSlot& slot = g.slots[i];
    // The handler keeps only the index and reads the slot at the moment of the tap, so it follows
    // whatever tap and id FlushGiftCase wrote last. The nodes are named from 1 while the array
    // counts from 0.
    slot.node = b.Tap(at, [this, i](host::Node&) {
      const FormationRuneSlot& s = slots[i];
      switch (s.tap) {
        case FormationRuneSlot::Tap::Popup:
          OnEquipFuWenClick(1, s.id);
          break;
        case FormationRuneSlot::Tap::WhereToGet:
          OnEquipFuWenClick(2, s.id);
          break;
        case FormationRuneSlot::Tap::Details:
          AuxExPanelShowItemDetails(p_.client, s.id);
          break;
        case FormationRuneSlot::Tap::None:
          break;
      }
    });
    slot.frame = b.Require(at + "/Frame");
    slot.name = b.Require<host::Text>(at + "/Name");
    slot.add = b.Require(at + "/Add");
  }
  g.giftDes = b.Require<host::Text>(gift + "/Des");
  g.giftLevel = b.Require<host::Text>(gift + "/Level");
  g.giftPrice = b.Require<host::Text>(gift + "/Price");
  g.priceNode = b.Require(gift + "/Price");
  g.nextNode = b.Require(gift + "/Next");
  for (std::size_t i = 0; i < 4; ++i) {
    g.giftCur[i] = b.Require<host::Text>(gift + "/Cur/" + std::string(kStatNodes[i]));
    g.giftNext[i] = b.Require<host::Text>(gift + "/Next/" + std::string(kStatNodes[i]));
  }
  // Kind 2 is the awakening and kind 1, on the popup's inlay button, sets a rune. Both go through
  // RequestInlayFuWen and the one wakeup step.
  g.giftUpBtn = b.Tap(gift + "/GiftUpBtn", [this](host::Node&) { RequestInlayFuWen(2); });
  g.giftMax = b.Require(gift + "/Max");
  g.giftFx = b.Require(gift + "/Fx");

  TapBack(b, "Fuwen/Bg", [this](host::Node&) { HideFuWenDetails(); });
  g.popupFrame = b.Require("Fuwen/Frame");
  g.popupIcon = b.Require("Fuwen/Icon");
  g.popupMask = b.Require("Fuwen/Mask");
  g.popupName = b.Require<host::Text>("Fuwen/Name");
  g.popupCount = b.Require<host::Text>("Fuwen/Count");
  g.popupDes = b.Require<host::Text>("Fuwen/Des");
  // popupId is read when the button is tapped, so the request is for the item ShowFuWenDetails
  // drew last, not for the value at binding.
  g.inlayBtn = b.Tap("Fuwen/InlayBtn", [this](host::Node&) { RequestInlayFuWen(1, popupId); });
  g.combineBtn = b.Tap("Fuwen/CombineBtn", [this](host::Node&) { CombineFuWen(); });

  // The steps outlive a rebuilt panel: a reply still pending reaches the one it was sent by.
  if (!g.page) BuildGiftSteps();
}

// The page has to be made first: each of the four builders passes *g.page to its step. All four
// therefore share one redraw callback, DrawGiftPage.
void FormationGiftCase::BuildGiftSteps() {
  FormationGiftCaseState& g = *this;
  g.page = std::make_unique<PageRedraw>([this] { DrawGiftPage(); });

  BuildFateUpStep();
  BuildSureFateStep();
  BuildWakeupStep();
  BuildCombineStep();
}

// A fate action is for the hero selected at the tap, at its line-up position then.
std::optional<FateContext> FormationGiftCase::FateTarget() const {
  // GiftHero has already found this id in battleHerosPos and matched it to the live record, so
  // reading hid and calling at() below cannot fail. The fate and the click price are recorded with
  // the target because the live values may differ by the time the reply is applied.
  const HeroBean* hero = GiftHero(p_.curHeroInfo);
  if (!hero) return std::nullopt;
  const std::optional<ConfigRow> row = p_.client.Get<Parser>().GetStateUp(hero->fate);
  const std::optional<int64_t> click = row ? row->Int("click") : std::nullopt;
  if (!click) return std::nullopt;
  return FateContext{GrowthTarget{*hero->hid, p_.battleHerosPos.at(*hero->hid)}, hero->fate, *click};
}

// The attempt and the sure fate are both built on p_.isFateUp, unlike the awakening, which uses
// p_.isGiftUp. The reply carries the hero's resulting fate, which is checked against the live
// record before anything is changed or charged.
void FormationGiftCase::BuildFateUpStep() {
  FormationGiftCaseState& g = *this;
  using FateStep = GrowthStep<protocol::RequestHeroFate, FateContext>;
  g.fateUp = std::make_unique<FateStep>(
      p_.client, *g.page, p_.isFateUp,
      FateStep::Rules{
          .checks = {{[this] { return FateButtonsOpen().first; }, ""}},
          .build = [this]() -> std::optional<FateStep::Send> {
            // The context is made here and travels with the request. Selecting another hero while
            // the reply is pending does not redirect it: the apply function works from ctx, not
            // from the selection.
            const std::optional<FateContext> ctx = FateTarget();
            if (!ctx) return std::nullopt;
            return FateStep::Send{{protocol::RequestHeroFate{.hid = ctx->target.hid}}, *ctx, {}};
          },
          .apply =
              [this](const protocol::HeroFateReply& r, FateContext& ctx, std::size_t, Deductions& pay) {
                // When the hero has left the recorded position, the reply is dropped as a whole:
                // no level, no experience and no deduction of stones.
                const HeroBean* hero = GiftHeroAt(ctx.target);
                if (!hero) return;
                // The server's fate is never below the hero's nor above the cap: such a reply changes
                // nothing.
                if (r.fate < hero->fate || r.fate > GameConst::maxFate) {
                  error(p_.host.log,
                        "RequestHeroUp: fate " + std::to_string(r.fate) + " is " +
                            (r.fate < hero->fate ? "below the hero's " + std::to_string(hero->fate)
                                                 : "above " + std::to_string(GameConst::maxFate)));
                  return;
                }
                // Taken before the live record is updated. An attempt may well not raise the
                // level: a hero at fate 3 with a reply of 3 gains 0, yet the new experience is
                // stored and the stones are still deducted. Only a gain above 0 plays the effects.
                const int64_t gained = r.fate - hero->fate;
                p_.client.Get<GameUser>().BattleHeroFateUp(ctx.target.pos, gained, r.fateexp, r.fateCost);
                // The deduction uses the click price recorded at the tap. Looking it up again here
                // could read the row of the level just reached.
                pay.push_back({GameConst::fateStone, ctx.click});
                if (gained > 0 && GiftStillShown(ctx.target)) {
                  Play(fateFx);
                  Play(fateBarFx);
                }
              },
          .finished = {},
          .refused = {}});
}

// Differs from the attempt in two ways: the level gained is a fixed 1 instead of being worked out
// from the reply, and the stones deducted are the number the reply names instead of a price kept
// in the context.
void FormationGiftCase::BuildSureFateStep() {
  FormationGiftCaseState& g = *this;
  using SureStep = GrowthStep<protocol::RequestHeroSureFate, FateContext>;
  g.sureFate = std::make_unique<SureStep>(
      p_.client, *g.page, p_.isFateUp,
      SureStep::Rules{
          .checks = {{[this] { return FateButtonsOpen().second; }, ""}},
          .build = [this]() -> std::optional<SureStep::Send> {
            const std::optional<FateContext> ctx = FateTarget();
            if (!ctx) return std::nullopt;
            return SureStep::Send{{protocol::RequestHeroSureFate{.hid = ctx->target.hid}}, *ctx, {}};
          },
          .apply =
              [this](const protocol::HeroSureFateReply& r, FateContext& ctx, std::size_t, Deductions& pay) {
                const HeroBean* hero = GiftHeroAt(ctx.target);
                if (!hero) return;
                // Since the gain is a fixed 1, a hero at the cap would be pushed to maxFate + 1.
                // The reply is logged and dropped before the record or the stones are touched.
                if (hero->fate >= GameConst::maxFate) {
                  error(p_.host.log,
                        "RequestHeroUp: a sure fate for a hero at fate " + std::to_string(hero->fate));
                  return;
                }
                p_.client.Get<GameUser>().BattleHeroFateUp(ctx.target.pos, 1, r.fateexp, r.fateCost);
                pay.push_back({GameConst::fateStone, r.stones});
                // From here on there is only display. The record and the deduction above are done
                // whether or not the hero is still on screen.
                if (!GiftStillShown(ctx.target)) return;
                Play(fateFx);
                // The bar fills from where it stands, then takes the new level's fill.
                host::Slider* bar = SliderOf(fateBar);
                if (!bar) return;
                // While this tween runs, FlushFateCase leaves the slider alone through its
                // IsTweening test, so a redraw does not make the bar jump. The final FlushFateCase
                // then sets the fill of the new level, which is usually well below 1.
                p_.host.tween.Number(bar->value(), 1, kSureFateFill,
                                     [this](double v) {
                                       // The slider is fetched anew for each value because the
                                       // node may have gone since the tween began.
                                       if (host::Slider* s = SliderOf(fateBar)) s->SetValueWithoutNotify(v);
                                     },
                                     {.onComplete =
                                          [this] {
                                            // Without the tab test, a player who changed tabs
                                            // during the fill would get the fate tab's header
                                            // applied over the tab now open.
                                            if (p_.curTab == "境界") FlushFateCase();
                                            Play(fateBarFx);
                                          },
                                      .owner = &p_.whileEnabled(),
                                      .link = fateBar.get()});
              },
          .finished = {},
          .refused = {}});
}

// One request type serves two actions. ctx.slot tells them apart: kAwaken raises the stage and
// costs ctx.price stones, while 1 to 4 sets ctx.rune into that slot and costs one rune. The input
// comes from pendingGift, which RequestInlayFuWen fills just before the tap; the second check
// dereferences it and so must stay behind the first.
void FormationGiftCase::BuildWakeupStep() {
  FormationGiftCaseState& g = *this;
  using WakeStep = GrowthStep<protocol::RequestHeroWakeup, GiftContext>;
  g.wakeup = std::make_unique<WakeStep>(
      p_.client, *g.page, p_.isGiftUp,
      WakeStep::Rules{
          .checks = {{[this] { return pendingGift.has_value(); }, ""},
                     {[this] { return GiftStepAllowed(*pendingGift); }, ""}},
          .build = [this]() -> std::optional<WakeStep::Send> {
            // Copied, because RequestInlayFuWen clears pendingGift as soon as Tap returns. The
            // reply is applied from this copy.
            const GiftContext ctx = *pendingGift;
            return WakeStep::Send{
                {protocol::RequestHeroWakeup{.hid = ctx.target.hid, .rune = ctx.slot}}, ctx, {}};
          },
          .apply =
              [this](const protocol::HeroWakeupReply&, GiftContext& ctx, std::size_t, Deductions& pay) {
                const HeroBean* hero = GiftHeroAt(ctx.target);
                if (!hero) return;
                GameUser& user = p_.client.Get<GameUser>();
                if (ctx.slot == protocol::RequestHeroWakeup::kAwaken) {
                  user.BattleHeroGiftUp(ctx.target.pos);
                  pay.push_back({GameConst::giftStone, ctx.price});
                  if (GiftStillShown(ctx.target)) Play(giftFx);
                  // Read again after the update, so that the test below sees the new stage. The
                  // result can be null, hence the check before gift is read.
                  hero = GiftHeroAt(ctx.target);
                  // An equality, so the new model and the promotion panel appear on the one step
                  // that reaches maxGift and not on stages beyond it. The strip is refreshed
                  // before the model is changed.
                  if (hero && hero->gift == GameConst::maxGift) {
                    p_.FlushScr();
                    p_.changes_.ShowChangedHeroModel(*hero, ctx.target.pos);
                    AuxExPanelShowPromoteHero(p_.client, *hero);
                  }
                } else {
                  // Slots count from 1 in the request and from 0 in giftrunes: slot 3 is
                  // giftrunes[2]. A slot already filled is left as it is, and no rune is deducted.
                  if (hero->giftrunes[static_cast<std::size_t>(ctx.slot - 1)] != 0) {
                    error(p_.host.log,
                          "RequestHeroWakeup: slot " + std::to_string(ctx.slot) + " already holds a rune");
                    return;
                  }
                  user.BattleHeroInlayFuWen(ctx.target.pos, ctx.slot, ctx.rune);
                  pay.push_back({ctx.rune, 1});
                }
                // GiftHeroAt keeps its line for a hero gone from the position.
                if (GiftHeroAt(ctx.target) && GiftStillShown(ctx.target))
                  p_.cases_.ShowStatGains(
                      giftCur, ctx.target,
                      HeroNote{ctx.stats[0], ctx.stats[1], ctx.stats[2], ctx.stats[3], 0});
              },
          // Whatever the reply, and after a dropped connection too, the popup closes.
          .finished = [this](const GiftContext&, const GrowthOutcome&) { HideFuWenDetails(); },
          .refused = {}});
}

// This step runs on p_.whileEnabled() rather than on p_.isGiftUp, so its first check is what keeps
// a combine from starting while an inlay or awakening is pending. The second check proves the
// count exists, which the build function relies on when it dereferences CombineCount.
void FormationGiftCase::BuildCombineStep() {
  FormationGiftCaseState& g = *this;
  using CombineStep = GrowthStep<protocol::RequestComposition, CombineContext>;
  g.combine = std::make_unique<CombineStep>(
      p_.client, *g.page, p_.whileEnabled(),
      CombineStep::Rules{
          .checks = {{[this] { return !p_.isGiftUp.Busy(); }, ""},
                     {[this] { return CombineCount(pendingFragment).has_value(); }, ""},
                     {[this] {
                        // A missing count would be compared as 0, which an empty stock also meets.
                        // The check before this one is what turns that case away.
                        return p_.client.Get<GameUser>().GetItem(pendingFragment) >=
                               CombineCount(pendingFragment).value_or(0);
                      },
                      "碎片數量不足"}},
          .build = [this]() -> std::optional<CombineStep::Send> {
            // The fragment and its count are fixed for this request, so the deduction later
            // matches what was asked for even if the popup has moved to another item.
            const int64_t fragment = pendingFragment;
            return CombineStep::Send{{protocol::RequestComposition{.item = fragment}},
                                     CombineContext{fragment, *CombineCount(fragment), std::nullopt},
                                     {}};
          },
          .apply =
              [this](const protocol::CompositionReply& r, CombineContext& ctx, std::size_t, Deductions& pay) {
                // A rune's id is its fragment's id less 1: fragment 1201 must yield 1200. An
                // absent id also compares as unequal, so it ends in this branch and the
                // dereferences of r.id below are reached only with a value.
                if (r.id != ctx.fragment - 1) {
                  error(p_.host.log, "RequestComposition: item.id " +
                                         (r.id ? std::to_string(*r.id) : "absent") + " is not the rune " +
                                         std::to_string(ctx.fragment - 1));
                  return;
                }
                pay.push_back({ctx.fragment, ctx.count});
                p_.client.Get<GameUser>().AddItem(*r.id, 1);
                // Set last and only on success. The finished handler reads it to decide whether
                // there is a rune to show.
                ctx.made = *r.id;
              },
          // The popup stays open: on the rune made, or on the fragment after a refusal.
          .finished =
              [this](const CombineContext& ctx, const GrowthOutcome&) {
                // ShowFuWenDetails makes the popup visible, so without the Shown test a popup the
                // player closed during the request would open again.
                if (ctx.made && Shown(own_.fuwen)) ShowFuWenDetails(*ctx.made);
              },
          .refused = {}});
}

// ---- what the tabs' actions share ----

const HeroBean* FormationGiftCase::GiftHero(const HeroBean& shown) const {
  // Turns the panel's copy of a hero into the live record. A copy without an id, or one whose id
  // is not in the line-up, gives null quietly; only a mismatch at the position is logged, by
  // GiftHeroAt.
  if (!shown.hid) return nullptr;
  const auto pos = p_.battleHerosPos.find(*shown.hid);
  if (pos == p_.battleHerosPos.end()) return nullptr;
  return GiftHeroAt(GrowthTarget{*shown.hid, pos->second});
}

// Looks the hero up by position and accepts it only if the id still matches, since another hero
// may stand there by the time a reply arrives. A non-null result therefore has its hid set. Each
// miss writes a log line, so the function is meant for cases where the hero is expected to be
// there.
const HeroBean* FormationGiftCase::GiftHeroAt(const GrowthTarget& target) const {
  const HeroBean* hero = p_.client.Get<GameUser>().GetBattleHeroByPos(target.pos);
  if (!hero || hero->hid != target.hid) {
    error(p_.host.log, "FormationPanel: hero " + std::to_string(target.hid) + " is no longer at position " +
                           std::to_string(target.pos));
    return nullptr;
  }
  return hero;
}

// Guards effects and gain notes only. A reply for a hero no longer selected still changes the
// records, but nothing plays over the hero now on screen.
bool FormationGiftCase::GiftStillShown(const GrowthTarget& target) const {
  return p_.IsShownNow() && p_.curHeroInfo.hid == target.hid;
}

void FormationGiftCase::DrawGiftPage() {
  if (!p_.IsShownNow()) return;
  // The strip and the selection take the live records again, then the current tab is drawn.
  p_.FlushScr();
  // scrIndex counts from 1, so index 1 is battleHeros[0]; a value outside the list keeps the
  // present selection. curHeroInfo is a copy and must be renewed before FlushTabs draws from it.
  if (p_.scrIndex >= 1 && p_.scrIndex <= static_cast<int64_t>(p_.battleHeros.size()))
    p_.curHeroInfo = p_.battleHeros[static_cast<std::size_t>(p_.scrIndex - 1)];
  p_.FlushTabs();
}

// ---- the fate tab ----

std::pair<bool, bool> FormationGiftCase::FateButtonsOpen() const {
  // The first flag is for the attempt, the second for the sure fate. The steps' checks and the
  // button state in FlushFateCase both come from here, so a button's look and its tap follow one
  // rule. With click 10, cost 100 and 40 stones held, the result is {true, false}. A hero at the
  // cap or a row lacking either price closes both.
  const HeroBean* hero =
      p_.curHeroInfo.hid ? p_.client.Get<GameUser>().GetBattleHero(*p_.curHeroInfo.hid) : nullptr;
  if (!hero || hero->fate >= GameConst::maxFate) return {false, false};
  const std::optional<ConfigRow> row = p_.client.Get<Parser>().GetStateUp(hero->fate);
  const std::optional<int64_t> cost = row ? row->Int("cost") : std::nullopt;
  const std::optional<int64_t> click = row ? row->Int("click") : std::nullopt;
  if (!cost || !click) return {false, false};
  const int64_t stones = p_.client.Get<GameUser>().GetItem(GameConst::fateStone);
  return {stones >= *click, stones >= *cost};
}

void FormationGiftCase::FlushFateCase() {
  p_.ApplyCaseHeader("境界");
  FormationGiftCaseState& g = *this;
  SomeAidTools tools(p_.client);
  // Each button takes its flag twice, inverted for the grey look and as it is for accepting taps,
  // so a greyed fate button does not react either.
  const auto buttons = [&](bool attempt, bool sure) {
    tools.GrayAndCancelClick(g.fateBtn.get(), !attempt, attempt);
    tools.GrayAndCancelClick(g.onceFateBtn.get(), !sure, sure);
  };
  const HeroBean* hero =
      p_.curHeroInfo.hid ? p_.client.Get<GameUser>().GetBattleHero(*p_.curHeroInfo.hid) : nullptr;
  const int64_t stones = p_.client.Get<GameUser>().GetItem(GameConst::fateStone);
  SetText(g.fateStones, std::to_string(stones));
  if (!hero) {
    buttons(false, false);
    return;
  }
  const Parser& parser = p_.client.Get<Parser>();
  const std::optional<ConfigRow> row = parser.GetStateUp(hero->fate);
  const std::optional<int64_t> cost = row ? row->Int("cost") : std::nullopt;
  const std::optional<int64_t> click = row ? row->Int("click") : std::nullopt;
  if (!row || !cost || !click) {
    if (row)
      error(p_.host.log,
            "FormationPanel: StateUp row " + std::to_string(hero->fate) + " has no cost or click");
    buttons(false, false);
    return;
  }
  const bool top = hero->fate >= GameConst::maxFate;
  const auto [attempt, sure] = FateButtonsOpen();
  buttons(attempt, sure);

  // The cost column has two uses: it is the full length of the bar here and the stone price of a
  // sure fate in FateButtonsOpen. 30 experience of 120 gives 0.25. A cost of 0 gives an empty bar
  // instead of a division by zero.
  const double fill = *cost > 0 ? static_cast<double>(hero->fateexp) / static_cast<double>(*cost) : 0;
  if (host::Slider* bar = SliderOf(g.fateBar); bar && !p_.host.tween.IsTweening(bar->node()))
    bar->SetValueWithoutNotify(fill);
  SetText(g.fateBarText, std::to_string(hero->fateexp) + " / " + std::to_string(*cost));
  SetText(g.fateChance, ChanceText(fill));
  SetText(g.fateBtnText, std::to_string(*click));

  const std::optional<ConfigRow> skills = parser.GetHeroSkill(hero->id);
  // Draws one level into one block and is used for both the current and the next. A bonus list of
  // 49, 12 shows +12% on the hp line, and stats without a key show 0. The second skill line is
  // hidden when the hero's row names no third attack.
  const auto block = [&](FormationFateBlock& b, int64_t fate, const ConfigRow& r) {
    SetText(b.level, "境界" + std::to_string(fate) + "級");
    const ConfigValue bonus = r.Array("bonusatt");
    for (std::size_t i = 0; i < 4; ++i)
      SetText(b.stats[i], std::string(kStatNames[i]) +
                              CaseColoured(kCaseGainColour,
                                           "+" + host::FormatNumber(PairValue(bonus, kFateKeys[i])) + "%"));
    const std::string second = skills ? skills->String("attack2").value_or("") : "";
    const std::string third = skills ? skills->String("attack3").value_or("") : "";
    SetText(b.skill1, second + " " + std::to_string(fate) + "級");
    SetText(b.skill2, third + " " + std::to_string(fate) + "級");
    if (host::Text* t = b.skill2.get()) t->node().SetActive(!third.empty());
  };
  block(g.fateCur, hero->fate, *row);
  SetShown(g.fateMax, top);
  if (top) {
    SetShown(g.fateNext.node, false);
    return;
  }
  // Reached only below the cap. The table may still have no row for the next level, and the block
  // is then hidden rather than left with old figures.
  const std::optional<ConfigRow> next = parser.GetStateUp(hero->fate + 1);
  SetShown(g.fateNext.node, next.has_value());
  if (next) block(g.fateNext, hero->fate + 1, *next);
}

// The step is null until Bind has run. Checks, sending and the reply all belong to the step built
// in BuildSureFateStep.
void FormationGiftCase::OnOnceFateUpClick() {
  if (sureFate) sureFate->Tap();
}

void FormationGiftCase::OnFateUpClick() {
  if (fateUp) fateUp->Tap();
}

// ---- the awakening tab ----

std::optional<int64_t> FormationGiftCase::CombineCount(int64_t fragment) const {
  // Gives nothing for an unknown item or one without a quality. Callers must keep that apart from
  // a count of 0: FlushGiftCase takes it to mean that fragments are no source for the slot.
  const std::optional<ConfigRow> row = p_.client.Get<Parser>().GetItem(fragment);
  const std::optional<int64_t> quality = row ? row->Int("quality") : std::nullopt;
  return quality ? RuneCombine.ByQuality(*quality) : std::nullopt;
}

std::optional<FormationGiftCase::GiftRows> FormationGiftCase::GiftRowsOf(const HeroBean& hero) const {
  const Parser& parser = p_.client.Get<Parser>();
  const std::optional<ConfigRow> heroRow = parser.GetHero(hero.id);
  if (!heroRow) return std::nullopt;
  // A missing type becomes 0, which TypeColumn refuses, so it ends in the same logged error as an
  // unknown type.
  const int64_t type = heroRow->Int("type").value_or(0);
  const std::optional<std::string> column = TypeColumn(type);
  if (!column) {
    error(p_.host.log, "錯誤的英雄類型：" + std::to_string(type));
    return std::nullopt;
  }
  std::optional<ConfigRow> row = parser.GetGift(hero.gift);
  if (!row) return std::nullopt;
  FormationGiftCase::GiftRows out{*row, std::nullopt, *column, {}};
  // The "fwcost" column holds two lists: entry 0 has the rune ids of the four slots, and entry 1
  // the stat bonuses of those runes, which ComputeNextGiftAttr reads. All four ids must be
  // present, or the hero gets no rows at all.
  const ConfigValue runes = row->Get("fwcost" + *column).At(0);
  for (std::size_t i = 0; i < 4; ++i) {
    const std::optional<int64_t> id = runes.At(i).Int();
    if (!id) {
      error(p_.host.log, "FormationPanel: Gift row " + std::to_string(hero.gift) +
                             " names no rune for slot " + std::to_string(i + 1));
      return std::nullopt;
    }
    out.runes[i] = *id;
  }
  // At maxAwake next stays empty, and it is also empty when the table lacks the row, so users of
  // next have to test it.
  if (hero.gift < GameConst::maxAwake) out.next = parser.GetGift(hero.gift + 1);
  return out;
}

bool FormationGiftCase::GiftRequireMet(const ConfigRow& row, const HeroBean& hero) const {
  // The list is a kind and a value: kind 1 compares the hero's grade, kind 2 the level. With 2, 40
  // a hero of level 38 is refused and one of level 40 passes. An empty list asks for nothing,
  // while an unknown kind is never met.
  const ConfigValue require = row.Array("require");
  if (require.Size() == 0) return true;
  const int64_t kind = require.At(0).Int().value_or(0);
  const int64_t value = require.At(1).Int().value_or(0);
  return kind == 1 ? hero.grade >= value : kind == 2 ? hero.level >= value : false;
}

std::optional<std::array<double, 4>> FormationGiftCase::ComputeNextGiftAttr() {
  const HeroBean* hero =
      p_.curHeroInfo.hid ? p_.client.Get<GameUser>().GetBattleHero(*p_.curHeroInfo.hid) : nullptr;
  if (!hero || !hero->attribute) return std::nullopt;
  const std::optional<FormationGiftCase::GiftRows> rows = GiftRowsOf(*hero);
  if (!rows || !rows->next) return std::nullopt;
  const std::string& col = rows->column;
  const std::optional<std::array<double, 4>> levelup = Four(rows->row.Get("levelup" + col));
  const std::optional<std::array<double, 4>> bonus = Four(rows->row.Get("fwcost" + col).At(1));
  const std::optional<std::array<double, 4>> nextUp = Four(rows->next->Get("levelup" + col));
  if (!levelup || !bonus || !nextUp) {
    error(p_.host.log, "FormationPanel: Gift rows " + std::to_string(hero->gift) + " and " +
                           std::to_string(hero->gift + 1) + " lack four growths");
    return std::nullopt;
  }
  std::optional<std::array<double, 4>> before;
  // The previous stage's rune bonuses are needed for slots that are still empty at this stage.
  // Stage 1 has no predecessor, so its empty slots add nothing.
  if (hero->gift > 1) {
    const std::optional<ConfigRow> prev = p_.client.Get<Parser>().GetGift(hero->gift - 1);
    before = prev ? Four(prev->Get("fwcost" + col).At(1)) : std::nullopt;
    if (!before) return std::nullopt;
  }
  // In the rows' order atk, hp, pd, md; slot i adds to stat i.
  std::array<double, 4> cur{}, next{};
  // cur is what the present stage contributes to each stat's growth: the stage's own levelup, plus
  // for each slot this stage's bonus if the rune is set or the previous stage's bonus if not. At
  // stage 1 the levelup is left out.
  if (hero->gift > 1) cur = *levelup;
  for (std::size_t i = 0; i < 4; ++i) {
    if (hero->giftrunes[i] == rows->runes[i])
      cur[i] += (*bonus)[i];
    else if (before)
      cur[i] += (*before)[i];
    // The next stage starts with empty slots, whose bonuses are those of the stage before it, that
    // is, this one. Hence next pairs the new levelup with the current bonuses, whichever runes are
    // set now.
    next[i] = (*nextUp)[i] + (*bonus)[i];
  }
  const HeroAttrSet& a = *hero->attribute;
  const std::array<double, 4> base{a.atk, a.hp, a.pd, a.md}, growth{a.atkUp, a.hpUp, a.pdUp, a.mdUp},
      frac{a.atkPer, a.hpPer, a.pdPer, a.mdPer};
  std::array<double, 4> shown{};
  // Growth counts from level 2 on. With base 100, growth 5, cur 2, next 3, level 11 and a fraction
  // of 0.1, the stat is (100 + 10 * (3 - 2 + 5)) * 1.1 = 176. The difference next - cur swaps the
  // stage's share within the growth. kShownOfRow then moves the row order to the tabs' order: atk,
  // row index 0, lands in shown[1].
  const double levels = static_cast<double>(hero->level - 1);
  for (std::size_t i = 0; i < 4; ++i)
    shown[kShownOfRow[i]] = (base[i] + levels * (next[i] - cur[i] + growth[i])) * (1 + frac[i]);
  return shown;
}

void FormationGiftCase::PaintGiftStages(const HeroBean& hero) {
  FormationGiftCaseState& g = *this;
  host::Node* content = g.stagesContent.get();
  host::Node* model = g.stageTemplate.get();
  if (!content || !model) return;
  // One copy of the template per stage, made the first time the stages are drawn.
  if (g.stages.size() != p_.giftStages.size()) {
    for (FormationGiftStageNodes& s : g.stages)
      if (host::Node* n = s.node.get()) n->Destroy();
    g.stages.clear();
    for (std::size_t k = 0; k < p_.giftStages.size(); ++k) {
      host::Node& copy = p_.host.scene.Instantiate(*model, content);
      copy.name = std::to_string(k + 1);
      copy.SetActive(true);
      FormationGiftStageNodes s;
      s.node = host::NodeRef(copy);
      s.icon = host::NodeRef(copy.FindChild("Icon"));
      s.glow = host::NodeRef(copy.FindChild("Glow"));
      s.label = host::Ref<host::Text>(copy.FindChild("Label"));
      g.stages.push_back(std::move(s));
    }
  }
  // Stage 12 makes two full steps of five: 227.5 - 230 = -2.5. Stage 3 would give 227.5 and is
  // held at 0, and stage 40 would give -692.5 and is held at -580.
  const double x = std::clamp(kStripStart - kStripStep * std::floor(static_cast<double>(hero.gift) / 5.0),
                              kStripLeast, kStripMost);
  content->localPosition.x = x;
  SomeAidTools tools(p_.client);
  const host::Sprite lock = p_.host.resources.LoadSpriteFromBundle("ui_formation", "圖標_超神_鎖");
  for (std::size_t k = 0; k < p_.giftStages.size(); ++k) {
    const FormationPanel::GiftStage& stage = p_.giftStages[k];
    FormationGiftStageNodes& s = g.stages[k];
    // From the sixth stage on, the fifth stage's icon is reused.
    const host::Sprite icon = p_.giftStages[std::min<std::size_t>(k, 4)].icon;
    const int64_t kind = stage.req.size() == 2 ? stage.req[0] : 0;
    const int64_t value = stage.req.size() == 2 ? stage.req[1] : 0;
    // Stages below the hero's are open. The hero's own stage opens once its requirement is met,
    // and later ones stay locked even if theirs is met already. A requirement that is not exactly
    // a pair counts as kind 0 and is not met.
    bool open = stage.rank < hero.gift;
    if (!open) {
      const bool met = kind == 1 ? hero.grade >= value : kind == 2 ? hero.level >= value : false;
      open = met && stage.rank == hero.gift;
    }
    SetNodeSprite(s.icon, open ? icon : lock);
    tools.GrayAndCancelClick(s.icon.get(), !open, false);
    std::string label;
    if (!open) label = (kind == 1 ? "突破" : "等級") + std::to_string(value) + "級開啟";
    SetText(s.label, label);
    // A stage glows once the hero is at least five stages past it: at stage 12, rank 7 glows and
    // rank 8 does not. The playing() test keeps a redraw from restarting an effect that is already
    // running.
    if (stage.rank < hero.gift && stage.rank + 5 <= hero.gift) {
      if (host::Node* glow = s.glow.get();
          glow && glow->Get<host::ParticlePlayer>() && !glow->Get<host::ParticlePlayer>()->playing())
        Play(s.glow);
    } else {
      Stop(s.glow);
    }
  }
}

void FormationGiftCase::FlushGiftCase() {
  p_.ApplyCaseHeader("覺醒");
  FormationGiftCaseState& g = *this;
  SomeAidTools tools(p_.client);
  const Parser& parser = p_.client.Get<Parser>();
  GameUser& user = p_.client.Get<GameUser>();
  const HeroBean* hero = p_.curHeroInfo.hid ? user.GetBattleHero(*p_.curHeroInfo.hid) : nullptr;
  // Closed first, because the function can return early in several places. Only the last line
  // opens the button, after every test has passed.
  tools.GrayAndCancelClick(g.giftUpBtn.get(), true, false);
  if (!hero) return;
  const std::optional<ConfigRow> heroRow = parser.GetHero(hero->id);
  if (!heroRow || heroRow->Int("wake").value_or(0) == 0) {
    error(p_.host.log, "錯誤 不可覺醒的英雄 ：" + std::to_string(hero->id));
    return;
  }
  const std::optional<FormationGiftCase::GiftRows> rows = GiftRowsOf(*hero);
  if (!rows) return;
  PaintGiftStages(*hero);
  // Gathers the awakening's conditions: the stage requirement here, four filled slots and enough
  // stones further down. GiftStepAllowed tests the same things again at the tap.
  bool possible = GiftRequireMet(rows->row, *hero);
  const bool top = hero->gift >= GameConst::maxAwake;
  if (!top) {
    std::size_t filled = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      FormationRuneSlot& slot = g.slots[i];
      const int64_t rune = rows->runes[i];
      const std::optional<ItemStruct> item = ItemStruct::New(p_.client, rune);
      if (host::Node* n = slot.node.get())
        if (auto* image = n->Get<host::Image>()) image->sprite = item ? item->GetPic() : host::Sprite();
      const FrameOfItem frame = tools.GetFrameByItem(rune);
      SetNodeSprite(slot.frame, p_.host.resources.LoadSpriteFromBundle("sharebg", frame.frame));
      const std::optional<ConfigRow> itemRow = parser.GetItem(rune);
      SetText(slot.name, itemRow ? itemRow->String("good").value_or("") : "");
      if (hero->giftrunes[i] != 0) {
        ++filled;
        tools.GrayAndCancelClick(slot.node.get(), false, true);
        SetShown(slot.add, false);
        slot.tap = FormationRuneSlot::Tap::Details;
        slot.id = hero->giftrunes[i];
        continue;
      }
      // Empty: the rune itself, or enough of its fragments, is a source; a quality without a combine
      // count has no fragment source.
      std::optional<int64_t> source;
      // The whole rune is preferred to its fragments. With none of rune 1200 held but 25 of
      // fragment 1201 at a count of 20, the slot points at 1201 and its popup offers the combine
      // button instead of the inlay.
      if (user.GetItem(rune) >= 1) {
        source = rune;
      } else if (const std::optional<int64_t> count = CombineCount(rune + 1);
                 count && user.GetItem(rune + 1) >= *count) {
        source = rune + 1;
      }
      // An empty slot looks grey but still takes taps: it leads to the popup, or to where the rune
      // can be got. The add mark is grey only when there is no source.
      tools.GrayAndCancelClick(slot.node.get(), true, true);
      SetShown(slot.add, true);
      tools.GrayAndCancelClick(slot.add.get(), !source, true);
      slot.tap = source ? FormationRuneSlot::Tap::Popup : FormationRuneSlot::Tap::WhereToGet;
      slot.id = source.value_or(rune);
    }
    if (filled < 4) possible = false;
  }
  SetShown(g.runeArea, !top);

  SetText(g.giftDes, "當前: " + rows->row.String("des").value_or(""));
  SetText(g.giftLevel, "等級: " + std::to_string(hero->gift) + " / " + std::to_string(GameConst::maxAwake));
  // Already in the order hp, atk, pd, md, the same as the result of ComputeNextGiftAttr, so the
  // subtraction below needs no reordering.
  const std::array<int64_t, 4> now{hero->hp, hero->atk, hero->pd, hero->md};
  for (std::size_t i = 0; i < 4; ++i) SetText(g.giftCur[i], std::string(kStatNames[i]) + CaseStat(now[i]));

  SetShown(g.priceNode, !top);
  SetShown(g.nextNode, !top);
  SetShown(g.giftUpBtn, !top);
  SetShown(g.giftMax, top);
  if (top) return;
  const int64_t stones = user.GetItem(GameConst::giftStone);
  const std::optional<int64_t> price = rows->row.Int("gradecost");
  if (!price) {
    error(p_.host.log, "FormationPanel: Gift row " + std::to_string(hero->gift) + " has no gradecost");
    return;
  }
  const bool short_ = stones < *price;
  SetText(g.giftPrice, CaseNeed(std::to_string(stones), short_) + "/" + std::to_string(*price));
  if (short_) possible = false;
  const std::optional<std::array<double, 4>> after = ComputeNextGiftAttr();
  for (std::size_t i = 0; i < 4; ++i) {
    // Floored so that the preview does not round a gain up: 176.9 against 150 shows +26. When the
    // next stage could not be computed, the gain shown is 0.
    const double gain = after ? std::floor((*after)[i] - static_cast<double>(now[i])) : 0;
    // The gain stays a double (floored, not cast), so it is coloured here rather than by CaseGain.
    SetText(g.giftNext[i],
            std::string(kStatNames[i]) + CaseColoured(kCaseGainColour, "+" + ConvertNum(gain)));
  }
  tools.GrayAndCancelClick(g.giftUpBtn.get(), !possible, possible);
}

// ---- the rune popup, the inlay and the awakening ----

void FormationGiftCase::OnEquipFuWenClick(int64_t kind, std::optional<int64_t> id) {
  // Kind 1 opens the popup and treats a missing id as an error; kind 2 opens the page on where to
  // get the item and ignores a missing id.
  if (kind == 1) {
    if (!id) {
      error(p_.host.log, "展示符文錯誤，id is nil");
      return;
    }
    ShowFuWenDetails(*id);
  } else if (kind == 2 && id) {
    AuxExPanelOnOpenHeroGet(p_.client, *id);
  }
}

void FormationGiftCase::ShowFuWenDetails(int64_t id) {
  FormationGiftCaseState& g = *this;
  SomeAidTools tools(p_.client);
  const std::optional<ConfigRow> row = p_.client.Get<Parser>().GetItem(id);
  if (!row) return;
  // Set only once the item's row is known, so the popup's buttons act on the item that is really
  // drawn.
  g.popupId = id;
  // Odd ids are fragments and even ids whole runes. The mask and the combine button go with the
  // first, the inlay button with the second, so just one of the two buttons shows.
  const bool fragment = id % 2 != 0;
  const FrameOfItem frame = tools.GetFrameByItem(id);
  SetNodeSprite(g.popupFrame, p_.host.resources.LoadSpriteFromBundle("sharebg", frame.frame));
  const std::optional<ItemStruct> item = ItemStruct::New(p_.client, id);
  SetNodeSprite(g.popupIcon, item ? item->GetPic() : host::Sprite());
  SetShown(g.popupMask, fragment);
  SetText(g.popupName, row->String("good").value_or(""));
  SetText(g.popupCount, "數量: " + std::to_string(p_.client.Get<GameUser>().GetItem(id)));
  SetText(g.popupDes, row->String("description").value_or(""));
  SetShown(g.inlayBtn, !fragment);
  SetShown(g.combineBtn, fragment);
  SetShown(own_.fuwen, true);
}

void FormationGiftCase::HideFuWenDetails() { SetShown(own_.fuwen, false); }

void FormationGiftCase::CombineFuWen() {
  if (p_.isGiftUp.Busy() || !combine) return;
  // The step's checks and build function read pendingFragment, so it must be set before Tap.
  pendingFragment = popupId;
  combine->Tap();
}

bool FormationGiftCase::GiftStepAllowed(const GiftContext& ctx) const {
  // Looks the hero up directly rather than through GiftHeroAt, so a hero who has moved is refused
  // here without a log line.
  const HeroBean* hero = p_.client.Get<GameUser>().GetBattleHeroByPos(ctx.target.pos);
  if (!hero || hero->hid != ctx.target.hid) return false;
  if (ctx.slot != protocol::RequestHeroWakeup::kAwaken) {
    if (hero->giftrunes[static_cast<std::size_t>(ctx.slot - 1)] != 0) return false;
    return p_.client.Get<GameUser>().GetItem(ctx.rune) >= 1;
  }
  // The awakening button's own test: below the top, four runes in, the stage met and the stones there.
  if (hero->gift >= GameConst::maxAwake) return false;
  for (int64_t rune : hero->giftrunes)
    if (rune == 0) return false;
  const std::optional<ConfigRow> row = p_.client.Get<Parser>().GetGift(hero->gift);
  return row && GiftRequireMet(*row, *hero) &&
         p_.client.Get<GameUser>().GetItem(GameConst::giftStone) >= ctx.price;
}

void FormationGiftCase::RequestInlayFuWen(int64_t kind, int64_t runeId) {
  FormationGiftCaseState& g = *this;
  // Tested before anything is prepared, so a tap during a pending inlay or awakening leaves no
  // trace.
  if (p_.isGiftUp.Busy() || !g.wakeup) return;
  const HeroBean* hero = GiftHero(p_.curHeroInfo);
  if (!hero) return;
  const std::optional<FormationGiftCase::GiftRows> rows = GiftRowsOf(*hero);
  if (!rows) return;
  // The slot, rune and price start at 0 and are filled below according to the kind. The four stats
  // are those before the request; after the reply they are handed to ShowStatGains as the figures
  // to compare with.
  GiftContext ctx{GrowthTarget{*hero->hid, p_.battleHerosPos.at(*hero->hid)},
                  0,
                  0,
                  0,
                  {hero->hp, hero->atk, hero->pd, hero->md}};
  if (kind == 1) {
    // Slots count from 1, which leaves 0 free to mean "not found". A match at i = 2 gives slot 3,
    // and the loop stops at the first match.
    for (std::size_t i = 0; i < 4 && ctx.slot == 0; ++i)
      if (rows->runes[i] == runeId) ctx.slot = static_cast<int64_t>(i) + 1;
    if (ctx.slot == 0) {
      error(p_.host.log, "符文位置獲取錯誤");
      return;
    }
    ctx.rune = runeId;
  } else {
    ctx.slot = protocol::RequestHeroWakeup::kAwaken;
    ctx.price = rows->row.Int("gradecost").value_or(0);
  }
  // pendingGift holds a value only around Tap, which reads it in the checks and the build
  // function. Setting it after Tap would fail the first check, and clearing it afterwards keeps a
  // later tap from working with old input.
  g.pendingGift = ctx;
  g.wakeup->Tap();
  g.pendingGift.reset();
}

}  // namespace client
