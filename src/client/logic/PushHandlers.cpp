// The server push handlers: energy and the state check, toasts, credited recharges, the marquee, and the
// payloads handed on to the screens that own them.
#include "client/logic/PushHandlers.h"
#include "host/core/Json.h"

#include "client/Client.h"
#include "client/common/GameEntry.h"
#include "client/common/Overlay.h"
#include "client/common/ScreenRelays.h"
#include "client/common/define.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Counts.h"
#include "client/protocols/Pushes.h"
#include "client/records/AwardBean.h"
#include "client/system/Time.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/services/MySDK.h"

namespace client {

using protocol::AddCounts;

// Registers one listener per push with the network layer and turns each decoded push into a relay
// call, a hub broadcast, a toast or a change to the player's state. Only the user-info and charge
// pushes have handlers of their own, and both give up with an error line until the player state
// exists. The charge path also remembers credited order ids, so a repeated order is refused before
// anything is added.
const std::string_view PushHandlers::kOrder[11] = {
    "NotifySceneEvent", "NotifyMessage",  "NotifyUserInfo", "NotifyServerMessage",
    "GroupTextNotify",  "NotifyRedPoint", "NotifyMineInfo", "NotifyMineFinish",
    "ErrorInfo",        "NotifyRobInfo",  "NotifyCharge"};

// The calls follow kOrder name for name, so a push added or moved here needs the same change
// there. Each listener is tied to `life`, because the lambdas capture `this`.
PushHandlers::PushHandlers(Client& c) : Module(c) {
  Network& net = client.Get<Network>();
  net.ListenPush<protocol::NotifySceneEvent>(
      life, [this](const protocol::NotifySceneEvent& m) { client.relays().OnListenBattle(m.body); });
  net.ListenPush<protocol::NotifyMessage>(
      life, [this](const protocol::NotifyMessage& m) { client.relays().FillChatData(m); });
  net.ListenPush<protocol::NotifyUserInfo>(life,
                                           [this](const protocol::NotifyUserInfo& m) { NotifyUserInfo(m); });
  net.ListenPush<protocol::NotifyServerMessage>(
      life, [this](const protocol::NotifyServerMessage& m) { client.relays().ShowFloatNotify(m.msg); });
  net.ListenPush<protocol::GroupTextNotify>(
      life, [this](const protocol::GroupTextNotify& m) { host.hub.Broadcast(GroupTextNotifyEvent{m.text}); });
  net.ListenPush<protocol::NotifyRedPoint>(
      life, [this](const protocol::NotifyRedPoint& m) { host.hub.Broadcast(RedPointEvent{m.infos}); });
  net.ListenPush<protocol::NotifyMineInfo>(
      life, [this](const protocol::NotifyMineInfo& m) { host.hub.Broadcast(MineInfoEvent{m.body}); });
  net.ListenPush<protocol::NotifyMineFinish>(
      life, [this](const protocol::NotifyMineFinish& m) { host.hub.Broadcast(MineFinishEvent{m.body}); });
  net.ListenPush<protocol::ErrorInfo>(life, [this](const protocol::ErrorInfo& m) {
    if (!m.result.empty()) client.overlay().Toast(m.result);
  });
  net.ListenPush<protocol::NotifyRobInfo>(
      life, [this](const protocol::NotifyRobInfo& m) { host.hub.Broadcast(TreRobNotify{m.body}); });
  net.ListenPush<protocol::NotifyCharge>(life, [this](const protocol::NotifyCharge& m) { NotifyCharge(m); });
}

// The check only reports: the client's counts are never changed by it.
void PushHandlers::NotifyUserInfo(const protocol::NotifyUserInfo& m) {
  GameUser& user = client.Get<GameUser>();
  if (!user.HasState()) {
    host.log.LogError("NotifyUserInfo: no player state before the first login reply");
    return;
  }
  // Only the difference is passed: 30 held and 45 from the server gives 15, the reverse gives -15.
  // This and the broadcast come before the early returns below, so they happen even when the push
  // has no items or a battle is on.
  user.AddEnergy(m.spirit - user.GetEnergy());
  host.hub.Broadcast(SceneEnergySynchronize{m.energy});
  if (!m.hasItems) return;
  const StageState& stage = client.stage();
  if (!stage.HasEnterScene() || stage.IsOfflineAwardsShowing() || client.relays().IsInBattle()) return;
  using std::to_string;
  Overlay& overlay = client.overlay();
  if (user.GetGem() != m.gem || user.GetGold() != m.gold) {
    host.log.LogError("鉆石或者金幣產生了不同步，client: gem:" + to_string(user.GetGem()) +
                      ",gold:" + to_string(user.GetGold()) + ", server: gem:" + to_string(m.gem) +
                      ",gold:" + to_string(m.gold));
    overlay.Toast("<color=red>金幣或者鉆石與服務端產生了不同步</color>");
  }
  if (user.role.level != m.level || user.role.exp != m.exp) {
    host.log.LogError("領主經驗產生了不同步,client: level:" + to_string(user.role.level) +
                      ",exp:" + to_string(user.role.exp) + ", server: level:" + to_string(m.level) +
                      ",exp:" + to_string(m.exp));
    overlay.Toast("<color=red>領主經驗等級產生了不同步</color>");
  }
  bool differed = false;
  const Parser& parser = client.Get<Parser>();
  // Only ids the push lists are compared. Each mismatch gets its own log line, while the toast
  // appears once after the loop however many items differ.
  for (const auto& [id, count] : m.items) {
    const int64_t mine = user.GetItem(id);
    if (mine == count) continue;
    differed = true;
    auto row = parser.GetItem(id);
    const std::string name = row ? row->String("good").value_or("") : "";
    host.log.LogError("物品產生了不同步，id:" + to_string(id) + ",name:" + name +
                      ",client:" + to_string(mine) + ",server:" + to_string(count));
  }
  if (differed) overlay.Toast("背包物品產生了不同步");
}

void PushHandlers::NotifyCharge(const protocol::NotifyCharge& m) {
  GameUser& user = client.Get<GameUser>();
  if (!user.HasState()) {
    host.log.LogError("NotifyCharge: no player state before the first login reply; nothing is credited");
    return;
  }
  // The state check comes first, so a push refused there leaves its order id unrecorded and can
  // still be credited if it comes again. Here insert answers false for an id already in the set; a
  // push without an id skips the test.
  if (m.tid && !credited_.insert(*m.tid).second) {
    host.log.LogError("NotifyCharge: an order already credited came again; nothing is credited");
    return;
  }
  user.AddGem(m.gem);
  user.SaveVipLevel(m.vip);
  user.SaveVipExp(m.vipexp, m.rmb);
  const AwardBeans awards = AwardBeans::New(&m.awards.get());
  user.CollectAwards(awards);
  // This total only feeds the report, since gems and awards were handed to the user above. A gem
  // count of 60 and one award of id 10 with count 6 report 66.
  int64_t gems = m.gem;
  // An award whose count leaves the range was refused when collected; it adds nothing here either.
  for (const AwardBean& a : awards.list)
    if (a.id == 10)
      if (auto sum = AddCounts(gems, a.count)) gems = *sum;
  const double amount = static_cast<double>(m.rmb) / 100;
  const std::string amountText = host::FormatNumber(amount);
  if (gems > 0)
    host.sdk.OnTDReward(static_cast<double>(gems), "充值" + amountText + "元獲得鉆石(包括額外收入)");
  // Without an order id, one is built from the role id and the current time, such as
  // order_42_1700000000 for role 42. It serves the two reports below and is not added to
  // credited_.
  const std::string order =
      m.tid ? *m.tid : "order_" + std::to_string(user.role.id) + "_" + std::to_string(nowtime(client));
  const std::string product = m.product ? *m.product : client.Get<GameVersion>().bundleId;
  host.sdk.OnTDChargeRequest(order, amountText, amount);
  host.sdk.OnTDChargeSuccess(order);
  Reflection& probe = client.Get<Reflection>();
  // Both probes must succeed before either call is made, so the two go out together or not at all.
  // The charge data carries the pushed gem count, not the total with awards.
  if (probe.ExistMySDKSetKeyDataCharge() && probe.ExistMySDKSetKeyDataVip()) {
    host.sdk.SetKeyDataCharge(host::Json::array({order, product, amount, m.gem}));
    host.sdk.SetKeyDataVip(host::Json::array({m.vip, m.vipexp}));
  }
}

}  // namespace client
