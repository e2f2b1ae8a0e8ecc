// The equipment growth page on the mid-game account with small tables put in: the piece's address looked
// up again, the strengthening chain, the hero scroller, refining, awakening and the replies it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/gear/EquipStorePanel.h"
#include "client/view/gear/GrowthPage.h"
#include "client/view/gear/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "support/Accounts.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::gear::PieceAddress;
using host::Json;
using testsupport::TestClient;

const std::string kPage = "EquipStore/GrowPage/";

Json Costs(int64_t from, int64_t to, int64_t each) {
  Json rows = Json::object();
  for (int64_t k = from; k <= to; ++k)
    rows[std::to_string(k)] = {{"key", k},   {"gr", each}, {"bl", each},
                               {"pu", each}, {"or", each}, {"re", each}};
  return rows;
}

// A gold weapon and a red one, with twenty awakening levels, and their fragments; the four stones.
std::vector<std::pair<std::string, std::string>> Tables() {
  Json wakenadd = Json::array(), wakencost = Json::array();
  for (int k = 1; k <= 20; ++k) {
    wakenadd.push_back({41, 100 * k, 48, k});
    wakencost.push_back(100 + 50 * (k - 1));
  }
  const auto piece = [&](int64_t id, int64_t cost) {
    Json p = {{"key", id},
              {"position", 1},
              {"name", "金刀"},
              {"base", {41, 100}},
              {"str", {41, 20}},
              {"refine", {41, 30, 48, 1}},
              {"bonus", {{5, 41, 100}}},
              {"bonus2", {{5, 41, 200}, {10, 56, 5}}},
              {"wakenadd", wakenadd},
              {"wakencost", Json::array()}};
    for (const auto& c : wakencost) p["wakencost"].push_back(c.get<int64_t>() * cost);
    // The red weapon's sixth level is written wrong: one number where pairs belong.
    if (id == 14010) p["wakenadd"][5] = {41};
    // Its seventh level adds one pair only.
    if (id == 14010) p["wakenadd"][6] = {41, 700};
    return p;
  };
  // A helmet with twelve refine effects, one a grade.
  Json helmet = piece(13020, 1);
  helmet["position"] = 2;
  helmet["bonus2"] = Json::array();
  for (int g = 1; g <= 12; ++g) helmet["bonus2"].push_back({g, 40, 100 * g});
  const auto item = [](int64_t id, const char* name, int64_t quality, int64_t pis) {
    return Json{{"key", id},  {"good", name},      {"quality", quality},    {"pic", name},
                {"pis", pis}, {"price", {18, 10}}, {"where", Json::array()}};
  };
  return {
      testsupport::ShippedTableWith("Equstrcost.json", Costs(1, 300, 1000)),
      // Grade 50's need is written as 0: the table's own cap.
      testsupport::ShippedTableWith("Equrecost.json",
                                    [] {
                                      Json rows = Costs(0, 99, 20);
                                      rows["50"] = Costs(50, 50, 0)["50"];
                                      return rows;
                                    }()),
      testsupport::ShippedTableWith(
          "Equipment.json", {{"13010", piece(13010, 1)}, {"13020", helmet}, {"14010", piece(14010, 2)}}),
      testsupport::ShippedTableWith("Items.json", {{"13010", item(13010, "金刀", 4, 0)},
                                                   {"13011", item(13011, "金刀碎片", 4, 1)},
                                                   {"13020", item(13020, "金盔", 4, 0)},
                                                   {"14010", item(14010, "紅刀", 5, 0)},
                                                   {"14011", item(14011, "紅刀碎片", 5, 1)},
                                                   {"12011", item(12011, "戰刀碎片", 3, 1)},
                                                   {"30", item(30, "初級精煉石", 1, 0)},
                                                   {"31", item(31, "中級精煉石", 2, 0)},
                                                   {"32", item(32, "高級精煉石", 3, 0)},
                                                   {"33", item(33, "極品精煉石", 4, 0)}}),
  };
}

struct EquipGrowthPage : ::testing::Test {
  std::unique_ptr<TestClient> tc;
  client::GameUser* user = nullptr;
  std::vector<std::pair<int64_t, int64_t>> quests;
  host::Lifetime owner;

