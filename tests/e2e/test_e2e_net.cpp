// End to end over loopback: the real localserver program, and the client's transport talking to it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/net/ConnectionCodes.h"
#include "host/net/Framing.h"
#include "host/net/HttpClient.h"
#include "host/net/SocketNetwork.h"
#include "support/LocalServer.h"

namespace {

namespace fs = std::filesystem;
using testsupport::LocalServer;

// A data folder of the test's own, so that the shipped sample data can change freely.
fs::path WriteTestData() {
  // The process id in the name keeps two test runs on one machine from sharing a folder, where the
  // first to finish would delete the other's data.
  const fs::path dir = fs::temp_directory_path() / ("net-e2e-" + std::to_string(getpid()));
  fs::create_directories(dir / "replies");
  // The temporary stream closes at the end of the statement, so each file is complete on disk
  // before a server starts. A stream doesn't create folders, so "replies" has to exist first.
  auto write = [&](const fs::path& file, const std::string& text) { std::ofstream(dir / file) << text; };
  // The password holds a space and an ampersand on purpose: in a logon query, an unescaped & would
  // end the value after "pw s3cr3t".
  write(
      "centre.json",
      R"({"servers":[{"id":1,"name":"Test","status":"新服","host":"$GAME"}],)"
      R"("accounts":[{"account":"tester","password":"pw s3cr3t&x","number":10001,"relates":[1],"last":1}]})");
  // The file gives a null timestamp and no result, yet the login test finds an integer and an
  // empty string in the reply: the server fills both in.
  write("replies/RequestLogin.json", R"({"timestamp":null,"role":{"id":10001001,"name":"Tester","icon":1}})");
  write("replies/RequestEcho.json", R"({"echo":true})");
  write("replies/RequestRefused.json", R"({"result":"not allowed"})");
  // The push named 50105 is there to be withheld: the tests that compare exact lists after
  // RequestEcho have no place for it.
  write("pushes.json",
        R"([{"after_seconds":0,"after_request":"RequestLogin","name":"NotifyServerMessage",)"
        R"("body":{"msg":["hello"]}},)"
        R"({"after_seconds":0,"after_request":"RequestEcho","name":"50105","body":{}},)"
        R"({"after_seconds":0,"after_request":"ValidateCharge","name":"NotifyCharge","body":{}}])");
  return dir;
}

// The body is a null Json when the frame's text did not parse.
struct Received {
  std::string name;
  host::Json body;
};

// The network's handlers append to events and messages, and the tests pump until those show what
// they wait for. Googletest builds a fresh fixture for each test, so the client and its records
// start empty, while the data folder is shared by the whole suite.
class NetE2E : public ::testing::Test {
protected:
  static void SetUpTestSuite() { data_ = WriteTestData(); }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(data_, ec);
  }

  std::unique_ptr<LocalServer> Start(std::vector<std::string> faults = {}) {
    // The data folder goes in front of the faults: {"--close-after", "3"} becomes --data, the
    // folder, --close-after, 3.
    faults.insert(faults.begin(), {"--data", data_.string()});
    auto s = std::make_unique<LocalServer>(std::move(faults));
    // EXPECT and not ASSERT, since ASSERT needs a function returning void.
    EXPECT_TRUE(s->Ready()) << "the local server did not start";
    return s;
  }

  NetE2E() {
    net.SetHandlers(
        [this](std::string_view name, std::string_view text) {
          // These three names go into events alone and their text is dropped, so messages holds no
          // connection status and tests can compare its order or take its last entry. Other names
          // go into both lists.
          if (name == "50101" || name == "50102" || name == "50103")
            events.emplace_back(name);
          else {
            auto body = host::ParseJson(text);
            messages.push_back(Received{std::string(name), body ? *body : host::Json()});
            events.emplace_back(name);
          }
        },
        [this] { events.emplace_back("closed"); });
  }

