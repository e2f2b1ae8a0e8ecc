// The login screen.
#include "client/view/login/LoginPanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/Watch.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/home/Open.h"
#include "client/view/login/RoleselectPanel.h"
#include "client/view/stage/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Text.h"
#include "host/net/HostNetwork.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostAudio.h"
#include "host/services/HostConstants.h"
#include "host/services/HostPanels.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"
#include "host/services/HostUtil.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

constexpr std::string_view kIconBundle = "ui_login";
constexpr std::string_view kCellBundle = "login";
// The order is fixed: StatusIcon picks by index, 0 for a new server, 1 for maintenance and 2 for
// everything else, and Awake loads the sprites in this same order.
constexpr std::array<std::string_view, 3> kStatusIcons{"圖標_新服", "圖標_維護", "圖標_爆滿"};
constexpr std::string_view kNew = "新服";
constexpr std::string_view kMaintenance = "維護";
constexpr std::string_view kLoadingPanel = "Canvas/Windows/LoadingPanel";
// The two failure texts: the account and publisher ways write a plain comma, the overseas ways a
// full-width one.
constexpr std::string_view kFailedPlain = "網絡連接失敗,請重試";
constexpr std::string_view kFailedWide = "網絡連接失敗，請重試";
constexpr std::string_view kNoNetwork = "請檢測網絡是否可用！";
// A log line carries at most this much of an answer.
constexpr std::size_t kAnswerLogBytes = 1024;

// A field whose node is gone reads as an empty string, so TakeCredentials reports it just like a
// field left blank.
std::string FieldText(const host::Ref<host::InputField>& field) {
  const host::InputField* f = field.get();
  return f ? f->text : std::string();
}

// Only the bytes A to Z are shifted, so "Ab1" becomes "ab1" and the bytes of multi-byte characters
// pass through unchanged, whatever the locale.
std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Overwrites a text that held a secret before it is let go.
void Wipe(std::string& secret) {
  // The characters are overwritten first because clear alone only sets the length to zero and
  // would leave them in the buffer.
  std::fill(secret.begin(), secret.end(), '\0');
  secret.clear();
}

// A password held for the protected store until its request is answered; overwritten when let go.
struct HeldSecret {
  explicit HeldSecret(std::string s) : text(std::move(s)) {}
  ~HeldSecret() { Wipe(text); }
  // Copying is off so that one object owns the text; the callbacks share it through a shared_ptr,
  // and the last one released runs the destructor.
  HeldSecret(const HeldSecret&) = delete;
  HeldSecret& operator=(const HeldSecret&) = delete;
  std::string text;
};

