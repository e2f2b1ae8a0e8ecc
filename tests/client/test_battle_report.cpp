// The battle report: decoding, records, orders, the effect rules and the log, on the sample reports.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <tuple>

#include "client/data/Parser.h"
#include "client/records/BattleEffects.h"
#include "client/records/BattleRecord.h"
#include "client/view/battle/BattleLog.h"
#include "host/core/Text.h"
#include "support/BattleWalk.h"
#include "support/TestClient.h"

using client::BattleRecord;
using testsupport::TestClient;

namespace {

// SetUp boots a fresh TestClient before each test, so records and log lines do not carry over
// between tests. Within a test the log keeps growing until Clear is called, so a check for a line
// also finds lines written by earlier steps.
struct Reports : ::testing::Test {
  TestClient tc;
  void SetUp() override { tc.Boot(); }
  client::Parser& parser() { return tc.Get<client::Parser>(); }
  host::LogSink& log() { return tc.host->log; }
  // Gives nullopt in two cases that differ in outcome. A file that cannot be read fails the test
  // here; a reply that BattleRecord::New refuses comes back as nullopt without a failure, which
  // lets the bad-input test expect it.
  std::optional<BattleRecord> Load(std::string_view file, const testsupport::BattleNames& names = {}) {
    auto reply = testsupport::LoadBattleReply(file, parser(), log(), names);
    if (!reply) {
      ADD_FAILURE() << "cannot read " << file;
      return std::nullopt;
    }
    client::ParserBattleRows rows(parser());
    return BattleRecord::New(*reply, rows, log());
  }
  // Callers stream Errors().front() after expecting an empty list. gtest evaluates that message
  // only when the expectation fails, and the list then has an entry.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& e : tc.host->log.Entries())
      if (e.level == host::LogLevel::Error) out.push_back(e.text);
    return out;
  }
};

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST_F(Reports, ShortGivesItsRecordsOrdersAndActors) {
  auto r = Load("short.json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->attacker, "蒼狼軍");
  EXPECT_EQ(r->defenser, "虎牢關守軍");
  // The total is not the life at the start. Slot 3 starts at 6500, so the living sum is 12000 +
  // 9000 + 6500 = 27500, yet the total is 28000: a unit that starts wounded does not lower it.
  EXPECT_EQ(r->leftTotalBlood, 28000);
  EXPECT_EQ(r->rightTotalBlood, 28200);
  // The arrays count from 0, but a unit's own index counts from 1: left[0] has index 1 and
  // right[5] has index 6. Entries of an action use the 0-based form.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(r->left[i].side, 1);
    EXPECT_EQ(r->left[i].index, i + 1);
    EXPECT_EQ(r->right[i].side, 2);
    EXPECT_EQ(r->right[i].index, i + 1);
  }
  EXPECT_EQ(r->left[0].name, "蒼狼");
  EXPECT_EQ(r->left[2].life, 6500);
  EXPECT_EQ(r->left[1].life, 9000);  // no `life`: starts full
  // A missing id does not by itself mean an empty slot: slot 4 is empty, while slot 6 holds a unit
  // that is dead from the start and so has neither id nor oldid.
  EXPECT_TRUE(r->right[3].empty);
  EXPECT_FALSE(r->right[3].id);
  EXPECT_FALSE(r->right[5].empty);
  EXPECT_FALSE(r->right[5].id);
  EXPECT_FALSE(r->right[5].oldid);
  ASSERT_EQ(r->awards.size(), 2u);
  EXPECT_EQ(r->awards[0].id, 11);
  EXPECT_EQ(r->awards[0].count, 1200);
  EXPECT_TRUE(r->rewards.empty());

  // Action 3 splits into the four orders of the example.
  const client::ActionRecord& a3 = r->actions[2];
  ASSERT_EQ(a3.GetTotalOrders(), 4);
  auto effs = [&](int k) {
    std::vector<std::tuple<int, int, int, int64_t>> v;
    for (const auto& e : a3.GetEffsByOrder(k, log())) v.emplace_back(e.side, e.index, e.eff, e.val);
    return v;
  };
  using T = std::tuple<int, int, int, int64_t>;
  // The entries run 1005, 1008, 1015, 103, 1008, and three of them (1008, 1015, 1008) open an
  // order: 1 + 3 = 4. The first 1008, worth -300, is listed in order 1 and again as order 2; the
  // one after the counter is listed in order 4 alone.
  EXPECT_EQ(effs(1), (std::vector<T>{{2, 1, 1005, -600}, {2, 1, 1008, -300}}));
  EXPECT_EQ(effs(2), (std::vector<T>{{2, 1, 1008, -300}}));
  EXPECT_EQ(effs(3), (std::vector<T>{{1, 0, 1015, -300}, {1, 0, 103, 1}}));
  EXPECT_EQ(effs(4), (std::vector<T>{{2, 2, 1008, -400}}));
  // Order 3 is a counter, so its actor is the unit that strikes back, index 1 of side 2, and not
  // the action's own actor. Its entries point at the unit being struck, index 0 of side 1.
  auto actor = a3.GetAttackerSideAndIndexByOrder(3, log());
  ASSERT_TRUE(actor);
  EXPECT_EQ(actor->side, 2);
  EXPECT_EQ(actor->index, 1);
  EXPECT_EQ(a3.GetAttackerType(3, log()), 1);
  EXPECT_FALSE(a3.IsLeft(3, log()));
  EXPECT_EQ(a3.GetSufferers(3, log()).size(), 1u);
  EXPECT_EQ(r->actions[0].GetTotalOrders(), 1);

  // Actors that are not heroes have negative indexes, here -2 for an artifact. Its id of 0 still
  // counts as present, so 0 must not be read as "no artifact".
  auto artifact = r->GetAttacker(2, -2, log());
  ASSERT_TRUE(artifact);
  ASSERT_TRUE(artifact->artifact);
  EXPECT_EQ(artifact->artifact->id, 0);
  EXPECT_TRUE(artifact->Present());
  EXPECT_FALSE(r->GetAttacker(1, 7, log()));

  // Orders outside the action are refused with their lines.
  EXPECT_TRUE(a3.GetEffsByOrder(5, log()).empty());
  // A refused order still yields true here, so the answer alone does not tell a left actor from a
  // bad order number; the logged line does.
  EXPECT_TRUE(a3.IsLeft(0, log()));
  EXPECT_FALSE(a3.GetAttackerSideAndIndexByOrder(9, log()));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "ActionRecord:GetEffsByOrder error, order:5"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "ActionRecord:IsLeft error, i:0"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "ActionRecord:GetAttackerSideAndIndexByOrder error, order:9"));
  EXPECT_FALSE(a3.GetAttackerType(std::nullopt, log()));
  EXPECT_EQ(client::ActionRecord::GetMoreOrdersByEff(std::nullopt, log()), 0);
  EXPECT_EQ(client::ActionRecord::GetMoreOrdersByEff(1015, log()), 1);

  // Looks: a lord's own model, a hero's row quality.
  client::ParserBattleRows rows(parser());
  auto look = r->left[1].GetAssetIdAndQuality(log(), rows);
  ASSERT_TRUE(look);
  EXPECT_EQ(look->modelId, 50210);
  EXPECT_EQ(look->quality, 3);
  EXPECT_FALSE(r->right[3].GetSkin(log()));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "FightRole:GetSkin error, 角色不存在"));
}

