// A mode's fight reply on its way to the battle player.
#include "client/view/common/FightLauncher.h"

#include "client/Client.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "host/core/Json.h"

namespace client {

// Sorts a fight reply into an outcome and prepares a playable one for the battle player. A `win`
// of -1 asks for a reread, and a reply without battle data goes to `withoutPlayback` if the plan
// has it, else on to the player like the rest. Extras are written before the names, and `fought`
// sees the finished reply.
FightOutcome FightLauncher::Launch(host::Json reply, const FightPlan& plan) {
  const host::Json* win = reply.is_object() && reply.contains("win") ? &reply["win"] : nullptr;
  if (win && !win->is_number()) {
    error(client_.host.log, "FightLauncher: the fight reply's win is not a number: " + host::LogJson(*win));
    return FightOutcome::Unreadable;
  }
  if (win && win->get<double>() == -1) {
    if (plan.reread) plan.reread();
    return FightOutcome::Reread;
  }
  const host::Json* data = reply.is_object() && reply.contains("data") ? &reply["data"] : nullptr;
  const bool noBattle = isNull(data) || (data->is_string() && data->get_ref<const std::string&>().empty());
  if (noBattle && plan.withoutPlayback) {
    plan.withoutPlayback(reply);
    return FightOutcome::WithoutPlayback;
  }
  if (reply.is_object()) {
    for (const auto& [field, value] : plan.extras) reply[field] = value;
    if (plan.names) {
      const BattleNames& n = *plan.names;
      const std::optional<std::string> named = AddNamesToBattleData(
          client_.host.log, client_.Get<Parser>().Rows(), data, n.left, n.right, n.leftLord, n.rightLord);
      // When no named battle data comes back, the field becomes an empty string.
      reply["data"] = named.value_or("");
    }
  }
  // Called before the reply is moved into `open_`, so it also runs when the launch ends as
  // Refused.
  if (plan.fought) plan.fought(reply);
  if (!open_) return FightOutcome::Refused;
  return open_(std::move(reply), plan.type, plan.onExit, plan.background) ? FightOutcome::Opened
                                                                          : FightOutcome::Refused;
}

}  // namespace client
