// Typed replies read straight from their text: matched by number, decoded once, with the same
// bookkeeping and log line as the document path, and the document path for a text that may hold a secret.
#include <gtest/gtest.h>

#include <simdjson.h>

#include <string>
#include <vector>

#include "client/logic/Network.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using host::LogLevel;

struct LevelReply {
  static constexpr std::string_view Name = "RequestHeroUp";
  int64_t level = 0;
  static client::protocol::Decoded<LevelReply> DecodeText(std::string_view text) {
    const simdjson::padded_string padded(text);
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document doc;
    LevelReply r;
    if (parser.iterate(padded).get(doc) || doc.find_field_unordered("level").get_int64().get(r.level))
      return client::protocol::Decoded<LevelReply>::Fail("level is not a whole number");
    return client::protocol::Decoded<LevelReply>::Ok(r);
  }
};
struct RequestHeroUp {
  static constexpr std::string_view Name = "RequestHeroUp";
  using Reply = LevelReply;
  void Encode(client::protocol::Payload& out) const { out.Int("hid", 7); }
};

TEST(ReplyText, ATypedReplyIsMatchedAndDecodedFromItsText) {
  testsupport::TestClient tc;
  tc.Boot();
  tc.server->Connect();
  tc.Frame();
  auto& net = tc.Get<client::Network>();
  std::vector<int64_t> levels;
  net.RpcCall(RequestHeroUp{}, [&](const LevelReply& r) { levels.push_back(r.level); });
  net.RpcCall(RequestHeroUp{}, [&](const LevelReply& r) { levels.push_back(r.level); });
  net.RpcCall(RequestHeroUp{}, [&](const LevelReply& r) { levels.push_back(r.level); });
  ASSERT_EQ(tc.server->Count("RequestHeroUp"), 3u);
  const int64_t first = tc.server->Last("RequestHeroUp")->body["seq"].get<int64_t>() - 2;
  // Out of order, a nested "seq" that must not match, a text with a token, and a bad level.
  tc.server->SendText("RequestHeroUp", R"({"data":{"seq":)" + std::to_string(first) + R"(},"seq":)" +
                                           std::to_string(first + 1) + R"(,"result":"","level":41})");
  tc.server->SendText("RequestHeroUp",
                      R"({"seq":)" + std::to_string(first) + R"(,"result":"","token":"abc123","level":40})");
  tc.server->SendText("RequestHeroUp", R"({"seq":)" + std::to_string(first + 2) + R"(,"level":"x"})");
  tc.Frame();
  EXPECT_EQ(levels, (std::vector<int64_t>{41, 40}));
  EXPECT_TRUE(
      tc.Logged(LogLevel::Error, "the reply RequestHeroUp does not decode: level is not a whole number"));
  EXPECT_TRUE(tc.Logged(LogLevel::Info, R"(data:{"data":{"seq":)"));
  for (const auto& line : tc.host->log.Entries()) EXPECT_EQ(line.text.find("abc123"), std::string::npos);
  for (int64_t seq = first; seq < first + 3; ++seq) EXPECT_FALSE(net.IsPending(seq)) << seq;
  EXPECT_TRUE(net.IsRpcRecordEmpty());  // the connect's own login is watched, not recorded
  // A reply nobody waits for is the document path's one error line.
  tc.server->SendText("RequestHeroUp", R"({"seq":)" + std::to_string(first) + R"(,"level":1})");
  tc.Frame();
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "seq func not find"));
  EXPECT_EQ(levels.size(), 2u);
}

}  // namespace