TEST_F(Reports, ViewerSideRelicsAndLegends) {
  // The names are handed over with the two armies and lords exchanged, because the viewer of this
  // report is on side 2. The record must still come out with the attacker on the left as side 1,
  // whoever is watching.
  testsupport::BattleNames swapped{"虎牢關守軍", "蒼狼軍", "董卓", "蒼狼"};
  auto y = Load("yours2.json", swapped);
  ASSERT_TRUE(y);
  EXPECT_EQ(y->yours, 2);
  EXPECT_EQ(y->attacker, "蒼狼軍");
  EXPECT_EQ(y->defenser, "虎牢關守軍");
  EXPECT_EQ(y->left[0].oldid, 90010);
  EXPECT_EQ(y->left[0].name, "蒼狼");
  EXPECT_EQ(y->left[0].side, 1);
  EXPECT_EQ(y->right[0].oldid, 60010);
  EXPECT_EQ(y->right[0].side, 2);
  EXPECT_EQ(y->leftTotalBlood, 28000);

  auto l = Load("long.json");
  ASSERT_TRUE(l);
  // Relics and legends are held per side, at side - 1. The legend's holy matches the id of its
  // side's relic; side 2 shows that a relic can stand without a legend.
  EXPECT_EQ(l->relics[0].id, 42010);
  EXPECT_EQ(l->legends[0].holy, 42010);
  EXPECT_EQ(l->legends[0].id, 43010);
  EXPECT_EQ(l->relics[1].id, 42030);
  EXPECT_FALSE(l->legends[1].id);
  EXPECT_FALSE(l->legends[1].holy);
  EXPECT_EQ(l->rankAfter, 5);
  client::ParserBattleRows rows(parser());
  auto lord = l->right[0].GetAssetIdAndQuality(log(), rows);  // a lord in an outfit
  ASSERT_TRUE(lord);
  EXPECT_EQ(lord->modelId, 60010);
  EXPECT_EQ(lord->quality, 3);
  auto awakened = l->right[1].GetAssetIdAndQuality(log(), rows);
  ASSERT_TRUE(awakened);
  EXPECT_EQ(awakened->modelId, 50210);
  EXPECT_EQ(awakened->quality, 5);
}

