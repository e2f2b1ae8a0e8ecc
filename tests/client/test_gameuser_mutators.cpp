// The facade's mutators: their changes, the exact order of their events and the power check.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameUserWorld.h"

using client::GameUser;
using gameusertest::EventLog;
using gameusertest::World;
using host::Json;

namespace {

// A gem in the bag beside the lord's wing gem; a treasure of the defence slot worn and one in the bag.
void Equipped(Json& reply) {
  // Two gems, so that one can go into the wing and one is left to count.
  reply["pack"]["items"]["26002"] = 2;
  reply["pack"]["equips"]["61"] = {{"id", 20020},   {"eid", 61}, {"level", 1}, {"grade", 0},
                                   {"gradeexp", 0}, {"wake", 0}, {"wexp", 0},  {"fee", 0}};
  // Index 5 of the JSON array is the slot the mutators call 6, since they count from 1. Piece 60
  // sits there so that wearing 61 has something to displace.
  reply["heros"]["heros"][0]["equips"][5] = {{"id", 20020},   {"eid", 60}, {"level", 3}, {"grade", 0},
                                             {"gradeexp", 0}, {"wake", 0}, {"wexp", 0},  {"fee", 0}};
}

// One row of a table: the action, and the complete list of lines it may leave in the event log. An
// empty list means the action must stay silent.
struct Case {
  const char* what;
  std::function<void(GameUser&)> act;
  std::vector<std::string> events;  // "POWER" stands for the power check with the totals read around it
  std::function<void(GameUser&)> prep = {};  // before the events are logged
};

// Runs each case on one shared world. The edit is applied twice, once to the world's own login and
// once to the reply kept here, because that reply is what resets the state before each case.
// Passing another edit replaces Equipped rather than adding to it.
void RunCases(const std::vector<Case>& cases, const std::function<void(Json&)>& edit = Equipped) {
  World w("midgame.json", edit);
  host::Json reply = gameusertest::Account("midgame.json");
  if (edit) edit(reply);
  GameUser& user = w.user();
  for (const Case& c : cases) {
    user.Initialize(reply);  // each case starts from the same state
    if (c.prep) c.prep(user);
    // The log is built after Initialize and prep, so whatever those two raise is not counted. A
    // new one per case also means no lines carry over from the case before.
    EventLog log(w.tc.host->hub);
    // Read after prep, so the difference covers the action alone.
    const int64_t before = user.GetTotalBattlePower();
    c.act(user);
    const int64_t after = user.GetTotalBattlePower();
    std::vector<std::string> want;
    // The power line holds the new total and the change, which are known only after the action has
    // run, so the placeholder is filled in here.
    for (const std::string& e : c.events)
      want.push_back(e == "POWER" ? EventLog::Power(after, after - before) : e);
    // Whole lists are compared: a missing event, an extra one or a swapped pair fails the case.
    EXPECT_EQ(log.lines, want) << c.what;
  }
}

}  // namespace

