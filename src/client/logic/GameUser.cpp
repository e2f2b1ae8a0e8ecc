// The player-state facade.
#include "client/logic/GameUser.h"

#include <algorithm>
#include <array>

#include "client/Client.h"
#include "client/common/GameEntry.h"
#include "client/common/Overlay.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/TimerManager.h"
#include "client/protocols/Counts.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Loop.h"
#include "host/core/Text.h"
#include "host/services/HostAudio.h"
#include "host/services/MySDK.h"

namespace client {

using protocol::AddCounts;
using protocol::AsCount;
using protocol::BeyondCountRange;
using protocol::kCountRange;

namespace {
// These two ids also stand as the literals 10 and 11 in the header's `AddGem`, `GetGem`, `AddGold`
// and `GetGold`, so both places must change together.
constexpr int64_t kGem = 10;
constexpr int64_t kGold = 11;
// Bag sizes before any VIP bonus. `SetVipLimits` adds the VIP row's figures: a `heroadd` of 20
// gives 220 hero places.
constexpr int64_t kHeroBag = 200;
constexpr int64_t kEquipBag = 50;

std::string Num(int64_t n) { return std::to_string(n); }
}  // namespace

GameUser::GameUser(Client& c) : Module(c) {}

GameUser::~GameUser() = default;

bool GameUser::IsLord(int64_t id) {
  static constexpr std::array<int64_t, 8> kLords{90010, 90020, 90030, 90040, 90110, 90120, 90130, 90140};
  return std::find(kLords.begin(), kLords.end(), id) != kLords.end();
}

// ---------------------------------------------------------------------------------------------------
// Login state

int64_t GameUser::Counter(const host::Json& reply, std::string_view key) const {
  // A missing key, a number out of range and a value that is not a whole number each write their
  // own line and read 0, so one bad counter does not stop the login.
  const host::Json* v = host::Field(reply, key);
  if (!v) {
    host.log.LogError("GameUser.Initialize: the login reply has no " + std::string(key) + "; it reads 0");
    return 0;
  }
  if (auto n = AsCount(v)) return *n;
  host.log.LogError(
      "GameUser.Initialize: " + std::string(key) + " of the login reply " +
      (BeyondCountRange(v) ? "lies outside " + std::string(kCountRange) : "is not a whole number") +
      "; it reads 0");
  return 0;
}

// The order matters. The line-up receives this facade as its source of item counts and of the
// lord's level, and those are answered from `pack` and `role`. Both must therefore hold the new
// reply's data before `heros` is built, or it could read the previous login's figures.
void GameUser::Initialize(const host::Json& reply) {
  // A part that is missing or of the wrong type builds as empty: its record writes what it lacked.
  static const host::Json kEmpty = host::Json::object();
  auto part = [&](std::string_view key) -> const host::Json& {
    const host::Json* v = host::Field(reply, key);
    if (v && v->is_object()) return *v;
    host.log.LogError("GameUser.Initialize: the login reply's " + std::string(key) +
                      (v ? " is not an object" : " is missing") + "; it builds as empty");
    return kEmpty;
  };
  startTime = getnow(client);
  initTime = nowtime(client);
  role = RoleStruct::New(part("role"), host.log,
                         [this](int64_t create) { return client::GetCreateDays(client, create); });
  const ParserRows& records = client.Get<Parser>().Records();
  const AttrContext attr{records.Rows(), host.log};
  pack = std::make_unique<PackBean>(
      PackBean::New(part("pack"), host.log, [attr](HeroBean& h) { RebuildSelf(h, nullptr, true, attr); }));
  offlineAwards = OfflineAwardStruct::New(part("offawards"), host.log);
  heros = std::make_unique<HerosBean>(HerosBean::New(
      part("heros"), {records.Rows(), records.Rows(), *this, *this, host.log, records.ArtifactKeys()}));
  open = Counter(reply, "open");
  races = Counter(reply, "race");
  first = Counter(reply, "first");
  gid = Counter(reply, "gid");
  mineEnergy = Counter(reply, "mineEnergy");
  relicCount = Counter(reply, "relicCount");
  // Skipped while the player counts as logged in, so a later reply in the same session keeps its
  // figures whole.
  if (!isLogin) {
    // The reply's figures hold the offline gains; closing the offline report grants them visibly. The
    // gold is held back, not spent: it may leave the figure below zero until the grant.
    if (pack && offlineAwards.gold != 0 && AddCounts(pack->coin, -offlineAwards.gold)) {
      // Written straight to the bag because `AddItem` refuses to overdraw gold. With 500 coins in
      // the reply and 1200 of them offline gold, the figure becomes -700 until the grant brings it
      // back to 500.
      pack->coin -= offlineAwards.gold;
      host.hub.Broadcast(ChangeItem{kGold, -offlineAwards.gold});
    }
    ReduceLordExp(offlineAwards.exp);
  }
  StartTimer();
}

// `NewTimer` may return nothing; then neither the day change nor the step event is raised.
void GameUser::StartTimer() {
  auto timer = client.Get<TimerManager>().NewTimer(
      "Global_Timer", 1, -1,
      [this] {
        if (IsNextDay()) {
          // The stored date moves first; otherwise the next tick would see the same new day again
          // and count it twice. Both day counters are raised before the broadcast, so listeners
          // read the new values.
          startTime = getnow(client);
          role.createDays += 1;
          open += 1;
          host.hub.Broadcast(kNextDay);
        }
        host.hub.Broadcast(kGlobalTimerStep);
      },
      &life);
  if (timer) timer->Start();
}

bool GameUser::IsNextDay() const {
  const DateTable now = getnow(client);
  // One larger field is enough. From 31 January to 1 February the day falls but the month rises;
  // from 31 December to 1 January the year does.
  return now.year > startTime.year || now.month > startTime.month || now.day > startTime.day;
}

// ---------------------------------------------------------------------------------------------------
// Lord, VIP and payment

void GameUser::SaveLord(const host::Json* wireHero) {
  // `heros` is empty until the first login reply has been read, so an early call writes its line
  // and raises no event.
  if (!heros) {
    error(host.log, "GameUser.SaveLord: no line-up before the first login reply");
    return;
  }
  heros->ModifyLord(wireHero);
  host.hub.Broadcast(ChangeBattleHero{});
}

void GameUser::ChangeName(std::string_view name) {
  role.ChangeName(name);
  host.hub.Broadcast(ChangeNickname{std::string(name)});
}

void GameUser::ChangeIcon(int64_t icon) {
  role.ChangeIcon(icon);
  host.hub.Broadcast(ChangeHeadIcon{icon});
}

// Adds the exp, then pays for levels out of it. At level 5 with 80 exp, a gain of 150 makes 230;
// with costs of 100 for level 5 and 120 for level 6, the lord ends at level 7 with 10 exp. A sum
// outside the count range changes nothing and raises no event.
void GameUser::AddLordExp(int64_t n) {
  const int64_t oldLevel = role.level;
  const int64_t oldExp = role.exp;
  if (!AddCounts(role.exp, n)) {
    host.log.LogError("AddLordExp error, the exp leaves " + std::string(kCountRange) + ",exp:" + Num(oldExp) +
                      " num:" + Num(n));
    return;
  }
  role.exp += n;
  auto& parser = client.Get<Parser>();
  while (true) {
    const auto row = parser.GetTexp(role.level);
    const int64_t cost = row ? row->Int("cost").value_or(0) : 0;
    // A cost of 0 means that the table has no row or no price for this level. The lord then stops
    // rising and keeps the exp; without this test the loop would never end. Exp equal to the cost
    // is enough for the level.
    if (cost == 0 || role.exp - cost < 0) break;
    role.level += 1;
    role.exp -= cost;
  }
  if (role.level > oldLevel) {
    // Raised once with the first and last level, however many were gained, and ahead of the exp
    // event.
    host.hub.Broadcast(LordLevelUp{oldLevel, role.level});
    const protocol::centre::ServerEntry* server = client.entry().ChosenServer();
    // The SDK gets a plain array, so the position of each value is its meaning. With no chosen
    // server, the id is sent as "0" and the name as empty text.
    host.sdk.SubmitLoginGameRole(host::Json::array({Num(role.id), role.name, Num(role.level),
                                                    Num(server ? server->id : 0), server ? server->name : "",
                                                    Num(GetGem()), "", Num(role.vip), Num(role.create), 3}));
  }
  // The new exp is what remains after the levels were paid for, so it can be lower than the old
  // one even after a gain.
  host.hub.Broadcast(ChangeLordExp{oldExp, role.exp});
}

// The reverse of `AddLordExp`, but without events. At level 7 with 10 exp, a loss of 150 gives
// -140; level 6 returns 120, leaving -20, and level 5 returns 100, leaving level 5 with 80 exp.
void GameUser::ReduceLordExp(int64_t n) {
  const int64_t oldLevel = role.level;
  const int64_t oldExp = role.exp;
  // The smallest 64-bit value has no positive counterpart, so it is ruled out before `-n` is
  // computed.
  if (n == INT64_MIN || !AddCounts(role.exp, -n)) {
    host.log.LogError("ReduceLordExp error, the exp leaves " + std::string(kCountRange) +
                      ",exp:" + Num(oldExp) + " num:" + Num(n));
    return;
  }
  role.exp -= n;
  auto& parser = client.Get<Parser>();
  while (role.exp < 0) {
    if (role.level - 1 <= 0) {
      host.log.LogError("ReduceLordExp error, level is zero,oldLevel:" + Num(oldLevel) +
                        " oldExp:" + Num(oldExp) + " num:" + Num(n));
      // The lord stays at level 1 and keeps no negative exp.
      role.level = 1;
      role.exp = 0;
      return;
    }
    role.level -= 1;
    const auto row = parser.GetTexp(role.level);
    const int64_t cost = row ? row->Int("cost").value_or(0) : 0;
    if (cost <= 0) {
      // A level the table does not price (one the server sent beyond it) gives nothing back: walking
      // down from there one level at a time would never end.
      host.log.LogError("ReduceLordExp error, no exp cost for level " + Num(role.level) +
                        ",oldLevel:" + Num(oldLevel) + " oldExp:" + Num(oldExp) + " num:" + Num(n));
      // The levels already walked down are given back, and the part of the loss that could not be
      // paid is dropped.
      role.level = oldLevel;
      role.exp = 0;
      return;
    }
    role.exp += cost;
  }
}

void GameUser::SaveVipLevel(int64_t v) {
  // An unchanged level raises no event and leaves the bag limits as they are.
  if (v == role.vip) return;
  const int64_t old = role.vip;
  SetVipLimits(v);
  host.hub.Broadcast(VipLevelUp{old, v});
}

// A level with no row in the table gives the plain limits, 200 and 50. Without a bag just the
// level is stored.
void GameUser::SetVipLimits(int64_t v) {
  role.vip = v;
  const auto row = client.Get<Parser>().GetVip(v);
  if (pack) {
    pack->herolimit = kHeroBag + (row ? row->Int("heroadd").value_or(0) : 0);
    pack->equiplimit = kEquipBag + (row ? row->Int("equadd").value_or(0) : 0);
  }
}

void GameUser::OverwriteVip(int64_t level, int64_t exp) {
  if (level != role.vip) SetVipLimits(level);
  role.vipexp = exp;
}

void GameUser::SaveVipExp(int64_t points, int64_t paid) {
  // `points` is the new total, not a gain. With nothing paid it is not stored either;
  // `OverwriteVip` is the way to set the total without a payment.
  if (paid == 0) return;
  const int64_t old = role.vipexp;
  role.vipexp = points;
  host.hub.Broadcast(ChangeVipExp{old, points, paid});
}

void GameUser::ToPay(double amount) {
  // Unless the login flag is "overseas", the amount is divided by 100: 600 becomes a price of 6.
  const double price = client.Get<GameVersion>().loginFlag == "overseas" ? amount : amount / 100;
  const protocol::centre::ServerEntry* server = client.entry().ChosenServer();
  const std::string serverId = Num(server ? server->id : 0);
  // The last entry joins role, server and bundle: role 42 on server 3 gives "42_3_" followed by
  // the bundle id.
  host.sdk.DoPay(
      host::Json::array({price, host::FormatNumber(price), Num(role.id), role.name, Num(role.level),
                         Num(GetGem()), Num(role.vip), "", serverId, server ? server->name : "",
                         Num(role.id) + "_" + serverId + "_" + client.Get<GameVersion>().bundleId}));
}

// ---------------------------------------------------------------------------------------------------
// Items and currencies

void GameUser::AddItem(RecordId id, int64_t delta) {
  // A change of zero is dropped before the other checks, so it writes no error even without a bag.
  if (delta == 0) return;
  if (!pack) {
    error(host.log, "GameUser.AddItem: no bag before the first login reply");
    return;
  }
  if (!id.value) {
    error(host.log, "GameUser.AddItem error,id is not a number");
    return;
  }
  // A refused change (a count leaving the range, gold or gems overdrawn) is no change: no event.
  if (!pack->AddItem(id, delta)) return;
  const int64_t n = *id.value;
  host.hub.Broadcast(ChangeItem{n, delta});
  if (delta > 0 && n == kGold) host.audio.PlayEffect("金幣增加");
  // Spent gems are reported as a positive number, so a delta of -50 is sent as 50. Changes before
  // the scene is entered or while the offline report is showing are left out.
  if (n == kGem && delta < 0) {
    const StageState& stage = client.stage();
    if (stage.HasEnterScene() && !stage.IsOfflineAwardsShowing())
      host.sdk.OnTDUse("鉆石", static_cast<double>(-delta));
  }
}

int64_t GameUser::GetItem(RecordId id) const { return pack ? pack->GetItem(id) : 0; }

// Stores the count without an event, unlike `AddItem`. Before the first login reply it does
// nothing and writes no line.
void GameUser::SaveItem(RecordId id, std::optional<int64_t> count) {
  if (pack) pack->SaveItem(id, count);
}

void GameUser::SaveMineEnergy(int64_t energy) {
  mineEnergy = energy;
  host.hub.Broadcast(ChangeMineEnergy{energy});
}

void GameUser::OnLackGem() {
  client.overlay().Toast("鉆石不足");
  host.log.LogError("鉆石不足");
}

}  // namespace client