TEST_F(Reports, ReplyFieldsAsTheyCome) {
  client::ParserBattleRows rows(parser());
  // The battle itself travels as JSON text inside the `data` string, while ratio, ranks and harm
  // sit in the reply around it. Of the ratio [2, 5] the first element is taken.
  host::Json reply = {{"data", R"({"win":0,"yours":1,"left":[],"right":[],"relics":[0,0],"actions":[]})"},
                      {"ratio", {2, 5}},
                      {"rankBefore", 0},
                      {"harm", 12345}};
  auto r = BattleRecord::New(reply, rows, log());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->ratio, 2);
  // A rankBefore of 0 is raised to 1, but a rank the reply does not carry stays absent and is not
  // filled in with 1.
  EXPECT_EQ(r->rankBefore, 1);
  EXPECT_FALSE(r->rankAfter);
  EXPECT_EQ(r->harm, 12345);
  EXPECT_TRUE(r->awards.empty());
  EXPECT_EQ(r->leftTotalBlood, 0);
  EXPECT_TRUE(r->left[5].empty);
}

TEST_F(Reports, OrdersOfLeadingHitsAndCountersAndOfNonHeroActors) {
  client::ParserBattleRows rows(parser());
  host::Json data = {{"win", 1},
                     {"yours", 1},
                     {"relics", {0, 0}},
                     {"left", {{{"id", 50010}, {"maxlife", 100}}}},
                     {"right", {{{"id", 50020}, {"maxlife", 100}}}}};
  auto entry = [](int side, int index, int eff, int val) {
    return host::Json{{"side", side}, {"index", index}, {"eff", eff}, {"val", val}, {"crit", false}};
  };
  data["actions"] = {
      {{"side", 1},
       {"index", 0},
       {"attackMode", 1},
       {"effs", {entry(2, 0, 1008, -5), entry(2, 0, 1005, -6)}}},
      {{"side", 1}, {"index", 0}, {"attackMode", 1}, {"effs", {entry(2, 0, 1015, -7), entry(2, 0, 101, 1)}}},
      {{"side", 1},
       {"index", -1},
       {"attackMode", 1},
       {"effs", {entry(2, 0, 1005, -1), entry(2, 0, 1008, -2)}}}};
  auto r = BattleRecord::New(host::Json{{"data", host::DumpJson(data)}}, rows, log());
  ASSERT_TRUE(r);
  // A leading extra hit stays in order 1 with what follows it, and opens its own order.
  EXPECT_EQ(r->actions[0].GetTotalOrders(), 2);
  // Two entries make three listings: both are in order 1, and the 1008 is listed once more in
  // order 2.
  EXPECT_EQ(r->actions[0].GetEffsByOrder(1, log()).size(), 2u);
  EXPECT_EQ(r->actions[0].GetEffsByOrder(2, log()).size(), 1u);
  // A leading counter: order 1 is empty, the follow-ups are applied once, in the counter's order.
  EXPECT_EQ(r->actions[1].GetTotalOrders(), 2);
  EXPECT_TRUE(r->actions[1].GetEffsByOrder(1, log()).empty());
  EXPECT_EQ(r->actions[1].GetEffsByOrder(2, log()).size(), 2u);
  // A relic's extra hit: its order is skipped with a line.
  EXPECT_TRUE(r->actions[2].IsOrderSkipped(2));
  EXPECT_FALSE(r->actions[2].IsOrderSkipped(1));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "its order is skipped"));
}

