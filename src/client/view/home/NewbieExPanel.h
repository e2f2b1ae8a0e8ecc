// The tutorial: segments of guided steps over the screen each step concerns, drawn above the overlay
// with a dark mask, a hole over the control to tap, a finger, a tip and a chat bubble.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/view/Screen.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/Widgets.h"
#include "host/services/HostTween.h"

namespace client {

// One row of `Newbies`, read once. Fields that are missing or of the wrong type read as 0 or "" (one
// error line for the row); a position that is not its count of finite numbers reads as none.
struct NewbieStep {
  int64_t key = 0;
  int64_t level = 0;
  std::string panel;
  int64_t onclick = 0;
  int64_t report = 0;
  int64_t nextstep = 0;
  int64_t ismask = 0;
  int64_t isthrough = 0;
  int64_t notthroughclick = 0;
  std::optional<host::Rect> cutout;
  int64_t isfinger = 0;
  std::string tipcontent;
  std::optional<host::Vec2> tippos;
  std::string chatcontent;
  std::optional<host::Vec2> chatpos;
  int64_t chatpic = 0;
};

class NewbieExPanel : public Screen {
public:
  explicit NewbieExPanel(Client& c);

  // Starts or resumes the tutorial at the lord's saved step when nothing is in the way.
  void Create();
  // A screen reports that the action of a through step happened.
  void OnClickMaskThrough();
  // A tap in the hole while pass-through is off: the tutorial performs the step's action itself.
  void OnClickMaskNotThrough();
  // A tap anywhere on the overlay: ends a talk step.
  void OnClickBg();
  // A screen tells that the tap a through step waits for reached it but could not act yet (what it needs
  // has not come from the server). Unless the step ends within the stall limit, the tutorial gives up.
  void OnTapCannotAct();
  void ShowStepGuide(int64_t step);
  // Ends the segment: the overlay closes, the step becomes `next` and the next segment may start at once.
  void HandlePauseGuide(int64_t next);
  // Hides the overlay.
  void ClosePanel();
  bool IsOpenning() const { return openning; }
  void ReportNewbieStep(int64_t step);
  // The first step of the lowest segment level at or above `level`; 0 when there is none.
  int64_t GetLevelStep(int64_t level) const;

  // The steps as read (1 to `maxStep`); nothing for a step outside them.
  const NewbieStep* Step(int64_t step);
  int64_t MaxStep() {
    Init();
    return maxStep;
  }
  int64_t MaxLevel() {
    Init();
    return maxLevel;
  }

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  bool openning = false;
  // Calls of `Create`, for the screens that hand over to the tutorial.
  int createCalls = 0;

  // How long the overlay may stay up with no step drawn, with no control in its hole, or after a tap
  // that could not act, before it gives up.
  static constexpr double kStallSeconds = 10;
  static constexpr double kHoleSeconds = 0.2;

private:
  void Init();
  NewbieStep ReadStep(int64_t step);
  int64_t& newbie();
  // The action of a not-through step's code.
  void Perform(int64_t code);
  // Hides the mask, tip and chat: the overlay waits, empty, for the next step's screen to report.
  void WaitEmpty();
  // The tutorial gives up on the current step: one error line, the overlay closes, the step is kept.
  void GiveUp(std::string_view why);
  // Looks for the control in the hole, again every hole time while something covers it (the request
  // mask of a reply still out, a screen still filling), and gives up at the stall limit.
  void CheckHole(int64_t step, double waited);

  bool initialised_ = false;
  int64_t maxStep = 0;
  int64_t maxLevel = 0;
  std::map<int64_t, int64_t> levels;  // segment level → its first step
  std::vector<NewbieStep> steps_;     // index 0 is step 1

  host::Ref<host::CutoutMask> cut_;
  host::NodeRef mask_, finger_, tip_, chat_, boy_, girl_, helper_;
  host::Ref<host::Text> tipText_, chatText_;
  host::HostTween::Id passTween_ = 0;
  host::HostTween::Id stallTween_ = 0;
};

}  // namespace client
