// The client context and the module load order.
#include "client/Client.h"

#include <atomic>
#include <cstdlib>
#include <iostream>

#include "client/common/Resource.h"
#include "client/common/ScreenRelays.h"
#include "client/common/WordsFilter.h"
#include "client/common/define.h"
#include "client/data/Parser.h"
#include "client/logic/GameManager.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/PushHandlers.h"
#include "client/logic/TimerManager.h"
#include "client/system/Main.h"
#include "client/system/Time.h"
#include "client/view/artifacts/ArtcallPanel.h"
#include "client/view/artifacts/ArtifactPanel.h"
#include "client/view/artifacts/ArtifactPictures.h"
#include "client/view/artifacts/ArtifactshopExPanel.h"
#include "client/view/artifacts/AstrologyPanel.h"
#include "client/view/artifacts/LegendPanel.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/battle/BattleScene.h"
#include "client/view/battle/PlayerPanel.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/events/ActivityPanel.h"
#include "client/view/events/ArtChargePanel.h"
#include "client/view/events/ChargeExPanel.h"
#include "client/view/events/CompetitionPanel.h"
#include "client/view/events/DesposerPanel.h"
#include "client/view/events/FestivalPanel.h"
#include "client/view/events/HeroWelfarePanel.h"
#include "client/view/events/IntruderPanel.h"
#include "client/view/events/MysteriousTrePanel.h"
#include "client/view/events/TigerActivityPanel.h"
#include "client/view/gear/EquipStorePanel.h"
#include "client/view/gear/PropStorePanel.h"
#include "client/view/gear/RecyclePanel.h"
#include "client/view/gear/RuneStorePanel.h"
#include "client/view/gear/SoulStoreExPanel.h"
#include "client/view/gear/TreStorePanel.h"
#include "client/view/guild/GroupPanel.h"
#include "client/view/heroes/EmbattlePanel.h"
#include "client/view/heroes/FormationPanel.h"
#include "client/view/heroes/GuidanceExPanel.h"
#include "client/view/heroes/HeroStorePanel.h"
#include "client/view/heroes/LottoPanel.h"
#include "client/view/heroes/LottoShop.h"
#include "client/view/heroes/LottoVip.h"
#include "client/view/home/ExpeditionPanel.h"
#include "client/view/home/FriendsPanel.h"
#include "client/view/home/LordUpExPanel.h"
#include "client/view/home/MailsExPanel.h"
#include "client/view/home/MainPanel.h"
#include "client/view/home/NewbieExPanel.h"
#include "client/view/home/RankExPanel.h"
#include "client/view/home/SettingExPanel.h"
#include "client/view/login/LoginPanel.h"
#include "client/view/login/RoleselectPanel.h"
#include "client/view/mine/BattlePanel.h"
#include "client/view/pve/BossPanel.h"
#include "client/view/pve/DailyTaskPanel.h"
#include "client/view/pve/DailyscenePanel.h"
#include "client/view/pve/FireraidPanel.h"
#include "client/view/pve/GodlyshopPanel.h"
#include "client/view/pve/HoroscopePanel.h"
#include "client/view/pve/RunediscountshopPanel.h"
#include "client/view/pve/RunescenePanel.h"
#include "client/view/pvp/ArenaPanel.h"
#include "client/view/pvp/CrossArenaPanel.h"
#include "client/view/pvp/DanPanel.h"
#include "client/view/pvp/HonorshopPanel.h"
#include "client/view/pvp/MostPanel.h"
#include "client/view/pvp/TreasureraidPanel.h"
#include "client/view/pvp/WarriorStorePanel.h"
#include "client/view/stage/ScenePanel.h"
#include "client/view/wings/ChainPanel.h"
#include "client/view/wings/FashionPanel.h"
#include "client/view/wings/WingPackPanel.h"
#include "client/view/wings/WingPanel.h"
#include "host/Host.h"