  void Start(const std::function<void(Json&)>& edit = {}) {
    // The last case's client goes, and the listeners on it first.
    owner.Renew();
    quests.clear();
    tc.reset();
    testsupport::TestOptions options;
    options.dataFiles = Tables();
    tc = std::make_unique<TestClient>(options);
    testsupport::LogInWith(*tc, "midgame", [&](Json& r) {
      r["offawards"]["gold"] = 0;
      r["offawards"]["exp"] = 0;
      if (edit) edit(r);
    });
    user = &tc->Get<client::GameUser>();
    tc->server->answers.erase("RequestEquipUp");
    tc->server->answers.erase("RequestWakeEquip");
    tc->server->sent.clear();
    client::EquipGrowth::closeTip() = false;
    tc->host->hub.Listen<client::UpdateDailyTaskProgress>(
        owner, [this](const client::UpdateDailyTaskProgress& e) {
          quests.emplace_back(e.key.value_or(0), e.count.value_or(1));
        });
  }
  client::EquipGrowth& growth() { return tc->Get<client::EquipStorePanel>().growth(); }
  // Opens the growth page on the piece of battle position `pos`, slot `slot`.
  void Open(int64_t pos, int64_t slot, const std::string& tab) {
    const client::EquipBean& piece =
        user->GetBattleHeroByPos(pos)->equips[static_cast<std::size_t>(slot - 1)];
    client::EquipStorePanelCreateExtend(*tc->client, PieceAddress::Of(*piece.eid), tab);
    tc->Frame();
  }
  const client::EquipBean& Worn(int64_t pos, int64_t slot) {
    return user->GetBattleHeroByPos(pos)->equips[static_cast<std::size_t>(slot - 1)];
  }
  // Answers the last request of that name with `body` (its `seq` added).
  void Answer(const std::string& name, Json body) {
    const auto* last = tc->server->Last(name);
    ASSERT_NE(last, nullptr);
    body["seq"] = last->body["seq"];
    tc->server->Send(name, body);
    tc->Frame();
  }
  std::string Text(const std::string& path) { return tc->Text(kPage + path); }
  // The overlay's floating numbers on screen now.
  std::vector<std::string> Floats() {
    std::vector<std::string> shown;
    for (int i = 1; i <= 8; ++i) {
      const std::string path = "AuxEx/FloatNums/Num" + std::to_string(i);
      if (tc->IsShown(path)) shown.push_back(tc->Text(path));
    }
    return shown;
  }
};

// ---- The address ----

TEST_F(EquipGrowthPage, TheTargetIsLookedUpAgainAfterAMutatorAndAfterALoginReply) {
  Start();
  Open(1, 1, "強化");
  const auto& page = growth().page();
  ASSERT_TRUE(page.target());
  EXPECT_EQ(*page.target(), PieceAddress::Worn(1, 1, 1));
  EXPECT_EQ(page.Piece()->level, 20);
  // A mutator: the page reads the record the player state holds now.
  user->BattleHeroEquipLevelUp(1, 1, 3);
  EXPECT_EQ(page.Piece()->level, 23);
  // A login reply replaces every record: the address finds the new one.
  Json reply = testsupport::ReadAccount("midgame.json");
  reply["heros"]["heros"][0]["equips"][0]["level"] = 40;
  user->Initialize(reply);
  ASSERT_NE(page.Piece(), nullptr);
  EXPECT_EQ(page.Piece()->level, 40);
  // Another piece in that slot: the address names nothing, so no request can reach the other piece.
  reply["heros"]["heros"][0]["equips"][0]["eid"] = 99;
  user->Initialize(reply);
  EXPECT_EQ(page.Piece(), nullptr);
  tc->server->sent.clear();
  growth().RequestEquipLevelUp(1, 1);
  EXPECT_EQ(tc->server->Count("RequestEquipUp"), 0u);

  // What the page refuses to resolve, each with its line.
  struct Case {
    PieceAddress asked;
    std::string line;
  };
  const Case cases[] = {
      {PieceAddress::Of(0), "裝備信息為 nil"},
      {PieceAddress::Of(5), "裝備錯誤的position :20010"},
      {PieceAddress::Of(777), "錯誤的裝備：不存在于背包中，也不存在于英雄身上 eid:777"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_FALSE(growth().GetRequestArg(c.asked));
    EXPECT_FALSE(page.target());
    EXPECT_TRUE(tc->Logged(host::LogLevel::Error, c.line));
  }
  // A bag piece found by its instance id alone.
  EXPECT_EQ(growth().GetRequestArg(PieceAddress::Of(9)), false);
  EXPECT_EQ(*page.target(), PieceAddress::InBag(9));
}

TEST(GearGrowthTarget, ResolvesOnlyAnAddressThatStillHoldsThePiece) {
  TestClient tc;
  testsupport::LogInWith(tc, "midgame");
  const client::GameUser& user = tc.Get<client::GameUser>();
  struct Case {
    PieceAddress address;
    std::optional<int64_t> eid;  // the piece resolved, none for no record
  };
  const Case cases[] = {
      {PieceAddress::InBag(9), 9},
      {PieceAddress::InBag(6), std::nullopt},
      {PieceAddress::Worn(2, 1, 6), 6},
      {PieceAddress::Worn(2, 1, 7), std::nullopt},
      {PieceAddress::Worn(2, 3, 0), std::nullopt},
      {PieceAddress::Worn(4, 1, 6), std::nullopt},
      {PieceAddress::Worn(7, 1, 6), std::nullopt},
      {PieceAddress::Of(9), std::nullopt},
      {PieceAddress{0, 9, true, 10}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.address.index) + "/" + std::to_string(c.address.equip));
    const client::EquipBean* piece = client::gear::Resolve(user, c.address);
    EXPECT_EQ(piece ? piece->eid : std::nullopt, c.eid);
  }
}

// ---- Strengthening ----

