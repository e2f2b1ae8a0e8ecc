// The publisher SDK bridge stand-in: channel flag, user record, logins, reports and analytics, all recorded.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/JsonFwd.h"

namespace host {

class Clock;
class LogSink;
class Random;
class Settings;

// One call the client made (host/services/SdkCall.h, for the tests that read them).
struct SdkCall;

// The answer of a channel login: success, then the channel's values (user id or error text, user name,
// token, ... in the order the channel gives them).
using SdkLoginCallback = std::function<void(bool success, const std::vector<std::string>& values)>;

// The store's answer to an approved sale, as the platform calls the client back: the amount text the
// sale was opened with, the store's receipt (opaque, a secret) and the sandbox flag of the build.
using SdkReceiptHandler =
    std::function<void(const Json& amount, const std::string& receipt, const Json& sandbox)>;

class MySDK {
public:
  // Settings: "sdk.loginFlag", "sdk.userInfo" (an object, optional), "sdk.channelId",
  // "sdk.exitDialog", "sdk.methods" (the optional methods this build offers), "sdk.typeName", and the
  // channel's part in a log-on: "sdk.loginResult" ({"success", "values"}: the answer to DoLogin and
  // AutomaticLogin) and "sdk.marovelQuery" (the query text the publisher bridge hands to the client).
  // The store: "sdk.store" ("approve": a sale is approved "sdk.storeDelay" seconds after DoPay, 1 when
  // unset; "cancel": the player backs out; anything else, "manual" included: the sale waits for
  // FinishPay), "sdk.sandbox" (handed with every receipt, false when unset). Both are read at each DoPay.
  // Receipts are drawn from `random`; without a clock an approved sale is answered at the next Poll.
  MySDK(LogSink& log, const Settings& settings, const Clock* clock = nullptr, Random* random = nullptr);
  ~MySDK();
  MySDK(const MySDK&) = delete;
  MySDK& operator=(const MySDK&) = delete;

  // The build's channel: "marovel", "overseas", or anything else for the account build.
  std::string loginFlag;
  // The user the channel already holds, if any.
  std::unique_ptr<Json> userInfo;

  // With "sdk.loginResult" set, the channel answers on the next frame (Poll) as that setting says; without
  // it the login waits for FinishLogin. The quick channel's automatic login answers the same way.
  void AutomaticLogin(SdkLoginCallback done = {});
  void DoLogin(std::string a, std::string b, std::string c, SdkLoginCallback done = {});
  void DoLogout();
  // The publisher bridge's call into the client once its own login is done (the client sets it): the
  // query text that identifies the user to the login centre. On the "marovel" build with
  // "sdk.marovelQuery" set, DoLogin ends in this call on the next frame.
  std::function<void(const std::string& query)> logOnMarovel;
  // Hands the publisher's query text to the client, as the bridge does; false when no one listens.
  bool DeliverMarovelLogOn(const std::string& query);
  // Once per frame: delivers the answers the settings asked for.
  void Poll();
  std::string GetChanelID();
  void ShowCenter();
  void ShowServiceCenter();
  bool IsChannelHasExitDialog();
  void DoExit();
  // Reports take their values in the order the caller documents (a JSON array, or an object).
  void SubmitLoginGameRole(Json args);
  void SetKeyDataLogin(Json args);
  void SetKeyDataCharge(Json args);
  void SetKeyDataVip(Json args);
  // The store payment; its outcome arrives later through the receipt callback and a server push. The
  // second argument is the amount as text, the one the receipt carries back.
  void DoPay(Json args);
  // Where the receipts of approved sales go (the client sets it); a receipt with no handler is dropped
  // with an error line.
  SdkReceiptHandler onReceipt;
  // Ends the oldest sale still open as the player does in the store: true approves it (a receipt is
  // handed), false cancels it. False when no sale is open.
  bool FinishPay(bool approved);
  std::size_t OpenSales() const { return sales_.size(); }
  // Hands the last receipt again, as a store does that was not told the purchase was taken; false when
  // there was none.
  bool RedeliverReceipt();

  // Analytics.
  void OnTDUse(std::string item, double count);
  void OnTDReward(double gems, std::string reason);
  void OnTDPurchase(std::string item, double count, double gems);
  void OnTDChargeRequest(std::string orderId, std::string amountText, double amount);
  void OnTDChargeSuccess(std::string orderId);
  void OnTDCustomEvent(std::string eventName, std::string jsonText);
  void OnTDBeginTask(std::string task);
  void OnTDCompleteTask(std::string task);
  void OnTDFailedTask(std::string task, std::string reason);

  // The capability probe: whether this build's bridge has a method of that name. Every probe is counted.
  bool HasMethod(std::string_view name);
  std::string TypeName();
  int MethodProbes() const { return methodProbes_; }
  int TypeProbes() const { return typeProbes_; }

  // What a test reads and drives. Only the newest calls are kept, in memory only; the log carries just
  // their names.
  const std::vector<SdkCall>& Calls() const { return calls_; }
  std::size_t CallCount(std::string_view name) const;
  const SdkCall* LastCall(std::string_view name) const;
  void ClearCalls();
  bool HasPendingLogin() const { return static_cast<bool>(pendingLogin_); }
  // Answers the last login asked for, as the channel would; false when none is waiting.
  bool FinishLogin(bool success, const std::vector<std::string>& values);
  void SetExitDialog(bool has) { exitDialog_ = has; }
  void SetMethods(std::set<std::string, std::less<>> optional) { optional_ = std::move(optional); }

  static constexpr std::string_view kOptionalMethods[] = {"SetKeyDataLogin", "SetKeyDataCharge",
                                                          "SetKeyDataVip"};

private:
  void Record(std::string name, Json args);
  struct Sale {
    std::string amount;
    std::optional<double> due;  // when an approving store answers (clock time); none: FinishPay ends it
  };
  struct Receipt;
  void Approve(const Sale& sale);
  void Deliver(const Receipt& r);
  // An optional method that this build lacks fails as the real bridge would: an error, no call.
  bool Offered(std::string_view name);

  LogSink& log_;
  const Settings& settings_;
  const Clock* clock_;
  Random* random_;
  std::vector<Sale> sales_;
  std::unique_ptr<Receipt> lastReceipt_;
  std::string channelId_;
  bool exitDialog_;
  std::string typeName_;
  std::set<std::string, std::less<>> optional_;
  std::vector<SdkCall> calls_;
  SdkLoginCallback pendingLogin_;
  // Answers from the settings, due on the next Poll.
  std::optional<std::pair<bool, std::vector<std::string>>> loginResult_;
  std::optional<std::string> marovelQuery_;
  bool answerDue_ = false;
  bool marovelDue_ = false;
  int methodProbes_ = 0;
  int typeProbes_ = 0;
};

}  // namespace host
