// The level gates and the probe for optional host methods.
#include "client/common/define.h"

#include <algorithm>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

// The name is picked by offset from quality 2: quality 4 gives index 2, "orange".
std::optional<std::string_view> QualityName(int64_t quality) {
  static constexpr std::array<std::string_view, 5> kNames{"blue", "purple", "orange", "red", "nuu"};
  // This must come before the cast below: quality 1 would turn into -1 and wrap to a huge index.
  if (quality < 2 || quality > 6) return std::nullopt;
  return kNames[static_cast<std::size_t>(quality - 2)];
}

// Find searches this table, so a new gate needs its constant, a row here and a higher kCount. Too
// many rows do not compile, but too few do, leaving rows with an empty name and level 0.
const std::array<std::pair<std::string_view, int64_t>, LevelLimit::kCount>& LevelLimit::Entries() {
  static constexpr std::array<std::pair<std::string_view, int64_t>, kCount> kEntries{{
      {"HeroUp", HeroUp},
      {"LottoMiddle", LottoMiddle},
      {"Breakout", Breakout},
      {"HangUpSpeed", HangUpSpeed},
      {"Arena", Arena},
      {"Equip", Equip},
      {"Fireraid", Fireraid},
      {"Treasureraid", Treasureraid},
      {"Chain", Chain},
      {"Guild", Guild},
      {"LottoAdvanced", LottoAdvanced},
      {"Battle", Battle},
      {"Dailyscene", Dailyscene},
      {"Horoscope", Horoscope},
      {"Ambit", Ambit},
      {"Fashion", Fashion},
      {"BossBattle", BossBattle},
      {"FormationStrong", FormationStrong},
      {"MysteriousTre", MysteriousTre},
      {"Awake", Awake},
      {"CrossArena", CrossArena},
      {"Runescene", Runescene},
      {"DailyTask", DailyTask},
      {"Artifact", Artifact},
      {"EquipAwake", EquipAwake},
      {"Most", Most},
      {"Holys", Holys},
      {"Wing", Wing},
  }};
  return kEntries;
}

// The match is exact and case-sensitive. Levels repeat (Guild and LottoAdvanced are both 30), so
// only the name identifies a gate.
std::optional<int64_t> LevelLimit::Find(std::string_view name) {
  const auto& entries = Entries();
  auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == name; });
  if (it == entries.end()) return std::nullopt;
  return it->second;
}

bool LevelLimit::Judge(std::string_view name) {
  const std::optional<int64_t> level = Find(name);
  if (!level) {
    error(host.log, "error: invalid argument , str:" + std::string(name));
    return false;
  }
  // Reaching the level is enough: for "Arena" (15) a lord of level 14 gets the toast and one of
  // level 15 passes.
  if (client.Get<GameUser>().GetLordLevel() < *level) {
    client.overlay().Toast("戰隊等級達到<color=#01DB2AFF>" + host::FormatNumber(*level) + "</color>級開啟");
    return false;
  }
  return true;
}

std::string Reflection::GetHostResources() {
  // The resource service has one type in this host; there is nothing to ask it.
  if (!hostResources_) hostResources_ = "HostResources";
  return *hostResources_;
}

bool Reflection::ExistHostResourcesInitResidentBundles() {
  if (!initResidentBundles_) {
    // The returned name is dropped; the call only fills hostResources_.
    GetHostResources();
    initResidentBundles_ = host::HostResources::HasMethod("InitResidentBundles");
  }
  return *initResidentBundles_;
}

std::string Reflection::GetMySDK() {
  if (!mySDK_) mySDK_ = host.sdk.TypeName();
  return *mySDK_;
}

// `answer` refers to the caller's own field, so the result stays there for later calls. An empty
// optional means not asked yet, so a false answer is kept too and not asked again.
bool Reflection::ExistMySDK(std::optional<bool>& answer, std::string_view method) {
  if (!answer) {
    GetMySDK();
    answer = host.sdk.HasMethod(method);
  }
  return *answer;
}

// Each probe pairs one field with one method name; two methods sharing a field would both get the
// answer of whichever was asked first.
bool Reflection::ExistMySDKSetKeyDataLogin() { return ExistMySDK(setKeyDataLogin_, "SetKeyDataLogin"); }
bool Reflection::ExistMySDKSetKeyDataCharge() { return ExistMySDK(setKeyDataCharge_, "SetKeyDataCharge"); }
bool Reflection::ExistMySDKSetKeyDataVip() { return ExistMySDK(setKeyDataVip_, "SetKeyDataVip"); }

}  // namespace client
