// The events the facade's bag, line-up, gear, wing, statue and outfit mutators raise, and the line-up's
// power change that ends every mutator that can change a hero's attributes.
#pragma once

#include <cstdint>
#include <string_view>

namespace client {

#define CLIENT_PLAIN_EVENT(Type, text)             \
  struct Type {                                    \
    static constexpr std::string_view Name = text; \
  }

// Bag operations; no arguments.
CLIENT_PLAIN_EVENT(AddNewHeroEvent, "Add_New_Hero");
CLIENT_PLAIN_EVENT(RebirthPackHero, "Rebirth_Pack_Hero");
CLIENT_PLAIN_EVENT(RemovePackHeroEvent, "Remove_Pack_Hero");
CLIENT_PLAIN_EVENT(AddNewEquipEvent, "Add_New_Equip");
CLIENT_PLAIN_EVENT(RebirthPackEquip, "Rebirth_Pack_Equip");
CLIENT_PLAIN_EVENT(RemovePackEquipEvent, "Remove_Pack_Equip");
CLIENT_PLAIN_EVENT(PromotePackEquip, "Promote_Pack_Equip");
CLIENT_PLAIN_EVENT(AddNewWingEvent, "Add_New_Wing");
CLIENT_PLAIN_EVENT(RemovePackWingEvent, "Remove_Pack_Wing");
CLIENT_PLAIN_EVENT(ChangePackRune, "Change_Pack_Rune");

// Moves between the bag and the line-up.
CLIENT_PLAIN_EVENT(ChangePackHero, "Change_Pack_Hero");
CLIENT_PLAIN_EVENT(ChangePackEquip, "Change_Pack_Equip");
CLIENT_PLAIN_EVENT(ChangePackWing, "Change_Pack_Wing");
CLIENT_PLAIN_EVENT(ChangeBattleAssist, "Change_Battle_Assist");
CLIENT_PLAIN_EVENT(ChangeBattleWing, "Change_Battle_Wing");
CLIENT_PLAIN_EVENT(SwapBattleHero, "Swap_Battle_Hero");
CLIENT_PLAIN_EVENT(LineUpEvent, "Line_Up");

// Statue, engraving and outfits.
CLIENT_PLAIN_EVENT(InscriptionUpEvent, "Inscription_Up");
CLIENT_PLAIN_EVENT(ChangeSkinEvent, "Change_Skin");
CLIENT_PLAIN_EVENT(AddNewSkinEvent, "Add_New_Skin");
CLIENT_PLAIN_EVENT(SkinLevelUpEvent, "Skin_LevelUp");
CLIENT_PLAIN_EVENT(SkinRecastEvent, "Skin_Recast");

#undef CLIENT_PLAIN_EVENT

// `PromoteHero`: level 1, grade 2, fate 3, gift 4, inlayRune 5.
struct PromoteBattleHero {
  static constexpr std::string_view Name = "Promote_Battle_Hero";
  int64_t code = 0;
};
// `PromoteEquip`: equipStr 1, equipGra 2, treasureStr 3, treasureGra 4.
struct PromoteBattleEquip {
  static constexpr std::string_view Name = "Promote_Battle_Equip";
  int64_t code = 0;
};
// `ChangeEquip`: equipToBattle 1, equipUnload 2, treasureToBattle 3, treasureUnload 4.
struct ChangeBattleEquip {
  static constexpr std::string_view Name = "Change_Battle_Equip";
  int64_t code = 0;
};
// The statue took a step; `lordPromoted` as the reply named a new lord id.
struct ChainLevelUpEvent {
  static constexpr std::string_view Name = "Chain_LevelUp";
  bool lordPromoted = false;
};

// The line-up's total battle power changed; the old total is `total - change`. Raised also for a change
// of 0, never when the total before was 0.
struct TotalPowerChange {
  static constexpr std::string_view Name = "TotalPower_Change";
  int64_t total = 0;
  int64_t change = 0;
};

}  // namespace client