TEST(GameUserMutators, LineUpAndGrowthEventsComeInOrderAndEndWithThePowerCheck) {
  // The number in brackets tells the kinds apart. For Promote_Battle_Equip the cases give 1 for
  // equipment strengthened, 2 for awakened, 3 for a treasure strengthened and 4 for a treasure
  // refined; for Change_Battle_Equip 1 and 2 are equipment on and off, 3 and 4 a treasure on and
  // off. A Change_Pack event comes first, and only when something returns to the bag. Refusals
  // differ: a piece or hero the bag lacks is silent, while a missing wing and the unloading of an
  // empty slot are still announced.
  RunCases({
      {"level up", [](GameUser& u) { u.BattleHeroLevelUp(2, 3); }, {"Promote_Battle_Hero(1)", "POWER"}},
      {"grade", [](GameUser& u) { u.BattleHeroGradeUp(2); }, {"Promote_Battle_Hero(2)", "POWER"}},
      {"fate", [](GameUser& u) { u.BattleHeroFateUp(2, 1, 0, 10); }, {"Promote_Battle_Hero(3)", "POWER"}},
      {"gift", [](GameUser& u) { u.BattleHeroGiftUp(2); }, {"Promote_Battle_Hero(4)", "POWER"}},
      {"treasure strengthened",
       [](GameUser& u) { u.BattleHeroEquipLevelUp(1, 5); },
       {"Promote_Battle_Equip(3)", "POWER"}},
      {"equipment strengthened",
       [](GameUser& u) { u.BattleHeroEquipLevelUp(1, 2, 2, 120); },
       {"Promote_Battle_Equip(1)", "POWER"}},
      {"treasure refined",
       [](GameUser& u) { u.BattleHeroEquipGradeUp(1, 6); },
       {"Promote_Battle_Equip(4)", "POWER"}},
      {"awakening progress only", [](GameUser& u) { u.BattleHeroEquipAwakeUp(1, 1, 0, 35); }, {}},
      {"awakened",
       [](GameUser& u) { u.BattleHeroEquipAwakeUp(1, 1, 1, 0); },
       {"Promote_Battle_Equip(2)", "POWER"}},
      {"treasure displaced",
       [](GameUser& u) { u.BattleHeroWearEquip(61, 1); },
       {"Change_Pack_Equip", "Change_Battle_Equip(3)", "POWER"}},
      {"equipment onto an empty slot",
       [](GameUser& u) { u.BattleHeroWearEquip(9, 4); },
       {"Change_Battle_Equip(1)", "POWER"}},
      {"a piece the bag lacks", [](GameUser& u) { u.BattleHeroWearEquip(999, 1); }, {}},
      {"unload",
       [](GameUser& u) { u.BattleHeroUnloadEquip(1, 6); },
       {"Change_Pack_Equip", "Change_Battle_Equip(4)", "POWER"}},
      {"unload an empty slot",
       [](GameUser& u) { u.BattleHeroUnloadEquip(2, 3); },
       {"Change_Battle_Equip(2)", "POWER"}},
      {"replace a hero",
       [](GameUser& u) { u.PackHeroToBattle(7, 2, std::nullopt); },
       {"Change_Pack_Hero", "Change_Battle_Hero(2)", "POWER"}},
      {"a hero onto an empty position",
       [](GameUser& u) {
         // Nobody returns to the bag from an empty position, so the Change_Pack_Hero of the
         // replace case is absent and the code is 1 instead of 2.
         u.PackHeroToBattle(8, 5, std::array<int64_t, 4>{91, 92, 93, 94});
       },
       {"Change_Battle_Hero(1)", "POWER"}},
      {"a hid the bag lacks", [](GameUser& u) { u.PackHeroToBattle(999, 2, std::nullopt); }, {}},
      {"assist replaced",
       [](GameUser& u) { u.PackHeroToAssist(8, 1); },
       {"Change_Pack_Hero", "Change_Battle_Assist", "POWER"}},
      {"assist unloaded",
       [](GameUser& u) { u.BattleUnloadAssist(2); },
       {"Change_Pack_Hero", "Change_Battle_Assist", "POWER"}},
      {"swap", [](GameUser& u) { u.BattleHeroSwap(1, 2); }, {"Swap_Battle_Hero", "POWER"}},
      {"wing displaced",
       [](GameUser& u) { u.BattleHeroInstallWing(1, 51); },
       {"Change_Pack_Wing", "Change_Battle_Wing", "POWER"}},
      {"wing the bag lacks",
       [](GameUser& u) { u.BattleHeroInstallWing(1, 999); },
       {"Change_Battle_Wing", "POWER"}},
      {"wing off",
       [](GameUser& u) { u.BattleHeroUninstallWing(1); },
       {"Change_Pack_Wing", "Change_Battle_Wing", "POWER"}},
      {"wing level", [](GameUser& u) { u.BattleHeroWingLevelUp(1, 2); }, {"POWER"}},
      {"wing level without a wing", [](GameUser& u) { u.BattleHeroWingLevelUp(2, 2); }, {}},
      {"ruby swapped",
       [](GameUser& u) { u.BattleWingInlayRuby(1, 1, 26002); },
       {"Change_Item(26002,-1)", "Change_Item(26001,1)", "POWER"}},
      {"ruby into an empty hole",
       [](GameUser& u) { u.BattleWingInlayRuby(1, 2, 26002); },
       {"Change_Item(26002,-1)", "POWER"}},
      {"ruby the bag lacks", [](GameUser& u) { u.BattleWingInlayRuby(1, 2, 26003); }, {}},
      {"ruby into a hole out of range", [](GameUser& u) { u.BattleWingInlayRuby(1, 7, 26002); }, {}},
      {"ruby fetched", [](GameUser& u) { u.BattleWingFetchRuby(1, 1); }, {"Change_Item(26001,1)", "POWER"}},
      {"relic elected",
       [](GameUser& u) { u.SetBattleHoly(42010); },
       {"POWER"},
       [](GameUser& u) { u.ActiveHoly(42010); }},
      {"a relic not owned", [](GameUser& u) { u.SetBattleHoly(42010); }, {}},
  });
}

