// A typical reply dispatched through the request layer, and a state-check push compared against the bag,
// each beside nlohmann-json's parse of the same text in the same run.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/RequestGuard.h"
#include "client/protocols/ReplyDocument.h"
#include "client/view/stage/ScenePanel.h"
#include "host/core/Json.h"
#include "support/Harness.h"

namespace {

// A growth reply of about 120 bytes: its number, the result, the cost taken and the counts left.
std::string Reply(int64_t seq) {
  return R"({"seq":)" + std::to_string(seq) +
         R"(,"result":"","hid":1207,"level":46,"gold":248770,"cost":[{"id":11,"count":1230}],"power":6140})";
}

constexpr int kRing = 1024;

// The reply typed as the protocols type theirs, decoded from the document the request layer parsed.
struct HeroUpReply {
  static constexpr std::string_view Name = "RequestHeroUp";
  int64_t level = 0;
  static client::protocol::Decoded<HeroUpReply> DecodeDocument(client::protocol::ReplyDocument& reply) {
    HeroUpReply r;
    if (reply.doc.find_field_unordered("level").get_int64().get(r.level))
      return client::protocol::Decoded<HeroUpReply>::Fail("level is not a whole number");
    return client::protocol::Decoded<HeroUpReply>::Ok(r);
  }
};
struct RequestHeroUp {
  static constexpr std::string_view Name = "RequestHeroUp";
  using Reply = HeroUpReply;
  void Encode(client::protocol::Payload&) const {}
};

struct Dispatch {
  harness::BootedClient booted{"cardclient-bench-dispatch"};
  client::Network& net = booted.game->Get<client::Network>();
  std::vector<std::string> texts;
  Dispatch() {
    net.connectStatus = true;
    for (int i = 0; i < kRing; ++i) texts.push_back(Reply(1000000 + i));
  }
};

void BM_ReplyNlohmannParse(benchmark::State& state) {
  const std::string text = Reply(1000000);
  for (auto _ : state) {
    auto doc = host::ParseJson(text);
    benchmark::DoNotOptimize(doc);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReplyNlohmannParse);

// The plain request: the reply comes through OnSocket and reaches its callback as a document.
void BM_ReplyOnSocket(benchmark::State& state) {
  Dispatch d;
  int64_t level = 0;
  int i = 0;
  for (auto _ : state) {
    d.net.Seq = 1000000 + i;
    d.net.RpcCall("RequestHeroUp", host::Json::object(),
                  [&level](const host::Json& r) { level += host::GetInt(r, "level").value_or(0); });
    d.net.OnSocket("RequestHeroUp", d.texts[static_cast<std::size_t>(i)]);
    i = (i + 1) % kRing;
    if (i == 0) d.booted.host->log.Clear();
  }
  benchmark::DoNotOptimize(level);
}
BENCHMARK(BM_ReplyOnSocket);

// The same through the typed request: the reply is matched and decoded from its text.
void BM_ReplyOnSocketTyped(benchmark::State& state) {
  Dispatch d;
  int64_t level = 0;
  int i = 0;
  for (auto _ : state) {
    d.net.Seq = 1000000 + i;
    d.net.RpcCall(RequestHeroUp{}, [&level](const HeroUpReply& r) { level += r.level; });
    d.net.OnSocket("RequestHeroUp", d.texts[static_cast<std::size_t>(i)]);
    i = (i + 1) % kRing;
    if (i == 0) d.booted.host->log.Clear();
  }
  benchmark::DoNotOptimize(level);
}
BENCHMARK(BM_ReplyOnSocketTyped);

// The same behind the guard of a busy button, as the screens send it.
void BM_ReplyOnSocketGuarded(benchmark::State& state) {
  Dispatch d;
  client::RequestGuard guard;
  int64_t level = 0;
  int i = 0;
  for (auto _ : state) {
    d.net.Seq = 1000000 + i;
    guard.Send(d.net, RequestHeroUp{}, [&level](const HeroUpReply& r) { level += r.level; });
    d.net.OnSocket("RequestHeroUp", d.texts[static_cast<std::size_t>(i)]);
    i = (i + 1) % kRing;
    if (i == 0) d.booted.host->log.Clear();
  }
  benchmark::DoNotOptimize(level);
}
BENCHMARK(BM_ReplyOnSocketGuarded);

// What the typed request adds before the reply: stamping, encoding and sending the request.
void BM_RequestOnly(benchmark::State& state) {
  Dispatch d;
  int i = 0;
  for (auto _ : state) {
    d.net.Seq = 1000000 + i;
    d.net.RpcCall(RequestHeroUp{}, [](const HeroUpReply&) {});
    i = (i + 1) % kRing;
    if (i == 0) {
      d.net.OnConnect();
      d.booted.host->log.Clear();
    }
  }
}
BENCHMARK(BM_RequestOnly);

// "NotifyUserInfo" with 200 item counts, all matching the bag, checked on the idle stage screen.
struct StateCheck {
  harness::BootedClient booted{"cardclient-bench-userinfo"};
  std::string text;
  StateCheck() {
    client::GameUser& user = booted.game->Get<client::GameUser>();
    host::Json reply = {{"role", {{"id", 1002001}, {"level", 30}, {"exp", 100}, {"icon", 90010}}},
                        {"pack", {{"coin", 5000}, {"gem", 300}, {"items", host::Json::object()}}},
                        {"heros", host::Json::object()}};
    for (int i = 0; i < 200; ++i) reply["pack"]["items"][std::to_string(1000 + i)] = i + 1;
    user.Initialize(reply);
    booted.game->Get<client::ScenePanel>().Start();  // the check runs on the idle stage screen
    host::Json push = {{"spirit", user.GetEnergy()}, {"energy", 12},         {"gem", user.GetGem()},
                       {"gold", user.GetGold()},     {"exp", user.role.exp}, {"level", user.role.level}};
    for (int i = 0; i < 200; ++i) push["items"][std::to_string(1000 + i)] = i + 1;
    text = host::DumpJson(push);
  }
};

void BM_UserInfoNlohmannParse(benchmark::State& state) {
  StateCheck s;
  for (auto _ : state) {
    auto doc = host::ParseJson(s.text);
    benchmark::DoNotOptimize(doc);
  }
  state.counters["bytes"] = static_cast<double>(s.text.size());
}
BENCHMARK(BM_UserInfoNlohmannParse);

void BM_UserInfoOnSocket(benchmark::State& state) {
  StateCheck s;
  for (auto _ : state) s.booted.game->Get<client::Network>().OnSocket("NotifyUserInfo", s.text);
}
BENCHMARK(BM_UserInfoOnSocket);

}  // namespace

BENCHMARK_MAIN();
