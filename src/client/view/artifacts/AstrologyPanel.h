// The relic summon: relic souls spent on a single (100) or a ten (980) for relic items, mostly relic
// fragments; souls bought with gems in lots of 1, 10 or 100 units of ten. A ten's award of 25 fragments of
// a listed relic counts as the whole relic: its card names the relic, and the reveal pauses for a popup
// with its model and skill.
//
// The relic summon keeps reOpen as a guard bound to the showing plus the reveal under way; the ten's reveal
// is a StepAnimator show "cardtime" (turns) and "cardface" (faces a second later), paused by the whole-relic
// popup and resumed by its close; the quick reveal after three turns is a second show one frame apart that
// opens no popup. A hide cancels the show and frees the summon; a reply after the hide takes the souls and
// bags the awards, drawing nothing.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/protocols/RelicSummon.h"
#include "client/view/Screen.h"
#include "client/view/common/StepAnimator.h"
#include "client/view/common/Views.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class AstrologyPanel : public Screen {
public:
  static constexpr int64_t kSoul = 3, kGem = 10;
  static constexpr int64_t kSoulPrice = 1400;  // gems per unit of ten souls
  static constexpr int64_t kSoulsPerUnit = 10;
  static constexpr int64_t kSingleCost = 100, kTenCost = 980;
  static constexpr int64_t kWholeCount = 25;
  static constexpr std::size_t kSlots = 10;
  static constexpr double kTick = 0.5, kFaceDelay = 1.0, kSingleCard = 1.5, kFrame = 1.0 / 30;
  static constexpr std::array<int64_t, 8> kWholeRelics = {42010, 42030, 42050, 42060,
                                                          42070, 42090, 42100, 42110};

  explicit AstrologyPanel(Client& c);

  void Create() { CreatePanel(); }
  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  bool BtnL();
  bool BtnR();
  bool OnBuyHolyBtn(int64_t units);
  void OnBgBtn();
  void FlushTop();
  void RecoverTen();
  static bool IfHoly(int64_t relic);
  // A fragment award that counts as its whole relic: 25 fragments of a listed relic.
  static bool IsWhole(int64_t id, int64_t count) { return count == kWholeCount && IfHoly(id - 1); }

  bool reOpen() const { return reOpen_.Busy() || revealing_; }
  std::size_t Revealed() const { return revealed_; }
  bool Quick() const { return quick_; }
  std::size_t Models() const { return models_.size(); }

private:
  struct Slot {
    host::NodeRef node, face, effect, mask, background;
    host::Ref<host::Image> card, icon, frame, bgImage;
    host::Ref<host::Text> name, count;
  };
  Slot BindSlot(host::Binder& b, const std::string& at);
  void FillFace(Slot& slot, const ViewPtr& view, bool whole);
  host::Sprite getCard(int64_t quality) const;
  void OnSingle(const protocol::RelicSummonReply& r);
  void OnTen(const protocol::RelicSummonReply& r);
  void Turn(std::size_t i);
  void Face(std::size_t i, bool popup);
  void OnResultBg();
  void QuickReveal();
  void ShowWhole(int64_t relic);
  void ReBackShow();
  bool ShowHoly(int64_t relic);
  void ResetHoly();
  void DestroyModels();
  void ShowDeck(bool shown);

  RequestGuard reOpen_, buy_;
  bool revealing_ = false;  // a ten's reveal is under way: the summon is still busy
  bool quick_ = false;      // the quick reveal runs: the result page takes no taps
  std::size_t revealed_ = 0;
  std::vector<ViewPtr> ten_;
  std::vector<bool> whole_;
  StepAnimator reveal_;
  std::map<int64_t, host::NodeRef> models_;
  std::array<host::Sprite, 5> faces_{};

  host::NodeRef main_, deck_, deckEffect_, summonEffect_, buyPage_, tenPage_, wholePage_, modelSlot_;
  host::Ref<host::Text> soulTop_, soulBuy_, gemTop_, wholeName_, wholeSkill_;
  host::Ref<host::Image> wholeSkillPic_;
  Slot single_;
  std::vector<Slot> slots_;
};

}  // namespace client
