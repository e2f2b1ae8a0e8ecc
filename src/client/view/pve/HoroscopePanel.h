// The star platform: thirteen entries of the `Stars` table, each open once its stage of the idle map is
// cleared, dispatched for 6, 8 or 10 hours at a rising energy price and paying hero fragments when they
// come back; at most three away or waiting at once; one under way can be finished at once for gems by
// the started hour. Lord level 40 opens the screen.
//
// Each showing asks for the open entries and draws them in the reply's order, then the locked ones in
// key order with the stage that opens them. A row's main button dispatches an idle entry (the dialog of
// the three durations, the price in the Part's red when it exceeds the energy) or asks to finish one
// under way; the claim button claims one that came back. The `Stars` row of an entry is read by its
// `index`; requests name the entry by its place in the list. Dispatch, claim and speed-up each go under
// a guard freed by the reply, a disconnect and the hiding.
//
// The module watches the dispatches for the whole run: every "global_timer_step" turns an entry whose
// time is up claimable (and its row, once drawn); the dot "Horoscope" goes to the stage screen through
// "Init_Scene_Red_Point". It is checked 3 to 7 seconds (the host's random) after "Init_Red_Point", after
// a won stage that is some entry's `limit` and after the level-up that opens the feature, from lord 40
// and only until the screen is first built; then at every hiding. A step that makes an entry claimable
// raises it once while it is off. Destroying the panel ends the run-long listeners and puts an
// announced dot out.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/StarPlatform.h"
#include "client/view/common/CostLine.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/SomeAidTools.h"
#include "host/core/Lifetime.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

struct CloseTip01Panel;

class HoroscopePanel : public ModeScreen {
public:
  static constexpr std::string_view kSpeedUpTag = "Horoscope_Speed_Up";
  static constexpr int64_t kEnergy = 15, kMaxAway = 3;

  explicit HoroscopePanel(Client& c);
  ~HoroscopePanel() override;

  void Awake(host::Node& root) override;
  void OnDestroy() override;

  // Operations, as the controls call them: rows, cells and options from 1.
  void OnMain(int row);
  void OnDispatch(int option);
  void OnOptionInfo(int option);
  void OnHead(int row);
  void OnCell(int row, int cell);
  void OnAwardCell(int cell);
  void CloseDispatch();
  void CloseAwards();

  // A stage won in a boss challenge: one that is some entry's `limit` starts the dot's check.
  void TriggerNewItem(int64_t stage);
  // The one-second step ("global_timer_step").
  void Step();
  // The dot's rule over the list held (false with its line when none is).
  bool CheckRedStatus();

  bool redStatus = false;
  const std::optional<std::vector<protocol::StarEntryWire>>& Entries() const { return stars_; }
  int64_t HoroscopeCount() const { return horoscopeCount_; }
  const RedPointFeeder& Dot() const { return dot_; }

private:
  // What a row shows: an open entry by its place in the list, or a locked key.
  struct RowShows {
    bool locked = false;
    int64_t at = 0;
  };

  void OnShow() override;
  void RequestState() override;
  void OnHide() override;

  void StartCheck();
  void DrawList();
  host::Node* RowNode(int row);
  void FillOpen(host::Node& row, const protocol::StarEntryWire& e);
  void FillLocked(host::Node& row, int64_t key);
  void FillHead(host::Node& row, int64_t heroId);
  void FillCellAt(host::Node& row, int cell, int64_t itemId);
  void ShowStatus(host::Node& row, const protocol::StarEntryWire& e);
  void OpenDispatch(const protocol::StarEntryWire& e);
  void SpeedUp(const protocol::StarEntryWire& e);
  void OnSpeedUpAnswer(const CloseTip01Panel& e);
  void Claim();
  void Claimed(const host::Json& awards);
  void ShowAwards(const host::Json& awards);
  void WriteCounter();
  void WriteEnergy();
  host::Sprite Frame(const std::optional<std::string>& key) const;
  protocol::StarEntryWire* Entry(int64_t position);
  // The hero fragment shown for a reward: the reward of entry `row` or element `cell` of a locked
  // key's `hour6` (cell 1 is the head's).
  std::optional<int64_t> FragmentAt(int row, int cell) const;
  const std::set<int64_t>& Limits();

  RedPointFeeder dot_;
  host::Lifetime runLong_;  // the three run-long listeners, ended by OnDestroy
  bool built_ = false, destroyed_ = false;

  std::optional<std::vector<protocol::StarEntryWire>> stars_;
  int64_t horoscopeCount_ = 0;
  std::optional<int64_t> lastStage_;
  std::vector<int64_t> locked_;
  std::optional<int64_t> position_;
  std::optional<std::set<int64_t>> limits_;
  std::vector<RowShows> shows_;
  bool drawn_ = false;  // the rows show the list held
  std::optional<DialogOpening> speedAsked_;
  std::vector<int64_t> awardIds_;

  CostLine price_{.red = "red", .form = CostLine::Form::Need};
  FramePictures frames_;
  host::NodeRef content_, list_, dispatch_, awards_, rowTemplate_;
  host::Ref<host::Text> counter_, dispatchEnergy_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
