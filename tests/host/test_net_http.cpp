// Page reads against a small loopback HTTP responder: one answer per read, nothing on failure, no address in
// the log.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <asio.hpp>

#include "host/core/Log.h"
#include "host/net/HttpClient.h"
#include "host/net/SocketNetwork.h"

namespace {

// Answers every request with one canned response and records the request lines; polled on the test thread.
class Responder {
public:
  // Port 0 lets the system pick a free port, so parallel runs do not collide. Base() reads the
  // chosen port back.
  Responder() : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    // Poll shares its thread with the client, so an accept with nobody waiting must return at
    // once.
    acceptor_.non_blocking(true);
  }
  // Needs the acceptor open, since local_endpoint() throws on a closed one.
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()); }

  // Status, body and answer are read when a request is answered, so a test may change them between
  // reads.
  int status = 200;
  std::string body = "{\"err\":0}";
  bool answer = true;  // false: accept and read, never answer
  std::vector<std::string> requestLines;

  // Accepts whatever is waiting, then gives each open connection one read. A request that comes in
  // several pieces is completed over several calls.
  void Poll() {
    for (;;) {
      asio::error_code ec;
      asio::ip::tcp::socket s(io_);
      acceptor_.accept(s, ec);
      // Covers both an empty queue and an acceptor that ClosedBase has closed.
      if (ec) break;
      s.non_blocking(true);
      clients_.push_back(Client{std::move(s), {}, false});
    }
    for (auto& c : clients_) {
      if (c.done) continue;
      char buf[2048];
      asio::error_code ec;
      const std::size_t n = c.socket.read_some(asio::buffer(buf), ec);
      if (ec == asio::error::would_block) continue;
      // End of stream or a reset: the client has gone, for instance after its time-out, and the
      // connection is skipped from now on.
      if (ec) {
        c.done = true;
        continue;
      }
      c.in.append(buf, n);
      // The blank line ends the headers. The reads here are GETs without a body, so the request is
      // complete at this point.
      const auto end = c.in.find("\r\n\r\n");
      if (end == std::string::npos) continue;
      // Recorded before the answer flag is checked, so a request left without an answer is listed
      // too.
      requestLines.push_back(c.in.substr(0, c.in.find("\r\n")));
      if (!answer) continue;
      const std::string reply = "HTTP/1.1 " + std::to_string(status) +
                                " X\r\nContent-Length: " + std::to_string(body.size()) +
                                "\r\nConnection: close\r\n\r\n" + body;
      // Back to blocking mode, so that asio::write sends the whole reply and does not stop halfway
      // with would_block.
      c.socket.non_blocking(false);
      asio::write(c.socket, asio::buffer(reply), ec);
      c.socket.close(ec);
      c.done = true;
    }
  }
  // An address where nothing listens.
  std::string ClosedBase() {
    // The address has to be taken before the close, while the acceptor still knows its port.
    const std::string b = Base();
    acceptor_.close();
    return b;
  }

private:
  struct Client {
    asio::ip::tcp::socket socket;
    std::string in;
    bool done;
  };
  // Declared before the acceptor and the clients, so it is destroyed after them: asio sockets must
  // not outlive their context.
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::vector<Client> clients_;
};

class NetHttp : public ::testing::Test {
protected:
  // Held by shared pointer in both the test and the handler, so a late call still has somewhere
  // valid to write.
  struct Answer {
    int calls = 0;
    std::optional<std::string> page;
  };

