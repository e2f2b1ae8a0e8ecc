// A client booted and given the player state of an authored account, and a log of the facade's events
// in the order they were raised.
#pragma once

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "host/core/EventHub.h"
#include "support/Accounts.h"
#include "support/TestClient.h"

namespace gameusertest {

inline host::Json Account(const std::string& name) { return testsupport::ReadAccount(name); }

// Every facade event, as "Name" or "Name(arguments)".
class EventLog {
public:
  // The listeners capture this log by pointer, so it has to stay at the same address while they
  // are registered, and only events raised after it is built show up in its lines.
  explicit EventLog(host::EventHub& hub) {
    using namespace client;
    Plain<AddNewHeroEvent, RebirthPackHero, RemovePackHeroEvent, AddNewEquipEvent, RebirthPackEquip,
          RemovePackEquipEvent, PromotePackEquip, AddNewWingEvent, RemovePackWingEvent, ChangePackRune,
          ChangePackHero, ChangePackEquip, ChangePackWing, ChangeBattleAssist, ChangeBattleWing,
          SwapBattleHero, LineUpEvent, InscriptionUpEvent, ChangeSkinEvent, AddNewSkinEvent, SkinLevelUpEvent,
          SkinRecastEvent>(hub);
    hub.Listen<PromoteBattleHero>(owner_, [this](const PromoteBattleHero& e) { Add(e.Name, {e.code}); });
    hub.Listen<PromoteBattleEquip>(owner_, [this](const PromoteBattleEquip& e) { Add(e.Name, {e.code}); });
    hub.Listen<ChangeBattleEquip>(owner_, [this](const ChangeBattleEquip& e) { Add(e.Name, {e.code}); });
    // The code is optional here: an event with code 3 adds the name followed by (3), one without a
    // code adds the bare name.
    hub.Listen<ChangeBattleHero>(owner_, [this](const ChangeBattleHero& e) {
      Add(e.Name, e.code ? std::vector<int64_t>{*e.code} : std::vector<int64_t>{});
    });
    // Add takes whole numbers only, so the flag is written out as text here.
    hub.Listen<ChainLevelUpEvent>(owner_, [this](const ChainLevelUpEvent& e) {
      lines.push_back(std::string(e.Name) + (e.lordPromoted ? "(true)" : "(false)"));
    });
    hub.Listen<ChangeItem>(owner_, [this](const ChangeItem& e) { Add(e.Name, {e.id, e.delta}); });
    hub.Listen<ChangeHeadIcon>(owner_, [this](const ChangeHeadIcon& e) { Add(e.Name, {e.icon}); });
    hub.Listen<TotalPowerChange>(owner_, [this](const TotalPowerChange& e) {
      Add(e.Name, {e.total, e.change});
    });
  }
  // Builds the line the TotalPowerChange listener adds, so Power(1200, -50) ends in (1200,-50).
  // The name is spelled by hand and has to stay equal to that event's Name for comparisons to
  // hold.
  static std::string Power(int64_t total, int64_t change) {
    return "TotalPower_Change(" + std::to_string(total) + "," + std::to_string(change) + ")";
  }
  std::vector<std::string> lines;

private:
  // The fold registers one listener for each listed type; the event's contents are ignored and
  // only its name is kept.
  template <class... E>
  void Plain(host::EventHub& hub) {
    (hub.Listen<E>(owner_, [this](const E&) { lines.emplace_back(E::Name); }), ...);
  }
  void Add(std::string_view name, const std::vector<int64_t>& args) {
    std::string line(name);
    // The first argument opens the bracket and later ones follow a comma, so 7 and -2 give (7,-2
    // until the closing bracket is added below.
    for (std::size_t i = 0; i < args.size(); ++i) line += (i ? "," : "(") + std::to_string(args[i]);
    if (!args.empty()) line += ")";
    lines.push_back(line);
  }
  // Declared after lines, so it is destroyed before them.
  host::Lifetime owner_;
};

// A booted client holding an account's state; `edit` changes the reply before it is taken in.
struct World {
  // The edit has to run before Initialize, since it changes the reply and not the state built from
  // it.
  explicit World(const std::string& account = "midgame.json",
                 const std::function<void(host::Json&)>& edit = {}) {
    tc.Boot();
    host::Json reply = Account(account);
    if (edit) edit(reply);
    user().Initialize(reply);
    tc.host->log.Clear();
  }
  client::GameUser& user() { return tc.Get<client::GameUser>(); }
  testsupport::TestClient tc;
};

}  // namespace gameusertest
