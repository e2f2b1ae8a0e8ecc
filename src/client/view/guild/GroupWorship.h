// The donation page of the guild screen: the guild's emblem, name and experience, the player's
// contribution, the day's donation progress with its four boxes, the three tiers and the ticker that
// replays the feed's donation lines.
//
// One donation a day in one tier; its price is the tier's `Donate` row, shown on the tier's button and
// checked before asking, so that what is checked and what is taken agree. A donation gives the guild the
// row's experience (`AddExp`) and the player its contribution (`AddContribute`). The boxes open in order:
// the request names no box, so only a ready box whose predecessor is opened offers its open button.
//
// The ticker "DonateTick" (every 4 s) walks `worMsg` from its last text back to its first and round
// again. It runs only while the page is the one shown: the back button, every other way off the page (a
// state read that shows the hall or the list, the store), leaving the guild and the screen's hiding stop
// it, and a step that finds the page gone stops it too.
//
// The page binds its own subtree ("WorshipPage", "BoxPop") and the hall's donation button.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "client/logic/RequestGuard.h"
#include "client/protocols/Guild.h"
#include "client/protocols/GuildStore.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace host {
class Binder;
}

namespace client {

class GroupPanel;

class GroupWorship {
public:
  static constexpr std::string_view kTicker = "DonateTick";
  static constexpr double kTickSeconds = 4;
  // The tiers' names, tiers 1 to 3 at [1] to [3].
  static constexpr std::array<std::string_view, 4> tierNames{"", "普通捐獻", "中級捐獻", "高級捐獻"};

  explicit GroupWorship(GroupPanel& panel);
  void Bind(host::Binder& b);

  void ShowWorshipPage();
  void DonateTickEvent();
  // `tier` 1 to 3.
  void SetDonateItem(int64_t tier);
  void RequestGroupDonate();
  void RequestGroupDonateAward();
  // Box 1 to 4; `greyed` leaves its open button deaf.
  void ShowWorshipPop(int64_t box, bool greyed);
  void HideWorshipPop();
  void ShowWorshipHelp();
  void HideWorshipPage();

  // For the panel: the ticker stopped and its tip shrunk (off the page, leaving the guild, hiding).
  void StopTicker();

  int64_t donateIndex = 0;
  std::size_t msgIndex = 0;
  // The last donation info read; `level` chooses the boxes' column.
  protocol::GroupDonateInfoReply info;
  RequestGuard isDonate, isDonateAward;

private:
  // The column of `info.level` and its bar's maximum.
  const std::vector<int64_t>* BoxRow(int64_t box) const;
  int64_t BarMaximum() const;
  void ShowInfo();
  void ReadFailed(const std::string& result);
  void StartTicker();

  GroupPanel& p_;
  host::NodeRef page_, tip_, confirm_, warning_, pop_, openBtn_;
  host::Ref<host::Text> name_, exp_, contribute_, progress_, tipTitle_, tipText_, popName_, popCount_,
      popText_;
  host::Ref<host::Image> emblem_, expBar_, progressBar_, tipBg_;
  std::array<host::NodeRef, 5> boxes_{}, tiers_{};
  int64_t popBox_ = 0;
};

}  // namespace client