namespace client {

std::size_t detail::NextModuleKey() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

Client::Client(host::Host& h) : host(h.services), whole_(h) { LoadAll(); }

Client::~Client() {
  // The host tells the end of the run once; a context that goes without it is told now.
  whole_.End();
  whole_.SetEntry(nullptr);
  // Reverse of the load order: later modules may reach earlier ones while they go.
  while (!slots_.empty()) {
    slots_.back().module.reset();
    slots_.pop_back();
  }
}

void Client::Missing(const char* name) {
  std::cerr << "client: module " << name << " is not loaded\n";
  std::abort();
}

// The order matters: the frame-time record and the entry points first, then the request layer with the
// shared constants and helpers, then the game manager's modules, then every screen, all before the boot.
void Client::LoadAll() {
  Load<Time>();
  Load<Main>();
  // The request layer brings in the shared constants, the connection codes and the global helpers.
  Load<LevelLimit>();
  Load<GameVersion>();
  Load<Reflection>();
  Load<Network>();
  Load<GameManager>();
  Load<Resource>();
  Load<WordsFilter>();
  Load<PushHandlers>();
  Load<Parser>();
  Load<GameUser>();
  Load<TimerManager>();
  Load<BattleScene>();
  // Screens, in the order of the panel list.
  Load<ModeScreens>();
  Load<AuxExPanel>();
  Load<LoginPanel>();
  Load<MainPanel>();
  Load<ScenePanel>();
  Load<PlayerPanel>();
  Load<ChargeExPanel>();
  Load<FormationPanel>();
  Load<EmbattlePanel>();
  Load<EquipStorePanel>();
  Load<TreStorePanel>();
  Load<HeroStorePanel>();
  Load<RuneStorePanel>();
  Load<HonorshopPanel>();
  // The shop's rows and the VIP bags live with their modules; the summon screen hosts their lists.
  Load<LottoShop>();
  Load<LottoVip>();
  Load<LottoPanel>();
  Load<SoulStoreExPanel>();
  Load<GodlyshopPanel>();
  Load<RecyclePanel>();
  Load<TreasureraidPanel>();
  Load<HoroscopePanel>();
  Load<GroupPanel>();
  Load<RunescenePanel>();
  Load<RunediscountshopPanel>();
  Load<ExpeditionPanel>();
  Load<DesposerPanel>();
  Load<NewbieExPanel>();
  Load<LordUpExPanel>();
  Load<ActivityPanel>();
  Load<MysteriousTrePanel>();
  Load<BattlePanel>();
  Load<CrossArenaPanel>();
  Load<WarriorStorePanel>();
  Load<DanPanel>();
  Load<ArtifactPictures>();
  Load<ArtifactPanel>();
  Load<ArtifactshopExPanel>();
  Load<ArtcallPanel>();
  Load<AstrologyPanel>();
  Load<IntruderPanel>();
  Load<RoleselectPanel>();
  Load<SettingExPanel>();
  // The screens the idle stage screen's quests and buttons open.
  Load<ArtChargePanel>();
  Load<CompetitionPanel>();
  Load<FestivalPanel>();
  Load<TigerActivityPanel>();
  Load<FriendsPanel>();
  Load<BossPanel>();
  Load<DailyTaskPanel>();
  Load<DailyscenePanel>();
  Load<FireraidPanel>();
  Load<ArenaPanel>();
  Load<MostPanel>();
  // The screens the home menu, the hub and the tutorial open that have only their panel yet.
  Load<MailsExPanel>();
  Load<PropStorePanel>();
  Load<ChainPanel>();
  Load<GuidanceExPanel>();
  Load<FashionPanel>();
  Load<WingPanel>();
  Load<HeroWelfarePanel>();
  Load<RankExPanel>();
  Load<LegendPanel>();
  Load<WingPackPanel>();
  whole_.SetEntry(&Get<Main>());
}

Overlay& Client::overlay() { return Get<AuxExPanel>(); }
GameEntry& Client::entry() { return Get<LoginPanel>(); }
const StageState& Client::stage() { return Get<ScenePanel>(); }

namespace {
class Relays final : public ScreenRelays {
public:
  explicit Relays(Client& c) : client_(c) {}
  void OnListenBattle(const host::Json& battle) override { client_.Get<ScenePanel>().OnListenBattle(battle); }
  void FillChatData(const protocol::NotifyMessage& chat) override {
    client_.Get<ScenePanel>().FillChatData(chat);
  }
  void ShowFloatNotify(const std::vector<std::string>& texts) override {
    client_.Get<AuxExPanel>().ShowFloatNotify(texts);
  }
  bool IsInBattle() const override { return client_.Get<PlayerPanel>().IsInBattle(); }

private:
  Client& client_;
};
}  // namespace

ScreenRelays& Client::relays() {
  if (!relays_) relays_ = std::make_unique<Relays>(*this);
  return *relays_;
}

void Client::Launch() {
  Get<Main>().Start();
  Get<Network>().Start();
  GameManager& gm = Get<GameManager>();
  gm.Awake();
  gm.Start();
  gm.OnInitOK();
}

}  // namespace client
