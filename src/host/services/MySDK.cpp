// The publisher SDK bridge stand-in.
#include "host/services/MySDK.h"

#include <algorithm>
#include <exception>

#include "host/core/Clock.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Recorder.h"
#include "host/services/SdkCall.h"
#include "host/services/Settings.h"

namespace host {

namespace {
// HasMethod answers true for these whatever "sdk.methods" says. The SetKeyData reports are left
// out because their presence depends on optional_; a new method that every build has must be added
// here, or the probe denies it.
constexpr std::string_view kAlwaysPresent[] = {"AutomaticLogin",
                                               "DoLogin",
                                               "DoLogout",
                                               "GetChanelID",
                                               "ShowCenter",
                                               "ShowServiceCenter",
                                               "IsChannelHasExitDialog",
                                               "DoExit",
                                               "SubmitLoginGameRole",
                                               "DoPay",
                                               "OnTDUse",
                                               "OnTDReward",
                                               "OnTDPurchase",
                                               "OnTDChargeRequest",
                                               "OnTDChargeSuccess",
                                               "OnTDCustomEvent",
                                               "OnTDBeginTask",
                                               "OnTDCompleteTask",
                                               "OnTDFailedTask"};
}  // namespace

// Defined here because it holds Json by value, which the header only forward-declares. The
// destructor is defaulted in this file for the same reason: the unique_ptr members need complete
// types to delete.
struct MySDK::Receipt {
  Json amount;
  std::string receipt;
  Json sandbox;
};

// Most settings are copied once here, but DoPay and Approve read the store's settings again
// through settings_, so `settings` must outlive this object.
MySDK::MySDK(LogSink& log, const Settings& settings, const Clock* clock, Random* random)
    : loginFlag(settings.GetString("sdk.loginFlag")),
      log_(log),
      settings_(settings),
      clock_(clock),
      random_(random),
      channelId_(settings.GetString("sdk.channelId", "0")),
      exitDialog_(settings.GetBool("sdk.exitDialog", false)),
      typeName_(settings.GetString("sdk.typeName", "MySDK")) {
  if (const Json* user = AsObject(settings.Find("sdk.userInfo"))) userInfo = std::make_unique<Json>(*user);
  // A list replaces the defaults entirely, so an empty one offers no optional method. A missing or
  // non-array setting offers all of kOptionalMethods.
  if (const Json* methods = AsArray(settings.Find("sdk.methods"))) {
    for (const Json& m : *methods) {
      if (auto name = AsString(&m)) optional_.insert(*name);
    }
  } else {
    for (std::string_view m : kOptionalMethods) optional_.insert(std::string(m));
  }
  if (const Json* result = AsObject(settings.Find("sdk.loginResult"))) {
    std::vector<std::string> values;
    if (const Json* list = AsArray(Field(*result, "values"))) {
      for (const Json& v : *list) {
        // Numbers are passed on as their JSON text, so 42 arrives as "42". Other kinds are
        // skipped, and later values move up: ["7", null, "x"] gives two values.
        if (auto text = AsString(&v))
          values.push_back(*text);
        else if (v.is_number())
          values.push_back(DumpJson(v));
      }
    }
    // A result without "success" counts as a failed login, but it is still an answer that Poll
    // will give.
    loginResult_.emplace(GetBool(*result, "success").value_or(false), std::move(values));
  }
  if (const Json* query = settings.Find("sdk.marovelQuery")) {
    if (auto text = AsString(query)) marovelQuery_ = *text;
  }
}

MySDK::~MySDK() = default;

void MySDK::ClearCalls() { calls_.clear(); }

void MySDK::Record(std::string name, Json args) {
  // Arguments may hold tokens or receipts: the log gets the name alone.
  log_.Log("sdk: " + name);
  // `name` is moved away here, so the log line has to come first.
  RecordCall(calls_, SdkCall{std::move(name), std::move(args)});
}

// Looks in optional_ directly rather than through HasMethod, so the probe count stays untouched. A
// refused report is not recorded either.
bool MySDK::Offered(std::string_view name) {
  if (optional_.count(name) != 0) return true;
  log_.LogError("sdk: " + typeName_ + " has no method " + std::string(name));
  return false;
}

void MySDK::AutomaticLogin(SdkLoginCallback done) {
  Record("AutomaticLogin", Json::array());
  // A newer login replaces a waiting one, whose callback is then never called.
  pendingLogin_ = std::move(done);
  answerDue_ = loginResult_.has_value();
}

void MySDK::DoLogin(std::string a, std::string b, std::string c, SdkLoginCallback done) {
  Record("DoLogin", Json::array({std::move(a), std::move(b), std::move(c)}));
  pendingLogin_ = std::move(done);
  if (loginFlag == "marovel") {
    // The publisher signs the user in, then hands its query text to the client.
    answerDue_ = marovelQuery_.has_value();
    marovelDue_ = marovelQuery_.has_value();
  } else {
    answerDue_ = loginResult_.has_value();
  }
}

bool MySDK::DeliverMarovelLogOn(const std::string& query) {
  if (!logOnMarovel) return false;
  // The copy keeps the running function alive if the handler assigns logOnMarovel anew. The result
  // below is true even when the handler threw, since someone was listening.
  auto call = logOnMarovel;
  try {
    call(query);
  } catch (const std::exception& e) {
    log_.LogError(std::string("sdk: marovel log-on failed: ") + e.what());
  } catch (...) {
    log_.LogError("sdk: marovel log-on failed");
  }
  return true;
}

void MySDK::Poll() {
  // Approving stores answer in the order the sales were opened, each at its time.
  const double now = clock_ ? clock_->RealtimeSinceStartup() : 0;
  // Only the front sale is looked at: one without a due time holds back those behind it until
  // FinishPay ends it.
  while (!sales_.empty() && sales_.front().due && *sales_.front().due <= now) {
    // Taken out of the queue before the receipt goes out, so a handler that calls DoPay or
    // FinishPay finds only the sales still open.
    const Sale sale = sales_.front();
    sales_.erase(sales_.begin());
    Approve(sale);
  }
  if (answerDue_) {
    // Cleared before the callback runs, so a login started from inside it can set the flag again
    // for the next Poll.
    answerDue_ = false;
    if (marovelDue_) {
      marovelDue_ = false;
      // The login callback gets a bare success first; what identifies the user follows in the
      // query. The query is delivered even when no callback was given.
      FinishLogin(true, {});
      DeliverMarovelLogOn(*marovelQuery_);
    } else if (loginResult_) {
      FinishLogin(loginResult_->first, loginResult_->second);
    }
  }
}

void MySDK::DoLogout() {
  Record("DoLogout", Json::array());
  // The channel no longer holds a signed-in user: the next start shows its login button.
  userInfo.reset();
}

std::string MySDK::GetChanelID() {
  Record("GetChanelID", Json::array());
  return channelId_;
}

void MySDK::ShowCenter() { Record("ShowCenter", Json::array()); }
void MySDK::ShowServiceCenter() { Record("ShowServiceCenter", Json::array()); }

bool MySDK::IsChannelHasExitDialog() {
  Record("IsChannelHasExitDialog", Json::array());
  return exitDialog_;
}

void MySDK::DoExit() { Record("DoExit", Json::array()); }

void MySDK::SubmitLoginGameRole(Json args) { Record("SubmitLoginGameRole", std::move(args)); }

void MySDK::SetKeyDataLogin(Json args) {
  if (Offered("SetKeyDataLogin")) Record("SetKeyDataLogin", std::move(args));
}
void MySDK::SetKeyDataCharge(Json args) {
  if (Offered("SetKeyDataCharge")) Record("SetKeyDataCharge", std::move(args));
}
void MySDK::SetKeyDataVip(Json args) {
  if (Offered("SetKeyDataVip")) Record("SetKeyDataVip", std::move(args));
}

void MySDK::DoPay(Json args) {
  Sale sale;
  // Must be read before `args` is moved into the record. Only index 1 counts: ["gems", 6] gives
  // "6", while a shorter array or an object leaves the amount empty.
  if (const Json* amount = args.is_array() && args.size() > 1 ? &args[1] : nullptr) {
    if (auto text = AsString(amount))
      sale.amount = *text;
    else if (amount->is_number())
      sale.amount = DumpJson(*amount);
  }
  Record("DoPay", std::move(args));
  const std::string store = settings_.GetString("sdk.store", "manual");
  // A cancelled sale never enters sales_, so no receipt can follow and FinishPay does not see it.
  if (store == "cancel") {
    log_.Log("sdk: the store sale was cancelled");
    return;
  }
  if (store == "approve") {
    double delay = 1;
    if (const Json* d = settings_.Find("sdk.storeDelay"); d && d->is_number()) delay = d->get<double>();
    // Written as a negation so that NaN, like a negative delay, becomes 0.
    if (!(delay >= 0)) delay = 0;
    sale.due = (clock_ ? clock_->RealtimeSinceStartup() : 0) + delay;
  }
  sales_.push_back(std::move(sale));
}

// Takes the front sale even if it has a due time, ending it early; Poll cannot answer it again.
bool MySDK::FinishPay(bool approved) {
  if (sales_.empty()) return false;
  const Sale sale = sales_.front();
  sales_.erase(sales_.begin());
  if (approved)
    Approve(sale);
  else
    log_.Log("sdk: the store sale was cancelled");
  return true;
}

void MySDK::Approve(const Sale& sale) {
  static constexpr char kHex[] = "0123456789abcdef";
  Receipt r{Json(sale.amount), std::string(), Json(false)};
  r.receipt.reserve(40);
  // Without a random source each receipt is the same text, beginning "07e5": the indexes are 0, 7,
  // 14, 21 % 16 = 5 and so on.
  for (int i = 0; i < 40; ++i) r.receipt += kHex[random_ ? random_->Range(0, 15) : (i * 7) % 16];
  // Read at approval, so a setting changed after DoPay still shows in the receipt.
  if (const Json* sandbox = settings_.Find("sdk.sandbox")) r.sandbox = *sandbox;
  // Stored before delivery, so RedeliverReceipt can hand it again even if no handler was set or
  // the handler threw.
  lastReceipt_ = std::make_unique<Receipt>(std::move(r));
  log_.Log("sdk: the store approved a sale");
  Deliver(*lastReceipt_);
}

bool MySDK::RedeliverReceipt() {
  if (!lastReceipt_) return false;
  log_.Log("sdk: the store hands its last receipt again");
  // A copy: the handler may start a sale that replaces the last receipt.
  const Receipt r = *lastReceipt_;
  Deliver(r);
  return true;
}

void MySDK::Deliver(const Receipt& r) {
  if (!onReceipt) {
    log_.LogError("sdk: a receipt came with no one to take it");
    return;
  }
  auto call = onReceipt;
  try {
    // An exception ends here, which lets Poll go on to the remaining sales and the login answer.
    call(r.amount, r.receipt, r.sandbox);
  } catch (const std::exception& e) {
    log_.LogError(std::string("sdk: the receipt handler failed: ") + e.what());
  } catch (...) {
    log_.LogError("sdk: the receipt handler failed");
  }
}

void MySDK::OnTDUse(std::string item, double count) {
  Record("OnTDUse", Json::array({std::move(item), count}));
}
void MySDK::OnTDReward(double gems, std::string reason) {
  Record("OnTDReward", Json::array({gems, std::move(reason)}));
}
void MySDK::OnTDPurchase(std::string item, double count, double gems) {
  Record("OnTDPurchase", Json::array({std::move(item), count, gems}));
}
void MySDK::OnTDChargeRequest(std::string orderId, std::string amountText, double amount) {
  Record("OnTDChargeRequest", Json::array({std::move(orderId), std::move(amountText), amount}));
}
void MySDK::OnTDChargeSuccess(std::string orderId) {
  Record("OnTDChargeSuccess", Json::array({std::move(orderId)}));
}
void MySDK::OnTDCustomEvent(std::string eventName, std::string jsonText) {
  Record("OnTDCustomEvent", Json::array({std::move(eventName), std::move(jsonText)}));
}
void MySDK::OnTDBeginTask(std::string task) { Record("OnTDBeginTask", Json::array({std::move(task)})); }
void MySDK::OnTDCompleteTask(std::string task) { Record("OnTDCompleteTask", Json::array({std::move(task)})); }
void MySDK::OnTDFailedTask(std::string task, std::string reason) {
  Record("OnTDFailedTask", Json::array({std::move(task), std::move(reason)}));
}

bool MySDK::HasMethod(std::string_view name) {
  ++methodProbes_;
  if (optional_.count(name) != 0) return true;
  return std::find(std::begin(kAlwaysPresent), std::end(kAlwaysPresent), name) != std::end(kAlwaysPresent);
}

std::string MySDK::TypeName() {
  ++typeProbes_;
  return typeName_;
}

// Counts among the calls still kept, so dropped or cleared ones are missing from the total.
std::size_t MySDK::CallCount(std::string_view name) const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [&](const SdkCall& c) { return c.name == name; }));
}

// Searches from the newest call back. The pointer leads into calls_, so use it before the next
// recorded call or ClearCalls.
const SdkCall* MySDK::LastCall(std::string_view name) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
    if (it->name == name) return &*it;
  }
  return nullptr;
}

bool MySDK::FinishLogin(bool success, const std::vector<std::string>& values) {
  if (!pendingLogin_) return false;
  SdkLoginCallback done = std::move(pendingLogin_);
  // Emptied before the call, since a moved-from std::function has no defined content. A login the
  // callback starts is thus kept as the new pending one.
  pendingLogin_ = nullptr;
  // The answer comes from the platform: nothing the client throws may cross back into it.
  try {
    done(success, values);
  } catch (const std::exception& e) {
    log_.LogError(std::string("sdk: login callback failed: ") + e.what());
  } catch (...) {
    log_.LogError("sdk: login callback failed");
  }
  return true;
}

}  // namespace host