TEST_F(Reports, ShortWalksToItsGoldenLogAndFinalRecords) {
  auto r = Load("short.json");
  ASSERT_TRUE(r);
  // The walk changes the record as it goes, so the checks on life, id and anger below see the
  // state after the last action.
  auto walk = testsupport::WalkReport(*r, parser(), log());
  EXPECT_EQ(walk.lines, ReadLines(testsupport::BattleDataFolder() + "/short.log"));
  ASSERT_EQ(walk.lines.size(), 10u);
  EXPECT_EQ(
      walk.lines[1],
      "<color=#ffeb3e>趙雲</color>發動技能<color=#CA875AFF>常山之志</color>,<color=#1ad2ff>[蒼狼]</color>"
      "<color=#1ad2ff>[林嵐]</color>受到攻擊傷害-1200");
  EXPECT_EQ(walk.lines[4],
            "<color=#1ad2ff>岳山</color>發動技能<color=#CA875AFF>盾擊</color>,<color=#1ad2ff>[蒼狼]</color>"
            "<color=#F95555FF>受到反擊傷害-300</color>");
  EXPECT_EQ(r->left[0].life, 10000);
  EXPECT_EQ(r->left[1].life, 7500);
  EXPECT_EQ(r->left[2].life, 5800);
  // 10000 + 7500 + 5800 = 23300. Side 2 comes to 0 because no unit there is left alive.
  EXPECT_EQ(r->LivingTotal(1), 23300);
  EXPECT_EQ(r->LivingTotal(2), 0);
  // A unit that falls loses its id, so Reset has to bring the id back along with life and anger.
  for (const auto& f : r->right) EXPECT_FALSE(f.id);
  EXPECT_EQ(r->left[0].anger, 4);  // action 8, mode 0, still sets the actor's anger
  // A buff that ended may remain in the map with a count of 0, so both forms are accepted. at()
  // throws for a missing key, which is why the empty map is tested first.
  EXPECT_TRUE(r->left[0].buffs.empty() || r->left[0].buffs.at("jianggongbuff") == 0);
  EXPECT_TRUE(Errors().empty()) << Errors().front();

  // Reset brings back the start.
  r->Reset();
  EXPECT_EQ(r->left[0].life, 12000);
  EXPECT_EQ(r->left[0].anger, 2);
  EXPECT_TRUE(r->left[0].buffs.empty());
  EXPECT_EQ(r->right[0].id, 60010);
  EXPECT_FALSE(r->right[5].id);
}

TEST_F(Reports, PlayerNamesAreEscapedInLines) {
  testsupport::BattleNames names;
  // The log lines carry their own color tags, so a tag inside a player's name would act as markup
  // unless it is escaped. The name's visible text must survive the escaping.
  names.leftLord = "<color=#ff0000>蒼狼</color>";
  auto r = Load("short.json", names);
  ASSERT_TRUE(r);
  auto walk = testsupport::WalkReport(*r, parser(), log());
  ASSERT_GE(walk.lines.size(), 3u);
  EXPECT_EQ(walk.lines[2].find("<color=#ff0000>"), std::string::npos);
  EXPECT_NE(walk.lines[2].find("蒼狼"), std::string::npos);
}

