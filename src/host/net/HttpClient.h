// Page reads over HTTP(S) on libcurl's multi interface, polled on the frame thread; query-string building.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace host {

class LogSink;

struct HttpOptions {
  long timeoutMs = 15000;  // the whole request; past it the handler gets nothing
  long connectTimeoutMs = 10000;
  std::size_t maxBytes = 8u << 20;  // a longer page is a failure, not a memory hazard
  std::string caFile;               // empty: the system's certificate store
};

class HttpClient {
public:
  using Handler = std::function<void(std::optional<std::string> page)>;

  explicit HttpClient(LogSink& log, HttpOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET. The handler runs exactly once, from a later Poll: with the body of a 2xx answer, or
  // with nothing on any failure (bad address, refused, time-out, TLS, status, oversize). Handlers still
  // pending when the client is destroyed are dropped, so they never reach a module torn down first.
  // The address is never written to the log: login-centre addresses carry passwords and tokens.
  void Get(std::string url, Handler handler);
  // Moves the transfers on without blocking and runs the handlers of those that ended, in order.
  void Poll();
  std::size_t Pending() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Percent-encodes every byte outside the unreserved set (letters, digits, "-._~").
std::string PercentEncode(std::string_view text);

// A query string whose keys and values are always percent-encoded: "account=a%20b&idfa=1".
class QueryString {
public:
  QueryString& Add(std::string_view key, std::string_view value);
  QueryString& Add(std::string_view key, int64_t value);
  QueryString& Add(std::string_view key, const char* value) { return Add(key, std::string_view(value)); }
  // Numbers with a fraction go through the one number formatter first, so none is cut silently here.
  QueryString& Add(std::string_view key, double value) = delete;
  const std::string& Text() const { return text_; }
  bool Empty() const { return text_.empty(); }

private:
  std::string text_;
};

}  // namespace host
