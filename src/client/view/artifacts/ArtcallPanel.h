// The artifact summon: artifact essence sold one or five at a time, each purchase with a summoned gift;
// the single free while the server grants it, else for a seer's eye or gems. It asks the server for its
// state before it opens, shows the purchases left and the orange guarantee, reveals the gifts, previews
// every artifact with its parts, and tells the artifact screen whether a free single waits.
//
// The artifact summon asks for its state ("RequestArtSummonInfo", "" or null is success, a success needs
// whole count and total) before it opens, and its module feeds the artifact screen: "Init_Red_Point" and
// "next_day" send the same request, and a success broadcasts "ArtCall_Red_Point_Trigger"
// (ArtCallRedPointTrigger, in common/ScreenEvents.h) with the free flag through a RedPointFeeder (EveryCall,
// a Direct sink); the free single used broadcasts false. A purchase decides its payment at the tap (free, an
// eye or gems) and applies it with its reply also after a hide; the five's reveal is one StepAnimator show
// (a turn every 0.2 s, each face a second after its turn).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/protocols/ArtSummon.h"
#include "client/view/Screen.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/ObjectPool.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/StepAnimator.h"
#include "client/view/common/Views.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class ArtcallPanel : public Screen {
public:
  static constexpr int64_t kEssence = 100, kEye = 104, kGem = 10, kGold = 11;
  static constexpr int64_t kSinglePrice = 14400, kFivePrice = 65400;
  static constexpr int64_t kGuarantee = 20;
  static constexpr std::size_t kFiveSlots = 5;
  static constexpr double kSingleMask = 1.2, kFiveMask = 1.7;
  static constexpr double kCardDelay = 1.0, kFiveStep = 0.2, kIndexLock = 0.85, kIndexScroll = 0.75;
  static constexpr std::string_view kOnceTimer = "ArtOnceCallEvent";

  // How a single or five purchase is paid, decided at the tap.
  enum class Pay { Free, Eye, Gems };

  explicit ArtcallPanel(Client& c);

  // Asks for the summon state and opens on a success; a refusal is toasted and nothing opens.
  void Create();
  bool Opening() const { return open_.Busy(); }
  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  // A purchase: 0 the single, 1 the five. Nothing while one is pending.
  bool Buy(int64_t mode);
  // The main page, with a single's result when given.
  void DrawMain(const std::vector<ViewPtr>* single = nullptr);
  void OpenPreview();
  // A tap on the preview's index button of artifact j (from 0): the marker moves there and holds while
  // the list scrolls to it.
  void OnIndexBtn(std::size_t j);

  const std::optional<protocol::ArtSummonInfoReply>& State() const { return state_; }
  bool Buying() const { return buy_.Busy(); }
  // The artifacts the preview walks: keys 1, 2, ... up to the first missing one.
  const std::vector<int64_t>& Artifacts() const { return artifacts_; }
  std::size_t Marker() const { return marker_; }

private:
  struct Card {
    host::NodeRef node, effect;
    host::Ref<host::Image> face, icon;
    host::Ref<host::Text> name, count;
  };
  void Ask();
  void OnBought(const protocol::ArtSummonReply& r, int64_t mode, Pay pay, bool wasFree);
  void ShowSingle(const std::vector<ViewPtr>& views);
  void ShowFive();
  void FillCard(Card& card, const ViewPtr& view);
  std::string OrangeLine() const;
  int64_t Count() const;
  void ShowPage(int page);
  Card BindCard(host::Binder& b, const std::string& at);
  void FillPreviewCell(host::Node& cell, int index);
  void ParkPreviewCell(host::Node& cell);
  void OnPreviewScroll(double position);
  void MoveMarker(std::size_t j);

  std::optional<protocol::ArtSummonInfoReply> state_;
  RequestGuard open_, buy_, feed_;
  RedPointFeeder feeder_;
  CurrencyBar bar_;
  StepAnimator five_;
  std::vector<ViewPtr> summoned_;  // the last purchase's gifts, without the essence
  int64_t essence_ = 0;
  std::vector<int64_t> artifacts_;
  std::array<host::Sprite, 5> faces_{};

  host::NodeRef main_, fivePage_, preview_, mask_, deck_, deckEffect_, singleCost_, freeTip_, singleBtn_,
      fiveBtn_, list_, marker_node_;
  host::Ref<host::Text> allowance_, singleNum_, fiveNum_, purple_, orange_, fiveOrange_, fiveEssence_;
  host::Ref<host::Image> singleIcon_;
  Card single_;
  std::vector<Card> slots_;
  host::Sprite gemSmall_, eyeSmall_;
  host::Prefab cellPrefab_, partPrefab_;
  ObjectPool<std::string> models_, icons_;
  std::vector<host::NodeRef> indexBtns_;
  std::size_t marker_ = 0;
  bool markerLocked_ = false;
  bool listStarted_ = false;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
