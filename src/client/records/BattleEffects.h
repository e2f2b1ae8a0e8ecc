// What an order's effect entries do to the report's records: buff counts, life, anger, death and
// revival, and the events and figure cues they raise. The stage turns the cues into what is shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/records/BattleRecord.h"

namespace host {
class LogSink;
}

namespace client {

struct BuffKind {
  int kind = 0;
  std::string_view key;   // the name of its effect instance and asset
  bool skeletal = false;  // the effect is a skeletal model, else a particle player
  bool intro = false;     // shown first with "idle_2" once
  bool single = false;    // its count never goes above 1
  std::string_view floatText;
  std::string_view floatStyle;  // "redletter", "greenletter" or empty
};

// The buff kind's row, or null for a kind that is not a buff.
const BuffKind* FindBuff(int kind);
// Kinds 1000 to 1019.
inline bool IsInstantKind(int kind) { return kind >= 1000 && kind <= 1019; }

// Receives the events and the figure cues of applying entries; every method may be left as it is.
class EffectListener {
public:
  virtual ~EffectListener() = default;
  // "Hero_Blood", "Hero_Dead", "Hero_Reborn", "Set_Hero_Anger", "Battle_Float_Tip"; slot is 1 to 6.
  virtual void HeroBlood(int /*side*/, int /*slot*/, double /*share*/) {}
  virtual void HeroDead(int /*side*/, int /*slot*/) {}
  virtual void HeroReborn(int /*side*/, int /*slot*/, double /*share*/, int64_t /*anger*/) {}
  virtual void SetHeroAnger(int /*side*/, int /*slot*/, int64_t /*anger*/) {}
  virtual void FloatTip(int /*side*/, int /*slot*/, std::string_view /*style*/, const std::string& /*text*/) {
  }
  // Figure cues: a buff whose count went from 0 to 1 or back to 0, a short effect of an instant kind,
  // the struck pose, a death and a revival (the record has already changed).
  virtual void BuffShown(FightRole& /*unit*/, const BuffKind& /*buff*/) {}
  virtual void BuffHidden(FightRole& /*unit*/, const BuffKind& /*buff*/) {}
  virtual void ShortEffect(FightRole& /*unit*/, std::string_view /*key*/) {}
  virtual void Punch(FightRole& /*unit*/) {}
  virtual void Died(FightRole& /*unit*/) {}
  virtual void Revived(FightRole& /*unit*/) {}
  virtual void Sound(std::string_view /*name*/) {}
};

// Applies the entries of `order` of `action`, one after another. `actionCounter` names the action in
// error lines.
void ApplyOrderEffects(BattleRecord& report, const ActionRecord& action, int order, int actionCounter,
                       host::LogSink& log, EffectListener& listener);

}  // namespace client