TEST_F(Reports, LongWalksTwiceToTheSameEnd) {
  auto r = Load("long.json");
  ASSERT_TRUE(r);
  EXPECT_GE(r->actions.size(), 400u);
  auto first = testsupport::WalkReport(*r, parser(), log());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_EQ(r->LivingTotal(2), 0);
  // The lives the simulation that wrote the report ends with (make_long.py prints them).
  const int64_t simulated[] = {40201, 18539, 30809, 22487, 32580, 24061};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(r->left[i].life, simulated[i]) << i;
  auto snapshot = [&] {
    std::vector<std::tuple<bool, int64_t, int64_t, std::map<std::string, int>>> v;
    for (const auto* side : {&r->left, &r->right})
      for (const auto& f : *side) v.emplace_back(f.id.has_value(), f.life, f.anger, f.buffs);
    return v;
  };
  const auto end = snapshot();
  r->Reset();
  auto second = testsupport::WalkReport(*r, parser(), log());
  EXPECT_EQ(snapshot(), end);
  // State that Reset failed to restore would make the second walk differ, if not in the final
  // units then in the lines or the sequence of orders.
  EXPECT_EQ(second.lines, first.lines);
  EXPECT_EQ(second.orders, first.orders);
  EXPECT_TRUE(Errors().empty());
}

struct BadCase {
  const char* file;
  bool report;  // a report is built
  const char* line;
};

TEST_F(Reports, BadInputWritesItsLineAndNeverReadsOutOfBounds) {
  // The first two cannot be read as a report and are refused whole. In the other three the faulty
  // part is logged, and the rest of the battle plays on.
  const BadCase cases[] = {
      {"no_right.json", false, "BattleRecord.New error, the report cannot be read: lacks the list right"},
      {"truncated.json", false, "BattleRecord.New error, the report cannot be read: not JSON"},
      {"unknown_unit.json", true, "AddNamesToBattleData error, no hero row, id:55550"},
      {"unknown_kind.json", true, "error,不存在的eff標示,v.eff:4242"},
      {"out_of_range.json", true, "BattleData error, action 1 entry dropped, side:3 index:4"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.file);
    // Cleared per case, so a line left by an earlier file cannot satisfy this one. The checks
    // after the loop therefore see the log of out_of_range.json alone, which has to remain the
    // last case.
    tc.host->log.Clear();
    auto r = Load(c.file);
    EXPECT_EQ(r.has_value(), c.report);
    if (r) testsupport::WalkReport(*r, parser(), log());
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.line));
    if (r) {
      EXPECT_EQ(r->LivingTotal(2), 0);  // the walk reaches the end
    }
  }
  // Sides run from 1 to 2 and entry indexes from 0 to 5, so index 6 is the first one past the end.
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "BattleData error, action 2 entry dropped, side:1 index:6"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "BattleRecord:GetAttacker error, side:1 index:9"));
}

TEST_F(Reports, AUnitWithoutAHeroRowKeepsItsEntries) {
  auto r = Load("unknown_unit.json");
  ASSERT_TRUE(r);
  auto walk = testsupport::WalkReport(*r, parser(), log());
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "GetHero error,id:55550"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "GetHeroName error,id:55550 quality:nil"));
  EXPECT_EQ(walk.lines.size(), 10u);
  EXPECT_FALSE(r->right[2].id);  // it still falls in action 6
}

TEST_F(Reports, UnknownKindLeavesTheRestOfItsOrder) {
  auto r = Load("unknown_kind.json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->actions[0].attackMode, 1);  // 9 is read as 1
  testsupport::WalkReport(*r, parser(), log());
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "attackMode:9 read as 1"));
  EXPECT_FALSE(r->right[4].id);  // its 1005 applied, and the rest of the battle with it
}