  // The condition is tested before the first Poll, so one that already holds returns at once with
  // nothing pumped. The limit of 20 seconds turns a missing event into a failed assertion instead
  // of a hang.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      net.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Looks through everything recorded since the last clear, so an old event still counts.
  bool Has(std::string_view e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
  // The pointer leads into messages and may dangle once another frame is appended, so look the
  // reply up again after pumping. A body without a seq gives an empty optional, which equals no
  // number, so pushes are passed over.
  const Received* Reply(int64_t seq) const {
    for (const auto& m : messages)
      if (host::GetInt(m.body, "seq") == seq) return &m;
    return nullptr;
  }
  void Connect(const LocalServer& s) {
    net.SendConnect(s.GameAddress());
    // Waiting for 50103 as well lets a failed connect end the wait early; the IsConnected check
    // then tells the two outcomes apart.
    ASSERT_TRUE(PumpUntil([&] { return Has("50101") || Has("50103"); }));
    ASSERT_TRUE(net.IsConnected());
  }
  void Request(std::string_view name, int64_t seq) {
    net.SendMessage(name, host::DumpJson(host::Json{{"seq", seq}}));
  }

  static fs::path data_;
  // Declared before net, which is constructed from it, and so destroyed after it.
  host::LogSink log;
  host::SocketNetwork net{log};
  std::vector<std::string> events;
  std::vector<Received> messages;
};

fs::path NetE2E::data_;

TEST_F(NetE2E, TheLoginCentreListsTheGameServerAndItAcceptsTheConnect) {
  auto server = Start();
  std::optional<std::string> page;
  int calls = 0;
  host::QueryString q;
  q.Add("account", "tester")
      .Add("password", "pw s3cr3t&x")
      .Add("idfa", int64_t{1})
      .Add("version", "1.2")
      .Add("bundle", "b");
  net.HttpRead(server->Centre() + "logon?" + q.Text(), [&](std::optional<std::string> p) {
    ++calls;
    page = std::move(p);
  });
  // Waits for the callback and not for a page, so a read that ends without one fails at the next
  // line instead of running out the time limit.
  ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
  ASSERT_TRUE(page);
  const auto reply = host::ParseJson(*page);
  ASSERT_TRUE(reply);
  EXPECT_EQ(host::GetInt(*reply, "err"), 0);
  const auto* servers = host::GetArray(*reply, "servers");
  ASSERT_TRUE(servers && !servers->empty());
  const auto hostAddress = host::GetString((*servers)[0], "host");
  EXPECT_EQ(hostAddress, server->GameAddress());

  net.SendConnect(*hostAddress);
  ASSERT_TRUE(PumpUntil([&] { return Has("50101"); }));
  // This part of the password has no character that escaping changes, so the search would find it
  // in a raw or an escaped query.
  for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find("s3cr3t"), std::string::npos) << e.text;
}

TEST_F(NetE2E, ARequestIsAnsweredWithItsSeqAndAPushFollows) {
  auto server = Start();
  Connect(*server);
  net.SendMessage("RequestLogin", R"({"zone":1,"seq":7})");
  // The push comes after the reply, so waiting for it means both are in and the push is the last
  // message.
  ASSERT_TRUE(PumpUntil([&] { return Has("NotifyServerMessage"); }));
  const Received* login = Reply(7);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->name, "RequestLogin");
  EXPECT_EQ(host::GetString(login->body, "result"), "");
  EXPECT_TRUE(host::GetInt(login->body, "timestamp").has_value());
  EXPECT_EQ(host::GetInt(*host::GetObject(login->body, "role"), "id"), 10001001);
  const Received& push = messages.back();
  EXPECT_EQ(push.name, "NotifyServerMessage");
  EXPECT_TRUE(host::isNull(host::Field(push.body, "seq")));

  // A reply file's own result is kept; a request with no file gets an empty reply.
  Request("RequestRefused", 8);
  Request("RequestUnknown", 9);
  ASSERT_TRUE(PumpUntil([&] { return Reply(9) != nullptr; }));
  EXPECT_EQ(host::GetString(Reply(8)->body, "result"), "not allowed");
  EXPECT_EQ(host::GetString(Reply(9)->body, "result"), "");
}

TEST_F(NetE2E, ANeverAnsweredRequestGetsNoReplyWhileLaterOnesDo) {
  auto server = Start({"--never-answer", "RequestSilent"});
  Connect(*server);
  Request("RequestSilent", 1);
  Request("RequestEcho", 2);
  // The server answers in order, so the second reply shows that the first is not coming.
  ASSERT_TRUE(PumpUntil([&] { return Reply(2) != nullptr; }));
  EXPECT_EQ(Reply(1), nullptr);
  EXPECT_TRUE(net.IsConnected());
}

TEST_F(NetE2E, ADelayedReplyComesAfterLaterOnes) {
  auto server = Start({"--delay", "RequestEcho=0.3"});
  Connect(*server);
  Request("RequestEcho", 1);
  Request("RequestLogin", 2);
  // The delayed reply is the last one expected, so the other frames are already recorded when it
  // arrives.
  ASSERT_TRUE(PumpUntil([&] { return Reply(1) != nullptr; }));
  std::vector<std::string> order;
  for (const auto& m : messages) order.push_back(m.name);
  EXPECT_EQ(order, (std::vector<std::string>{"RequestLogin", "NotifyServerMessage", "RequestEcho"}));
}

TEST_F(NetE2E, TheServerDropsTheConnectionAfterNMessages) {
  auto server = Start({"--close-after", "3"});
  Connect(*server);
  Request("RequestEcho", 1);
  Request("RequestEcho", 2);
  Request("RequestEcho", 3);
  ASSERT_TRUE(PumpUntil([&] { return Has("50103"); }));
  EXPECT_NE(Reply(1), nullptr);
  EXPECT_NE(Reply(2), nullptr);
  // The third message reaches the limit and is not answered itself: with 3, only two replies come.
  EXPECT_EQ(Reply(3), nullptr);
  // The closed handler runs before the 50103 event is delivered.
  EXPECT_EQ(events, (std::vector<std::string>{"50101", "RequestEcho", "RequestEcho", "closed", "50103"}));
  EXPECT_FALSE(net.IsConnected());

  // A new session counts afresh.
  events.clear();
  // Had the events not been cleared, the old 50101 would satisfy Connect's wait at once, before
  // the new connection was up.
  Connect(*server);
  Request("RequestEcho", 4);
  ASSERT_TRUE(PumpUntil([&] { return Reply(4) != nullptr; }));
}

