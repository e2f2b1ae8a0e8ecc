// The social screens' messages: the mail box, the leaderboards and the friends list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/Verdict.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

// ---- Mail ----

struct MailRow {
  std::string title, content;
  int64_t ts = 0;      // milliseconds since the epoch
  std::string awards;  // award mails: "id,count,id,count..." ("" none)
};

struct MailsReply {
  static constexpr std::string_view Name = "RequestMails";
  // A text other than "" is the refusal to toast; the lists are then left as they were.
  std::string result;
  std::vector<MailRow> infos, awards;
  // One line per refused row or list; those rows are left out.
  std::vector<std::string> faults;

  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<MailsReply> Decode(const host::Json& reply);
};

struct RequestMails {
  static constexpr std::string_view Name = "RequestMails";
  using Reply = MailsReply;
  void Encode(Payload&) const {}
};

struct ReadMailReply {
  static constexpr std::string_view Name = "RequestReadMail";
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();  // granted entries {id, count, hid}

  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<ReadMailReply> Decode(const host::Json& reply);
};

struct RequestReadMail {
  static constexpr std::string_view Name = "RequestReadMail";
  using Reply = ReadMailReply;
  int64_t index = 0;  // 0 every mail of the kind, else its 1-based place in the server's list
  int64_t mode = 0;   // 1 claim award mails, 0 delete information mails
  void Encode(Payload& out) const { out.Int("index", index).Int("mode", mode); }
};

// ---- Leaderboards ----

struct RankEntry {
  std::string name;
  host::JsonBox value;  // the ranked number as sent
};

// A ranking list: the ranked players best first, and the player's own place (0 first, negative none).
struct RankList {
  std::vector<RankEntry> views;
  int64_t rank = -1;
  host::JsonBox value;
};

struct OpenRanksReply {
  static constexpr std::string_view Name = "RequestOpenRanks";
  std::string result;
  // Absent, empty or refused lists are nothing.
  std::optional<RankList> powers, scenes, levels, stars, charges, spends;
  std::vector<std::string> faults;

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<OpenRanksReply> Decode(const host::Json& reply);
};

struct RequestOpenRanks {
  static constexpr std::string_view Name = "RequestOpenRanks";
  using Reply = OpenRanksReply;
  void Encode(Payload&) const {}
};

// ---- Friends ----

struct FriendWire {
  int64_t id = 0, icon = 0, level = 0, vip = 0, power = 0, logTime = 0, send = 0, recv = 0, mode = -1;
  std::string name;
};

// The rows of a list: a row without a whole `id` is left out with a line in `faults`.
std::vector<FriendWire> DecodeFriendRows(const host::Json* list, std::string_view where,
                                         std::vector<std::string>& faults);

struct FriendsInfoReply {
  static constexpr std::string_view Name = "RequestFriendsInfo";
  std::string result;
  std::vector<FriendWire> friends, ready, recommands;
  std::vector<std::string> faults;

  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<FriendsInfoReply> Decode(const host::Json& reply);
};

struct RequestFriendsInfo {
  static constexpr std::string_view Name = "RequestFriendsInfo";
  using Reply = FriendsInfoReply;
  void Encode(Payload&) const {}
};

// The five requests below are answered by their verdict only: "" is success, any other text the refusal
// to toast. {`id`}: deletes this friend.
struct RequestDelFriend {
  static constexpr std::string_view Name = "RequestDelFriend";
  using Reply = Verdict<RequestDelFriend, SuccessRule::Kind::EmptyOnly>;
  int64_t id = 0;
  void Encode(Payload& out) const { out.Int("id", id); }
};

// {`id`}: sends 2 energy to this friend.
struct RequestFriendSend {
  static constexpr std::string_view Name = "RequestFriendSend";
  using Reply = Verdict<RequestFriendSend, SuccessRule::Kind::EmptyOnly>;
  int64_t id = 0;
  void Encode(Payload& out) const { out.Int("id", id); }
};

// {`id`}: receives the energy this friend sent.
struct RequestFriendRecv {
  static constexpr std::string_view Name = "RequestFriendRecv";
  using Reply = Verdict<RequestFriendRecv, SuccessRule::Kind::EmptyOnly>;
  int64_t id = 0;
  void Encode(Payload& out) const { out.Int("id", id); }
};

// {`id`}: applies to this player.
struct RequestAddFriend {
  static constexpr std::string_view Name = "RequestAddFriend";
  using Reply = Verdict<RequestAddFriend, SuccessRule::Kind::EmptyOnly>;
  int64_t id = 0;
  void Encode(Payload& out) const { out.Int("id", id); }
};

struct RequestConfirmFriend {
  static constexpr std::string_view Name = "RequestConfirmFriend";
  using Reply = Verdict<RequestConfirmFriend, SuccessRule::Kind::EmptyOnly>;
  int64_t flag = 0;  // 0 agree, 1 refuse
  int64_t id = 0;
  void Encode(Payload& out) const { out.Int("flag", flag).Int("id", id); }
};

struct FriendsRecommandReply {
  static constexpr std::string_view Name = "RequestFriendsRecommand";
  std::string result;
  std::vector<FriendWire> recommands;
  std::vector<std::string> faults;

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<FriendsRecommandReply> Decode(const host::Json& reply);
};

struct RequestFriendsRecommand {
  static constexpr std::string_view Name = "RequestFriendsRecommand";
  using Reply = FriendsRecommandReply;
  void Encode(Payload&) const {}
};

struct SearchFriendReply {
  static constexpr std::string_view Name = "RequestSearchFriend";
  std::string result;
  std::optional<FriendWire> found;  // the reply's `friend`
  std::vector<std::string> faults;

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<SearchFriendReply> Decode(const host::Json& reply);
};

struct RequestSearchFriend {
  static constexpr std::string_view Name = "RequestSearchFriend";
  using Reply = SearchFriendReply;
  int64_t id = 0;
  std::string name;
  void Encode(Payload& out) const { out.Int("id", id).Text("name", name); }
};

}  // namespace client::protocol