TEST(GameUserMutators, TheMovesKeepEveryPieceAndHeroSomewhere) {
  World w("midgame.json", Equipped);
  GameUser& user = w.user();
  // A swap, not an overwrite: 61 leaves the bag for slot 6 of the hero on position 1, and the
  // displaced 60 must turn up in the bag.
  user.BattleHeroWearEquip(61, 1);
  EXPECT_EQ(user.GetBattleHeroByPos(1)->equips[5].eid, 61);
  EXPECT_TRUE(user.GetPackEquip(60));
  EXPECT_FALSE(user.GetPackEquip(61));
  // An empty position: the piece stays in the bag.
  user.BattleHeroWearEquip(9, 6);
  EXPECT_TRUE(user.GetPackEquip(9));
  user.PackHeroToBattle(7, 2, std::nullopt);
  // The replaced hero is found in the bag under its own hid, stripped of its pieces and its wing.
  // Those do not travel back with it.
  const client::HeroBean* back = user.GetPackHero(2);
  // Must be an ASSERT, as the pointer is dereferenced right below.
  ASSERT_TRUE(back);
  for (const client::EquipBean& piece : back->equips) EXPECT_FALSE(piece.eid);
  EXPECT_TRUE(back->wing.IsEmpty());
  EXPECT_EQ(user.GetBattleHeroByPos(2)->hid, 7);
  user.BattleWingInlayRuby(1, 1, 26002);
  // One of the two 26002 gems went into the hole, 2 - 1 = 1, and the 26001 that sat there came
  // back to the bag.
  EXPECT_EQ(user.GetItem(26002), 1);
  EXPECT_EQ(user.GetItem(26001), 1);
}

TEST(GameUserMutators, WithoutPowerBeforeThereIsNoPowerEvent) {
  // The promotion itself is still announced with no hero on position 2; only the power line is
  // missing.
  RunCases({{"level up of an empty line-up",
             [](GameUser& u) { u.BattleHeroLevelUp(2, 3); },
             {"Promote_Battle_Hero(1)"}}},
           [](Json& reply) {
             // Each hero slot is emptied in the reply itself, hence the loop by reference. With no
             // hero left there is no power before the action.
             for (Json& hero : reply["heros"]["heros"]) hero = nullptr;
           });
}

TEST(GameUserMutators, StatueOutfitsAndRelics) {
  // A change of the lord's look raises Change_Head_Icon first: the new lord id on promotion, the
  // outfit's own icon when one is put on, and the lord's id again when it is taken off with 0.
  RunCases(
      {
          {"statue promotes the lord",
           [](GameUser& u) { u.ChainLevelUp(true); },
           {"Change_Head_Icon(90020)", "Chain_LevelUp(true)", "POWER"}},
          {"engraving", [](GameUser& u) { u.InscriptionUp(); }, {"Inscription_Up", "POWER"}},
          {"new outfit", [](GameUser& u) { u.AddNewSkin(30010); }, {"Add_New_Skin", "POWER"}},
          {"an outfit not owned", [](GameUser& u) { u.ChangeSkin(30020); }, {}},
          {"outfit on",
           [](GameUser& u) { u.ChangeSkin(30010); },
           {"Change_Head_Icon(80010)", "Change_Skin", "POWER"},
           [](GameUser& u) { u.AddNewSkin(30010); }},
          {"outfit off",
           [](GameUser& u) { u.ChangeSkin(0); },
           {"Change_Head_Icon(90010)", "Change_Skin", "POWER"},
           [](GameUser& u) {
             // The outfit has to be owned before it can be worn, since ChangeSkin on one not owned
             // does nothing. Both steps run before the log exists, so only the taking off is
             // recorded.
             u.AddNewSkin(30010);
             u.ChangeSkin(30010);
           }},
          {"a relic", [](GameUser& u) { u.ActiveHoly("42010"); }, {"POWER"}},
          {"a relic twice",
           [](GameUser& u) { u.ActiveHoly(42010); },
           {},
           [](GameUser& u) { u.ActiveHoly(42010); }},
          {"an artifact part", [](GameUser& u) { u.ArtPartLevelUp(40101); }, {"POWER"}},
      },
      [](Json& reply) {
        // The first hero becomes lord 90010 and the statue stands at 4, so that the single
        // ChainLevelUp of the first case brings the promotion to 90020.
        reply["heros"]["heros"][0]["id"] = 90010;
        reply["heros"]["chainattr"] = 4;
      });
}