TEST(ValDes, SignsAndTenThousands) {
  // Below 100000 in magnitude the number is written out; from there on it is given in units of
  // 10000, cut toward zero. 155000 / 10000 gives 15, and -1230001 gives -123. Zero has no sign.
  // INT64_MIN has no positive counterpart in int64_t, so simply negating it to get the magnitude
  // would overflow.
  const std::pair<int64_t, const char*> cases[] = {{250, "+250"},
                                                   {-99999, "-99999"},
                                                   {100000, "+10萬"},
                                                   {155000, "+15萬"},
                                                   {-1230001, "-123萬"},
                                                   {0, "0"},
                                                   {INT64_MIN, "-922337203685477萬"}};
  for (const auto& [v, text] : cases) EXPECT_EQ(client::ValDes(v), text) << v;
}

// What entries do to the records: events, floats and cues, on a small report.
struct Recorded final : client::EffectListener {
  // Events in the order they arrive, as text, so that a case can compare the whole sequence. Slots
  // count from 1 here: entry index 0 of side 2 appears as 2/1.
  std::vector<std::string> out;
  void HeroBlood(int side, int slot, double share) override {
    out.push_back("Blood " + std::to_string(side) + "/" + std::to_string(slot) + " " +
                  host::FormatNumber(share));
  }
  void HeroDead(int side, int slot) override {
    out.push_back("Dead " + std::to_string(side) + "/" + std::to_string(slot));
  }
  void HeroReborn(int side, int slot, double share, int64_t anger) override {
    out.push_back("Reborn " + std::to_string(side) + "/" + std::to_string(slot) + " " +
                  host::FormatNumber(share) + " " + std::to_string(anger));
  }
  void SetHeroAnger(int side, int slot, int64_t anger) override {
    out.push_back("Anger " + std::to_string(side) + "/" + std::to_string(slot) + " " + std::to_string(anger));
  }
  void FloatTip(int, int, std::string_view style, const std::string& text) override {
    out.push_back("Float " + std::string(style) + " " + text);
  }
  void BuffShown(client::FightRole&, const client::BuffKind& b) override {
    out.push_back("Show " + std::string(b.key));
  }
  void BuffHidden(client::FightRole&, const client::BuffKind& b) override {
    out.push_back("Hide " + std::string(b.key));
  }
  void ShortEffect(client::FightRole&, std::string_view key) override {
    out.push_back("Effect " + std::string(key));
  }
  void Punch(client::FightRole&) override { out.push_back("Punch"); }
};

struct EffectCase {
  const char* name;
  std::vector<std::tuple<int, int, int, int, bool>> effs;  // side, index, eff, val, crit; acted by 1/0
  // Counted from 1. The same counter entry behaves differently by order: in order 1 it does
  // nothing, in order 2, the one it opens, it deals its damage.
  int order;
  std::vector<std::string> events;
  const char* error;  // a fragment of the expected error line, or empty
  // Stays between 0 and the maximum: -9000 on 5000 leaves 0, and a heal of 5000 on 4000 leaves
  // 5000.
  int64_t life;       // of unit 2/1 afterwards
  int buffs;          // the count of the key named last
};

