// Page reads over HTTP(S) on libcurl's multi interface.
#include "host/net/HttpClient.h"

#include <curl/curl.h>

#include <deque>
#include <exception>
#include <unordered_map>
#include <vector>

#include "host/core/Log.h"

namespace host {

namespace {

// curl's global set-up must happen once per process before any handle exists.
void EnsureCurlReady() {
  // A function-local static runs its initialiser once, even when several threads arrive together.
  static const bool ready = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)ready;
}

// Only the scheme is looked at: the rest of the address may hold secrets.
std::optional<bool> SchemeIsHttps(const std::string& url) {
  // Gives nothing for an address curl can't parse or one with another scheme, and Start refuses
  // both before creating a transfer.
  CURLU* u = curl_url();
  if (!u) return std::nullopt;
  std::optional<bool> https;
  char* scheme = nullptr;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme) {
    const std::string s = scheme;
    if (s == "https")
      https = true;
    else if (s == "http")
      https = false;
  }
  // Reached on the failure paths too, where scheme may still be null; curl_free accepts that.
  curl_free(scheme);
  curl_url_cleanup(u);
  return https;
}

}  // namespace

// A read moves from Start into active, from there through Collect into finished, and Deliver hands
// it to its handler. Reads that fail early go straight to finished, so both ways end in the same
// queue.
struct HttpClient::Impl {
  // Held by unique_ptr because curl keeps its raw address for OnBody: the object must not move
  // while the transfer runs.
  struct Request {
    uint64_t id;
    CURL* easy = nullptr;
    std::string body;
    bool tooLong = false;
    std::size_t maxBytes = 0;
    Handler handler;
  };
  // An ended read waiting for its handler; an empty page means failure.
  struct Done {
    uint64_t id;
    Handler handler;
    std::optional<std::string> page;
  };

  LogSink& log;
  HttpOptions options;
  CURLM* multi = nullptr;
  // Keyed by the curl handle, which is what curl's completion message names.
  std::unordered_map<CURL*, std::unique_ptr<Request>> active;
  std::deque<Done> finished;
  // Log lines identify a read by this number in place of its address.
  uint64_t nextId = 1;

  Impl(LogSink& l, HttpOptions o) : log(l), options(std::move(o)) {
    EnsureCurlReady();
    multi = curl_multi_init();
    if (!multi) log.LogError("http: the transfer engine could not start; every page read will fail");
  }

  // Each transfer is detached from the multi handle and freed before the multi handle itself goes,
  // the order curl requires. Handlers still held here are destroyed without being called.
  ~Impl() {
    for (auto& [easy, request] : active) {
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
    }
    if (multi) curl_multi_cleanup(multi);
  }