TEST(GameUserMutators, BagOperationsRaiseTheirOneEvent) {
  World w;
  GameUser& user = w.user();
  EventLog log(w.tc.host->hub);
  // Read first, so that the check below depends on the one rune added and not on the account's own
  // count.
  const int64_t runes = user.GetItem(21010);
  user.AddNewHero(701, 60010);
  user.AddNewHero(701, 60010);  // repeated: refused
  user.AddNewRune(21010, 1);
  user.StrongEquip(9, 3, 120);
  user.StrongEquip(999, 1);  // missing: its line, yet announced
  user.RebirthEquip(9);
  // An unknown hid in the list is passed over, and the removal raises no event of its own.
  user.RemovePackHerosByHid({7, 999});
  user.AddNewWing(25010, 77);
  user.RemovePackWing(77);
  // Nine calls leave seven lines: the repeated hero and the removal of heroes add none, while the
  // strengthening of the missing 999 still adds its Promote_Pack_Equip.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Add_New_Hero", "Change_Pack_Rune", "Promote_Pack_Equip",
                                                 "Promote_Pack_Equip", "Rebirth_Pack_Equip", "Add_New_Wing",
                                                 "Remove_Pack_Wing"}));
  EXPECT_EQ(user.GetItem(21010), runes + 1);
  EXPECT_EQ(user.GetPackHero(701)->level, 1);
  // Strengthened to 3 above, then set back to 1 by RebirthEquip.
  EXPECT_EQ(user.GetPackEquip(9)->level, 1);
  EXPECT_FALSE(user.GetPackHero(7));  // the first of the list is gone
  EXPECT_TRUE(user.GetPackHero(8));
  EXPECT_TRUE(w.tc.Logged(host::LogLevel::Error, "GetEquipInfo error,equip doesn't exist,eid:999"));
}

TEST(GameUserMutators, OwnershipCountsAndAwardsThroughTheFacade) {
  World w("midgame.json", [](Json& reply) {
    // Three further places for the same id: 62 lies in the bag and 63 is worn by an assist, beside
    // the two the account already wears.
    reply["pack"]["equips"]["62"] = {{"id", 10010}, {"eid", 62}};
    reply["heros"]["assists"][0]["equips"][0] = {{"id", 10010}, {"eid", 63}};
  });
  GameUser& user = w.user();
  // Worn on positions 1 and 3, one in the bag; the assist's piece does not count.
  EXPECT_EQ(user.GetItemNum(10010), 3);
  // GetItemNum answers for more than bag items: the id decides whether pieces, item stacks or
  // outfits are counted, so 30010 goes from 0 to 1 once the award below is collected.
  EXPECT_EQ(user.GetItemNum(6001), 5);
  EXPECT_EQ(user.GetItemNum(30010), 0);
  EXPECT_EQ(user.GetHeroNum(50020), 2);  // one in the bag, one assist
  EXPECT_TRUE(user.IsHeroExist(60010));
  EXPECT_FALSE(user.IsHeroExist(80010));
  EXPECT_EQ(user.GetItemNum(std::nullopt), 0);
  EXPECT_TRUE(w.tc.Logged(host::LogLevel::Error, "GameUser.GetItemNum error,id is nil"));

  EventLog log(w.tc.host->hub);
  const int64_t exp = user.role.exp;
  const int64_t level = user.role.level;
  // Ids come as numbers and as text, and one entry carries a hid as well. All of them go through
  // the same call.
  const Json awards = Json::parse(R"([{"hid": 702, "id": 60010, "count": 1}, {"id": 30010, "count": 1},
                                      {"id": 14, "count": 5}, {"id": "11", "count": 40}])");
  // The beans are built from a pointer to the JSON, so it is kept in a named variable that
  // outlives the call.
  user.CollectAwards(client::AwardBeans::New(&awards));
  EXPECT_TRUE(user.GetPackHero(702));
  EXPECT_EQ(user.GetItemNum(30010), 1);
  // Experience gained may carry the role into a new level, so a change in either value is
  // accepted.
  EXPECT_TRUE(user.role.exp != exp || user.role.level != level);
  // Only the two ends are fixed: awards are handed out in list order, hero first and item 11 last,
  // and what is raised between them is left open.
  EXPECT_EQ(log.lines.front(), "Add_New_Hero");
  EXPECT_EQ(log.lines.back(), "Change_Item(11,40)");
}
