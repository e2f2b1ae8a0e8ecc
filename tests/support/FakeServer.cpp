// The far side of the network for tests.
#include "support/FakeServer.h"

#include "host/net/ConnectionCodes.h"

namespace testsupport {

void FakeServer::Connect() {
  // The flags change when Poll runs this step, not when Connect is called, so IsConnected() stays
  // false until then.
  queue_.push_back([this] {
    connecting_ = false;
    connected_ = true;
    DeliverSocket(host::kConnect, "");
  });
}

void FakeServer::Drop() {
  queue_.push_back([this] {
    // Checked at delivery, not when queued: if the client closed in between, CloseConnect has
    // already queued the disconnect and this step adds no second one.
    if (!connected_) return;
    connected_ = false;
    DeliverClosed();
    DeliverSocket(host::kDisconnect, "");
  });
}

void FakeServer::TimeOutConnect() {
  queue_.push_back([this] {
    if (!connecting_) return;
    connecting_ = false;
    DeliverClosed();
    DeliverSocket("50103", "");
  });
}

void FakeServer::Send(std::string name, const host::Json& body) {
  SendText(std::move(name), host::DumpJson(body));
}

void FakeServer::SendText(std::string name, std::string text) {
  // The step owns both strings, as the caller's may be gone by the time Poll runs it.
  queue_.push_back([this, name = std::move(name), text = std::move(text)] { DeliverSocket(name, text); });
}

const FakeServer::Sent* FakeServer::Last(std::string_view name) const {
  for (auto it = sent.rbegin(); it != sent.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

std::size_t FakeServer::Count(std::string_view name) const {
  std::size_t n = 0;
  for (const auto& s : sent) n += s.name == name;
  return n;
}

void FakeServer::SendConnect(std::string_view address) {
  connects.emplace_back(address);
  connecting_ = true;
  if (refuseConnects) {
    queue_.push_back([this] {
      connecting_ = false;
      DeliverClosed();
      DeliverSocket("50103", "");
    });
  } else if (acceptConnects) {
    Connect();
  }
}

void FakeServer::SendMessage(std::string_view name, std::string_view text) {
  auto body = host::ParseJson(text);
  sent.push_back(Sent{std::string(name), std::string(text), body ? *body : host::Json()});
  auto canned = answers.find(std::string(name));
  // A request without a `seq` is still recorded above, but gets no canned answer.
  if (canned == answers.end() || !body || !body->is_object() || !body->contains("seq")) return;
  // Works on a copy, so `fill` and `seq` leave the canned answer unchanged for the next request.
  host::Json reply = canned->second;
  if (auto f = fill.find(std::string(name)); f != fill.end() && f->second) f->second(reply);
  reply["seq"] = (*body)["seq"];
  Send(std::string(name), reply);
}

void FakeServer::CloseConnect() {
  ++closes;
  // A second close still counts in `closes` but reports no second disconnect.
  if (!connected_) return;
  connected_ = false;
  queue_.push_back([this] { DeliverSocket(host::kDisconnect, ""); });
}

void FakeServer::HttpRead(std::string url, HttpHandler handler) {
  httpRequests.push_back(url);
  if (holdHttp) {
    held_.emplace_back(std::move(url), std::move(handler));
    return;
  }
  auto it = pages.find(url);
  // The page is settled at the time of the request; a later change to `pages` does not alter a
  // queued answer.
  std::optional<std::string> page;
  if (it != pages.end())
    page = it->second;
  else if (web)
    page = web(url);
  queue_.push_back([handler = std::move(handler), page] { handler(page); });
}

bool FakeServer::AnswerHttp(std::string_view prefix, std::optional<std::string> page) {
  for (auto it = held_.begin(); it != held_.end(); ++it) {
    if (it->first.rfind(prefix, 0) != 0) continue;
    queue_.push_back([handler = std::move(it->second), page = std::move(page)] { handler(page); });
    held_.erase(it);
    return true;
  }
  return false;
}

void FakeServer::Poll() {
  // The queue is emptied before any step runs, because steps may queue more. A request sent while
  // handling a reply is thus answered at the next Poll, and the loop never walks a deque that is
  // growing.
  auto due = std::move(queue_);
  queue_.clear();
  for (auto& f : due) f();
}

}  // namespace testsupport
