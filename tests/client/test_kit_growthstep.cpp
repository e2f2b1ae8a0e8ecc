// The growth step: its checks, its one busy flag, the captured context, the payment taken once after
// success, and the page drawn once per apply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/common/Overlay.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/view/common/GrowthStep.h"
#include "support/Accounts.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::Deduction;
using client::Deductions;
using client::GrowthCheck;
using client::GrowthOrder;
using client::GrowthOutcome;
using client::GrowthTarget;
using client::PageRedraw;
using client::protocol::ResultOk;
using client::protocol::SuccessRule;
using host::Json;
using testsupport::TestClient;

// Decoding has three ends: an empty `result` is a success with its gain, a text is a refusal that
// still decodes, and anything without a usable text fails.
struct GrowReply {
  static constexpr std::string_view Name = "RequestGrow";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  int64_t gain = 0;
  static client::protocol::Decoded<GrowReply> Decode(const Json& reply) {
    using D = client::protocol::Decoded<GrowReply>;
    const auto check = reply.is_object() ? ResultOk(reply, Success) : client::protocol::ResultCheck{};
    // A refusal must not fail here: its text travels on in `result`, where the step finds it to
    // toast.
    if (!check && !check.toast) return D::Fail("result is not text");
    GrowReply r;
    r.result = check.toast.value_or("");
    // The gain is read on success only, and a missing one counts as 0. So {"result": "", "gain":
    // 2} gives 2, while a refusal keeps 0 whatever else it carries.
    if (r.result.empty()) r.gain = host::GetInt(reply, "gain").value_or(0);
    return D::Ok(r);
  }
};
struct RequestGrow {
  static constexpr std::string_view Name = "RequestGrow";
  using Reply = GrowReply;
  int64_t hid = 0;
  void Encode(client::protocol::Payload& out) const { out.Int("hid", hid); }
};

// Gold is held as an item like the stones: SaveItem(kGold, 1000) is what GetGold reads back.
constexpr int64_t kGold = 11, kStone = 50;

// Member order matters, since destruction runs backwards: `life` ends before `page`, which the
// listener calls, and before `tc`, which owns the hub it listens on.
struct Growth : ::testing::Test {
  TestClient tc;
  client::GameUser& user = tc.Get<client::GameUser>();
  int draws = 0;
  PageRedraw page{[this] { ++draws; }};
  host::Lifetime life;
  // The state the applies change, by hero.
  std::map<int64_t, int64_t> levels;
  std::vector<std::string> finished;
  int64_t selected = 7;

  void SetUp() override {
    ASSERT_TRUE(testsupport::BootRefused(tc));
    user.Initialize(testsupport::ReadAccount("midgame.json"));
    // Set after the account is loaded, so the sums in the tests start from 1000 and 100 whatever
    // the account holds.
    user.SaveItem(kGold, 1000);
    user.SaveItem(kStone, 100);
    // The page's listener: a payment marks it while a step applies.
    tc.host->hub.Listen<client::ChangeItem>(life, [this](const client::ChangeItem&) { page.Changed(); });
    // Counting starts here, so a draw made during setup never enters a test's numbers.
    draws = 0;
  }

  using Step = client::GrowthStep<RequestGrow>;
  // Builds the rules the tests share. `pay` is the price of the whole tap, while `apply` adds a
  // cost per reply; tests that want only the second pass an empty `pay`.
  Step::Rules Rules(std::vector<GrowthCheck> checks, Deductions pay, std::size_t requests = 1,
                    GrowthOrder order = GrowthOrder::OneAfterAnother) {
    Step::Rules r;
    r.checks = std::move(checks);
    // `selected` is read when the step calls this at the tap, not when the rules are made. The
    // context is a copy, so a later change of selection can't redirect the reply.
    r.build = [this, pay, requests, order]() -> std::optional<Step::Send> {
      Step::Send s;
      s.context = GrowthTarget{selected, 1};
      s.requests.assign(requests, RequestGrow{selected});
      s.pay = pay;
      s.order = order;
      return s;
    };
    // Each success costs another 10 gold per point of gain, handed back through `earned`: a gain
    // of 2 adds 20 gold to what the tap itself costs.
    r.apply = [this](const GrowReply& reply, GrowthTarget& t, std::size_t, Deductions& earned) {
      levels[t.hid] += reply.gain;
      earned.push_back({kGold, 10 * reply.gain});
    };
    // Flattens the outcome into a string the tests can compare: "7:2/1" is hero 7 with two
    // successes and one refusal, and " cut" follows when the run was broken off.
    r.finished = [this](const GrowthTarget& t, const GrowthOutcome& o) {
      finished.push_back(std::to_string(t.hid) + ":" + std::to_string(o.succeeded) + "/" +
                         std::to_string(o.refused) + (o.cut ? " cut" : ""));
    };
    return r;
  }
  // The server's list keeps answered requests too, also those of earlier cases, so it is filtered
  // by what the network still waits for. The result is in sending order.
  std::vector<int64_t> PendingSeqs() {
    std::vector<int64_t> seqs;
    for (const auto& s : tc.server->sent)
      if (s.name == "RequestGrow" && tc.Get<client::Network>().IsPending(s.body["seq"].get<int64_t>()))
        seqs.push_back(s.body["seq"].get<int64_t>());
    return seqs;
  }
  // `body` is taken by value, so adding `seq` leaves the case table's reply unchanged. The frame
  // lets the client handle the reply before the caller checks anything.
  void Answer(int64_t seq, Json body) {
    body["seq"] = seq;
    tc.server->Send("RequestGrow", body);
    tc.Frame();
  }
};

