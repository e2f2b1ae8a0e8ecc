// Broken replies and rows of the summon screen, its item shop and gift bags, and the hero bag: each
// writes one error line naming its message and field, changes nothing that cannot be trusted, and never
// crashes. The client is logged in with its summon screen loaded; the data carries one gift bag of an
// odd length.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/heroes/HeroStorePanel.h"
#include "client/view/heroes/LottoPanel.h"
#include "client/view/heroes/LottoShop.h"
#include "client/view/heroes/LottoVip.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"
#include "support/ViewData.h"

namespace {

using host::Json;

// VIP 4's bag as shipped, with one id more at its end.
viewtest::DataEdits OddBag() {
  std::ifstream in(std::string(CARD_SOURCE_DATA) + "/configs/Vip.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Text that does not parse gives an empty object here, so the row would then hold nothing but
  // the id added below.
  Json row = host::ParseJson(text.str()).value_or(Json::object())["4"];
  // The row is a copy in memory. The changed row reaches the client through the data copy, and the
  // shipped file stays as it is.
  row["vipbag"].push_back(6001);
  viewtest::DataEdits e;
  e.rows["Vip.json"] = {{"4", row}};
  return e;
}

struct BadInput : ::testing::Test {
  // Must stay declared above the client: members are built in this order and destroyed in reverse,
  // and the client's options take the path of this copy.
  viewtest::DataCopy data{OddBag()};
  testsupport::TestClient tc{testsupport::TestOptions{.shippedData = data.Path()}};

  void SetUp() override {
    testsupport::LogInWith(tc);
    tc.Advance(3);
    // Takes out the ready answers for these messages, so that the reply a case delivers by hand is
    // the one that counts.
    for (const char* name : {"RequestSummon", "RequestSummonInfo", "RequestStore", "RequestVipBundles",
                             "RequestVipBagGet", "RequestComposition"})
      tc.server->answers.erase(name);
    // Enough for the whole table, which runs on one client: the three small draws take 10 each,
    // leaving 70 of 100, and the combine takes 80 of the 95 of item 70011.
    User().SaveItem(client::LottoPropId::small, 100);
    User().SaveItem(10, 500000);
    User().SaveItem(70011, 95);
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  client::LottoPanel& Lotto() { return tc.Get<client::LottoPanel>(); }
  client::LottoShop& Shop() { return tc.Get<client::LottoShop>(); }
  client::LottoVip& Vip() { return tc.Get<client::LottoVip>(); }
  void Answer(const std::string& name, Json body) {
    // Adds a result to replies that bring none, so a case spells out only the field it breaks. The
    // three loads named here go out exactly as written.
    if (!body.contains("result") && name != "RequestSummonInfo" && name != "RequestStore" &&
        name != "RequestVipBundles")
      body["result"] = "";
    testsupport::AnswerLast(tc, name, std::move(body));
  }
  std::vector<int64_t> ShopKeys() {
    std::vector<int64_t> keys;
    for (const auto& r : Shop().normal()) keys.push_back(r.key);
    return keys;
  }
  std::vector<int64_t> BagLevels() {
    std::vector<int64_t> lv;
    for (const auto& r : Vip().advanced()) lv.push_back(r.lv);
    return lv;
  }
  std::size_t Heroes() { return User().GetPackHeros()->size(); }
  std::string Errors() {
    std::string all;
    for (const auto& e : tc.host->log.Entries())
      if (e.level == host::LogLevel::Error) all += e.text + "\n";
    return all;
  }
};

// All cases run one after another on the same client, so each starts from what the last one left.
// Moving a case can change what the later ones must expect, as with the bag levels.
TEST_F(BadInput, EachBrokenReplyOrRowWritesItsLineAndChangesOnlyWhatCanBeTrusted) {
  // A good shop list, bag list and summon state first, for the cases to keep.
  ASSERT_TRUE(Shop().RequestStore({}));
  Answer("RequestStore", {{"normal", Json::array({{{"key", 1}, {"id", 6001}, {"limit", 0}},
                                                  {{"key", 2}, {"id", 90}, {"limit", 0}}})}});
  ASSERT_TRUE(Vip().RequestVipBundles({}));
  Answer("RequestVipBundles", {{"bundles", {1, 1, 0, 0}}});
  // A copy, not a reference: the kept checks compare the live state with it, and a reference could
  // change along with that state.
  const client::protocol::SummonInfo info = Lotto().summonInfo();
  const int64_t vip2Cost = tc.Get<client::Parser>().GetVip(2)->Int("cost").value_or(0);
  // Returns the request as a function to be called later, with the mode copied into it. Modes up
  // to 1 go to the small draw, higher ones such as 4 and 5 to the advanced draw.
  const auto draw = [this](int64_t mode) {
    return [this, mode] {
      if (mode <= 1)
        Lotto().RequestSmall(mode);
      else
        Lotto().RequestAdvanced(mode);
    };
  };
  const auto reload = [this] {
    Lotto().InitInfos();
    tc.Frame();
  };
  Json fullState = {{"lastSmallFree", 5}, {"smallFreeCount", 0},   {"lastMiddleFree", 5}, {"middleCount", 9},
                    {"middleTotal", 9},   {"advanceFreeCount", 1}, {"advanceIndex", 2},   {"lucky", 1}};
  // Each copy breaks a single field of a full state, because a case allows exactly one error line.
  Json noCount = fullState, textLucky = fullState;
  noCount.erase("smallFreeCount");
  textLucky["lucky"] = "x";

  struct Case {
    const char* name;
    std::function<void()> send;  // the request, as the screen sends it
    std::string message;
    Json reply;
    std::string line;  // in the error line
    // With item 0 no item count is compared. The defaults let a case leave out the trailing
    // fields, and an empty kept means no further check.
    int64_t item = 0, itemDelta = 0;
    int heroesAdded = 0;
    std::function<bool()> kept = {};
  };
  // The shop's list, each broken one leaving the good row of the last list alone.
  const Json good = {{"key", 1}, {"id", 6001}, {"limit", 0}};
  // The two inner functions outlive this call. They may use the fixture, but not name, normal or
  // line, which are gone by the time the loop runs them.
  const auto storeRows = [&](const char* name, Json normal, std::string line) {
    return Case{name,
                [&] { Shop().RequestStore({}); },
                "RequestStore",
                {{"normal", std::move(normal)}},
                std::move(line),
                0,
                0,
                0,
                [&] { return ShopKeys() == std::vector<int64_t>{1}; }};
  };
  // Positions in the expected lines are counted in two ways: the first entry of a draw is "awards
  // entry 1", while the first goods row is "normal[0]".
  const std::vector<Case> cases = {
      {"draw awards not a list",
       draw(1),
       "RequestSummon",
       {{"fee", 1}, {"awards", "x"}},
       "awards",
       client::LottoPropId::small,
       -10},
      {"a draw entry without hid",
       draw(1),
       "RequestSummon",
       {{"fee", 1}, {"awards", {{{"id", 60010}}, {{"hid", 700001}, {"id", 50210}}}}},
       "awards entry 1",
       client::LottoPropId::small,
       -10,
       1},
      {"a draw entry with a fractional id",
       draw(1),
       "RequestSummon",
       {{"fee", 1}, {"awards", {{{"hid", 700002}, {"id", 600.5}}}}},
       "awards entry 1",
       client::LottoPropId::small,
       -10},
      {"lucky missing",
       draw(4),
       "RequestSummon",
       {{"fee", 1}, {"awards", Json::array()}},
       "lucky",
       10,
       -client::LottoPrice::advBase,
       0,
       [&] { return Lotto().summonInfo().lucky == info.lucky; }},
      {"lucky negative",
       draw(5),
       "RequestSummon",
       {{"fee", 1}, {"lucky", -3}, {"awards", Json::array()}},
       "lucky",
       10,
       -client::LottoPrice::advTen,
       0,
       [&] { return Lotto().summonInfo().lucky == info.lucky; }},
      {"summon state without a count", reload, "RequestSummonInfo", noCount, "smallFreeCount", 0, 0, 0,
       [&] { return Lotto().summonInfo().smallFreeCount == info.smallFreeCount; }},
      {"summon state with a text for a number", reload, "RequestSummonInfo", textLucky, "lucky", 0, 0, 0,
       [&] { return Lotto().summonInfo().lucky == info.lucky; }},
      {"summon state refused with a text",
       reload,
       "RequestSummonInfo",
       {{"result", "維護中"}},
       "RequestSummonInfo",
       0,
       0,
       0,
       [&] { return Lotto().summonInfo().middleTotal == info.middleTotal && tc.LastToast() == "維護中"; }},
      storeRows("a goods row without its store row", {good, {{"key", 99}, {"id", 90}, {"limit", 0}}},
                "normal key 99"),
      storeRows("a negative allowance", {{{"key", 2}, {"id", 90}, {"limit", -1}}, good}, "normal[0]"),
      storeRows("a fractional allowance", {good, {{"key", 3}, {"id", 91}, {"limit", 1.5}}}, "normal[1]"),
      storeRows("goods not a list", 5, "normal"),
      {"bags not a list",
       [&] { Vip().RequestVipBundles({}); },
       "RequestVipBundles",
       {{"bundles", "none"}},
       "bundles",
       0,
       0,
       0,
       [&] {
         // The levels that the last good reply, {1, 1, 0, 0}, had listed: a list that cannot be
         // read leaves them standing.
         return BagLevels() == std::vector<int64_t>{2, 3, 4};
       }},
      {"a bag's awards not a list",
       [&] { Vip().RequestVipBagGet(1, 2); },
       "RequestVipBagGet",
       {{"result", ""}, {"awards", "x"}},
       "awards",
       10,
       -vip2Cost,
       0,
       [&] {
         // Level 2 has left {2, 3, 4} and its cost is taken although the awards cannot be read:
         // the claim itself counts as done.
         return BagLevels() == std::vector<int64_t>{3, 4};
       }},
      {"a combine without the hero's id",
       [&] {
         tc.Get<client::HeroStorePanel>().Create();
         tc.Advance(0.1);
         // Spends 80 of the 95 chips. The reply has no hid, so no hero may be added, yet the chips
         // are still taken.
         tc.Get<client::HeroStorePanel>().RequestCombineChips(70011, 80);
       },
       "RequestComposition",
       {{"result", ""}, {"item", {{"id", 70010}}}},
       "item.hid",
       70011,
       -80},
      // A file, not a reply: the bag list read again meets VIP 4's row of an odd length.
      {"a gift bag of an odd length",
       [&] { Vip().RequestVipBundles({}); },
       "RequestVipBundles",
       {{"bundles", {1, 1, 1, 0}}},
       "'vipbag' has an odd length",
       0,
       0,
       0,
       [&] {
         const auto& rows = Vip().advanced();
         // The id without a partner is dropped and the pairs before it stay: a bag of 7 numbers
         // would give 6 in awards. Level 4 itself must remain in the list.
         return rows.size() == 2 && rows[1].lv == 4 && rows[1].awards.size() % 2 == 0 &&
                rows[1].awards.size() == tc.Get<client::Parser>().GetVip(4)->Array("vipbag").Size() - 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.message == "RequestSummonInfo") {
      // Each load asks for its three parts; the other two are answered well.
      c.send();
      // Leaves key 1 as the only goods row, which is the list the shop cases further down expect
      // to find.
      Answer("RequestStore", {{"normal", Json::array({{{"key", 1}, {"id", 6001}, {"limit", 0}}})}});
      Answer("RequestVipBundles", {{"bundles", {1, 1, 0, 0}}});
    } else {
      c.send();
    }
    // Both counts are read after the request and before the reply, so the expected changes are
    // those the reply causes. A cost taken on sending would not show in itemDelta.
    const std::size_t heroes = Heroes();
    const int64_t item = c.item ? User().GetItem(c.item) : 0;
    // Cleared only now, because the good bag list answered above also reads VIP 4's odd row, and a
    // line from that must not count for this case.
    tc.host->log.Clear();
    Answer(c.message, c.reply);
    // The odd bag is a fault of the data file, so its line need not name the message; every other
    // case must show both the message and the field.
    const bool fromFile = c.line.find("vipbag") != std::string::npos;
    EXPECT_TRUE(fromFile || tc.Logged(host::LogLevel::Error, c.message)) << Errors();
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.line)) << Errors();
    // With one error allowed, the message and the field looked for above must stand in the same
    // line.
    EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 1u) << Errors();
    EXPECT_EQ(Heroes(), heroes + static_cast<std::size_t>(c.heroesAdded));
    if (c.item) {
      EXPECT_EQ(User().GetItem(c.item), item + c.itemDelta);
    }
    if (c.kept) {
      EXPECT_TRUE(c.kept());
    }
    // Closes the new hero display that a draw may have opened, so it does not carry over into the
    // next case on this shared client.
    tc.Get<client::AuxExPanel>().HideGetNewHero();
    tc.Frame();
  }
}

}  // namespace