// A peer of the test's own on a plain socket, for what the client's transport would never send.
struct RawPeer {
  explicit RawPeer(int port) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ok = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    // After five seconds without data a read fails, so a server that never closes makes ReadToEnd
    // return false instead of blocking.
    timeval tv{5, 0};
    if (ok) ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  }
  ~RawPeer() {
    if (fd >= 0) ::close(fd);
  }
  void Write(std::string_view bytes) const { (void)!::write(fd, bytes.data(), bytes.size()); }
  void Frame(std::string_view name, std::string_view text) const {
    std::string frame;
    host::EncodeFrame(name, text, frame);
    Write(frame);
  }
  // Every frame until the server closes the connection; false when it did not close in time.
  bool ReadToEnd(std::vector<std::pair<std::string, std::string>>& frames) const {
    // One decoder serves all the reads, because TCP may split a frame across two of them or
    // deliver several in one.
    host::FrameDecoder decoder;
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n == 0) return true;
      if (n < 0) return false;
      decoder.Feed(std::string_view(buf, static_cast<std::size_t>(n)));
      host::FrameView f;
      while (decoder.Next(f) == host::DecodeStatus::Frame) frames.emplace_back(f.name, f.text);
    }
  }
  int fd = -1;
  bool ok = false;
};

TEST_F(NetE2E, TheServerAnswersWhatCameBeforeABadFrameThenCloses) {
  auto server = Start();
  RawPeer peer(server->gamePort);
  ASSERT_TRUE(peer.ok);
  peer.Frame("RequestEcho", R"({"seq":1})");
  peer.Frame("ValidateCharge", R"({"receipt":"r"})");  // no seq: no reply, only its push
  peer.Frame("RequestEcho", R"({"seq":2})");
  // The explicit length is needed: the text starts with a zero byte, so without it the string
  // would be empty.
  peer.Write(std::string("\0\0\0\1", 4));  // a body length below the least frame
  std::vector<std::pair<std::string, std::string>> frames;
  ASSERT_TRUE(peer.ReadToEnd(frames));
  std::vector<std::string> names;
  for (const auto& [name, text] : frames) {
    names.push_back(name);
    EXPECT_FALSE(host::IsConnectionCode(name)) << "the server sent " << name;
  }
  // Three requests give three frames: a reply, the push for the request without a seq, and a
  // reply.
  EXPECT_EQ(names, (std::vector<std::string>{"RequestEcho", "NotifyCharge", "RequestEcho"}));
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(host::ParseJson(frames[0].second)->at("seq"), 1);
  EXPECT_EQ(host::ParseJson(frames[2].second)->at("seq"), 2);
}

TEST_F(NetE2E, TheShippedSampleDataAnswersTheLogin) {
  // Built directly because Start would put the test's own data folder first.
  LocalServer server({"--data", std::string(CARD_SOURCE_DATA) + "/localserver"});
  ASSERT_TRUE(server.Ready());
  Connect(server);
  net.SendMessage("RequestLogin", R"({"zone":1,"seq":1})");
  ASSERT_TRUE(PumpUntil([&] { return Reply(1) != nullptr; }));
  const auto* role = host::GetObject(Reply(1)->body, "role");
  ASSERT_TRUE(role);
  // Only the presence of the fields is checked, so the sample values can change.
  for (const char* field :
       {"id", "name", "icon", "sex", "level", "exp", "newbie", "vip", "vipexp", "gm", "create"})
    EXPECT_NE(host::Field(*role, field), nullptr) << field;
  EXPECT_TRUE(host::GetInt(Reply(1)->body, "timestamp").has_value());
}

}  // namespace

namespace {

TEST_F(NetE2E, TheShippedPeerAnswersTheStepReportAndTheRenameByName) {
  LocalServer server({"--data", std::string(CARD_SOURCE_DATA) + "/localserver"});
  ASSERT_TRUE(server.Ready());
  Connect(server);
  net.SendMessage("RequestStepNew", R"({"newbie":4,"seq":1})");
  net.SendMessage("RequestChangeName", R"({"name":"白鶴","seq":2})");
  net.SendMessage("RequestChangeName", R"({"name":"蒼狼","seq":3})");
  // The third reply is awaited because it comes last; the first two are then asserted before they
  // are read.
  ASSERT_TRUE(PumpUntil([&] { return Reply(3) != nullptr; }));
  ASSERT_TRUE(Reply(1) && Reply(2));
  EXPECT_EQ(host::GetString(Reply(1)->body, "result"), "");
  EXPECT_EQ(host::GetString(Reply(2)->body, "result"), "");
  // The same request gets an empty result for one name and this refusal for the other, so the
  // reply depends on the name sent.
  EXPECT_EQ(host::GetString(Reply(3)->body, "result"), "該昵稱已被使用");
  EXPECT_EQ(host::Field(Reply(3)->body, "by"), nullptr);  // the choice itself stays on the peer
}

}  // namespace