// An answer for the log: cut, and without control characters that could forge lines.
std::string ForLog(std::string_view text) {
  std::string out;
  // Lengths are in bytes: a 3000-byte answer logs its first 1024 bytes and then "... (3000
  // bytes)", and the extra 32 reserved below leave room for that suffix.
  const std::size_t keep = std::min(text.size(), kAnswerLogBytes);
  out.reserve(keep + 32);
  for (std::size_t i = 0; i < keep; ++i) {
    // The cast matters where char is signed: bytes of 0x80 and above would be negative, fall under
    // 0x20 and turn all Chinese text into spaces.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    out.push_back(c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c));
  }
  if (keep < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

// A channel may answer with fewer values than its handler takes; the absent ones become empty
// strings instead of a read past the end.
std::string ValueAt(const std::vector<std::string>& values, std::size_t i) {
  return i < values.size() ? values[i] : std::string();
}

}  // namespace

LoginPanel::LoginPanel(Client& c) : Screen(c, "Login") {
  // The publisher bridge calls in here once its own login is done.
  host.sdk.logOnMarovel = [this](const std::string& query) { LogOnMarovel(query); };
  // This is registered at construction, before Awake has bound any node, which is why
  // ReceiveConnectStatus checks alive_ itself.
  host.hub.Listen<LoginConnectStatus>(
      life, [this](const LoginConnectStatus& e) { ReceiveConnectStatus(e.connected); });
}

// The hook holds a bare this with no life token, so it has to be unset here or the bridge would
// call into a destroyed panel.
LoginPanel::~LoginPanel() { host.sdk.logOnMarovel = nullptr; }

// Each account has its own entry, for example "LoginInfos/anna1" for "anna1". Prefill and
// StoreLoginPreference must both build the key here, or a saved password would not be found again.
std::string LoginPanel::CredentialKey(std::string_view account) {
  return "LoginInfos/" + std::string(account);
}

// ---------------------------------------------------------------------------------------------------
// The panel's life

void LoginPanel::Awake(host::Node& root) {
  // From here until OnDestroy, connect events may touch the nodes.
  alive_ = true;
  host::Binder b(root);
  Nodes& n = n_;
  n.root = host::NodeRef(root);
  n.accountPage = b.Require("AccountPage");
  n.account = b.Require<host::InputField>("AccountPage/Account");
  n.password = b.Require<host::InputField>("AccountPage/Password");
  b.Tap("AccountPage/LogOnBtn", [this](host::Node&) { OnClickLogOn(); });
  b.Tap("AccountPage/RegisterBtn", [this](host::Node&) { Log2Register(); });
  n.registerPage = b.Require("RegisterPage");
  n.registerAccount = b.Require<host::InputField>("RegisterPage/Account");
  n.registerPassword = b.Require<host::InputField>("RegisterPage/Password");
  b.Tap(
      "RegisterPage/BackBtn", [this](host::Node&) { Register2Log(); }, host::ClickKind::Back);
  b.Tap("RegisterPage/RegisterBtn", [this](host::Node&) { OnClickRegister(); });
  n.userCenter = b.Tap("UserCenterBtn", [this](host::Node&) { OnUserCenterClick(); });
  n.serviceCenter = b.Tap("ServiceCenterBtn", [this](host::Node&) { OnHelperClick(); });
  n.sdkLogOn = b.Tap("SdkLogOnBtn", [this](host::Node&) { OnThirdLogOn(); });
  n.selectServer = b.Require("SelectServer");
  b.Tap("SelectServer/EnterBtn", [this](host::Node&) { EnterGame(); });
  n.logout = b.Tap("SelectServer/LogoutBtn", [this](host::Node&) { OnThirdLogOut(); });
  b.Tap("SelectServer/ServerBtn", [this](host::Node&) { OnSelectServerClick(); });
  n.serverName = b.Require<host::Text>("SelectServer/ServerBtn/Name");
  n.serverStatus = b.Require("SelectServer/ServerBtn/Status");
  // The image handle is not kept; ShowSelectServer fetches it from the status node when it sets
  // the icon.
  b.Require<host::Image>("SelectServer/ServerBtn/Status");
  n.serverList = b.Require("ServerList");
  b.Tap(
      "ServerList/Background", [this](host::Node&) { OncancleSecectClick(); }, host::ClickKind::Back);
  n.myServers = b.Require("ServerList/MyServers");
  n.myList = b.Require("ServerList/MyServers/List");
  b.Require<host::ScrollView>("ServerList/MyServers/List");
  n.allServers = b.Require("ServerList/AllServers");
  n.allList = b.Require("ServerList/AllServers/List");
  b.Require<host::ScrollView>("ServerList/AllServers/List");
  n.reloadGroup = b.Require("ReloadGroup");
  b.Tap("ReloadGroup/ReloadBtn", [this](host::Node&) { OnReloadBulletinClick(); });
  b.Tap("ReloadGroup/QuitBtn", [this](host::Node&) { OnQuitGameClick(); });
  n.loading = b.Require("Loading");
  n.bar = b.Require("Loading/Bar");
  b.Require<host::Slider>("Loading/Bar");
  n.message = b.Require<host::Text>("Loading/Message");
  n.version = b.Require<host::Text>("VersionText");
  n.resVersion = b.Require<host::Text>("ResVersionText");
  SetText(n.version, "Ver: " + host.util.GetString("PubVersion", "0"));
  SetText(n.resVersion, host.util.GetString("ResVersion", "0"));

  if (host.audio.CanPlayBackSound()) {
    host.audio.OpenSounds();
    host.audio.Init("登錄音樂");
  } else {
    host.audio.CloseSounds();
  }

  for (std::size_t i = 0; i < kStatusIcons.size(); ++i)
    statusIcons_[i] = host.resources.LoadSpriteFromBundle(kIconBundle, kStatusIcons[i]);
  // The row template is taken out before its bundle is unloaded, and serverItem_ keeps it for both
  // server lists. Without it StartList hides the list instead of filling it.
  serverItem_ = host.resources.LoadAssetFromBundle(kCellBundle, "ServerItem");
  host.resources.UnloadAssetBundle(kCellBundle);
}

void LoginPanel::Start() {
  // This panel lies outside the login screen's own tree, so it is looked up by its full path, and
  // its absence is normal.
  if (host::Node* loading = host.scene.Find(kLoadingPanel)) host.scene.Destroy(*loading);
}

void LoginPanel::OnEnable() {
  // The fields are filled first, because ReadBulletin goes on to show the login page. Both steps
  // run again each time the panel is enabled.
  Prefill();
  ReadBulletin();
}

void LoginPanel::OnDestroy() {
  // Clearing the flag makes later connect events return early; the sprites and the row template
  // are let go with it.
  alive_ = false;
  statusIcons_ = {};
  serverItem_.reset();
}

void LoginPanel::Prefill() {
  // The JSON saved here names the last account, while its password is kept apart in the protected
  // store under CredentialKey. With nothing saved, or text that is not a JSON object, both fields
  // stay empty.
  const std::string saved = host.util.GetString("LoginInfos", "");
  if (saved.empty()) {
    host.log.Log("第一次登錄，基本登錄信息不存在!");
    return;
  }
  const auto info = host::ParseJson(saved);
  if (!info || !info->is_object()) {
    host.log.LogWarning("LoginPanel: the saved login is not readable; the fields stay empty");
    return;
  }
  const auto account = host::GetString(*info, "Account");
  LoginInfo.Account = account.value_or("");
  std::optional<std::string> password;
  if (account) password = host.util.LoadCredential(CredentialKey(*account));
  if (const auto legacy = host::GetString(*info, "Passwd")) {
    // An older client kept the password beside the account: move it to the protected store once.
    std::string moved = *legacy;
    // A password already in the protected store wins over the old one: with "b" in the store and
    // "a" in the JSON, "b" stays. Either way password holds a value after this line, which the
    // save below relies on.
    if (!password) password = moved;
    if (account) host.util.SaveCredential(CredentialKey(*account), *password);
    // Only the "Passwd" entry is removed and other entries survive. The next Prefill then no
    // longer enters this branch.
    host::Json rewritten = *info;
    rewritten.erase("Passwd");
    host.util.SetString("LoginInfos", host::DumpJson(rewritten), true);
    Wipe(moved);
    host.log.Log("LoginPanel: the saved password moved to the protected store");
  }
  if (account && password) FillLogOn(*account, *password);
  // By now the input field has its own copy, so the local one can be overwritten.
  if (password) Wipe(*password);
}

// ---------------------------------------------------------------------------------------------------
// Login pages

void LoginPanel::ShowLogonPage() {
  // The choice rests on loginFlag and bundleId, which ReadBulletinRoutine must have set before
  // this runs. The overseas branch also sets channelFlag, and OnChannelLogIn later uses it to
  // decide how to read the channel's answer.
  auto& version = client.Get<GameVersion>();
  if (version.loginFlag == "marovel") {
    ShowMarovelPage();
  } else if (version.loginFlag == "overseas") {
    if (version.bundleId == host.constants.PartnerBundleId()) {
      version.channelFlag = "pestrin";
      ShowOverSeasSDKPage();
    } else {
      version.channelFlag = "quick";
      // If the SDK already holds a user, the login starts by itself; otherwise the player gets the
      // button.
      ShowQuickSDKPage(host.sdk.userInfo != nullptr);
    }
  } else {
    ShowDefaultPage();
  }
}

void LoginPanel::ShowDefaultPage() { SetShown(n_.accountPage, true); }

void LoginPanel::ShowMarovelPage() { SetShown(n_.sdkLogOn, true); }

void LoginPanel::ShowOverSeasSDKPage() { SetShown(n_.sdkLogOn, true); }

void LoginPanel::ShowQuickSDKPage(bool automatic) {
  if (automatic) {
    // The button goes away while the automatic login runs, so that a tap cannot start a second one
    // beside it.
    SetShown(n_.sdkLogOn, false);
    // The bridge answers with the channel's result, as a tap on the button would.
    host.sdk.AutomaticLogin(
        [this, token = life.Token()](bool success, const std::vector<std::string>& values) {
          // The answer may come after the panel is gone; the token tells this without touching
          // this.
          if (!token.expired()) OnChannelLogIn(success, values);
        });
    return;
  }
  SetShown(n_.sdkLogOn, true);
}

void LoginPanel::FillLogOn(std::optional<std::string_view> account,
                           std::optional<std::string_view> password) {
  // It is both or neither: with one value missing, the fields keep what they hold.
  if (!account || !password) return;
  if (host::InputField* a = n_.account.get()) a->text = std::string(*account);
  if (host::InputField* p = n_.password.get()) p->text = std::string(*password);
}

void LoginPanel::Log2Register() {
  SetShown(n_.registerPage, true);
  SetShown(n_.accountPage, false);
}

void LoginPanel::Register2Log() {
  SetShown(n_.registerPage, false);
  SetShown(n_.accountPage, true);
}

// ---------------------------------------------------------------------------------------------------
// Accounts

bool LoginPanel::CheckAccount(std::string_view account) {
  Overlay& aux = client.overlay();
  // The length comes first, so the later tests never see an empty text, for which all_of would
  // answer true. "ab1" fails here, "__ann" fails on its start, "12345" fails as all digits, and
  // "a1234" passes.
  if (account.size() < 4) {
    aux.Toast("賬號長度不足4位");
    return false;
  }
  if (account.substr(0, 2) == "__") {
    aux.Toast("賬號不能以雙下劃線開頭");
    return false;
  }
  if (std::all_of(account.begin(), account.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    aux.Toast("賬號不能全是數字");
    return false;
  }
  return true;
}

bool LoginPanel::CheckPassword(std::string_view password) {
  if (password.size() < 4) {
    client.overlay().Toast("密碼長度不足4位");
    return false;
  }
  return true;
}

void LoginPanel::OnClickLogOn() {
  // TakeCredentials leaves the checked pair in GameUser, and LogOn takes it from there; the
  // register button works the same way with its own fields.
  if (TakeCredentials(n_.account, n_.password, "LoginPanel Click Log On: ")) LogOn();
}

void LoginPanel::OnClickRegister() {
  if (TakeCredentials(n_.registerAccount, n_.registerPassword, "Register: ")) Register();
}

bool LoginPanel::TakeCredentials(const host::Ref<host::InputField>& accountField,
                                 const host::Ref<host::InputField>& passwordField, std::string_view logLine) {
  // On success the pair sits in GameUser and the result is true. On failure the player has already
  // seen a toast, GameUser is unchanged, and the local password is wiped before the return.
  std::string account = Trim(FieldText(accountField));
  std::string password = Trim(FieldText(passwordField));
  if (account.empty() || password.empty()) {
    client.overlay().Toast("賬號或密碼不能為空");
    Wipe(password);
    return false;
  }
  // Only the account is written to the log, never the password.
  host.log.Log(std::string(logLine) + account);
  if (!CheckAccount(account) || !CheckPassword(password)) {
    Wipe(password);
    return false;
  }
  auto& user = client.Get<GameUser>();
  // Both are lowered before sending and storing, so "Anna1" with "PassWord" goes out as "anna1"
  // with "password". Prefill later shows the lowered form, and the store's key uses it too.
  user.Account = LowerAscii(account);
  user.Passwd = LowerAscii(password);
  Wipe(password);
  return true;
}

void LoginPanel::LogOn() {
  auto& user = client.Get<GameUser>();
  // The password lives on only in the request and, until its answer, for the protected store.
  auto secret = std::make_shared<HeldSecret>(std::move(user.Passwd));
  // A moved-from string may still hold its characters, above all a short one stored inside the
  // object, so the source is wiped as well. This comes before the early returns below, so GameUser
  // keeps no password even when nothing is sent.
  Wipe(user.Passwd);
  // One guarded login runs at a time, and further taps are dropped silently. Send sets the flag
  // and its answer clears it.
  if (logging) return;
  if (!host.util.NetAvailable()) {
    client.overlay().Toast(kNoNetwork);
    return;
  }
  // The account is copied because the answer arrives later, when GameUser may already hold another
  // one.
  const std::string account = user.Account;
  Way way{kFailedPlain, true, true, false, false};
  Send(
      protocol::centre::kLogOn,
      protocol::centre::AccountQuery(account, secret->text, client.Get<GameVersion>().bundleId), way,
      [this, account, secret](const protocol::centre::LoginCentreReply&) {
        // This runs only on a reply that is ok, so a mistyped password never replaces the saved
        // one.
        StoreLoginPreference(account, secret->text);
      },
      true, true);
}

void LoginPanel::Register() {
  auto& user = client.Get<GameUser>();
  // The secret sits behind a shared_ptr because std::function needs a copyable callback and
  // HeldSecret cannot be copied.
  auto secret = std::make_shared<HeldSecret>(std::move(user.Passwd));
  Wipe(user.Passwd);
  const std::string account = user.Account;
  host.log.Log("RequestUrl: [" + centreAddress_ + std::string(protocol::centre::kRegister) + "]");
  Way way{kFailedPlain, true, true, false, false};
  Send(
      protocol::centre::kRegister,
      protocol::centre::AccountQuery(account, secret->text, client.Get<GameVersion>().bundleId), way,
      [this, account, secret](const protocol::centre::LoginCentreReply&) {
        // A successful registration is stored like a log-on and goes on to the server page, so the
        // new player need not log on separately. Its answer, unlike a log-on's, is kept out of the
        // log.
        StoreLoginPreference(account, secret->text);
      },
      false, false);
}

void LoginPanel::StoreLoginPreference(const std::string& account, std::string& password) {
  LoginInfo.Account = account;
  // The saved JSON is replaced as a whole and holds the account alone; the password goes only to
  // the protected store.
  host::Json info = host::Json::object();
  info["Account"] = account;
  host.util.SetString("LoginInfos", host::DumpJson(info), true);
  // A failed save is logged and nothing more: the login itself still goes through.
  if (!host.util.SaveCredential(CredentialKey(account), password))
    host.log.LogError("LoginPanel: the password could not be kept in the protected store");
  // This empties the caller's HeldSecret itself, since the text is passed by reference, so the
  // secret is gone as soon as it is stored.
  Wipe(password);
}

bool LoginPanel::Send(std::string_view path, std::string query, Way way,
                      std::function<void(const protocol::centre::LoginCentreReply&)> done, bool guarded,
                      bool logAnswer) {
  // The address is tested again right before use, because the query may carry a password. On
  // refusal the player sees the ordinary failure text and the log gives the reason.
  if (centreRefused_ || !protocol::centre::IsCentreAddressAllowed(centreAddress_)) {
    host.log.LogError(
        "LoginPanel: the login-centre address is refused (https, or http to this machine only); " +
        std::string(path) + " not sent");
    Wipe(query);
    client.overlay().Toast(way.failure);
    return false;
  }
  std::string url = protocol::centre::Url(centreAddress_, path, query);
  Wipe(query);
  // The guard goes up before the request starts: if the answer came within the call, setting it
  // afterwards would leave it up and block later logins.
  if (guarded) logging = true;
  host.network->HttpRead(url, [this, token = life.Token(), way, done = std::move(done), guarded,
                               logAnswer](std::optional<std::string> page) {
    // This has to be the first step, since everything after it uses members of the panel.
    if (token.expired()) return;
    // Every outcome ends the guard: an answer, a failure, a time-out (an empty answer), a broken reply.
    if (guarded) logging = false;
    OnAnswer(page, way, done, logAnswer);
  });
  // The URL contains the whole query, so it is overwritten too. A result of true means that the
  // request was started, not that the login succeeded.
  Wipe(url);
  return true;
}

void LoginPanel::OnAnswer(const std::optional<std::string>& page, const Way& way,
                          const std::function<void(const protocol::centre::LoginCentreReply&)>& done,
                          bool logAnswer) {
  if (logAnswer) host.log.Log("HttpRead result:" + ForLog(page.value_or("")));
  Overlay& aux = client.overlay();
  std::vector<std::string> problems;
  // A missing or empty page is not decoded and ends in the way's failure toast. A page that came
  // but does not decode shows the same toast and also leaves an error in the log.
  const auto reply =
      page && !page->empty() ? protocol::centre::LoginCentreReply::Decode(*page, problems) : std::nullopt;
  if (!reply) {
    if (page && !page->empty())
      host.log.LogError("LoginPanel: the login centre's answer is not a reply with err");
    aux.Toast(way.failure);
    return;
  }
  // These are parts of the reply that were left out in decoding; they do not stop the login.
  for (const auto& p : problems) host.log.LogError("LoginPanel: login-centre reply: " + p + "; left out");
  if (!reply->ok) {
    // The centre's own words are preferred, and the way's text stands in when it gave none.
    aux.Toast(reply->hasResult ? std::string_view(reply->result) : way.failure);
    return;
  }
  // The channel logins pass no callback, and calling an empty std::function would throw.
  if (done) done(*reply);
  Succeeded(*reply, way);
}

void LoginPanel::Succeeded(const protocol::centre::LoginCentreReply& reply, const Way& way) {
  // The servers must come first, because ShowSelectServer displays the curServer chosen there.
  InitServers(reply);
  ShowSelectServer(way.showLogout);
  if (way.hidePages) {
    SetShown(n_.accountPage, false);
    SetShown(n_.registerPage, false);
  }
  if (way.hideSdkButton) SetShown(n_.sdkLogOn, false);
  if (way.showCentres) {
    SetShown(n_.userCenter, true);
    SetShown(n_.serviceCenter, true);
  }
}

// ---------------------------------------------------------------------------------------------------
// Channel SDK logins

void LoginPanel::OnChannelLogIn(bool success, const std::vector<std::string>& values) {
  // The channels order their values differently: pestrin's handler takes four and the other three.
  // In both, the first value is the user on success and the error text on failure.
  const auto& version = client.Get<GameVersion>();
  if (version.channelFlag == "pestrin")
    OnOverseasSDKLogOn(success, ValueAt(values, 0), ValueAt(values, 1), ValueAt(values, 2),
                       ValueAt(values, 3));
  else
    OnQuickSDKLogOn(success, ValueAt(values, 0), ValueAt(values, 1), ValueAt(values, 2));
}

void LoginPanel::OnThirdLogOn() {
  const auto& version = client.Get<GameVersion>();
  if (version.loginFlag == "marovel") {
    // The publisher answers through the bridge (LogOnMarovel), not through this callback.
    host.sdk.DoLogin("", "", "", [](bool, const std::vector<std::string>&) {});
  } else if (version.loginFlag == "overseas") {
    host.sdk.DoLogin("", "", "",
                     [this, token = life.Token()](bool success, const std::vector<std::string>& values) {
                       if (!token.expired()) OnChannelLogIn(success, values);
                     });
  } else {
    // The default login has no channel SDK, so an unexpected flag here is logged and nothing is
    // started.
    host.log.LogError("OnThirdLogOn loginFlag:" + version.loginFlag);
  }
}

void LoginPanel::OnThirdLogOut() {
  const auto& version = client.Get<GameVersion>();
  if (version.loginFlag == "marovel") {
    host.sdk.DoLogout();
    return;
  }
  // Every other build shares the settings popup's logout, which knows the channel's way.
  SettingExPanelOnLogOutClick(client);
}

void LoginPanel::LogOnMarovel(std::string_view sdkQuery) {
  // The bridge decides when this is called, so a call arriving during a running login is dropped
  // here.
  if (logging) return;
  host.log.Log("marovel url:" + centreAddress_ + std::string(protocol::centre::kLogOnMarovel));
  if (!host.util.NetAvailable()) {
    client.overlay().Toast(kNoNetwork);
    return;
  }
  Way way{kFailedPlain, false, false, true, true};
  Send(protocol::centre::kLogOnMarovel,
       protocol::centre::MarovelQuery(sdkQuery, client.Get<GameVersion>().bundleId), way, {}, true, true);
}

void LoginPanel::OnQuickSDKLogOn(bool success, std::string_view uidOrError, std::string_view userName,
                                 std::string_view token) {
  Overlay& aux = client.overlay();
  if (!success) {
    // On failure the first value is no uid but the channel's message, and it is shown as it came.
    aux.Toast("登錄失敗:" + std::string(uidOrError));
    return;
  }
  if (!host.util.NetAvailable()) {
    aux.Toast(kNoNetwork);
    return;
  }
  const auto& version = client.Get<GameVersion>();
  const std::string channel = host.sdk.GetChanelID();
  // The uid and name are logged, but the token is left out.
  host.log.Log("quick log on uid:" + std::string(uidOrError) + " name:" + std::string(userName) +
               " version:" + version.version + " bundle:" + version.bundleId + " ccode:" + channel);
  Way way{kFailedWide, false, false, true, false};
  Send(protocol::centre::kLogOnQuick,
       protocol::centre::QuickQuery(uidOrError, token, version.version, version.bundleId, channel), way, {},
       false, true);
}

// The third value is accepted to match the channel's order but not used; the app id comes from the
// fourth.
void LoginPanel::OnOverseasSDKLogOn(bool success, std::string_view userOrError, std::string_view token,
                                    std::string_view, std::string_view appId) {
  Overlay& aux = client.overlay();
  if (!success) {
    aux.Toast("登錄失敗:" + std::string(userOrError));
    return;
  }
  if (!host.util.NetAvailable()) {
    aux.Toast(kNoNetwork);
    return;
  }
  const auto& version = client.Get<GameVersion>();
  Way way{kFailedWide, false, false, true, false};
  Send(protocol::centre::kLogOnOverseas,
       protocol::centre::OverseasQuery(userOrError, token, appId, version.version, version.bundleId), way, {},
       false, true);
}

// ---------------------------------------------------------------------------------------------------
// The bulletin

void LoginPanel::ReadBulletin() { host.coroutines.Start(life, ReadBulletinRoutine()); }

host::Coroutine LoginPanel::ReadBulletinRoutine() {
  auto& version = client.Get<GameVersion>();
  // These three must be set before ShowLogonPage, which branches on them, and before any login
  // query is built from them.
  version.bundleId = host.constants.BundleId();
  version.version = host.constants.AppVersion();
  version.loginFlag = host.sdk.loginFlag;

  std::vector<std::string> parts;
  const std::string& setting = host.constants.CenterUrl();
  // The setting is split at semicolons and empty pieces are skipped: "a;;b" gives "a" and "b".
  // With no semicolon left, find returns npos, min turns that into the length, and at then passes
  // the end and stops the loop.
  for (std::size_t at = 0; at <= setting.size();) {
    const auto end = std::min(setting.find(';', at), setting.size());
    if (end > at) parts.push_back(setting.substr(at, end - at));
    at = end + 1;
  }
  // The first piece is the login centre. The second, if present, is the bulletin page, which the
  // publisher's build takes from its own constant instead.
  centreAddress_ = parts.empty() ? std::string() : parts[0];
  centreRefused_ = !protocol::centre::IsCentreAddressAllowed(centreAddress_);
  if (centreRefused_)
    host.log.LogError(
        "LoginPanel: the login-centre address is refused: it must be https, or http to this machine");

  std::string bulletin;
  if (version.loginFlag == "marovel")
    bulletin = host.constants.PublisherBulletinUrl();
  else
    bulletin = parts.size() > 1 ? parts[1] : host.constants.BulletinUrl();
  // The changing number makes the address differ between reads, so a cache is unlikely to answer
  // with an old bulletin.
  bulletin += "?v=" + host::FormatNumber(host.random.Range(1, 10000));

  // The login page is shown before the wait below, so a slow or failed bulletin does not hold up
  // logging in.
  ShowLogonPage();
  version.payFlag = "default";
  version.webUrl = centreAddress_;

  // The log names the page, never a query.
  const std::string named = bulletin.substr(0, bulletin.find('?'));
  host.log.Log("讀取公告:" + named);
  const auto page = co_await host::WaitForWeb(host.network->Fetch(bulletin));
  if (!page) {
    host.log.Log("沒有獲取到公告 url:" + named);
    co_return;
  }
  // The one server text that is no JSON, so nothing else has checked it is text.
  std::string text = host::RepairUtf8(*page);
  // Everything from the first "ver:" on is cut, so "Hello ver:12" is shown as "Hello ".
  if (const auto cut = text.find("ver:"); cut != std::string::npos) text.resize(cut);
  if (host.constants.AppStoreCheck()) {
    // This flag reaches further than the bulletin: InitServers then presets the lowest server id,
    // and OnSelectServerClick no longer opens the list.
    version.check = true;
    client.Get<Parser>().Reload();
  } else {
    AuxExPanelShowBulletin(client, text);
  }
}

// ---------------------------------------------------------------------------------------------------
// The server lists

void LoginPanel::InitServers(const protocol::centre::LoginCentreReply& reply) {
  // The lists are rebuilt on each successful login. The entries are fresh copies of the reply's,
  // so the name decoration below is applied once per entry.
  serversList.clear();
  relatesList.clear();
  for (const auto& s : reply.servers)
    serversList.push_back(std::make_shared<protocol::centre::ServerEntry>(s));
  for (const auto& r : reply.relates) relatesList.push_back({r.server, nullptr});
  // The earlier choice is not touched here, so the server page shows that one, or the
  // unknown-server text if there was none.
  if (serversList.empty()) {
    client.overlay().Toast("連接異常");
    return;
  }
  std::size_t matched = 0;
  for (const auto& entry : serversList) {
    // Server 12 named "Foo" becomes "[ 12區 Foo ]"; GetNameByServerId returns this decorated form.
    entry->name = "[ " + host::FormatNumber(entry->id) + "區 " + entry->name + " ]";
    if (!protocol::centre::IsServerAddress(entry->host)) {
      // The server stays in the lists, but StatusIcon shows it as under maintenance and EnterGame
      // refuses it.
      entry->hostOk = false;
      host.log.LogError("LoginPanel: server " + host::FormatNumber(entry->id) +
                        " has no usable host:port; shown as under maintenance");
    }
    if (matched >= relatesList.size()) continue;
    for (auto& relate : relatesList) {
      // An entry fills at most one relation, and a filled one is not overwritten by a later entry
      // with the same id. Relations without a match keep a null serverInfo, and their cells are
      // hidden.
      if (relate.server == entry->id && !relate.serverInfo) {
        relate.serverInfo = entry;
        ++matched;
        break;
      }
    }
  }
  // The highest id comes first: 3, 9, 5 becomes 9, 5, 3. The relations share the entries by
  // pointer, so sorting does not disturb them.
  std::stable_sort(serversList.begin(), serversList.end(),
                   [](const auto& a, const auto& b) { return a->id > b->id; });

  const bool review = client.Get<GameVersion>().check;
  std::shared_ptr<protocol::centre::ServerEntry> preset;
  if (reply.last && *reply.last != 0) {
    for (const auto& relate : relatesList) {
      if (relate.serverInfo && relate.serverInfo->id == *reply.last) {
        preset = relate.serverInfo;
        break;
      }
    }
  }
  if (!preset) {
    // A last of 0 passes without a log line and simply has no preset. An error is logged when last
    // is missing, or when it names a server that no relation was matched to.
    if (!reply.last || *reply.last != 0) host.log.LogError("未找到上次登錄的服務器，last:" + reply.lastText);
    // After the sort, front is the highest id and back the lowest; the list is not empty at this
    // point.
    preset = review ? serversList.back() : serversList.front();
  }
  // This is a copy, so the choice survives a later rebuilding of the lists.
  curServer = *preset;
  hasCurServer = true;
}

host::Sprite LoginPanel::StatusIcon(const protocol::centre::ServerEntry& entry) const {
  // An unusable address outranks the status text, so even a new server gets the maintenance icon.
  // A status that is neither new nor maintenance falls through to the last icon.
  if (!entry.hostOk || entry.status == kMaintenance) return statusIcons_[1];
  if (entry.status == kNew) return statusIcons_[0];
  return statusIcons_[2];
}

void LoginPanel::ShowSelectServer(std::optional<bool> showLogout) {
  if (hasCurServer) {
    SetText(n_.serverName, curServer.name);
    if (host::Node* status = n_.serverStatus.get()) {
      if (auto* image = status->Get<host::Image>()) image->sprite = StatusIcon(curServer);
      status->SetActive(true);
    }
  } else {
    SetText(n_.serverName, "未知服務器");
    SetShown(n_.serverStatus, false);
  }
  // Without a value the logout button stays as it is, which is what returning from the server list
  // needs.
  if (showLogout) SetShown(n_.logout, *showLogout);
  SetShown(n_.selectServer, true);
}

void LoginPanel::HideSelectServer() { SetShown(n_.selectServer, false); }

void LoginPanel::StartList(const host::NodeRef& container, const host::NodeRef& list, int entries,
                           bool mine) {
  host::Node* listNode = list.get();
  // An empty list hides its whole container, heading included, rather than showing a blank area.
  if (entries == 0 || !listNode || !serverItem_) {
    SetShown(container, false);
    return;
  }
  SetShown(container, true);
  host.scene.StartScrollView(
      *listNode, serverItem_,
      [this, mine, token = life.Token()](host::Node& row, int index) {
        if (token.expired()) return;
        if (mine)
          SetMyServerItem(row, index);
        else
          SetServerItem(row, index);
      },
      (entries + 1) / 2);
}

void LoginPanel::ShowServerList() {
  SetShown(n_.serverList, true);
  StartList(n_.myServers, n_.myList, static_cast<int>(relatesList.size()), true);
  StartList(n_.allServers, n_.allList, static_cast<int>(serversList.size()), false);
}

void LoginPanel::HideServerList() { SetShown(n_.serverList, false); }

void LoginPanel::FillCell(host::Node* cell, const std::shared_ptr<protocol::centre::ServerEntry>& entry) {
  if (!cell) return;
  if (!entry) {
    // Visibility is set in both directions, so a cell filled again with other data never keeps its
    // earlier state.
    cell->SetActive(false);
    return;
  }
  cell->SetActive(true);
  if (host::Node* name = cell->Find("Name"))
    if (auto* text = name->Get<host::Text>()) text->text = entry->name;
  if (host::Node* status = cell->Find("Status"))
    if (auto* image = status->Get<host::Image>()) image->sprite = StatusIcon(*entry);
  host::Node* root = n_.root.get();
  auto* behaviour = root ? root->Get<host::PanelBehaviour>() : nullptr;
  if (!behaviour) return;
  // The tap handler shares ownership of the entry, so it stays valid even if serversList is
  // rebuilt while the row exists.
  behaviour->BindTap(*cell, [this, entry](host::Node&) {
    curServer = *entry;
    hasCurServer = true;
    HideServerList();
    ShowSelectServer();
  });
}

void LoginPanel::SetMyServerItem(host::Node& row, int index) {
  for (int k = 0; k < 2; ++k) {
    // Row 2 shows entries 4 and 5. A position past the end, or a relation with no matched server,
    // passes null and hides the cell.
    const std::size_t at = static_cast<std::size_t>(index) * 2 + static_cast<std::size_t>(k);
    FillCell(row.Find(k == 0 ? "Cell1" : "Cell2"),
             at < relatesList.size() ? relatesList[at].serverInfo : nullptr);
  }
}

void LoginPanel::SetServerItem(host::Node& row, int index) {
  for (int k = 0; k < 2; ++k) {
    const std::size_t at = static_cast<std::size_t>(index) * 2 + static_cast<std::size_t>(k);
    FillCell(row.Find(k == 0 ? "Cell1" : "Cell2"), at < serversList.size() ? serversList[at] : nullptr);
  }
}

void LoginPanel::OnSelectServerClick() {
  // With the check flag set the preset server cannot be changed, so the tap does nothing.
  if (client.Get<GameVersion>().check) return;
  HideSelectServer();
  ShowServerList();
}

void LoginPanel::OncancleSecectClick() {
  // Closing the list without a tap on a cell leaves curServer as it was.
  HideServerList();
  ShowSelectServer();
}

std::string LoginPanel::GetNameByServerId(int64_t id) const {
  for (const auto& entry : serversList)
    if (entry->id == id) return entry->name;
  return "";
}

// ---------------------------------------------------------------------------------------------------
// Entering a server

void LoginPanel::EnterGame() {
  Overlay& aux = client.overlay();
  // InitServers or a tapped cell must have chosen a server first; without one there is no address
  // to connect to.
  if (!hasCurServer) {
    aux.Toast("未知服務器");
    return;
  }
  if (!curServer.hostOk) {
    host.log.LogError("LoginPanel: server " + host::FormatNumber(curServer.id) +
                      " has no usable address; not entered");
    aux.Toast("服務器維護中");
    return;
  }
  host.network->SendConnect(curServer.host);
  aux.ToggleFlower(true);
  // The pay address follows the chosen server, its host and port with "/mvPay" added, so entering
  // another server changes it too.
  host.constants.SetPayUrl(curServer.host + "/mvPay");
  host.log.Log("pay url:" + host.constants.PayUrl());
  // One attempt is watched at a time: a second tap sends its connect, and the running watch counts on.
  Watch(
      client, "Network_Connect_Timer", client.Get<Network>().Ticks(),
      [this] {
        // When the time runs out, the waiting overlay switched on above is taken away again, so
        // the player can retry.
        Overlay& overlay = client.overlay();
        overlay.Toast("連接超時請重試！");
        overlay.ToggleFlower(false);
      },
      &life);
}

void LoginPanel::ReceiveConnectStatus(bool connected) {
  // Events can arrive before Awake or after OnDestroy, when the nodes are not usable.
  if (!alive_) return;
  // Logging out is offered only while there is no connection; the two centre buttons follow the
  // same rule, but only in the publisher's build.
  SetShown(n_.logout, !connected);
  if (client.Get<GameVersion>().loginFlag == "marovel") {
    SetShown(n_.userCenter, !connected);
    SetShown(n_.serviceCenter, !connected);
  }
}

void LoginPanel::OnUserCenterClick() { host.sdk.ShowCenter(); }

void LoginPanel::OnHelperClick() { host.sdk.ShowServiceCenter(); }

void LoginPanel::OnReloadBulletinClick() {
  SetShown(n_.reloadGroup, false);
  // This repeats the whole routine, so the centre address is read and the login page shown again
  // along with the bulletin.
  ReadBulletin();
}

void LoginPanel::OnQuitGameClick() {
  SetShown(n_.reloadGroup, false);
  host.util.ShutDown("test");
}

// ---------------------------------------------------------------------------------------------------
// The loading bar

void LoginPanel::Any2Progress() {
  SetShown(n_.registerPage, false);
  SetShown(n_.accountPage, false);
  SetShown(n_.selectServer, false);
  SetShown(n_.loading, true);
  // The bar starts again from zero, so an earlier run's value does not show.
  if (host::Node* bar = n_.bar.get())
    if (auto* slider = bar->Get<host::Slider>()) slider->SetValue(0);
}

void LoginPanel::SetProgress(double fraction) {
  host::Node* bar = n_.bar.get();
  if (!bar) return;
  // A tween still running is stopped first; otherwise two would pull the bar towards different
  // values when progress arrives faster than the one-second slide.
  host.tween.Kill(*bar);
  host.tween.SliderTo(*bar, fraction, 1.0);
}

void LoginPanel::OpenRoleselect() { client.Get<RoleselectPanel>().Create(); }

void LoginPanel::OpenScene() { ScenePanelCreate(client); }

void LoginPanel::DestroyLogin() { host.panels.DestroyPanel(PanelName()); }

void LoginPanel::SetMessage(std::string_view text) { SetText(n_.message, text); }

}  // namespace client