  // Runs inside curl_multi_perform. A page of exactly maxBytes passes; one byte more returns a
  // short count, which curl treats as a write error. The tooLong flag lets Collect name the real
  // cause instead of that error.
  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<Request*>(user);
    const size_t n = size * count;
    if (r->body.size() + n > r->maxBytes) {
      r->tooLong = true;
      return 0;  // stops the transfer
    }
    r->body.append(data, n);
    return n;
  }

  // Queues the failure instead of calling the handler, so a bad address given to Get is still
  // reported from Poll and not from inside Get.
  void Fail(uint64_t id, Handler handler, const std::string& why) {
    log.LogWarning("http: request " + std::to_string(id) + " failed: " + why);
    finished.push_back(Done{id, std::move(handler), std::nullopt});
  }

  void Start(std::string url, Handler handler) {
    const uint64_t id = nextId++;
    const auto https = SchemeIsHttps(url);
    if (!https) return Fail(id, std::move(handler), "not an http or https address");
    if (!multi) return Fail(id, std::move(handler), "no transfer engine");
    CURL* easy = curl_easy_init();
    if (!easy) return Fail(id, std::move(handler), "could not create a transfer");

    auto request = std::make_unique<Request>();
    request->id = id;
    request->easy = easy;
    request->maxBytes = options.maxBytes;
    request->handler = std::move(handler);

    // curl copies string options, so url may go out of scope when Start returns.
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Keeps curl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect may keep or raise the protection of the first address, never lower it.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, *https ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host asked for; the option above checks
    // only its chain of trust.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());

    // A handle that was not added is not in active either, so it has to be freed here.
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
      curl_easy_cleanup(easy);
      return Fail(id, std::move(request->handler), "could not queue the transfer");
    }
    active.emplace(easy, std::move(request));
  }

  // Advances all transfers by what can be done without waiting, then drains the completion
  // messages, as several may end in one call.
  void Collect() {
    if (!multi || active.empty()) return;
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      // Copied out now because the message is no longer valid once its handle is removed from the
      // multi handle.
      const CURLcode code = msg->data.result;
      auto it = active.find(easy);
      curl_multi_remove_handle(multi, easy);
      if (it == active.end()) {
        curl_easy_cleanup(easy);
        continue;
      }
      std::unique_ptr<Request> r = std::move(it->second);
      active.erase(it);
      // Read before the handle is freed. Redirects are followed, so this is the status of the last
      // answer; it stays 0 if none came.
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      curl_easy_cleanup(easy);
      // curl's own messages can name the host; its fixed error texts name nothing.
      if (r->tooLong)
        Fail(r->id, std::move(r->handler), "page longer than " + std::to_string(r->maxBytes) + " bytes");
      else if (code != CURLE_OK)
        Fail(r->id, std::move(r->handler), curl_easy_strerror(code));
      else if (status < 200 || status > 299)
        Fail(r->id, std::move(r->handler), "status " + std::to_string(status));
      else
        finished.push_back(Done{r->id, std::move(r->handler), std::move(r->body)});
    }
  }

  void Deliver() {
    // Handlers may start new reads; those finish on a later Poll.
    std::deque<Done> due;
    // Taking the whole queue first keeps this loop intact when a handler calls Get and that read
    // fails at once, adding to finished.
    due.swap(finished);
    for (auto& d : due) {
      if (!d.handler) continue;
      // Caught per handler, so one that throws does not keep the others in due from running.
      try {
        d.handler(std::move(d.page));
      } catch (const std::exception& e) {
        log.LogError(std::string("http: the handler of request ") + std::to_string(d.id) +
                     " threw: " + e.what());
      } catch (...) {
        log.LogError("http: the handler of request " + std::to_string(d.id) + " threw");
      }
    }
  }
};

HttpClient::HttpClient(LogSink& log, HttpOptions options)
    : impl_(std::make_unique<Impl>(log, std::move(options))) {}
// Defined here, where Impl is a complete type, as unique_ptr needs that to delete it.
HttpClient::~HttpClient() = default;

void HttpClient::Get(std::string url, Handler handler) { impl_->Start(std::move(url), std::move(handler)); }

// Collecting first means a read that ends during this call is also delivered by it.
void HttpClient::Poll() {
  impl_->Collect();
  impl_->Deliver();
}

// Counts running reads and ended ones whose handlers are still waiting.
std::size_t HttpClient::Pending() const { return impl_->active.size() + impl_->finished.size(); }

// Works byte by byte, so a UTF-8 character becomes several escapes: C3 A9 turns into %C3%A9. A
// space becomes %20, not a plus sign.
std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The worst case, where each byte turns into three characters.
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

// Keys are not checked for repeats: adding one twice writes it twice, in call order. An empty
// value still leaves "key=".
QueryString& QueryString::Add(std::string_view key, std::string_view value) {
  if (!text_.empty()) text_.push_back('&');
  text_ += PercentEncode(key);
  text_.push_back('=');
  text_ += PercentEncode(value);
  return *this;
}

QueryString& QueryString::Add(std::string_view key, int64_t value) { return Add(key, std::to_string(value)); }

}  // namespace host
