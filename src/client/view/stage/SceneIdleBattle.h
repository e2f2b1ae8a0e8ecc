// The idle stage screen's display of a pushed battle: a bar with name, health and anger for each
// fighter, the two skill banners and the floating numbers, driven by the battle events.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <functional>
#include "host/Forward.h"
#include "host/core/Lifetime.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class Client;
class BattleRecord;

class SceneIdleBattle {
public:
  SceneIdleBattle(Client& c, host::Services& h) : client_(c), host_(h) {}

  // The slot bars of "left" and "right", the banners under "ui", "bloodPos"; the floating-text prefabs
  // and the anger pips.
  void Bind(host::Binder& b);
  // The battle events, heard while `life` lasts; `ended` runs at "Scene_Battle_End" after the bars.
  void Listen(const host::Lifetime& life, std::function<void()> ended);

  // Every floating text hidden, every bar of both sides back at its own position and hidden.
  void Reset();
  void CloseLeftInfos();
  void CloseRightInfos();
  void InitBloodPosInfos();
  // Both skill banners stopped and hidden.
  void HideBanners();

  // The handlers, as the battle events reach them.
  void OnInitSceneHeros();
  void InitBattle(BattleRecord& report);
  void OnSceneBattleEnd();
  void StartBloodUIMove(int direction, double seconds, int slot, int side);
  void StartBloodUIRollback(double seconds, int slot, int side);
  void SetHeroAnger(int side, int slot, int64_t anger);
  void ShowFloatTip(int side, int slot, const std::string& style, const std::string& text);
  void SetHeroBloodDead(int side, int slot);
  void SetHeroBlood(int side, int slot, double ratio);
  void SetHeroReborn(int side, int slot, double ratio, int64_t anger);
  void OnCloseRoleUI();
  void OnOpenRoleUI();
  void SkillShow(int side, int k);
  void SkillNameSet(int side, const std::string& name);

  // Where a bar moves when its fighter steps out to strike.
  static constexpr host::Vec3 topPos{0, 382.84, 0}, middlePos{0, 241.5, 0}, bottomPos{0, 85.4, 0};
  static constexpr const char* kStyles[5] = {"redblood", "greenblood", "goldblood", "redletter",
                                             "greenletter"};
  // How long a floating text shows before it hides itself.
  static constexpr double kFloatLife = 1.0;

private:
  struct Slot {
    host::NodeRef node;
    host::Ref<host::Image> pic;
    host::Ref<host::Text> name, grade;  // the grade label only on the left
    host::NodeRef anger;
    host::Vec3 rest{};
  };
  Slot* SlotOf(int side, int slot);
  void SetAnger(Slot& s, int64_t anger);
  void ShowPips(Slot& s, bool on);
  static void SetBlood(Slot& s, double ratio);
  void CloseSide(int index);

  Client& client_;
  host::Services& host_;
  const host::Lifetime* life_ = nullptr;
  std::array<host::NodeRef, 2> sides_;
  std::array<std::array<Slot, 6>, 2> slots_;
  std::array<host::NodeRef, 2> banners_;
  host::NodeRef bloodPos_;
  std::array<host::Prefab, 5> floats_;
  host::Sprite angerOn_, angerOff_;
};

}  // namespace client