  // Starts a read whose handler counts its calls.
  std::shared_ptr<Answer> Read(host::HttpClient& client, const std::string& url) {
    auto a = std::make_shared<Answer>();
    client.Get(url, [a](std::optional<std::string> page) {
      ++a->calls;
      a->page = std::move(page);
    });
    return a;
  }
  // Server and client take turns on this one thread, so neither may block. Returns false once 20
  // seconds have passed, which callers turn into a failed assertion.
  bool PumpUntil(host::HttpClient& client, const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      server.Poll();
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Polls on after the handlers ran, to see that none runs twice.
  void PumpMore(host::HttpClient& client) {
    for (int i = 0; i < 20; ++i) {
      server.Poll();
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Looks for three traces of a read: the host, the password value and the page path. Tests that
  // use it put these strings into their addresses.
  void ExpectNoAddressInLog() {
    for (const auto& e : log.Entries()) {
      EXPECT_EQ(e.text.find("127.0.0.1"), std::string::npos) << e.text;
      EXPECT_EQ(e.text.find("s3cr3t"), std::string::npos) << e.text;
      EXPECT_EQ(e.text.find("logon"), std::string::npos) << e.text;
    }
  }

  host::LogSink log;
  Responder server;
};

TEST_F(NetHttp, APageComesBackOnceWithItsQueryIntact) {
  host::HttpClient client(log);
  host::QueryString q;
  q.Add("account", "lord one").Add("password", "s3cr3t&x");
  auto a = Read(client, server.Base() + "/logon?" + q.Text());
  EXPECT_EQ(a->calls, 0) << "the handler never runs inside Get";
  ASSERT_TRUE(PumpUntil(client, [&] { return a->calls > 0; }));
  PumpMore(client);
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(a->page, std::optional<std::string>("{\"err\":0}"));
  ASSERT_EQ(server.requestLines.size(), 1u);
  // The space and the "&" inside the password arrive encoded exactly once, so the client passes
  // the given query on without encoding it again.
  EXPECT_EQ(server.requestLines[0], "GET /logon?account=lord%20one&password=s3cr3t%26x HTTP/1.1");
  EXPECT_EQ(client.Pending(), 0u);
  ExpectNoAddressInLog();
}

TEST_F(NetHttp, FailuresGiveNothingExactlyOnce) {
  struct Case {
    const char* what;
    // Called after the loop has restored the defaults, so a change made here lasts for its own
    // case only.
    std::function<std::string()> setUp;  // gives the address to read
    host::HttpOptions options;
  };
  host::HttpOptions shortTimeout;
  // Far below the 20 seconds of PumpUntil, so the client's own time-out ends the wait.
  shortTimeout.timeoutMs = 300;
  host::HttpOptions tiny;
  // The default body has 9 bytes, which is over this limit of 4.
  tiny.maxBytes = 4;
  // The refused case has to stay last: ClosedBase closes the acceptor for good, and Base() would
  // throw in a case after it.
  const std::vector<Case> cases = {
      {"status 404",
       [&] {
         server.status = 404;
         return server.Base() + "/logon?password=s3cr3t";
       },
       {}},
      {"status 500",
       [&] {
         server.status = 500;
         return server.Base() + "/logon?password=s3cr3t";
       },
       {}},
      {"no answer before the time-out",
       [&] {
         server.answer = false;
         return server.Base() + "/logon?password=s3cr3t";
       },
       shortTimeout},
      {"page over the size limit", [&] { return server.Base() + "/logon?password=s3cr3t"; }, tiny},
      {"not an http address", [] { return std::string("ftp://127.0.0.1/logon?password=s3cr3t"); }, {}},
      {"not an address at all", [] { return std::string("logon?password=s3cr3t"); }, {}},
      {"refused", [&] { return server.ClosedBase() + "/logon?password=s3cr3t"; }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.status = 200;
    server.answer = true;
    // A new client per case, since the options are given at construction.
    host::HttpClient client(log, c.options);
    auto a = Read(client, c.setUp());
    ASSERT_TRUE(PumpUntil(client, [&] { return a->calls > 0; }));
    PumpMore(client);
    EXPECT_EQ(a->calls, 1);
    EXPECT_FALSE(a->page.has_value());
  }
  // The log is not cleared between cases, so 7 failed reads must have left at least 7 warnings.
  EXPECT_GE(log.Count(host::LogLevel::Warning), cases.size());
  ExpectNoAddressInLog();
}

TEST_F(NetHttp, ManyReadsEachAnswerOnceAndAThrowingHandlerHarmsNoOther) {
  host::HttpClient client(log);
  std::vector<std::shared_ptr<Answer>> answers;
  // This read is queued first, so its exception comes while others may still be open. It must be
  // caught inside Poll, or it would leave PumpUntil and end the test.
  client.Get(server.Base() + "/bulletin?v=1",
             [](std::optional<std::string>) { throw std::runtime_error("bad page"); });
  for (int i = 0; i < 5; ++i)
    answers.push_back(Read(client, server.Base() + "/bulletin?v=" + std::to_string(i)));
  ASSERT_TRUE(PumpUntil(client, [&] {
    for (auto& a : answers)
      if (a->calls == 0) return false;
    return true;
  }));
  PumpMore(client);
  for (auto& a : answers) EXPECT_EQ(a->calls, 1);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "bad page"));
}

TEST_F(NetHttp, AHandlerMayStartTheNextRead) {
  host::HttpClient client(log);
  std::shared_ptr<Answer> second;
  // The handler runs inside client.Poll() and calls Get on the same client, so the client has to
  // allow a new read while it is handing out an answer.
  client.Get(server.Base() + "/first",
             [&](std::optional<std::string>) { second = Read(client, server.Base() + "/second"); });
  // The pointer stays null until the first handler has run, hence the check before it is followed.
  ASSERT_TRUE(PumpUntil(client, [&] { return second && second->calls == 1; }));
  EXPECT_TRUE(second->page.has_value());
}

TEST_F(NetHttp, PendingReadsAreDroppedWithTheClient) {
  int calls = 0;
  {
    // The client leaves scope without one Poll. Its destructor must drop the handler and not call
    // it with an empty page.
    host::HttpClient client(log);
    client.Get(server.Base() + "/slow", [&](std::optional<std::string>) { ++calls; });
  }
  EXPECT_EQ(calls, 0);
}

TEST_F(NetHttp, TheSocketNetworkReadsPagesThroughTheSameClient) {
  host::SocketNetwork net(log);
  int calls = 0;
  std::optional<std::string> page;
  net.HttpRead(server.Base() + "/logon?password=s3cr3t", [&](std::optional<std::string> p) {
    ++calls;
    page = std::move(p);
  });
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Written out because PumpUntil takes an HttpClient. The loop also ends at the time limit, so
  // the count below is what tells an answer from a time-out.
  while (calls == 0 && std::chrono::steady_clock::now() < limit) {
    server.Poll();
    net.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(page, std::optional<std::string>("{\"err\":0}"));
  ExpectNoAddressInLog();
}

}  // namespace