TEST_F(EquipGrowthPage, StrengtheningChainsOneAttemptAfterAnother) {
  struct Case {
    std::string name;
    int64_t lord, level, gold;
    bool five;                  // the five-step button (else the one-step)
    std::vector<Json> replies;  // in turn; a text `result` refuses
    std::size_t sent;
    int64_t levelAfter, goldAfter;
    std::string tip;  // the result line, empty when none
    std::string toast;
    bool drop = false;  // the connection drops after the replies
  };
  const auto ok = [](int64_t ratio) { return Json{{"result", ""}, {"ratio", ratio}, {"fee", 1200 * ratio}}; };
  const std::vector<Case> cases = {
      {"gold for two", 45, 20, 2500, true, {ok(1), ok(1)}, 2, 22, 500, "強化2次，暴擊0次，等級提升2", ""},
      {"critical reaches the cap",
       45,
       85,
       90000,
       true,
       {ok(1), ok(1), ok(1), ok(2)},
       4,
       90,
       86000,
       "強化4次，暴擊1次，等級提升5",
       ""},
      {"failure on the third",
       45,
       20,
       90000,
       true,
       {ok(1), ok(1), {{"result", "強化失敗"}}},
       3,
       22,
       88000,
       "",
       "強化失敗"},
      {"one step", 45, 20, 90000, false, {ok(1)}, 1, 21, 89000, "強化1次，暴擊0次，等級提升1", ""},
      {"short of gold", 45, 20, 500, false, {}, 0, 20, 500, "", ""},
      {"cut after two", 45, 20, 90000, true, {ok(1), ok(1)}, 3, 22, 88000, "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start([&](Json& r) {
      r["role"]["level"] = c.lord;
      r["pack"]["coin"] = c.gold;
      r["heros"]["heros"][0]["equips"][0]["level"] = c.level;
    });
    Open(1, 1, "強化");
    ASSERT_TRUE(tc->IsShown(kPage + "StrongPage"));
    EXPECT_EQ(Text("StrongPage/Cur/Level"), std::to_string(c.level) + " / " + std::to_string(2 * c.lord));
    const bool tapped = tc->Tap(kPage + (c.five ? "StrongPage/FiveBtn" : "StrongPage/OneBtn"));
    if (c.replies.empty()) {
      // Short of the first step's gold the button takes no tap; the chain refuses it as well.
      EXPECT_FALSE(tapped);
      growth().RequestEquipLevelUp(1, 1);
      EXPECT_EQ(tc->LastToast(), "金幣不足");
      EXPECT_EQ(Text("StrongPage/OneBtn/Cost"), "<color=#FF4343FF>1000</color>");
      // Gold coming in while the tab shows opens the button again.
      user->AddGold(600);
      EXPECT_EQ(Text("StrongPage/OneBtn/Cost"), "1000");
      user->AddGold(-600);
    }
    for (std::size_t i = 0; i < c.replies.size(); ++i) {
      ASSERT_EQ(tc->server->Count("RequestEquipUp"), i + 1) << "attempts go one after another";
      EXPECT_EQ(tc->server->Last("RequestEquipUp")->body["mode"], 0);
      EXPECT_EQ(tc->server->Last("RequestEquipUp")->body["index"], 1);
      EXPECT_EQ(tc->server->Last("RequestEquipUp")->body["equip"], 1);
      // Nothing is applied before the chain ends.
      EXPECT_EQ(Worn(1, 1).level, c.level);
      Answer("RequestEquipUp", c.replies[i]);
    }
    if (c.drop) {
      tc->server->Drop();
      tc->Frame();
    }
    tc->Frame();
    EXPECT_EQ(tc->server->Count("RequestEquipUp"), c.sent);
    EXPECT_EQ(Worn(1, 1).level, c.levelAfter);
    EXPECT_EQ(user->GetGold(), c.goldAfter);
    EXPECT_EQ(tc->IsShown(kPage + "StrongPage/CritTip"), !c.tip.empty());
    if (!c.tip.empty()) {
      EXPECT_EQ(Text("StrongPage/CritTip/Text"), c.tip);
      // The weapon gains 4 life a level.
      const std::string gain =
          "<color=#00FE30FF>+" + std::to_string(4 * (c.levelAfter - c.level)) + "</color>";
      const std::vector<std::string> floats = Floats();
      EXPECT_NE(std::find(floats.begin(), floats.end(), gain), floats.end()) << gain;
      ASSERT_EQ(quests.size(), 1u);
      EXPECT_EQ(quests[0], (std::pair<int64_t, int64_t>{7, static_cast<int64_t>(c.sent)}));
    } else {
      EXPECT_TRUE(quests.empty());
    }
    if (!c.toast.empty()) {
      EXPECT_EQ(tc->LastToast(), c.toast);
    }
    EXPECT_FALSE(growth().isEquipUp());
    EXPECT_EQ(Text("StrongPage/Cur/Level"),
              std::to_string(c.levelAfter) + " / " + std::to_string(2 * c.lord));
  }
}

