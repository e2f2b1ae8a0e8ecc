// The game manager.
#include "client/logic/GameManager.h"

#include "client/Client.h"
#include "client/common/Resource.h"
#include "client/common/WordsFilter.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/TimerManager.h"
#include "client/protocols/protocol.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/login/LoginPanel.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Loop.h"
#include "host/net/HostNetwork.h"
#include "host/scene/Scene.h"
#include "host/services/HostPanels.h"

namespace client {

// The table is built at compile time and lives for the whole run, so callers may keep the
// reference and the views in it. The size 60 is part of the return type. A new name needs the
// number raised here and in the header; with a name too few, the last entry would be an empty
// view. `OnInitOK` looks up "AuxEx" and "Login" by these spellings.
const std::array<std::string_view, 60>& GameManager::PanelNames() {
  // The table keeps its columns.
  // clang-format off
  static constexpr std::array<std::string_view, 60> kNames{
      "AuxEx",       "Login",        "Main",         "Scene",          "Player",      "MailsEx",
      "ChargeEx",    "Formation",    "Embattle",     "EquipStore",     "TreStore",    "Arena",
      "HeroStore",   "RuneStore",    "Honorshop",    "Lotto",          "PropStore",   "SoulStoreEx",
      "Chain",       "Godlyshop",    "Recycle",      "Fireraid",       "Treasureraid", "GuidanceEx",
      "Fashion",     "Dailyscene",   "Horoscope",    "Group",          "Runediscountshop", "Runescene",
      "Expedition",  "Desposer",     "NewbieEx",     "LordUpEx",       "Activity",    "HeroWelfare",
      "Roleselect",  "SettingEx",    "Friends",      "MysteriousTre",  "Battle",      "CrossArena",
      "WarriorStore", "Dan",         "Festival",     "Artifact",       "Competition", "RankEx",
      "ArtifactshopEx", "Artcall",   "ArtCharge",    "Boss",           "Legend",      "DailyTask",
      "Astrology",   "Intruder",     "Most",         "TigerActivity",  "Wing",        "WingPack"};
  // clang-format on
  return kNames;
}

void GameManager::Awake() { host.log.LogWarning("Awake--->>>"); }

// The boot is a chain of callbacks: resident resources, then the overlay panel, then the login
// panel, each started from the callback of the step before. Each `IsBuilt` test runs when its
// `Create` returns, not inside that panel's callback, so it also catches a panel whose callback
// was never called.
void GameManager::OnInitOK() {
  host.time.targetFrameRate = kFrameRate;
  client.Get<TimerManager>().Initialize();
  // A failure left from an earlier boot would otherwise still be reported by `BootFailed` after
  // this one succeeds.
  bootFailed_.reset();
  // The tables are read before anything else runs; a table that cannot be read ends the boot here.
  Parser& parser = client.Get<Parser>();
  if (!parser.Initialize()) {
    StopBoot("a configuration table cannot be read: " + parser.FailedFile(), parser.FailedFile());
    return;
  }
  client.Get<WordsFilter>().Init();
  client.Get<Resource>().GlobalResInitialize([this] {
    client.Get<AuxExPanel>().Create([this] {
      client.Get<LoginPanel>().Create([this] {
        // The loading screen stays up until the login panel reports back, so the player sees no
        // empty screen between the two. `Find` may return null, and then there is nothing to
        // destroy.
        if (host::Node* loading = host.scene.Find(kLoadingPanelPath)) host.scene.Destroy(*loading);
      });
      if (!host.panels.IsBuilt("Login")) StopBoot("the login panel \"Login\" cannot be built");
    });
    if (!host.panels.IsBuilt("AuxEx")) StopBoot("the overlay panel \"AuxEx\" cannot be built");
  });
}

void GameManager::StopBoot(std::string reason, std::string file) {
  // Without it the run would go on framing with no screen at all.
  host.log.LogError("boot stopped: " + reason);
  // The strings are moved out here, so the log line above has to come first.
  bootFailed_ = BootFailure{std::move(reason), std::move(file)};
}

void GameManager::OnDisable() { client.Get<TimerManager>().Dispose(); }

// Clears just the flag; the records stay. While it is false, the next `GameUser::Initialize` takes
// the offline gold and exp back out of the new figures.
void GameManager::OnDestroy() { client.Get<GameUser>().isLogin = false; }

void GameManager::OnMessage(std::string_view first, std::string_view second) {
  host.log.Log("message: " + std::string(first) + " " + std::string(second));
}

void GameManager::Validate(std::string_view receipt) {
  // The receipt is a purchase token: it never reaches the log.
  host.log.Log("digest: ..... ");
  // The message is an object with the single field `receipt`. The text is copied into it, so the
  // caller's view need not outlive this call.
  host::Json message = host::Json::object();
  message["receipt"] = std::string(receipt);
  host.network->SendMessage(protocol::ValidateCharge, host::DumpJson(message));
}

}  // namespace client
