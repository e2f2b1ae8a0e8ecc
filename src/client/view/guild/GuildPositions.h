// Who may do what to whom in a guild: the buttons and the labels of a member's row on the member page,
// as one function of the viewer's position and the row's; and the row's last-login line.
#pragma once

#include <cstdint>
#include <string>

namespace client::guild {

inline constexpr int64_t kLeaderGm = 9;
inline constexpr int64_t kViceGm = 8;
// A guild has at most this many vice leaders.
inline constexpr int kMaxVices = 4;

enum class Position { Leader, Vice, Member };

// 9 the leader, 8 a vice leader, any other value an ordinary member.
Position PositionOf(int64_t gm);

// What one row of the member page shows.
struct MemberRowLook {
  bool quit = false;     // "退出": the viewer's own row
  bool impeach = false;  // "彈劾"
  bool promote = false;  // "提為副會長"
  bool demote = false;   // "降為成員"
  bool kick = false;     // "踢出"
  bool look = false;     // the member hero view
  bool lastLogin = false;
  std::string label;  // "會長", "副會長" or none

  bool operator==(const MemberRowLook&) const = default;
};

// The row of a member at `row` as a viewer at `viewer` sees it; `own` is the viewer's own row, and
// `vicePlaces` says fewer than four members are vice leaders.
MemberRowLook RowLook(Position viewer, Position row, bool own, bool vicePlaces);

// "最后登錄 " and how long ago, `elapsed` seconds: days from a day, hours from an hour, minutes from a
// minute, else "剛剛" (a login in the future too).
std::string LastLoginText(int64_t elapsed);

}  // namespace client::guild