TEST_F(EquipGrowthPage, NearTheCapFiveStepsAreGreyedAndTheTutorialSendsOne) {
  Start([](Json& r) {
    r["role"]["level"] = 40;
    r["heros"]["heros"][0]["equips"][0]["level"] = 76;
  });
  Open(1, 1, "強化");
  EXPECT_FALSE(tc->Tap(kPage + "StrongPage/FiveBtn"));
  EXPECT_EQ(tc->server->Count("RequestEquipUp"), 0u);
  EXPECT_EQ(Text("StrongPage/OneBtn/Cost"), "1000");
  client::EquipStorePanelRequestEquipLevelUp(*tc->client, 1, 1);
  ASSERT_EQ(tc->server->Count("RequestEquipUp"), 1u);
  // A second start while the attempt is out sends nothing.
  EXPECT_FALSE(tc->Tap(kPage + "StrongPage/OneBtn") && tc->server->Count("RequestEquipUp") > 1);
  EXPECT_EQ(tc->server->Count("RequestEquipUp"), 1u);
}

// ---- The hero scroller ----

TEST_F(EquipGrowthPage, TheScrollerWrapsAndSkipsEmptyAndUnequippedHeroes) {
  Start([](Json& r) { r["role"]["level"] = 80; });
  Open(3, 1, "強化");
  ASSERT_TRUE(tc->IsShown(kPage + "HeroScr"));
  // Position 4 wears nothing and 5, 6 are empty: right from 3 wraps to the lord at 1.
  ASSERT_TRUE(tc->Tap(kPage + "HeroScr/RightBtn"));
  EXPECT_EQ(*growth().page().target(), PieceAddress::Worn(1, 1, 1));
  // Left from 1 wraps the other way, past 6, 5 and 4, to 3.
  ASSERT_TRUE(tc->Tap(kPage + "HeroScr/LeftBtn"));
  EXPECT_EQ(growth().page().target()->index, 3);
  // The lord's third slot; the hero at 2 lacks it and opens on its first filled slot.
  ASSERT_TRUE(tc->Tap(kPage + "HeroScr/RightBtn"));
  ASSERT_TRUE(tc->Tap(kPage + "HeroScr/Slot3"));
  EXPECT_EQ(*growth().page().target(), PieceAddress::Worn(1, 3, 3));
  ASSERT_TRUE(tc->Tap(kPage + "HeroScr/RightBtn"));
  EXPECT_EQ(*growth().page().target(), PieceAddress::Worn(2, 1, 6));
  EXPECT_TRUE(tc->IsShown(kPage + "HeroScr/Slot1/Selected"));

  // A bag piece: no scroller, awakening greyed, asking for it opens strengthening.
  client::EquipStorePanelShowGrow(*tc->client, PieceAddress::Of(9), "覺醒");
  EXPECT_FALSE(tc->IsShown(kPage + "HeroScr"));
  EXPECT_TRUE(tc->IsShown(kPage + "StrongPage"));
  EXPECT_FALSE(tc->Tap(kPage + "Tabs/覺醒"));
  // Opened by an opener, the back button closes the screen.
  ASSERT_TRUE(tc->Tap(kPage + "BackBtn"));
  tc->Frame();
  EXPECT_FALSE(tc->IsShown("EquipStore"));
  // Opened by the bag itself, it returns to the list.
  tc->Get<client::EquipStorePanel>().Create();
  tc->Frame();
  client::EquipStorePanelShowGrow(*tc->client, PieceAddress::Of(9), "強化");
  ASSERT_TRUE(tc->Tap(kPage + "BackBtn"));
  EXPECT_TRUE(tc->IsShown("EquipStore"));
  EXPECT_FALSE(tc->IsShown("EquipStore/GrowPage"));
}

// ---- Refining ----

