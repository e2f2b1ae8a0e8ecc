// The member page's position table: what each viewer may do to each row, with free and full vice-leader
// places.
#include <gtest/gtest.h>

#include <utility>

#include "client/view/guild/GuildPositions.h"

namespace {

using client::guild::MemberRowLook;
using client::guild::Position;
using client::guild::RowLook;

TEST(GuildPositions, EachViewerSeesTheButtonsAndLabelsOfHisPositionOnEveryRow) {
  // Rows of others always carry the look button and the last-login line.
  const auto other = [](MemberRowLook l) {
    // Sets the two flags that rows of other members share, so each case names only what is special
    // to it. Own rows skip this helper and so expect both flags off.
    l.look = true;
    l.lastLogin = true;
    return l;
  };
  struct Case {
    const char* name;
    Position viewer, row;
    // `vicePlaces` is true while another vice leader can be named: true in the cases with 3 vices,
    // false in those with 4. It decides whether a leader sees promote on a member's row, but
    // leaves demote and kick alone.
    bool own, vicePlaces;
    MemberRowLook look;
  };
  const Case cases[] = {
      {"leader, own row", Position::Leader, Position::Leader, true, true, {.quit = true, .label = "會長"}},
      {"leader, a vice leader", Position::Leader, Position::Vice, false, true, other({.demote = true})},
      {"leader, a vice leader, 4 vices", Position::Leader, Position::Vice, false, false,
       other({.demote = true})},
      {"leader, a member, 3 vices", Position::Leader, Position::Member, false, true,
       other({.promote = true, .kick = true})},
      {"leader, a member, 4 vices", Position::Leader, Position::Member, false, false, other({.kick = true})},
      {"vice, the leader", Position::Vice, Position::Leader, false, true,
       other({.impeach = true, .label = "會長"})},
      {"vice, own row", Position::Vice, Position::Vice, true, true, {.quit = true, .label = "副會長"}},
      {"vice, another vice", Position::Vice, Position::Vice, false, false, other({.label = "副會長"})},
      {"vice, a member, 3 vices", Position::Vice, Position::Member, false, true, other({.kick = true})},
      {"member, the leader", Position::Member, Position::Leader, false, true,
       other({.impeach = true, .label = "會長"})},
      {"member, a vice", Position::Member, Position::Vice, false, true, other({.label = "副會長"})},
      {"member, another member", Position::Member, Position::Member, false, true, other({})},
      {"member, own row", Position::Member, Position::Member, true, true, {.quit = true}},
  };
  for (const Case& c : cases) {
    // Names the case in every failure message, since all of them fail at the same expectation.
    SCOPED_TRACE(c.name);
    const MemberRowLook got = RowLook(c.viewer, c.row, c.own, c.vicePlaces);
    // Compares the whole struct, so a button that shows where the case does not list it fails as
    // well as a missing one.
    EXPECT_EQ(got, c.look) << "quit " << got.quit << " impeach " << got.impeach << " promote " << got.promote
                           << " demote " << got.demote << " kick " << got.kick << " label " << got.label;
  }
  // 9 is the leader and 8 the vice leader. The values on either side of them, 7 and 10, both come
  // out as plain member, so a number above the leader's gives no extra rights.
  EXPECT_EQ(client::guild::PositionOf(9), Position::Leader);
  EXPECT_EQ(client::guild::PositionOf(8), Position::Vice);
  EXPECT_EQ(client::guild::PositionOf(7), Position::Member);
  EXPECT_EQ(client::guild::PositionOf(10), Position::Member);
}

TEST(GuildPositions, TheLastLoginLineCountsWholeMinutesHoursAndDays) {
  // The pairs sit on both sides of each limit, and division drops the remainder: 3599 / 60 gives
  // 59 minutes, 3600 gives 1 hour, 86399 / 3600 gives 23 hours, 259200 / 86400 gives 3 days. A
  // negative time, as when the clocks disagree, reads like one under a minute.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "最后登錄 剛剛"},        {59, "最后登錄 剛剛"},      {60, "最后登錄 1分鐘前"},
      {3599, "最后登錄 59分鐘前"}, {3600, "最后登錄 1小時前"}, {86399, "最后登錄 23小時前"},
      {86400, "最后登錄 1天前"},   {259200, "最后登錄 3天前"}, {-5, "最后登錄 剛剛"},
  };
  for (const auto& [elapsed, text] : cases) EXPECT_EQ(client::guild::LastLoginText(elapsed), text) << elapsed;
}

}  // namespace
