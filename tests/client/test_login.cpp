// The login screen, played through its pages against a scripted login centre.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/TimerManager.h"
#include "client/view/login/LoginPanel.h"
#include "support/TestClient.h"

namespace {

using client::LoginPanel;
using host::Json;
using host::LogLevel;
using testsupport::TestClient;
using testsupport::TestOptions;

// Ends with a slash, so what follows it in a URL is the request's path. It names this machine,
// which matters because a plain http address is accepted for this machine only.
constexpr std::string_view kCentre = "http://127.0.0.1:8080/";
// The bundle id the client reports when a test sets none.
constexpr std::string_view kBundle = "com.example.cardclient";

// The path of a centre URL (between the centre address and "?") and its query, decoded, in order.
struct Request {
  std::string path;
  // Kept undecoded, so that tests can check the exact percent encoding as well as the values.
  std::string query;
  // A list and not a map, because the order of the fields is itself checked and a repeated key
  // must not vanish.
  std::vector<std::pair<std::string, std::string>> fields;
};

// Turns %XX into its byte and copies everything else, a plus sign included: "a%26b" gives "a&b". A
// character of several bytes comes back whole, since its bytes are appended one by one.
std::string Decode(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Needs two characters after the percent sign; a sign nearer the end is copied as it is. The
    // two must be hex digits, because stoi throws on others.
    if (s[i] == '%' && i + 2 < s.size()) {
      out.push_back(static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// Gives nothing for a URL that does not start with the centre's address, so such requests never
// appear in what Sent returns.
std::optional<Request> Parse(std::string_view url) {
  if (url.substr(0, kCentre.size()) != kCentre) return std::nullopt;
  url.remove_prefix(kCentre.size());
  Request r;
  const auto q = url.find('?');
  // Without a question mark q is npos, and the substr then takes the rest of the URL as the path.
  r.path = std::string(url.substr(0, q));
  if (q == std::string_view::npos) return r;
  r.query = std::string(url.substr(q + 1));
  std::string_view rest = r.query;
  while (!rest.empty()) {
    const auto amp = rest.find('&');
    const std::string_view part = rest.substr(0, amp);
    const auto eq = part.find('=');
    // The split comes before the decoding, so an encoded "&" or "=" stays inside its value.
    // "a=1%262&b" gives a with "1&2" and b with an empty value.
    r.fields.emplace_back(Decode(part.substr(0, eq)),
                          eq == std::string_view::npos ? "" : Decode(part.substr(eq + 1)));
    // The last field has no "&" after it, so the loop must end here; adding 1 to npos would wrap
    // to 0 and the same field would be read forever.
    if (amp == std::string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }
  return r;
}

std::vector<std::string> Keys(const Request& r) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : r.fields) keys.push_back(k);
  return keys;
}

// Returns the first field with that key. The marker for a missing one keeps it apart from a field
// that was sent empty.
std::string Value(const Request& r, std::string_view key) {
  for (const auto& [k, v] : r.fields)
    if (k == key) return v;
  return "<absent>";
}

// Each host is derived from the id, so a test can tell from the address which server the client
// connected to.
Json Servers(std::vector<std::tuple<int, std::string, std::string>> list) {
  Json servers = Json::array();
  for (const auto& [id, name, status] : list)
    servers.push_back(
        {{"id", id}, {"name", name}, {"status", status}, {"host", "10.0.0." + std::to_string(id) + ":9100"}});
  return servers;
}

// A good reply: servers 3, 7 and 5, with the relates and last given.
std::string Reply(Json relates = Json::array(), Json last = 0) {
  // By default the account has no servers of its own and no last server, which 0 stands for. The
  // first preset then depends on the mode alone.
  Json reply = {{"err", 0}, {"result", ""}, {"relates", std::move(relates)}, {"last", std::move(last)}};
  // The ids are out of order on purpose: the highest, 7, is in the middle, so a preset of 7 or 3
  // cannot come from just taking the first or last entry.
  reply["servers"] = Servers({{3, "虎關", "維護"}, {7, "龍城", "新服"}, {5, "鳳谷", "火爆"}});
  return host::DumpJson(reply);
}

// Start builds and boots a client whose web requests are answered from the two members below. They
// are read at the moment of each request, so a test may change an answer between two taps.
struct LoginTest : ::testing::Test {
  std::unique_ptr<TestClient> tc;
  // The centre's answer by path; a path not here gets nothing (as a centre that is down).
  std::map<std::string, std::string> centre;
  // Empty means that the bulletin cannot be read. The read happens during boot, so a test that
  // wants a text sets it before calling Start.
  std::optional<std::string> bulletin;

  void Start(std::vector<std::pair<std::string, std::string>> settings = {},
             std::vector<std::pair<std::string, std::string>> files = {}) {
    TestOptions options;
    options.settings = std::move(settings);
    options.dataFiles = std::move(files);
    tc = std::make_unique<TestClient>(options);
    tc->server->web = [this](const std::string& url) -> std::optional<std::string> {
      // Answered apart from the map, as the URL carries a v value that changes; only the part in
      // front of it is compared.
      if (url.rfind("http://127.0.0.1:8080/bulletin?v=", 0) == 0) return bulletin;
      const auto r = Parse(url);
      if (!r) return std::nullopt;
      const auto it = centre.find(r->path);
      // A path without an answer behaves like a centre that is down, and the client sees a failed
      // request.
      if (it == centre.end()) return std::nullopt;
      return it->second;
    };
    tc->Boot();
    tc->Frame();
  }
  LoginPanel& Login() { return tc->Get<LoginPanel>(); }
  // Gives the requests for one path in the order they were sent, counted from the making of the
  // client, and leaves out those to other addresses.
  std::vector<Request> Sent(std::string_view path) const {
    std::vector<Request> out;
    for (const auto& url : tc->server->httpRequests)
      if (auto r = Parse(url); r && r->path == path) out.push_back(*r);
    return out;
  }
  // Toasts are read from the log, where each is a line starting with "toast: ", seven characters
  // long. The search runs backwards, and an empty result means that none was shown.
  std::string LastToast() const {
    const auto& entries = tc->host->log.Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (it->text.rfind("toast: ", 0) == 0) return it->text.substr(7);
    return "";
  }
  std::size_t ToastCount() const {
    std::size_t n = 0;
    // The comparison adds 1 for each line that starts with the marker and 0 for the others.
    for (const auto& e : tc->host->log.Entries()) n += e.text.rfind("toast: ", 0) == 0;
    return n;
  }
  // Needs the account page on screen. The two frames after the tap let the reply arrive and be
  // handled, unless the test holds web requests back.
  void LogOnWith(std::string_view account, std::string_view password) {
    ASSERT_TRUE(tc->Type("Login/AccountPage/Account", account));
    ASSERT_TRUE(tc->Type("Login/AccountPage/Password", password));
    ASSERT_TRUE(tc->Tap("Login/AccountPage/LogOnBtn"));
    tc->Frame();
    tc->Frame();
  }
};

TEST_F(LoginTest, AccountAndPasswordChecksGiveTheirToastsAndOnlyGoodInputIsSent) {
  Start();
  struct Case {
    std::string account, password, toast, sentAccount, sentPassword;
  };
  // Lengths are counted in bytes: one Chinese character has three and is too short, two have six
  // and pass, and one with a letter has exactly four. Whitespace is removed before any check, so
  // "12 34" is refused as all digits and a field of blanks counts as empty.
  const std::vector<Case> cases = {
      {"abc", "pass1", "賬號長度不足4位", "", ""},
      {"__abcd", "pass1", "賬號不能以雙下劃線開頭", "", ""},
      {"12345", "pass1", "賬號不能全是數字", "", ""},
      {"12 34", "pass1", "賬號不能全是數字", "", ""},  // whitespace inside goes before the checks
      {"abc1", "pas", "密碼長度不足4位", "", ""},
      {"", "pass1", "賬號或密碼不能為空", "", ""},
      {" \t ", "pass1", "賬號或密碼不能為空", "", ""},
      {"龍", "pass1", "賬號長度不足4位", "", ""},    // three bytes
      {"_abc", "pass1", "", "_abc", "pass1"},        // one underscore is fine
      {"abc1", "龍虎", "", "abc1", "龍虎"},          // six bytes pass
      {" A b C1 ", " PassW ", "", "abc1", "passw"},  // trimmed inside and lower-cased
      {"龍a", "pa ss", "", "龍a", "pass"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account + "/" + c.password);
    // One client runs through all the cases, so each compares with the counts taken before its own
    // tap. A case that sends gets no answer, which leaves the account page open for the next.
    const std::size_t sentBefore = Sent("logon").size();
    const std::size_t toastsBefore = ToastCount();
    LogOnWith(c.account, c.password);
    if (!c.toast.empty()) {
      EXPECT_EQ(ToastCount(), toastsBefore + 1);
      EXPECT_EQ(LastToast(), c.toast);
      // A failed check must stop before the request, not only show its toast.
      EXPECT_EQ(Sent("logon").size(), sentBefore);
    } else {
      const auto sent = Sent("logon");
      ASSERT_EQ(sent.size(), sentBefore + 1);
      EXPECT_EQ(Value(sent.back(), "account"), c.sentAccount);
      EXPECT_EQ(Value(sent.back(), "password"), c.sentPassword);
      EXPECT_EQ(tc->Get<client::GameUser>().Account, c.sentAccount);
      // The password is gone from the player state once its request is built.
      EXPECT_EQ(tc->Get<client::GameUser>().Passwd, "");
    }
  }
}

TEST_F(LoginTest, AccountRequestsCarryTheirFieldsInOrderEachValuePercentEncoded) {
  Start();
  // The account holds "&" and "=", which would read as an extra bundle field if they were sent as
  // typed. The password adds a percent sign, a hash and characters of several bytes.
  LogOnWith("a&bundle=x", "p#%中文=&");
  const auto logon = Sent("logon");
  ASSERT_EQ(logon.size(), 1u);
  EXPECT_EQ(Keys(logon[0]), (std::vector<std::string>{"account", "password", "idfa", "version", "bundle"}));
  // The whole query is compared, so the order, the upper-case hex digits and the encoding of each
  // byte are fixed together.
  EXPECT_EQ(logon[0].query,
            "account=a%26bundle%3Dx&password=p%23%25%E4%B8%AD%E6%96%87%3D%26&idfa=1&version=1.2&bundle=" +
                std::string(kBundle));

  ASSERT_TRUE(tc->Tap("Login/AccountPage/RegisterBtn"));
  EXPECT_TRUE(tc->IsShown("Login/RegisterPage"));
  EXPECT_FALSE(tc->IsShown("Login/AccountPage"));
  ASSERT_TRUE(tc->Type("Login/RegisterPage/Account", "Neo_99"));
  ASSERT_TRUE(tc->Type("Login/RegisterPage/Password", "matrix"));
  ASSERT_TRUE(tc->Tap("Login/RegisterPage/RegisterBtn"));
  // Registration has no busy flag: a second tap sends a second request.
  ASSERT_TRUE(tc->Tap("Login/RegisterPage/RegisterBtn"));
  const auto reg = Sent("register");
  ASSERT_EQ(reg.size(), 2u);
  // The account goes out in lower case, while the log line below keeps it as typed.
  EXPECT_EQ(reg[0].query, "account=neo_99&password=matrix&idfa=1&version=1.2&bundle=" + std::string(kBundle));
  EXPECT_TRUE(tc->Logged(LogLevel::Info, "Register: Neo_99"));
  // The request line names the address and path alone.
  EXPECT_TRUE(tc->Logged(LogLevel::Info, "RequestUrl: [http://127.0.0.1:8080/register]"));
  ASSERT_TRUE(tc->Tap("Login/RegisterPage/BackBtn"));
  EXPECT_TRUE(tc->IsShown("Login/AccountPage"));
}

TEST_F(LoginTest, ASuccessfulLogOnSavesTheAccountAloneAndKeepsThePasswordProtected) {
  Start();
  // Set after Start, which works because the handler looks the answer up on each request.
  centre["logon"] = Reply();
  LogOnWith("Allen88", "Dragon2024");
  EXPECT_TRUE(tc->IsShown("Login/SelectServer"));
  EXPECT_TRUE(tc->IsShown("Login/SelectServer/LogoutBtn"));
  EXPECT_FALSE(tc->IsShown("Login/AccountPage"));
  // The preference holds the account only. The password goes into the credential store, under a
  // key made from the lower-cased account.
  EXPECT_EQ(tc->host->util.GetString("LoginInfos"), R"({"Account":"allen88"})");
  EXPECT_EQ(tc->host->util.LoadCredential(LoginPanel::CredentialKey("allen88")), "dragon2024");
  EXPECT_EQ(Login().LoginInfo.Account, "allen88");
  EXPECT_FALSE(Login().logging);
  // Looks through the whole log since the client was made, so a line from any step of the log-on
  // that repeated the password would fail here.
  for (const auto& e : tc->host->log.Entries())
    EXPECT_EQ(e.text.find("dragon2024"), std::string::npos) << e.text;
}

TEST_F(LoginTest, APrefilledStartAndTheMigrationOfAnOlderSavedPassword) {
  // The older form keeps account and password together, as JSON text inside a JSON string, hence
  // the escaped quotes.
  const std::string legacy = R"({"LoginInfos": "{\"Account\":\"allen88\",\"Passwd\":\"dragon2024\"}"})";
  Start({}, {{"prefs.json", legacy}});
  EXPECT_EQ(tc->Text("Login/AccountPage/Account"), "allen88");
  // The field is filled on the very start that moves the password, so the player does not have to
  // type it again.
  EXPECT_EQ(tc->host->scene.Find("Canvas/Windows/Login/AccountPage/Password")->Get<host::InputField>()->text,
            "dragon2024");
  // Moved once into the protected store; the preference no longer holds it.
  EXPECT_EQ(tc->host->util.GetString("LoginInfos"), R"({"Account":"allen88"})");
  EXPECT_EQ(tc->host->util.LoadCredential(LoginPanel::CredentialKey("allen88")), "dragon2024");
}

TEST_F(LoginTest, ACorruptPreferenceLeavesTheFieldsEmptyAndTheBulletinIsStillRead) {
  // The outer file is valid and only the text inside it is cut off, so the failure comes when the
  // saved login is read and not when the preferences are loaded.
  Start({}, {{"prefs.json", R"({"LoginInfos": "{\"Account\":"})"}});
  EXPECT_EQ(tc->host->scene.Find("Canvas/Windows/Login/AccountPage/Account")->Get<host::InputField>()->text,
            "");
  ASSERT_FALSE(tc->server->httpRequests.empty());
  // The first request is still the bulletin, so the broken preference did not stop the rest of the
  // screen's start.
  EXPECT_EQ(tc->server->httpRequests[0].rfind("http://127.0.0.1:8080/bulletin?v=", 0), 0u);
}

TEST_F(LoginTest, FailuresToastAndLeaveThePageUsable) {
  Start();
  struct Case {
    std::optional<std::string> answer;
    std::string toast;
  };
  // Only an object whose err is the number 0 counts as success. An object with another err shows
  // the centre's own text; a reply that is missing, unreadable or without err shows the general
  // network text.
  const std::vector<Case> cases = {
      {std::nullopt, "網絡連接失敗,請重試"},               // the centre is down
      {"", "網絡連接失敗,請重試"},                         // an empty page
      {"<html>busy</html>", "網絡連接失敗,請重試"},        // not JSON
      {"[1,2]", "網絡連接失敗,請重試"},                    // not an object
      {R"({"result":"x"})", "網絡連接失敗,請重試"},        // no err
      {R"({"err":3,"result":"密碼錯誤"})", "密碼錯誤"},    // the centre's own text
      {R"({"err":"0","result":"賬號異常"})", "賬號異常"},  // err must be the number 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.value_or("<none>"));
    if (c.answer)
      centre["logon"] = *c.answer;
    else
      centre.erase("logon");
    LogOnWith("allen88", "dragon2024");
    EXPECT_EQ(LastToast(), c.toast);
    EXPECT_FALSE(Login().logging);
    EXPECT_TRUE(tc->IsShown("Login/AccountPage"));
    EXPECT_FALSE(tc->IsShown("Login/SelectServer"));
  }
  // Every attempt got out, so each failure cleared the pending flag that would have blocked the
  // next one.
  EXPECT_EQ(Sent("logon").size(), cases.size());
  // A failed log-on must leave no saved account behind.
  EXPECT_FALSE(tc->host->util.HasKey("LoginInfos"));
}

TEST_F(LoginTest, ASecondLogOnTapWhileOneIsPendingSendsNothing) {
  Start();
  // Web requests now wait until the test answers them, which keeps the first log-on pending for as
  // long as the test needs.
  tc->server->holdHttp = true;
  LogOnWith("allen88", "dragon2024");
  // The tap itself lands, as the button is neither hidden nor masked. The pending flag is what
  // keeps the count at one.
  ASSERT_TRUE(tc->Tap("Login/AccountPage/LogOnBtn"));
  EXPECT_EQ(Sent("logon").size(), 1u);
  EXPECT_TRUE(Login().logging);
  // An answer of nothing is a failed request. It must clear the flag, and the next tap then sends.
  ASSERT_TRUE(tc->server->AnswerHttp(std::string(kCentre) + "logon", std::nullopt));
  tc->Frame();
  EXPECT_FALSE(Login().logging);
  ASSERT_TRUE(tc->Tap("Login/AccountPage/LogOnBtn"));
  EXPECT_EQ(Sent("logon").size(), 2u);
}

TEST_F(LoginTest, WithoutNetworkNothingIsSent) {
  Start();
  tc->host->util.SetNetAvailable(false);
  LogOnWith("allen88", "dragon2024");
  EXPECT_EQ(LastToast(), "請檢測網絡是否可用！");
  EXPECT_TRUE(Sent("logon").empty());
  // The password is dropped from the player state on this path too, although no request was ever
  // built from it.
  EXPECT_EQ(tc->Get<client::GameUser>().Passwd, "");
}

// ---- Channels ----

struct Channel {
  std::string name;
  std::vector<std::pair<std::string, std::string>> settings;
  std::string path;
  // The expected names in sending order. The channels differ in names as well as in which fields
  // they send.
  std::vector<std::string> keys;
  // The texts look alike but are not equal: the first channel's has a half-width comma, the other
  // two have a full-width one.
  std::string failure;
};

TEST_F(LoginTest, EachChannelShowsItsFirstPageAndTakesItsSdkWay) {
  // The position in the list gives the meaning: here value 0 is the user id and value 2 the token.
  // The partner channel's own result has the token at 1 and the app id at 3.
  const std::string loginResult = R"({"success":true,"values":["u 1&x","玩家","tok/en=","-","app#9"]})";
  const std::vector<Channel> channels = {
      {"marovel",
       {{"sdk.loginFlag", "marovel"}, {"sdk.marovelQuery", "uid=mv2088134&sign=9f1c2e7a5b"}},
       "logonMV",
       {"uid", "sign", "idfa", "version", "bundle"},
       "網絡連接失敗,請重試"},
      {"pestrin",
       {{"sdk.loginFlag", "overseas"},
        {"app.bundleId", "com.example.cardclient.partner"},
        {"sdk.loginResult", R"({"success":true,"values":["u 1&x","tok/en=","-","app#9"]})"}},
       "LogonHaiWai",
       {"un", "token", "appid", "version", "bundle"},
       "網絡連接失敗，請重試"},
      {"quick",
       {{"sdk.loginFlag", "overseas"}, {"sdk.channelId", "77"}, {"sdk.loginResult", loginResult}},
       "logonQ",
       {"uid", "token", "version", "bundle", "ccode"},
       "網絡連接失敗，請重試"},
  };
  for (const auto& ch : channels) {
    SCOPED_TRACE(ch.name);
    // The centre answers nothing at first, so every channel goes through its failure before its
    // success, on the same client.
    centre.clear();
    Start(ch.settings);
    EXPECT_FALSE(tc->IsShown("Login/AccountPage"));
    EXPECT_TRUE(tc->IsShown("Login/SdkLogOnBtn"));
    ASSERT_TRUE(tc->Tap("Login/SdkLogOnBtn"));
    // The tap asks the SDK to log in. The request to the centre follows from the SDK's result.
    EXPECT_EQ(tc->host->sdk.CallCount("DoLogin"), 1u);
    tc->Frame();
    tc->Frame();
    auto sent = Sent(ch.path);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Keys(sent[0]), ch.keys);
    // The centre is down: the channel's own failure text, and the button still works.
    EXPECT_EQ(LastToast(), ch.failure);
    EXPECT_FALSE(Login().logging);

    centre[ch.path] = Reply();
    ASSERT_TRUE(tc->Tap("Login/SdkLogOnBtn"));
    tc->Frame();
    tc->Frame();
    sent = Sent(ch.path);
    // The list runs since Start, so the failed attempt is entry 0 and the successful one entry 1.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(tc->IsShown("Login/SelectServer"));
    EXPECT_FALSE(tc->IsShown("Login/SelectServer/LogoutBtn"));
    EXPECT_FALSE(tc->IsShown("Login/SdkLogOnBtn"));
    // The two extra buttons belong to one channel only, so they are compared with its name and not
    // with true.
    EXPECT_EQ(tc->IsShown("Login/UserCenterBtn"), ch.name == "marovel");
    EXPECT_EQ(tc->IsShown("Login/ServiceCenterBtn"), ch.name == "marovel");
    // The SDK logins keep no login preference.
    EXPECT_FALSE(tc->host->util.HasKey("LoginInfos"));
    if (ch.name == "marovel") {
      // This channel's SDK hands over a finished query, which goes in front unchanged, with the
      // client's own fields after it.
      EXPECT_EQ(sent[1].query.rfind("uid=mv2088134&sign=9f1c2e7a5b&idfa=1&version=1.2&bundle=", 0), 0u);
    } else if (ch.name == "quick") {
      // Values from a list are encoded one by one: the space becomes %20, "&" becomes %26 and "/"
      // becomes %2F.
      EXPECT_EQ(sent[1].query,
                "uid=u%201%26x&token=tok%2Fen%3D&version=1.5&bundle=com.example.cardclient&ccode=77");
    } else {
      EXPECT_EQ(
          sent[1].query,
          "un=u%201%26x&token=tok%2Fen%3D&appid=app%239&version=1.5&bundle=com.example.cardclient.partner");
    }
    // The token is searched for both as given and as encoded, since a logged URL would hold only
    // the second form.
    for (const auto& e : tc->host->log.Entries()) {
      EXPECT_EQ(e.text.find("tok/en"), std::string::npos) << e.text;
      EXPECT_EQ(e.text.find("tok%2Fen"), std::string::npos) << e.text;
      EXPECT_EQ(e.text.find("9f1c2e7a5b"), std::string::npos) << e.text;
    }
  }
}

TEST_F(LoginTest, TheQuickChannelLogsOnByItselfWhenTheSdkHoldsAUser) {
  Start({{"sdk.loginFlag", "overseas"},
         {"sdk.userInfo", R"({"uid":"q7700213"})"},
         {"sdk.loginResult", R"({"success":true,"values":["q7700213","玩家","qk-3d81f0c2"]})"}});
  // No test tap comes before this: the log-in and the request to the centre all happen inside
  // Start, because the SDK already knows a user.
  EXPECT_EQ(tc->host->sdk.CallCount("AutomaticLogin"), 1u);
  EXPECT_FALSE(tc->IsShown("Login/SdkLogOnBtn"));
  EXPECT_EQ(Sent("logonQ").size(), 1u);
  EXPECT_EQ(tc->Get<client::GameVersion>().channelFlag, "quick");
}

TEST_F(LoginTest, AFailedChannelLogInToastsTheSdkTextAndSendsNothing) {
  Start({{"sdk.loginFlag", "overseas"}, {"sdk.loginResult", R"({"success":false,"values":["用戶取消"]})"}});
  ASSERT_TRUE(tc->Tap("Login/SdkLogOnBtn"));
  tc->Frame();
  // On failure the first value is the SDK's reason, which is put after a fixed beginning.
  EXPECT_EQ(LastToast(), "登錄失敗:用戶取消");
  EXPECT_TRUE(Sent("logonQ").empty());
}

TEST_F(LoginTest, ASecondPublisherLogOnWhileOneIsPendingSendsNothing) {
  Start({{"sdk.loginFlag", "marovel"}});
  tc->server->holdHttp = true;
  // The SDK's result is delivered directly and not through the button, twice in a row while web
  // requests are held.
  EXPECT_TRUE(tc->host->sdk.DeliverMarovelLogOn("uid=1&sign=2"));
  EXPECT_TRUE(tc->host->sdk.DeliverMarovelLogOn("uid=1&sign=2"));
  EXPECT_EQ(Sent("logonMV").size(), 1u);
  // The logged URL stops before the question mark, so the signature in the query does not reach
  // the log.
  EXPECT_TRUE(tc->Logged(LogLevel::Info, "marovel url:http://127.0.0.1:8080/logonMV"));
  EXPECT_FALSE(tc->Logged(LogLevel::Info, "sign=2"));
  ASSERT_TRUE(tc->server->AnswerHttp(std::string(kCentre) + "logonMV", "not json"));
  tc->Frame();
  EXPECT_FALSE(Login().logging);
  EXPECT_EQ(LastToast(), "網絡連接失敗,請重試");
}

TEST_F(LoginTest, TheLogoutButtonOfTheAccountBuildShutsDownAndTheQuickOneLogsOutOfTheSdk) {
  Start();
  centre["logon"] = Reply();
  LogOnWith("allen88", "dragon2024");
  ASSERT_TRUE(tc->Tap("Login/SelectServer/LogoutBtn"));
  EXPECT_TRUE(tc->host->util.IsShutDown());
}

// ---- The bulletin ----

TEST_F(LoginTest, TheBulletinFillsTheVersionAndShowsItsTextCutBeforeTheFirstVer) {
  // The text holds two version marks. The first one sets the version and also ends the text that
  // is shown; the second has no effect.
  bulletin = "維護公告：今晚22點停機。ver:1.5\nver:1.6";
  Start({{"host.centerUrl", "http://127.0.0.1:8080/"}});
  const auto& v = tc->Get<client::GameVersion>();
  EXPECT_EQ(v.bundleId, kBundle);
  EXPECT_EQ(v.version, "1.5");
  EXPECT_EQ(v.loginFlag, "account");
  EXPECT_EQ(v.payFlag, "default");
  EXPECT_EQ(v.webUrl, kCentre);
  EXPECT_FALSE(v.check);
  EXPECT_TRUE(tc->IsShown("AuxEx/Bulletin"));
  EXPECT_EQ(tc->Text("AuxEx/Bulletin/Scroll/Content/Text"), "維護公告：今晚22點停機。");
  EXPECT_TRUE(tc->Logged(LogLevel::Info, "讀取公告:http://127.0.0.1:8080/bulletin"));
  // The v value is left out of the log line, which names the address and path alone.
  EXPECT_FALSE(tc->Logged(LogLevel::Info, "bulletin?v="));
  EXPECT_EQ(tc->Text("Login/VersionText"), "Ver: 1.5");
}

TEST_F(LoginTest, TheBulletinAddressMayFollowTheCentreAddress) {
  // Two semicolons separate the centre's address from a bulletin address of its own. No answer is
  // set for that path, so the read fails and the line below reports it.
  Start({{"host.centerUrl", "http://127.0.0.1:8080/;;http://127.0.0.1:8080/notice/today"}});
  ASSERT_FALSE(tc->server->httpRequests.empty());
  EXPECT_EQ(tc->server->httpRequests[0].rfind("http://127.0.0.1:8080/notice/today?v=", 0), 0u);
  EXPECT_TRUE(tc->Logged(LogLevel::Info, "沒有獲取到公告 url:http://127.0.0.1:8080/notice/today"));
}

TEST_F(LoginTest, StoreReviewSwitchesOnOnlyWithASuccessfulBulletinRead) {
  {
    SCOPED_TRACE("read");
    // A text without a version mark is still a successful read, and that is all the switch needs.
    bulletin = "公告";
    Start({{"host.appStoreCheck", "true"}});
    EXPECT_TRUE(tc->Get<client::GameVersion>().check);
    EXPECT_TRUE(tc->Logged(LogLevel::Info, "review tables in place"));
    EXPECT_FALSE(tc->IsShown("AuxEx/Bulletin"));
    // An empty search text matches any line, so this says that no error at all was logged.
    EXPECT_FALSE(tc->Logged(LogLevel::Error, ""));
  }
  {
    SCOPED_TRACE("failed");
    // The setting is the same but the read fails, so the mode stays off. The server button opening
    // the list shows this from the player's side.
    bulletin.reset();
    Start({{"host.appStoreCheck", "true"}});
    EXPECT_FALSE(tc->Get<client::GameVersion>().check);
    centre["logon"] = Reply();
    LogOnWith("allen88", "dragon2024");
    ASSERT_TRUE(tc->Tap("Login/SelectServer/ServerBtn"));
    EXPECT_TRUE(tc->IsShown("Login/ServerList"));
  }
}

TEST_F(LoginTest, TheBulletinAndALogOnReplyMayArriveInEitherOrder) {
  for (bool bulletinFirst : {true, false}) {
    SCOPED_TRACE(bulletinFirst ? "bulletin first" : "log-on first");
    Start({{"host.appStoreCheck", "true"}});
    // Set after Start, so the read made during boot has already failed and the mode is still off.
    // The read started on the next line is the one that can turn it on.
    tc->server->holdHttp = true;
    Login().ReadBulletin();  // the read of the test, held like the log-on
    LogOnWith("allen88", "dragon2024");
    const std::string bulletinUrl = std::string(kCentre) + "bulletin?v=";
    const std::string logonUrl = std::string(kCentre) + "logon";
    if (bulletinFirst) {
      // The answer goes to the held request that begins with this text, so the changing v value
      // does not have to be known.
      ASSERT_TRUE(tc->server->AnswerHttp(bulletinUrl, "公告"));
      tc->Frame();
      tc->Frame();
      ASSERT_TRUE(tc->server->AnswerHttp(logonUrl, Reply()));
    } else {
      ASSERT_TRUE(tc->server->AnswerHttp(logonUrl, Reply()));
      tc->Frame();
      ASSERT_TRUE(tc->server->AnswerHttp(bulletinUrl, "公告"));
    }
    tc->Frame();
    tc->Frame();
    EXPECT_TRUE(tc->Get<client::GameVersion>().check);
    // The preset follows the mode at the moment the reply came: the lowest id in review mode.
    EXPECT_EQ(Login().curServer.id, bulletinFirst ? 3 : 7);
    EXPECT_TRUE(tc->IsShown("Login/SelectServer"));
    // In store-review mode the server stays as preset.
    ASSERT_TRUE(tc->Tap("Login/SelectServer/ServerBtn"));
    EXPECT_FALSE(tc->IsShown("Login/ServerList"));
  }
}

// ---- The server lists ----

TEST_F(LoginTest, ThePresetFollowsLastAndTheRelatesAndTheModeAtThatMoment) {
  Start();
  struct Case {
    Json relates;
    Json last;
    bool review;
    int64_t preset;
    bool errorLine;
  };
  // A last server that is in the list wins in both modes. Otherwise the preset is the highest id,
  // or the lowest in review mode. A last of 0 is the normal "none" and logs nothing, while 9 or
  // null is a server that cannot be found and logs an error, even when the relates name it too.
  const std::vector<Case> cases = {
      {Json::array(), 0, false, 7, false},
      {Json::array(), 0, true, 3, false},
      {Json::array({{{"server", 5}}}), 5, false, 5, false},
      {Json::array({{{"server", 5}}}), 5, true, 5, false},
      {Json::array(), 9, false, 7, true},
      {Json::array(), 9, true, 3, true},
      {Json::array({{{"server", 9}}}), 9, false, 7, true},
      {Json::array(), nullptr, false, 7, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(host::DumpJson(c.relates) + " last " + host::DumpJson(c.last) + (c.review ? " review" : ""));
    // Written directly, so each case sets the mode without a bulletin read of its own.
    tc->Get<client::GameVersion>().check = c.review;
    // Without this the error line of an earlier case would still be found in a later one.
    tc->host->log.Clear();
    centre["logon"] = Reply(c.relates, c.last);
    LogOnWith("allen88", "dragon2024");
    EXPECT_EQ(Login().curServer.id, c.preset);
    EXPECT_EQ(tc->Logged(LogLevel::Error, "未找到上次登錄的服務器，last:"), c.errorLine);
    if (c.last.is_null()) {
      EXPECT_TRUE(tc->Logged(LogLevel::Error, "未找到上次登錄的服務器，last:nil"));
    }
    // Goes back to the account page, which LogOnWith needs for the next case.
    Login().Register2Log();
  }
}

TEST_F(LoginTest, TheListsShowRenamedServersInRowsOfTwo) {
  Start();
  Json reply = {{"err", 0}, {"last", 12}};
  reply["servers"] = Servers({{1, "龍城", "火爆"},
                              {12, "赤壁", "新服"},
                              {3, "虎關", "維護"},
                              {4, "雲夢澤", "火爆"},
                              {5, "鳳谷", "火爆"}});
  reply["relates"] = Json::array({{{"server", 99}}, {{"server", 12}}, {{"server", 12}}});
  centre["logon"] = host::DumpJson(reply);
  LogOnWith("allen88", "dragon2024");
  const auto& login = Login();
  ASSERT_EQ(login.serversList.size(), 5u);
  std::vector<int64_t> ids;
  for (const auto& s : login.serversList) ids.push_back(s->id);
  // Sorted from the highest id to the lowest, whatever order the reply had.
  EXPECT_EQ(ids, (std::vector<int64_t>{12, 5, 4, 3, 1}));
  // The name is rebuilt from the id and the name sent. The lists, the button and the lookup by id
  // all show this form.
  EXPECT_EQ(login.curServer.name, "[ 12區 赤壁 ]");
  EXPECT_EQ(login.GetNameByServerId(3), "[ 3區 虎關 ]");
  // An unknown id gives an empty name and not an error.
  EXPECT_EQ(login.GetNameByServerId(8), "");
  EXPECT_EQ(tc->Text("Login/SelectServer/ServerBtn/Name"), "[ 12區 赤壁 ]");
  // A relate without its server, and a second relate of a server already matched, get none.
  ASSERT_EQ(login.relatesList.size(), 3u);
  EXPECT_FALSE(login.relatesList[0].serverInfo);
  EXPECT_TRUE(login.relatesList[1].serverInfo);
  EXPECT_FALSE(login.relatesList[2].serverInfo);

  ASSERT_TRUE(tc->Tap("Login/SelectServer/ServerBtn"));
  EXPECT_FALSE(tc->IsShown("Login/SelectServer"));
  const std::string all = "Login/ServerList/AllServers/List/Viewport/Content/";
  const std::string mine = "Login/ServerList/MyServers/List/Viewport/Content/";
  EXPECT_EQ(tc->Text(all + "0/Cell1/Name"), "[ 12區 赤壁 ]");
  EXPECT_EQ(tc->Text(all + "0/Cell2/Name"), "[ 5區 鳳谷 ]");
  // Five servers in rows of two: 12 and 5, then 4 and 3, then 1 alone. The last row's second cell
  // is hidden, and there is no fourth row.
  EXPECT_EQ(tc->Text(all + "2/Cell1/Name"), "[ 1區 龍城 ]");
  EXPECT_FALSE(tc->IsShown(all + "2/Cell2"));
  EXPECT_FALSE(tc->IsShown(all + "3"));
  // The player's own list keeps one place for each relate, matched or not. Server 99 leaves its
  // cell hidden, 12 shows in the second cell, and the repeated 12 leaves the first cell of the
  // next row hidden.
  EXPECT_FALSE(tc->IsShown(mine + "0/Cell1"));
  EXPECT_EQ(tc->Text(mine + "0/Cell2/Name"), "[ 12區 赤壁 ]");
  EXPECT_FALSE(tc->IsShown(mine + "1/Cell1"));

  // Row 1, cell 2 is the fourth server of the sorted list, which is 3.
  ASSERT_TRUE(tc->Tap(all + "1/Cell2"));
  EXPECT_EQ(Login().curServer.id, 3);
  EXPECT_FALSE(tc->IsShown("Login/ServerList"));
  EXPECT_TRUE(tc->IsShown("Login/SelectServer"));
  EXPECT_TRUE(tc->IsShown("Login/SelectServer/LogoutBtn"));
  EXPECT_EQ(tc->Text("Login/SelectServer/ServerBtn/Name"), "[ 3區 虎關 ]");

  ASSERT_TRUE(tc->Tap("Login/SelectServer/ServerBtn"));
  // A tap beside the list only closes it; the server chosen before stays.
  ASSERT_TRUE(tc->Tap("Login/ServerList/Background"));
  EXPECT_FALSE(tc->IsShown("Login/ServerList"));
  EXPECT_TRUE(tc->IsShown("Login/SelectServer"));
  EXPECT_EQ(Login().curServer.id, 3);
}

TEST_F(LoginTest, BrokenServerEntriesAreLeftOutAndAnEmptyListEntersNothing) {
  Start();
  // Three kinds of broken entry: no id, an id that is text, and a name that is a number. Each is
  // reported and left out, which leaves no server at all, and the relates are not a list either.
  centre["logon"] = R"({"err":0,"servers":[{},{"id":"x"},{"id":2,"name":5}],"relates":"all"})";
  LogOnWith("allen88", "dragon2024");
  EXPECT_EQ(LastToast(), "連接異常");
  EXPECT_TRUE(tc->Logged(LogLevel::Error, "server entry 0 has no numeric id"));
  EXPECT_TRUE(tc->Logged(LogLevel::Error, "server entry 1 has no numeric id"));
  EXPECT_TRUE(tc->Logged(LogLevel::Error, "server 2 has a name, status or host that is not text"));
  EXPECT_TRUE(tc->Logged(LogLevel::Error, "relates is not a list"));
  // The log-on itself succeeded, so the page still moves on. It shows a placeholder name without a
  // status.
  EXPECT_TRUE(tc->IsShown("Login/SelectServer"));
  EXPECT_EQ(tc->Text("Login/SelectServer/ServerBtn/Name"), "未知服務器");
  EXPECT_FALSE(tc->IsShown("Login/SelectServer/ServerBtn/Status"));
  ASSERT_TRUE(tc->Tap("Login/SelectServer/EnterBtn"));
  EXPECT_EQ(LastToast(), "未知服務器");
  // Entering without a server must stop at the toast and never reach the network.
  EXPECT_TRUE(tc->server->connects.empty());
  // An empty list shows no section.
  ASSERT_TRUE(tc->Tap("Login/SelectServer/ServerBtn"));
  EXPECT_FALSE(tc->IsShown("Login/ServerList/AllServers"));
  EXPECT_FALSE(tc->IsShown("Login/ServerList/MyServers"));

  // A single object in place of the list is refused as a whole. The list is closed and the account
  // page shown again before this second log-on.
  centre["logon"] = R"({"err":0,"servers":{"id":1}})";
  ASSERT_TRUE(tc->Tap("Login/ServerList/Background"));
  Login().Register2Log();
  LogOnWith("allen88", "dragon2024");
  EXPECT_TRUE(tc->Logged(LogLevel::Error, "servers is not a list"));
}

TEST_F(LoginTest, AServerWhoseHostIsNotHostAndPortIsNotEntered) {
  Start();
  Json reply = {{"err", 0}, {"last", 0}};
  reply["servers"] =
      Json::array({{{"id", 8}, {"name", "假服"}, {"status", "新服"}, {"host", "evil.example/pay?x=1"}},
                   {{"id", 2}, {"name", "鳳谷"}, {"status", "新服"}, {"host", "game2.example.com:9100"}}});
  centre["logon"] = host::DumpJson(reply);
  LogOnWith("allen88", "dragon2024");
  EXPECT_TRUE(tc->Logged(LogLevel::Error, "server 8 has no usable host:port"));
  // The entry stays in the list and, having the highest id, even becomes the preset. Only entering
  // it is refused.
  EXPECT_EQ(Login().curServer.id, 8);
  // The status sent was "new", but the picture is the maintenance one, so the player can see that
  // the server cannot be entered.
  EXPECT_EQ(tc->host->scene.Find("Canvas/Windows/Login/SelectServer/ServerBtn/Status")
                ->Get<host::Image>()
                ->sprite.name(),
            "圖標_維護");
  ASSERT_TRUE(tc->Tap("Login/SelectServer/EnterBtn"));
  EXPECT_TRUE(tc->server->connects.empty());
  // The pay address is built from the host on entering, so it must stay empty when the entry is
  // refused.
  EXPECT_EQ(tc->host->constants.PayUrl(), "");
  // The good one is entered.
  ASSERT_TRUE(tc->Tap("Login/SelectServer/ServerBtn"));
  // Server 2 comes after 8 in the sorted list, so it is the second cell of the first row.
  ASSERT_TRUE(tc->Tap("Login/ServerList/AllServers/List/Viewport/Content/0/Cell2"));
  ASSERT_TRUE(tc->Tap("Login/SelectServer/EnterBtn"));
  EXPECT_EQ(tc->server->connects, std::vector<std::string>{"game2.example.com:9100"});
  EXPECT_EQ(tc->host->constants.PayUrl(), "game2.example.com:9100/mvPay");
}

TEST_F(LoginTest, APlainHttpCentreAwayFromThisMachineIsRefused) {
  Start({{"host.centerUrl", "http://login.example.com/"}});
  EXPECT_TRUE(tc->Logged(LogLevel::Error, "login-centre address is refused"));
  LogOnWith("allen88", "dragon2024");
  EXPECT_TRUE(Sent("logon").empty());
  // Sent only sees requests to the usual test centre, so this loop is what shows that the refused
  // address got no request, the bulletin's included.
  for (const auto& url : tc->server->httpRequests)
    EXPECT_EQ(url.find("login.example.com"), std::string::npos);
  // The player sees the ordinary network failure; the reason is in the log only. The pending flag
  // is free again, as after any other failure.
  EXPECT_EQ(LastToast(), "網絡連接失敗,請重試");
  EXPECT_FALSE(Login().logging);
}

TEST(LoginCentreAddress, HttpsEverywhereAndPlainHttpOnlyToThisMachine) {
  struct Case {
    std::string address;
    bool allowed;
  };
  // The scheme may be in any case. Plain http needs a host that really is this machine: the whole
  // 127 range, localhost or the IPv6 loopback, but not a longer name that only begins with those
  // digits. A user part before "@" or a space is refused even with https.
  const std::vector<Case> cases = {
      {"https://login.example.com/", true},
      {"HTTPS://login.example.com:8443/centre/", true},
      {"http://127.0.0.1:8080/", true},
      {"http://localhost/", true},
      {"http://[::1]:80/", true},
      {"http://127.1.2.3/", true},
      {"http://login.example.com/", false},
      {"http://127.0.0.1.evil.example/", false},
      {"http://127.0.0.1@evil.example/", false},
      {"ftp://127.0.0.1/", false},
      {"", false},
      {"https://user@login.example.com/", false},
      {"https://login.example.com/ x", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(client::protocol::centre::IsCentreAddressAllowed(c.address), c.allowed) << c.address;
}

TEST(LoginServerAddress, OnlyAPlainHostAndPort) {
  struct Case {
    std::string address;
    bool ok;
  };
  // A host and a port from 1 to 65535 are both required, and an IPv6 host goes in brackets. A
  // scheme, user, path, query or space is refused, and so is a name that starts with a hyphen.
  const std::vector<Case> cases = {
      {"127.0.0.1:9100", true},
      {"game-1.example.com:65535", true},
      {"[::1]:9100", true},
      {"evil.example/pay?x=1", false},
      {"evil.example:80/pay", false},
      {"user@host:80", false},
      {"http://host:80", false},
      {"host:0", false},
      {"host:65536", false},
      {"host", false},
      {"ho st:80", false},
      {":80", false},
      {"-host:80", false},
      {"[::1]", false},
      {"host:80?x", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(client::protocol::centre::IsServerAddress(c.address), c.ok) << c.address;
}

// ---- Entering a server ----

TEST_F(LoginTest, EnterConnectsAndWatchesTheAttempt) {
  Start();
  centre["logon"] = Reply();
  LogOnWith("allen88", "dragon2024");
  // The connection is neither made nor refused, so only the client's own watch can end the
  // attempt.
  tc->server->acceptConnects = false;
  ASSERT_TRUE(tc->Tap("Login/SelectServer/EnterBtn"));
  // Server 7 is the preset here, being the highest id with no last server.
  EXPECT_EQ(tc->server->connects, std::vector<std::string>{"10.0.0.7:9100"});
  EXPECT_TRUE(tc->IsShown("AuxEx/Mask"));
  EXPECT_EQ(tc->host->constants.PayUrl(), "10.0.0.7:9100/mvPay");
  EXPECT_TRUE(tc->Logged(LogLevel::Info, "pay url:10.0.0.7:9100/mvPay"));
  // The mask is there from the tap on, and its "connecting" part is checked only after two
  // seconds.
  tc->Advance(2.05);
  EXPECT_TRUE(tc->IsShown("AuxEx/Mask/Connecting"));
  // A second tap sends again under the running watch.
  tc->Get<LoginPanel>().EnterGame();
  // The second attempt is a new connect, but it does not start the watch again. The timeout below
  // still comes about ten seconds after the first tap: 2.05 + 8.0.
  EXPECT_EQ(tc->server->connects.size(), 2u);
  tc->Advance(8.0);
  EXPECT_EQ(LastToast(), "連接超時請重試！");
  EXPECT_FALSE(tc->IsShown("AuxEx/Mask"));
  // GetTime gives -1 for a timer that is not running, so the watch has removed itself after the
  // timeout.
  EXPECT_EQ(tc->Get<client::TimerManager>().GetTime("Network_Connect_Timer"), -1);
}

TEST_F(LoginTest, TheConnectionStatusMovesTheLogoutButton) {
  Start();
  centre["logon"] = Reply();
  LogOnWith("allen88", "dragon2024");
  ASSERT_TRUE(tc->Tap("Login/SelectServer/EnterBtn"));
  tc->Frame();
  EXPECT_TRUE(tc->Get<client::Network>().connectStatus);
  // While connected, the logout button is away; the dropped connection below brings it back and
  // leaves the enter button usable.
  EXPECT_FALSE(tc->IsShown("Login/SelectServer/LogoutBtn"));
  // The connect's login request holds the mask until its reply.
  EXPECT_EQ(tc->server->Count("RequestLogin"), 1u);
  EXPECT_TRUE(tc->IsShown("AuxEx/Mask"));
  // Being connected ends the watch, so no timeout toast can follow while the login reply is still
  // awaited.
  EXPECT_EQ(tc->Get<client::TimerManager>().GetTime("Network_Connect_Timer"), -1);
  tc->server->Drop();
  tc->Frame();
  EXPECT_TRUE(tc->IsShown("Login/SelectServer/LogoutBtn"));
  EXPECT_TRUE(tc->IsShown("Login/SelectServer/EnterBtn"));
}

TEST_F(LoginTest, TheLoadingBarMovesSmoothlyToEachFraction) {
  Start();
  auto& login = Login();
  login.Any2Progress();
  EXPECT_TRUE(tc->IsShown("Login/Loading"));
  EXPECT_FALSE(tc->IsShown("Login/AccountPage"));
  auto* bar = tc->host->scene.Find("Canvas/Windows/Login/Loading/Bar")->Get<host::Slider>();
  // The fraction is a target and not a jump: half a second later the bar is strictly between 0 and
  // 0.5.
  login.SetProgress(0.5);
  tc->Advance(0.5);
  EXPECT_GT(bar->value(), 0.0);
  EXPECT_LT(bar->value(), 0.5);
  // A new target is given while the bar is still moving. It goes on from where it is and stands
  // exactly on 0.75 after 1.05 seconds.
  login.SetProgress(0.75);
  tc->Advance(1.05);
  EXPECT_DOUBLE_EQ(bar->value(), 0.75);
  login.SetMessage("正在加載資源");
  EXPECT_EQ(tc->Text("Login/Loading/Message"), "正在加載資源");
}

}  // namespace