TEST_F(EquipGrowthPage, RefiningSpendsTheStonesTheReplyNamesAndKeepsTheTick) {
  Start([](Json& r) {
    r["pack"]["items"]["30"] = 6;
    r["pack"]["items"]["31"] = 0;
    r["heros"]["heros"][1]["equips"][0]["id"] = 13010;  // a gold weapon with refine effects
  });
  Open(2, 1, "精煉");
  ASSERT_TRUE(tc->IsShown(kPage + "RefinePage"));
  EXPECT_EQ(Text("RefinePage/Grade"), "3階");
  EXPECT_EQ(Text("RefinePage/Bar/Text"), "0 / 20");
  EXPECT_EQ(Text("RefinePage/Stones/0/Count"), "6");
  // No stones of the second kind.
  ASSERT_TRUE(tc->Tap(kPage + "RefinePage/Stones/1"));
  EXPECT_EQ(tc->LastToast(), "消耗品不足");
  // The first stone asks first; ticked, the next tap sends at once.
  ASSERT_TRUE(tc->Tap(kPage + "RefinePage/Stones/0"));
  ASSERT_TRUE(tc->IsShown(kPage + "RefinePage/Tip"));
  EXPECT_EQ(Text("RefinePage/Tip/Text"),
            "是否使用" + client::SomeAidTools(*tc->client).PaintItemName(30) + "精煉裝備？");
  EXPECT_NE(Text("RefinePage/Tip/Text").find("初級精煉石"), std::string::npos);
  EXPECT_EQ(tc->server->Count("RequestEquipUp"), 0u);
  ASSERT_TRUE(tc->Tap(kPage + "RefinePage/Tip/TickBtn"));
  ASSERT_TRUE(tc->Tap(kPage + "RefinePage/Tip/ConfirmBtn"));
  ASSERT_EQ(tc->server->Count("RequestEquipUp"), 1u);
  EXPECT_EQ(tc->server->Last("RequestEquipUp")->body["mode"], 1);
  EXPECT_EQ(tc->server->Last("RequestEquipUp")->body["item"], 30);
  int promoted = 0;
  tc->host->hub.Listen<client::PromoteBattleEquip>(owner, [&](const auto& e) { promoted += e.code == 2; });
  Answer("RequestEquipUp", {{"result", ""}, {"pricetype", 30}, {"price", 3}, {"gradeexp", 5}, {"grade", 5}});
  EXPECT_EQ(Worn(2, 1).grade, 5);
  EXPECT_EQ(Worn(2, 1).gradeexp, 5);
  EXPECT_EQ(user->GetItem(30), 3);
  EXPECT_EQ(promoted, 1);
  // Each refine value floats twice over: 30 attack and 1% a grade.
  const std::vector<std::string> floats = Floats();
  for (const std::string gain : {"<color=#00FE30FF>+60</color>", "<color=#00FE30FF>+2</color>"})
    EXPECT_NE(std::find(floats.begin(), floats.end(), gain), floats.end()) << gain;
  ASSERT_EQ(quests.size(), 1u);
  EXPECT_EQ(quests[0], (std::pair<int64_t, int64_t>{3, 3}));
  tc->Advance(0.5);
  EXPECT_EQ(Text("RefinePage/Grade"), "5階");
  // The bag's promotion listener plays the refining effect on this tab, for a second.
  growth().PlayShowcaseFx();
  EXPECT_TRUE(tc->IsShown(kPage + "Showcase/RefineFx"));
  EXPECT_FALSE(tc->IsShown(kPage + "Showcase/StrongFx"));
  tc->Advance(1.1);
  EXPECT_FALSE(tc->IsShown(kPage + "Showcase/RefineFx"));
  // The tick holds: the next stone goes out without the tip, also after the screen closed.
  tc->Get<client::EquipStorePanel>().ClosePanel();
  Open(2, 1, "精煉");
  ASSERT_TRUE(tc->Tap(kPage + "RefinePage/Stones/0"));
  EXPECT_FALSE(tc->IsShown(kPage + "RefinePage/Tip"));
  EXPECT_EQ(tc->server->Count("RequestEquipUp"), 2u);
  // A failure: the stones stay.
  Answer("RequestEquipUp", {{"result", "精煉失敗"}});
  EXPECT_EQ(tc->LastToast(), "精煉失敗");
  EXPECT_EQ(user->GetItem(30), 3);
  // The effects popup: the reached entry in green, the next in orange.
  ASSERT_TRUE(tc->Tap(kPage + "RefinePage/BonusBtn"));
  EXPECT_EQ(Text("RefinePage/Pop/Header"), "當前精煉階數:5階");
  EXPECT_EQ(Text("RefinePage/Pop/List/0/Text"),
            "<color=#00FF95FF>[無盡鋒芒]\u3000攻擊+200(精煉至5階開啟)</color>");
  EXPECT_EQ(Text("RefinePage/Pop/List/1/Text"),
            "<color=#FF945FFF>[致命一擊\u3000每次攻擊時，有5%幾率造成雙倍傷害(精煉至10階開啟)</color>");
}