TEST_F(Reports, EffectRulesAsATable) {
  client::ParserBattleRows rows(parser());
  // Codes 103 and 105 feed one key, so three gains count 3 but show the buff once; 200 does not
  // stack, and one removal ends it after two gains. Damage of 0 is a dodge yet still sends blood
  // and punch. A counter entry names the unit striking back, 2/0, while the damage falls on the
  // actor: 10000 - 300 leaves a share of 0.97. Revival with val 0 gives full life and anger 2.
  // Entries on a dead unit are passed over without an error.
  const EffectCase cases[] = {
      {"shared key counted 3",
       {{2, 0, 103, 1, false}, {2, 0, 103, 1, false}, {2, 0, 105, 1, false}},
       1,
       {"Show jianggongbuff", "Float redletter 減傷↓", "Float redletter 減傷↓", "Float redletter 攻擊↓"},
       "",
       5000,
       3},
      {"single twice, one removal",
       {{2, 0, 200, 1, false}, {2, 0, 200, 1, false}, {2, 0, 200, -1, false}},
       1,
       {"Show hudun1buff", "Hide hudun1buff"},
       "",
       5000,
       0},
      {"removal at 0",
       {{2, 0, 100, -1, false}},
       1,
       {},
       "error,沒有開啟的buff不應該收到停止播放通知,buff:zhuoshaobuff id:100",
       5000,
       0},
      {"val 0 buff", {{2, 0, 100, 0, false}}, 1, {}, "error,eff.val is zero", 5000, 0},
      {"damage 0 is a dodge",
       {{2, 0, 1005, 0, false}},
       1,
       {"Blood 2/1 1", "Punch", "Float goldblood 閃避"},
       "",
       5000,
       0},
      {"damage to exactly 0",
       {{2, 0, 1005, -5000, false}},
       1,
       {"Dead 2/1", "Float redblood -5000"},
       "",
       0,
       0},
      {"critical damage",
       {{2, 0, 1003, -1000, true}},
       1,
       {"Blood 2/1 0.8", "Float goldblood 暴擊\n-1000"},
       "",
       4000,
       0},
      {"capped heal",
       {{2, 0, 1005, -1000, false}, {2, 0, 1004, 5000, true}},
       1,
       {"Blood 2/1 0.8", "Punch", "Float redblood -1000", "Blood 2/1 1", "Float greenblood 暴擊\n+5000",
        "Effect yicizhiliaobuff"},
       "",
       5000,
       0},
      {"1015 in order 1", {{2, 0, 1015, -300, false}}, 1, {}, "", 5000, 0},
      {"1015 in its own order",
       {{2, 0, 1015, -300, false}},
       2,
       {"Blood 1/1 0.97", "Punch", "Float redblood -300"},
       "",
       5000,
       0},
      {"revive on living",
       {{2, 0, 1011, 0, false}},
       1,
       {},
       "復活錯誤,對象尚有生命值，id:50010 life:5000",
       5000,
       0},
      {"revive on dead",
       {{2, 0, 1005, -9000, false}, {2, 0, 1011, 0, false}},
       1,
       {"Dead 2/1", "Float redblood -9000", "Reborn 2/1 1 2"},
       "",
       5000,
       0},
      {"entries on the dead",
       {{2, 0, 1005, -9000, false}, {2, 0, 103, -1, false}, {2, 0, 1005, -5, false}},
       1,
       {"Dead 2/1", "Float redblood -9000"},
       "",
       0,
       0},
      {"anger up and a dodge float",
       {{2, 0, 1002, 3, false}, {2, 0, 1007, 0, false}},
       1,
       {"Anger 2/1 3", "Effect nuqitigao", "Float goldblood 閃避"},
       "",
       5000,
       0},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.name);
    tc.host->log.Clear();
    host::Json effs = host::Json::array();
    for (const auto& [side, index, eff, val, crit] : c.effs)
      effs.push_back({{"side", side}, {"index", index}, {"eff", eff}, {"val", val}, {"crit", crit}});
    host::Json data = {{"win", 1},
                       {"yours", 1},
                       {"relics", {0, 0}},
                       {"left", {{{"id", 90010}, {"maxlife", 10000}, {"anger", 1}}}},
                       {"right", {{{"id", 50010}, {"maxlife", 5000}}}},
                       {"actions", {{{"side", 1}, {"index", 0}, {"attackMode", 1}, {"effs", effs}}}}};
    auto r = BattleRecord::New(host::Json{{"data", host::DumpJson(data)}}, rows, log());
    ASSERT_TRUE(r);
    Recorded rec;
    client::ApplyOrderEffects(*r, r->actions[0], c.order, 1, log(), rec);
    EXPECT_EQ(rec.out, c.events);
    // An empty fragment is the stricter demand: not one line of Error level may have been written,
    // which is why the log is cleared for each case.
    if (*c.error)
      EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.error));
    else
      EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 0u);
    EXPECT_EQ(r->right[0].life, c.life);
    // The buff count is checked when the last entry's code belongs to a buff; for a code without
    // one the case's number is not looked at.
    if (!c.effs.empty() && client::FindBuff(std::get<2>(c.effs.back()))) {
      const std::string key(client::FindBuff(std::get<2>(c.effs.back()))->key);
      EXPECT_EQ(r->right[0].buffs.count(key) ? r->right[0].buffs.at(key) : 0, c.buffs);
    }
  }
}

}  // namespace
