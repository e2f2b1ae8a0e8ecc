// The member page's position table.
#include "client/view/guild/GuildPositions.h"

#include "host/core/Text.h"

namespace client::guild {

namespace {

// Turns rank numbers into positions, a viewer's and a row's positions into that row's buttons and
// label, and elapsed seconds into a line of text. The functions keep no state, so equal arguments
// give equal rows.
const char* LabelOf(Position p) {
  switch (p) {
    case Position::Leader:
      return "會長";
    case Position::Vice:
      return "副會長";
    case Position::Member:
      return "";
  }
  return "";
}

}  // namespace

Position PositionOf(int64_t gm) {
  if (gm == kLeaderGm) return Position::Leader;
  if (gm == kViceGm) return Position::Vice;
  return Position::Member;
}

MemberRowLook RowLook(Position viewer, Position row, bool own, bool vicePlaces) {
  MemberRowLook look;
  // Settled before the rank rules, so that nobody is offered to kick, demote or impeach
  // themselves.
  if (own) {
    look.quit = true;
    look.label = LabelOf(viewer);
    return look;
  }
  look.look = true;
  look.lastLogin = true;
  if (viewer == Position::Leader) {
    // The leader's view labels nobody; a second leader (the server's fault) gets no action.
    look.demote = row == Position::Vice;
    look.promote = row == Position::Member && vicePlaces;
    look.kick = row == Position::Member;
    return look;
  }
  look.label = LabelOf(row);
  look.impeach = row == Position::Leader;
  look.kick = viewer == Position::Vice && row == Position::Member;
  return look;
}

std::string LastLoginText(int64_t elapsed) {
  const std::string head = "最后登錄 ";
  // Largest unit first, rounded down: 90000 seconds is 1 day, 7199 seconds is 1 hour.
  if (elapsed >= 86400) return head + host::FormatNumber(elapsed / 86400) + "天前";
  if (elapsed >= 3600) return head + host::FormatNumber(elapsed / 3600) + "小時前";
  if (elapsed >= 60) return head + host::FormatNumber(elapsed / 60) + "分鐘前";
  return head + "剛剛";
}

}  // namespace client::guild