TEST_F(EquipGrowthPage, TheEffectsPopupHasOneRowForEachEffectOfThePiece) {
  Start([](Json& r) {
    auto& helmet = r["heros"]["heros"][1]["equips"][1];
    helmet["id"] = 13020;
    helmet["grade"] = 6;
    r["heros"]["heros"][1]["equips"][0]["id"] = 13010;
  });
  const auto rows = [&] {
    std::vector<std::string> texts;
    const host::Node* list = tc->host->scene.Resolve(kPage + "RefinePage/Pop/List");
    if (!list) return texts;
    for (std::size_t i = 0; i < list->childCount(); ++i)
      if (const host::Node* text = list->GetChild(i)->FindChild("Text"))
        texts.push_back(text->Get<host::Text>()->text);
    return texts;
  };
  // Twelve effects, the first six reached; then a piece with two, shown in the same rows.
  struct Case {
    int64_t slot;
    std::vector<std::string> texts;
  };
  std::vector<std::string> twelve;
  for (int g = 1; g <= 12; ++g)
    twelve.push_back(std::string(g <= 6 ? "<color=#00FF95FF>" : "<color=#FF945FFF>") +
                     "[無盡附身]\u3000生命+" + std::to_string(100 * g) + "(精煉至" + std::to_string(g) +
                     "階開啟)</color>");
  const Case cases[] = {
      {2, twelve},
      {1,
       {"<color=#FF945FFF>[無盡鋒芒]\u3000攻擊+200(精煉至5階開啟)</color>",
        "<color=#FF945FFF>[致命一擊\u3000每次攻擊時，有5%幾率造成雙倍傷害(精煉至10階開啟)</color>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    tc->Get<client::EquipStorePanel>().ClosePanel();
    Open(2, c.slot, "精煉");
    ASSERT_TRUE(tc->Tap(kPage + "RefinePage/BonusBtn"));
    ASSERT_TRUE(tc->IsShown(kPage + "RefinePage/Pop"));
    EXPECT_EQ(rows(), c.texts);
    ASSERT_TRUE(tc->Tap(kPage + "RefinePage/Pop/Bg"));
    EXPECT_FALSE(tc->IsShown(kPage + "RefinePage/Pop"));
  }
}

TEST_F(EquipGrowthPage, AtTheRefineCapEveryStoneSaysSo) {
  // The top grade, and a grade whose need the table gives as 0.
  for (const int64_t grade : {100, 50}) {
    SCOPED_TRACE(grade);
    Start([&](Json& r) {
      r["pack"]["items"]["30"] = 6;
      r["heros"]["heros"][1]["equips"][0]["grade"] = grade;
    });
    Open(2, 1, "精煉");
    EXPECT_EQ(Text("RefinePage/Bar/Text"), "Max");
    EXPECT_FALSE(tc->IsShown(kPage + "RefinePage/Next"));
    EXPECT_EQ(Text("RefinePage/Stones/0/Count"), "6");
    ASSERT_TRUE(tc->Tap(kPage + "RefinePage/Stones/0"));
    EXPECT_EQ(tc->LastToast(), "裝備精煉已達最大等級");
    EXPECT_EQ(tc->server->Count("RequestEquipUp"), 0u);
  }
}

// ---- Awakening ----

// The lord wears the gold weapon 13010 at `wake`; the bag holds fragments and spare weapons.
void GoldWeapon(Json& r, int64_t wake) {
  r["role"]["level"] = 90;
  auto& weapon = r["heros"]["heros"][0]["equips"][0];
  weapon["id"] = 13010;
  weapon["wake"] = wake;
  weapon["wexp"] = 0;
  r["pack"]["items"]["12011"] = 40;
  r["pack"]["items"]["13011"] = 5;
  r["pack"]["items"]["14011"] = 1;
  auto& bag = r["pack"]["equips"];
  bag["20"] = {{"id", 12010},   {"eid", 20}, {"level", 5}, {"grade", 0},
               {"gradeexp", 0}, {"wake", 0}, {"wexp", 0}};
  bag["21"] = {{"id", 12010},   {"eid", 21}, {"level", 1}, {"grade", 0},
               {"gradeexp", 0}, {"wake", 0}, {"wexp", 0}};
  bag["22"] = {{"id", 12010},   {"eid", 22}, {"level", 1}, {"grade", 1},
               {"gradeexp", 0}, {"wake", 0}, {"wexp", 0}};
  bag["23"] = {{"id", 13010},   {"eid", 23}, {"level", 1}, {"grade", 0},
               {"gradeexp", 0}, {"wake", 0}, {"wexp", 0}};
}

TEST_F(EquipGrowthPage, AwakeningListsTheMaterialsOfItsQualityAndPicksByTapAndHold) {
  Start([](Json& r) { GoldWeapon(r, 4); });
  Open(1, 1, "覺醒");
  ASSERT_TRUE(tc->IsShown(kPage + "AwakePage"));
  // At level 4 purple materials: the fragments first, then the whole pieces, least grown first.
  const auto& mats = growth().awakeMats();
  ASSERT_EQ(mats.size(), 2u);
  EXPECT_EQ(mats[0].id, 12011);
  EXPECT_EQ(mats[1].id, 12010);
  EXPECT_EQ(mats[1].eids, (std::vector<int64_t>{21, 22, 20}));
  EXPECT_EQ(Text("AwakePage/BarText"), "0 / 300");
  // Nothing picked.
  ASSERT_TRUE(tc->Tap(kPage + "AwakePage/AwakeBtn"));
  EXPECT_EQ(tc->LastToast(), "請添加覺醒材料");
  // A tap picks one: a whole purple piece is 32 × 3.
  ASSERT_TRUE(tc->Press(kPage + "AwakePage/Mats/1/Icon"));
  ASSERT_TRUE(tc->Release(kPage + "AwakePage/Mats/1/Icon"));
  EXPECT_EQ(Text("AwakePage/ExpLabel"), "+96");
  EXPECT_EQ(Text("AwakePage/Mats/1/Count"), "1 / 3");
  // A hold: after 0.5 s one more every 0.1 s, up to the owned count.
  ASSERT_TRUE(tc->Press(kPage + "AwakePage/Mats/1/Icon"));
  tc->Advance(0.45);
  EXPECT_EQ(mats[1].pick, 1);
  tc->Advance(0.25);
  ASSERT_TRUE(tc->Release(kPage + "AwakePage/Mats/1/Icon"));
  EXPECT_EQ(mats[1].pick, 2);
  // Unpicking the only material hides the label and the preview.
  ASSERT_TRUE(tc->Tap(kPage + "AwakePage/Mats/1/UnpickBtn"));
  EXPECT_FALSE(tc->IsShown(kPage + "AwakePage/ExpLabel"));
  // Two of three whole pieces: two entries of `count` 0, the least grown.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(tc->Press(kPage + "AwakePage/Mats/1/Icon"));
    ASSERT_TRUE(tc->Release(kPage + "AwakePage/Mats/1/Icon"));
  }
  ASSERT_TRUE(tc->Tap(kPage + "AwakePage/AwakeBtn"));
  ASSERT_EQ(tc->server->Count("RequestWakeEquip"), 1u);
  const Json& body = tc->server->Last("RequestWakeEquip")->body;
  EXPECT_EQ(body["hero"], 0);
  EXPECT_EQ(body["equip"], 0);
  EXPECT_EQ(body["mats"], Json::parse(R"([{"eid":21,"count":0},{"eid":22,"count":0}])"));
  Answer("RequestWakeEquip", {{"result", nullptr}, {"level", 5}, {"exp", 2}});
  EXPECT_EQ(Worn(1, 1).wake, 5);
  EXPECT_EQ(Worn(1, 1).wexp, 2);
  EXPECT_EQ(user->GetPackEquip(21), nullptr);
  EXPECT_EQ(user->GetPackEquip(22), nullptr);
  EXPECT_NE(user->GetPackEquip(20), nullptr);
  tc->Advance(0.5);
  // At level 5 the piece takes gold materials.
  ASSERT_EQ(growth().awakeMats().size(), 2u);
  EXPECT_EQ(growth().awakeMats()[0].id, 13011);
  EXPECT_EQ(growth().awakeMats()[1].id, 13010);
}

TEST_F(EquipGrowthPage, AwakeningRedMaterialsFillThePreviewAndTheTopLevelSaysSo) {
  struct Case {
    std::string name;
    int64_t weapon;  // the lord's weapon: 14010 red, 13010 gold
    int64_t wake;
    std::string label;  // after one pick of the first material
    std::string barText;
    std::string toast;  // a second pick, or the awaken button at the top
  };
  const Case cases[] = {
      {"red fragment", 14010, 5, "+2500", "0 / 700", "當前可覺醒"},
      {"top level", 13010, 20, "", "MAX", "裝備覺醒已達上限"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start([&](Json& r) {
      GoldWeapon(r, c.wake);
      r["heros"]["heros"][0]["equips"][0]["id"] = c.weapon;
      r["pack"]["equips"]["24"] = {{"id", 14010},   {"eid", 24}, {"level", 1}, {"grade", 0},
                                   {"gradeexp", 0}, {"wake", 0}, {"wexp", 0}};
    });
    Open(1, 1, "覺醒");
    EXPECT_EQ(Text("AwakePage/BarText"), c.barText);
    // The showcase: the quality effect of the piece, its coloured name.
    host::Node* effect = tc->host->scene.Resolve(kPage + "Showcase/Effect");
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->childCount(), 1u);
    EXPECT_EQ(effect->GetChild(0)->name, c.weapon == 14010 ? "5" : "4");  // the pool names them by quality
    EXPECT_NE(Text("Showcase/Name").find(c.weapon == 14010 ? "紅刀" : "金刀"), std::string::npos);
    if (c.weapon == 14010) {
      // The next column's entry that is not one or two pairs shows nothing, with its line.
      EXPECT_TRUE(tc->Logged(host::LogLevel::Error, "wakenadd entry 6 is not one or two pairs"));
      EXPECT_EQ(Text("AwakePage/Next/Line1"), "");
      EXPECT_EQ(Text("AwakePage/Cur/Line1"), "攻擊: + 500");
    }
    if (c.label.empty()) {
      ASSERT_TRUE(tc->Tap(kPage + "AwakePage/AwakeBtn"));
      EXPECT_EQ(tc->LastToast(), c.toast);
      EXPECT_TRUE(tc->IsShown(kPage + "AwakePage/Stars/10/High"));
      continue;
    }
    ASSERT_TRUE(tc->Press(kPage + "AwakePage/Mats/0/Icon"));
    ASSERT_TRUE(tc->Release(kPage + "AwakePage/Mats/0/Icon"));
    EXPECT_EQ(Text("AwakePage/ExpLabel"), c.label);
    // In its place a whole red piece: 60 × 2500.
    ASSERT_TRUE(tc->Tap(kPage + "AwakePage/Mats/0/UnpickBtn"));
    ASSERT_TRUE(tc->Press(kPage + "AwakePage/Mats/1/Icon"));
    ASSERT_TRUE(tc->Release(kPage + "AwakePage/Mats/1/Icon"));
    EXPECT_EQ(Text("AwakePage/ExpLabel"), "+150000");
    // The preview is full: a further pick only says so.
    ASSERT_TRUE(tc->Press(kPage + "AwakePage/Mats/0/Icon"));
    ASSERT_TRUE(tc->Release(kPage + "AwakePage/Mats/0/Icon"));
    EXPECT_EQ(tc->LastToast(), c.toast);
    EXPECT_EQ(growth().awakeMats()[0].pick, 0);
  }
}

TEST_F(EquipGrowthPage, AGainedAwakeningLevelPlaysTheEffectOfEachLineItAdds) {
  struct Case {
    std::string name;
    int64_t weapon, wake, level;
    bool line1, line2;
  };
  const Case cases[] = {
      {"two pairs", 13010, 4, 5, true, true},
      {"one pair", 14010, 6, 7, true, false},
      {"no level gained", 13010, 4, 4, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start([&](Json& r) {
      GoldWeapon(r, c.wake);
      r["heros"]["heros"][0]["equips"][0]["id"] = c.weapon;
      r["pack"]["equips"]["24"] = {{"id", 14010},   {"eid", 24}, {"level", 1}, {"grade", 0},
                                   {"gradeexp", 0}, {"wake", 0}, {"wexp", 0}};
    });
    Open(1, 1, "覺醒");
    const auto shown = [&](int line) {
      return tc->IsShown(kPage + "AwakePage/Cur/Line" + std::to_string(line) + "/Effect");
    };
    EXPECT_FALSE(shown(1));
    ASSERT_TRUE(tc->Press(kPage + "AwakePage/Mats/0/Icon"));
    ASSERT_TRUE(tc->Release(kPage + "AwakePage/Mats/0/Icon"));
    ASSERT_TRUE(tc->Tap(kPage + "AwakePage/AwakeBtn"));
    Answer("RequestWakeEquip", {{"result", ""}, {"level", c.level}, {"exp", 3}});
    EXPECT_EQ(Worn(1, 1).wake, c.level);
    EXPECT_EQ(shown(1), c.line1);
    EXPECT_EQ(shown(2), c.line2);
    // The tab's refresh after the bar leaves the effects playing; they end a second after the reply.
    tc->Advance(0.5);
    EXPECT_EQ(shown(1), c.line1);
    tc->Advance(0.6);
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(2));
  }
}

// ---- Bad input ----

TEST_F(EquipGrowthPage, RepliesThatCannotBeTrustedChangeNothingTheyCannotVouchFor) {
  struct Case {
    std::string name;
    std::string tab;
    Json first;  // a good reply first (null: none)
    Json bad;
    std::string line;
    std::function<void(EquipGrowthPage&)> check;
  };
  const Json strongOk = {{"result", ""}, {"ratio", 1}, {"fee", 10}};
  const std::vector<Case> cases = {
      {"ratio 0",
       "強化",
       strongOk,
       {{"result", ""}, {"ratio", 0}, {"fee", 10}},
       "ratio",
       [](EquipGrowthPage& g) {
         EXPECT_EQ(g.Worn(1, 1).level, 21);  // the first attempt applies, the chain ends there
         EXPECT_TRUE(g.quests.empty());
       }},
      {"ratio 11",
       "強化",
       Json(),
       {{"result", ""}, {"ratio", 11}, {"fee", 10}},
       "ratio",
       [](EquipGrowthPage& g) { EXPECT_EQ(g.Worn(1, 1).level, 20); }},
      {"pricetype 29",
       "精煉",
       Json(),
       {{"result", ""}, {"pricetype", 29}, {"price", 3}, {"gradeexp", 5}, {"grade", 5}},
       "pricetype",
       [](EquipGrowthPage& g) {
         EXPECT_EQ(g.Worn(1, 1).grade, 2);
         EXPECT_EQ(g.user->GetItem(30), 6);
       }},
      {"negative price",
       "精煉",
       Json(),
       {{"result", ""}, {"pricetype", 30}, {"price", -3}, {"gradeexp", 5}, {"grade", 5}},
       "price",
       [](EquipGrowthPage& g) { EXPECT_EQ(g.user->GetItem(30), 6); }},
      {"grade below",
       "精煉",
       Json(),
       {{"result", ""}, {"pricetype", 30}, {"price", 3}, {"gradeexp", 5}, {"grade", 1}},
       "below the piece's",
       [](EquipGrowthPage& g) {
         EXPECT_EQ(g.Worn(1, 1).grade, 2);
         EXPECT_EQ(g.user->GetItem(30), 6);
         EXPECT_TRUE(g.quests.empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start([](Json& r) { r["pack"]["items"]["30"] = 6; });
    client::EquipGrowth::closeTip() = true;
    Open(1, 1, c.tab);
    ASSERT_TRUE(tc->Tap(kPage + (c.tab == "強化" ? "StrongPage/FiveBtn" : "RefinePage/Stones/0")));
    if (!c.first.is_null()) Answer("RequestEquipUp", c.first);
    Answer("RequestEquipUp", c.bad);
    tc->Frame();
    EXPECT_TRUE(tc->Logged(host::LogLevel::Error, c.line));
    EXPECT_FALSE(growth().isEquipUp());
    c.check(*this);
  }
  // The awakening: the materials leave, the level is not applied.
  for (const Json& bad :
       {Json{{"result", ""}, {"level", 25}, {"exp", 0}}, Json{{"result", ""}, {"level", 5}, {"exp", -1}}}) {
    SCOPED_TRACE(bad.dump());
    Start([](Json& r) { GoldWeapon(r, 4); });
    Open(1, 1, "覺醒");
    ASSERT_TRUE(tc->Press(kPage + "AwakePage/Mats/0/Icon"));
    ASSERT_TRUE(tc->Release(kPage + "AwakePage/Mats/0/Icon"));
    ASSERT_TRUE(tc->Tap(kPage + "AwakePage/AwakeBtn"));
    Answer("RequestWakeEquip", bad);
    EXPECT_TRUE(tc->Logged(host::LogLevel::Error, "RequestWakeEquip"));
    EXPECT_EQ(Worn(1, 1).wake, 4);
    EXPECT_EQ(user->GetItem(12011), 39);
  }
}

}  // namespace
