// The daily dungeons: six groups of the `Dailyraid` table, each guarded by one hero and fought at one of
// four difficulties, three groups open on each day from Monday to Saturday and all six on Sunday (the
// UTC+8 weekday of the server clock), each open group cleared once a day. Lord level 35 opens the screen.
//
// The screen is a mode screen: each showing lays the six tabs out for the day (the open groups first,
// the closed ones greyed with the days they open), hides the difficulty popup and asks for the day's
// cleared rows; their reply selects the first tab. A tab shows whether its group was cleared today
// and its guardian's model; the challenge button opens the popup of the four difficulties, each with
// its recommended power and first award, or, above the lord's level, the level that opens it. A fight
// goes to the battle player as a daily-dungeon battle, named by the lord and the guardian; the battle
// player adds the awards and the screen, shown again after the battle, reads the cleared rows again.
// Until the cleared rows of a showing have come, a tap on a tab or the challenge button does nothing;
// a reply without them keeps what the screen showed. The day change while shown lays the screen out
// again for the new day and asks again.
//
// The dot "Dailyscene" is the module's from its load: on at lord 35 and above while one of the day's
// open groups has no cleared row. The cleared rows are asked at the start of the red points, at every
// day change and when the lord reaches 35; every reply of the request (the screen's own too) is the
// dot's trigger.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/view/common/FightLauncher.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/common/ModelShowcase.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/common/TabStrip.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

namespace protocol {
struct DailySceneReply;
}

// The day's groups on the six tabs: pure rules of the weekday (0 Sunday, 1 Monday ... 6 Saturday).
namespace dailyscene {

inline constexpr int kGroups = 6, kDifficulties = 4;

struct DayTabs {
  std::array<int, kGroups> groups{};  // the group (1 to 6) on each tab, from the first
  int open = 0;                       // the first `open` tabs are open today
  std::string_view closedText;        // the days the closed tabs open ("" when none is closed)
};
DayTabs TabsOfDay(int weekday);
// The group's first row (1, 5 ... 21); its difficulty k (1 to 4) is the row first + k - 1.
constexpr int64_t FirstRow(int group) { return 4 * group - 3; }
// Whether any of the group's four rows is among the cleared ones.
bool GroupCleared(int group, const std::set<int64_t>& cleared);
// Whether one of the day's open groups has no cleared row.
bool OpenGroupLeft(int weekday, const std::set<int64_t>& cleared);

}  // namespace dailyscene

class DailyscenePanel : public ModeScreen {
public:
  static constexpr std::string_view kStatusCleared = "今日此副本已通關", kStatusOpen = "今日未挑戰";

  explicit DailyscenePanel(Client& c);
  ~DailyscenePanel() override;

  void Awake(host::Node& root) override;

  // Operations of the screen, as its controls call them (tabs and lines from 1).
  void OnTabClick(int index);
  void OnChallengeBtn();
  void OnCloseChallengePanel();
  void OnChallengeItemBtn(int line);
  void OnDetailBtn();
  void OnClosePanel() { ClosePanel(); }

  // The dot's requests: at the start of the red points and at a day change, from lord 35; at the
  // level-up that reaches 35.
  void InitInfos();
  void JudgeLevelUp(int64_t oldLevel, int64_t newLevel);
  const RedPointFeeder& Dot() const { return dot_; }

  // What the showing reads: the weekday and the tab order it laid out, the selected tab, the cleared
  // rows once they have come.
  std::optional<int> Weekday() const { return weekday_; }
  std::optional<int> SelectedTab() const { return selected_; }
  const std::optional<std::set<int64_t>>& Cleared() const { return cleared_; }

private:
  struct TabNodes {
    host::NodeRef button, select, frame, closed;
    host::Ref<host::Text> name, closedText;
    host::Ref<host::Image> frameImage, icon;
  };
  struct LineNodes {
    host::NodeRef button, mask;
    host::Ref<host::Text> text, count;
    host::Ref<host::Image> frame, icon;
  };

  void OnShow() override;
  void RequestState() override;
  void OnHide() override;

  void LayOutTabs();
  void FillTab(int index);
  void ShowTab(int index);
  void ShowGuardian(int group);
  // The state of the day: the cleared rows of the reply, the dot marked, the first tab selected.
  void Load(const protocol::DailySceneReply& reply);
  void AskForDot();
  void FeedDot(const std::vector<int64_t>& killed);
  bool DotOn() const;
  void OnNextDay();
  // The group on the selected tab, once the cleared rows have come.
  std::optional<int> SelectedGroup() const;
  bool TabOpen(int index) const;

  RedPointFeeder dot_;
  // The dot's knowledge: the cleared rows of the last reply and the weekday it came on.
  std::optional<std::set<int64_t>> dotCleared_;
  int dotWeekday_ = 0;

  std::optional<TabStrip> tabs_;  // made with each build of the panel
  std::array<TabNodes, dailyscene::kGroups> tabNodes_{};
  std::array<LineNodes, dailyscene::kDifficulties> lines_{};
  host::NodeRef tabList_, popup_, challenge_, holder_;
  host::Ref<host::Text> status_;
  FramePictures frames_;
  ModelShowcase models_;
  FightLauncher launcher_;

  std::optional<int> weekday_;
  std::optional<dailyscene::DayTabs> order_;
  std::optional<int> selected_;
  std::optional<std::set<int64_t>> cleared_;
};

}  // namespace client