TEST_F(Growth, ChecksRunInOrderAndTheFirstFailingOneToastsAndSendsNothing) {
  struct Case {
    const char* name;
    std::vector<bool> passes;
    std::string toast;  // expected; empty: the request goes out
  };
  const std::vector<Case> cases = {
      {"all pass", {true, true, true}, ""},
      {"first fails", {false, false, true}, "一"},
      {"second fails", {true, false, false}, "二"},
      {"last fails", {true, true, false}, "三"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> asked;
    std::vector<GrowthCheck> checks;
    const char* toasts[] = {"一", "二", "三"};
    // `asked` and `c` are captured by reference and outlive the step; `i` must be captured by
    // value because it changes with the loop.
    for (std::size_t i = 0; i < c.passes.size(); ++i)
      checks.push_back({[&asked, &c, i] {
                          asked.push_back(static_cast<int>(i));
                          return static_cast<bool>(c.passes[i]);
                        },
                        toasts[i]});
    Step step(*tc.client, page, Rules(checks, {{kGold, 100}}));
    // The count runs on across the cases, so each compares against its own start.
    const std::size_t before = tc.server->Count("RequestGrow");
    // A marker toast: if it is still the last one afterwards, the tap showed nothing. Without it,
    // a toast left from the previous case could pass for a new one.
    tc.client->overlay().Toast("-");
    EXPECT_EQ(step.Tap(), c.toast.empty());
    EXPECT_EQ(tc.server->Count("RequestGrow"), before + (c.toast.empty() ? 1 : 0));
    EXPECT_EQ(tc.LastToast(), c.toast.empty() ? "-" : c.toast);
    // Nothing after the failing check was asked.
    int firstFailing = 2;
    // Walking down lets the lowest failing index win: for {true, false, false} it is set to 2,
    // then to 1. With no failure it stays 2, the last check asked.
    for (int i = 2; i >= 0; --i)
      if (!c.passes[static_cast<std::size_t>(i)]) firstFailing = i;
    EXPECT_EQ(asked.back(), firstFailing);
    EXPECT_EQ(user.GetGold(), 1000);
    // Refuses the request that went out, so that none is left pending for the next case and no
    // gold is taken.
    for (int64_t seq : PendingSeqs()) Answer(seq, {{"result", "x"}});
  }
}

TEST_F(Growth, PaymentIsTakenOnceAfterSuccessInAFixedOrderAndThePageDrawnOnce) {
  struct Case {
    const char* name;
    Json reply;
    int64_t gold, stones;  // left after the reply
    int draws;
    std::string toast;
  };
  const std::vector<Case> cases = {
      // 100 gold shown at the tap, the stones, and what the reply's gain costs (gold again, merged).
      {"success", {{"result", ""}, {"gain", 2}}, 1000 - 100 - 20, 100 - 5, 1, ""},
      {"refused", {{"result", "金幣不足"}}, 1000, 100, 0, "金幣不足"},
      {"result null", {{"result", nullptr}}, 1000, 100, 0, ""},
      {"no result", {{"gain", 2}}, 1000, 100, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The success case spends from both balances, so each case puts them back first.
    user.SaveItem(kGold, 1000);
    user.SaveItem(kStone, 100);
    // Zeroed after the balances are set, so a redraw they cause isn't counted as the step's.
    draws = 0;
    tc.client->overlay().Toast("-");
    std::vector<client::ChangeItem> paid;
    host::Lifetime watch;
    // Registered after the balances are restored, so `paid` holds only what the step takes.
    tc.host->hub.Listen<client::ChangeItem>(watch, [&](const client::ChangeItem& e) { paid.push_back(e); });
    Step step(*tc.client, page, Rules({}, {{kGold, 100}, {kStone, 5}}));
    ASSERT_TRUE(step.Tap());
    EXPECT_TRUE(paid.empty()) << "nothing is taken before the reply";
    Answer(PendingSeqs().at(0), c.reply);
    EXPECT_EQ(user.GetGold(), c.gold);
    EXPECT_EQ(user.GetItem(kStone), c.stones);
    EXPECT_EQ(draws, c.draws);
    EXPECT_EQ(tc.LastToast(), c.toast.empty() ? "-" : c.toast);
    if (c.draws) {
      // Three costs make two events: 100 gold, 5 stones and the reply's 20 gold merge into -120
      // gold, then the stones. Gold stays first because it appeared first.
      ASSERT_EQ(paid.size(), 2u);
      EXPECT_EQ(paid[0].id, kGold);
      EXPECT_EQ(paid[0].delta, -120);
      EXPECT_EQ(paid[1].id, kStone);
    }
    // Holds for the undecodable replies as well; a flag left set would block the next tap.
    EXPECT_FALSE(step.Busy());
  }
}

TEST_F(Growth, ADoubleTapSendsOneRequestAndTheCapturedTargetSurvivesASelectionChange) {
  Step step(*tc.client, page, Rules({}, {}));
  ASSERT_TRUE(step.Tap());
  EXPECT_FALSE(step.Tap());
  EXPECT_EQ(tc.server->Count("RequestGrow"), 1u);
  // Changed while the request is under way: the reply must still reach hero 7.
  selected = 9;
  Answer(PendingSeqs().at(0), {{"result", ""}, {"gain", 1}});
  EXPECT_EQ(levels[7], 1);
  // Uses count because levels[9] would insert the entry it is meant to find missing.
  EXPECT_EQ(levels.count(9), 0u);
  EXPECT_EQ(finished, std::vector<std::string>{"7:1/0"});
  // The answer has cleared the busy flag, so the same step can be tapped again.
  EXPECT_TRUE(step.Tap());
}

TEST_F(Growth, AStepOverTheScreensOwnBusyFlagSetsAndClearsIt) {
  // The guard belongs to the caller and is declared first, so it outlives the step that uses it.
  client::RequestGuard busy;
  Step step(*tc.client, page, busy, Rules({}, {}));
  ASSERT_TRUE(step.Tap());
  EXPECT_TRUE(busy.Busy());
  Answer(PendingSeqs().at(0), {{"result", ""}, {"gain", 1}});
  EXPECT_FALSE(busy.Busy());
  EXPECT_EQ(levels[7], 1);
}

TEST_F(Growth, AChainSendsOneAfterAnotherAndACutKeepsWhatWasAnswered) {
  struct Case {
    const char* name;
    std::vector<Json> replies;  // in turn; fewer than five: the rest is cut by a drop
    bool drop;
    int64_t level, gold;
    std::string finished;
    // With 3, `proceed` agrees to next = 1 and 2 and declines 3, so requests 0 to 2 are sent.
    std::size_t stopBefore = 0;  // the chain's own rule ends it before this request (0: never)
  };
  const Json ok = {{"result", ""}, {"gain", 1}};
  // Each answered success costs 10 gold at once, so a chain stopped after two leaves 980. An
  // unreadable reply ends the chain and counts as refused; a dropped connection counts as cut, not
  // as a refusal.
  const std::vector<Case> cases = {
      {"all five", {ok, ok, ok, ok, ok}, false, 5, 1000 - 50, "7:5/0"},
      {"third refused", {ok, ok, {{"result", "金幣不足"}}}, false, 2, 1000 - 20, "7:2/1"},
      {"third unreadable", {ok, ok, {{"result", 3}}}, false, 2, 1000 - 20, "7:2/1"},
      {"drop after two", {ok, ok}, true, 2, 1000 - 20, "7:2/0 cut"},
      {"its rule ends it after three", {ok, ok, ok}, false, 3, 1000 - 30, "7:3/0", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    levels.clear();
    finished.clear();
    draws = 0;
    user.SaveItem(kGold, 1000);
    user.SaveItem(kStone, 100);
    // The whole-run price is only taken when every request succeeded; the chain pays per reply.
    Step::Rules rules = Rules({}, {{kStone, 1}}, 5);
    // Otherwise `proceed` stays unset and the chain runs through all five requests.
    if (c.stopBefore)
      rules.proceed = [n = c.stopBefore](const GrowthTarget&, std::size_t next) { return next < n; };
    Step step(*tc.client, page, std::move(rules));
    ASSERT_TRUE(step.Tap());
    for (const Json& reply : c.replies) {
      const auto pending = PendingSeqs();
      ASSERT_EQ(pending.size(), 1u) << "never two at once";
      Answer(pending[0], reply);
      if (!finished.empty()) break;
      EXPECT_EQ(draws, 0) << "the page waits for the chain's end";
    }
    // By now the third request is out and unanswered, so the drop hits the chain in the middle.
    if (c.drop) {
      tc.server->Drop();
      tc.Frame();
    }
    EXPECT_EQ(levels[7], c.level);
    EXPECT_EQ(user.GetGold(), c.gold);
    // The one stone is the whole-run price: 99 are left only after five successes, whereas the
    // gold for answered requests is gone either way.
    EXPECT_EQ(user.GetItem(kStone), c.finished == "7:5/0" ? 99 : 100);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(finished, std::vector<std::string>{c.finished});
    EXPECT_FALSE(step.Busy());
    // The client is shared by the cases, so the next one needs its connection back.
    if (c.drop) {
      tc.server->Connect();
      tc.Frame();
    }
  }
}

TEST_F(Growth, ABatchGoesOutAtOnceAndPaysOnceAfterTheLastReplyInAnyOrder) {
  Step step(*tc.client, page, Rules({}, {}, 4, GrowthOrder::AllAtOnce));
  std::vector<client::ChangeItem> paid;
  host::Lifetime watch;
  tc.host->hub.Listen<client::ChangeItem>(watch, [&](const client::ChangeItem& e) { paid.push_back(e); });
  ASSERT_TRUE(step.Tap());
  // Kept as a copy, since the list of pending requests shrinks with each answer and the replies
  // below are sent out of order.
  const auto seqs = PendingSeqs();
  ASSERT_EQ(seqs.size(), 4u);
  EXPECT_TRUE(step.Busy());
  Answer(seqs[2], {{"result", ""}, {"gain", 3}});
  Answer(seqs[0], {{"result", "金幣不足"}});
  Answer(seqs[3], {{"result", ""}, {"gain", 1}});
  // Three of four are answered, two of them successes, and still nothing is taken: a batch settles
  // only with its last reply.
  EXPECT_TRUE(paid.empty());
  EXPECT_TRUE(step.Busy());
  Answer(seqs[1], {{"result", ""}, {"gain", 2}});
  ASSERT_EQ(paid.size(), 1u);
  // Gains of 3, 1 and 2 cost 30 + 10 + 20 gold, taken as one payment. The refused request adds
  // nothing and doesn't stop the others.
  EXPECT_EQ(paid[0].delta, -60);
  EXPECT_EQ(levels[7], 6);
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(finished, std::vector<std::string>{"7:3/1"});
  EXPECT_FALSE(step.Busy());
}

TEST_F(Growth, AReplyAfterTheStepIsGoneChangesNothingAndDrawsNothing) {
  // On the heap so that the step can be destroyed while its request is still unanswered.
  auto step = std::make_unique<Step>(*tc.client, page, Rules({}, {{kGold, 100}}));
  ASSERT_TRUE(step->Tap());
  const int64_t seq = PendingSeqs().at(0);
  step.reset();
  Answer(seq, {{"result", ""}, {"gain", 1}});
  EXPECT_EQ(user.GetGold(), 1000);
  EXPECT_EQ(draws, 0);
}

TEST(GrowthKit, DeductionsMergeByItemInTheOrderTheyFirstAppear) {
  // Item 11 adds up to 5 + 7 = 12 and item 50 to 2 + 1 = 3; item 61 has amount 0 and drops out.
  const Deductions merged = client::MergeDeductions({{11, 5}, {50, 2}, {11, 7}, {61, 0}, {50, 1}});
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0].item, 11);
  EXPECT_EQ(merged[0].amount, 12);
  EXPECT_EQ(merged[1].item, 50);
  EXPECT_EQ(merged[1].amount, 3);
}

TEST(GrowthKit, APageHeldByNestedAppliesDrawsOnceWhenTheLastEnds) {
  int draws = 0;
  PageRedraw page([&] { ++draws; });
  // With no hold in place, a change draws at once.
  page.Changed();
  EXPECT_EQ(draws, 1);
  {
    PageRedraw::Hold outer(page);
    {
      PageRedraw::Hold inner(page);
      page.Changed();
      page.Changed();
    }
    // The inner hold has ended, but the outer one still keeps back the draw that both changes
    // asked for.
    EXPECT_EQ(draws, 1);
  }
  EXPECT_EQ(draws, 2);
  { PageRedraw::Hold unchanged(page); }
  // Releasing a hold draws only if something changed while it lasted.
  EXPECT_EQ(draws, 2);
}

}  // namespace
