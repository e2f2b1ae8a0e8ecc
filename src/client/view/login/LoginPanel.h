// The login screen: accounts, channels, the login centre, the bulletin and the server list.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/common/GameEntry.h"
#include "client/protocols/LoginCentre.h"
#include "client/view/Screen.h"
#include "host/core/Coroutine.h"
#include "host/scene/Widgets.h"

namespace client {

class LoginPanel : public Screen, public GameEntry {
public:
  explicit LoginPanel(Client& c);
  ~LoginPanel() override;

  void Create(std::function<void()> ready) { CreatePanel(std::move(ready)); }

  void Awake(host::Node& root) override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  // ---- Login pages, by the build's channel ----
  void ShowLogonPage();
  void ShowDefaultPage();
  void ShowMarovelPage();
  void ShowOverSeasSDKPage();
  void ShowQuickSDKPage(bool automatic);
  void FillLogOn(std::optional<std::string_view> account, std::optional<std::string_view> password);
  void Log2Register();
  void Register2Log();

  // ---- Accounts of the login centre ----
  void OnClickLogOn();
  void OnClickRegister();
  void Register();
  void LogOn();
  bool CheckAccount(std::string_view account);
  bool CheckPassword(std::string_view password);

  // ---- Channel SDK logins ----
  void OnThirdLogOn();
  void OnThirdLogOut();
  void LogOnMarovel(std::string_view sdkQuery);
  void OnQuickSDKLogOn(bool success, std::string_view uidOrError, std::string_view userName,
                       std::string_view token);
  void OnOverseasSDKLogOn(bool success, std::string_view userOrError, std::string_view token,
                          std::string_view unused, std::string_view appId);

  // ---- Bulletin, server lists, entering ----
  void ReadBulletin();
  void InitServers(const protocol::centre::LoginCentreReply& reply);
  void ShowSelectServer(std::optional<bool> showLogout = std::nullopt);
  void HideSelectServer();
  void ShowServerList();
  void HideServerList();
  void SetMyServerItem(host::Node& row, int index);
  void SetServerItem(host::Node& row, int index);
  void OnSelectServerClick();
  void OncancleSecectClick();
  void EnterGame();
  void OnUserCenterClick();
  void OnHelperClick();
  void OnReloadBulletinClick();
  void OnQuitGameClick();
  void ReceiveConnectStatus(bool connected);
  void Any2Progress() override;
  void SetProgress(double fraction) override;
  // Entering the game.
  const protocol::centre::ServerEntry* ChosenServer() const override {
    return hasCurServer ? &curServer : nullptr;
  }
  void OpenRoleselect() override;
  void OpenScene() override;
  void DestroyLogin() override;
  void SetMessage(std::string_view text);
  std::string GetNameByServerId(int64_t id) const override;

  // A relate entry with the server it names, when the list holds it.
  struct Relate {
    std::optional<int64_t> server;
    std::shared_ptr<protocol::centre::ServerEntry> serverInfo;
  };

  // True while an account log-on or a publisher log-on is waiting for the login centre.
  bool logging = false;
  // The server lists of the last successful reply: all servers, highest id first, and those played before.
  std::vector<std::shared_ptr<protocol::centre::ServerEntry>> serversList;
  std::vector<Relate> relatesList;
  // The chosen server; it outlives the login screen (the reconnect button reads it). Only meaningful once
  // `hasCurServer` is set: a reply with servers or a tap in the list chose one.
  protocol::centre::ServerEntry curServer;
  bool hasCurServer = false;
  // The saved login: the account alone (the password lives in the protected store).
  struct {
    std::string Account;
  } LoginInfo;

  // The login-centre address of the last bulletin read (the first ";"-part of the host's setting).
  const std::string& CentreAddress() const { return centreAddress_; }
  // Where the saved password of an account is kept in the protected store.
  static std::string CredentialKey(std::string_view account);

private:
  // Reads and checks the typed account and password (the toasts of a refusal are the checks' own) and
  // keeps them for the request; the typed password is wiped on every way out.
  bool TakeCredentials(const host::Ref<host::InputField>& accountField,
                       const host::Ref<host::InputField>& passwordField, std::string_view logLine);
  struct Nodes {
    host::NodeRef root;
    host::NodeRef accountPage, registerPage, sdkLogOn, userCenter, serviceCenter;
    host::Ref<host::InputField> account, password, registerAccount, registerPassword;
    host::NodeRef selectServer, serverStatus, logout;
    host::Ref<host::Text> serverName;
    host::NodeRef serverList, myServers, myList, allServers, allList;
    host::NodeRef reloadGroup, loading, bar;
    host::Ref<host::Text> message, version, resVersion;
  };
  // What one answer of the centre leads to on success, and which failure text its channel shows.
  struct Way {
    std::string_view failure;  // the toast for an unusable answer
    bool showLogout = false;
    bool hidePages = false;  // the account and register pages
    bool hideSdkButton = false;
    bool showCentres = false;  // the user-centre and service-centre buttons (publisher build)
  };

  host::Coroutine ReadBulletinRoutine();
  void Prefill();
  // Sends a request to the centre; `done` gets the usable reply. False (with the failure toast) when the
  // centre address is refused.
  bool Send(std::string_view path, std::string query, Way way,
            std::function<void(const protocol::centre::LoginCentreReply&)> done, bool guarded,
            bool logAnswer);
  void OnAnswer(const std::optional<std::string>& page, const Way& way,
                const std::function<void(const protocol::centre::LoginCentreReply&)>& done, bool logAnswer);
  void Succeeded(const protocol::centre::LoginCentreReply& reply, const Way& way);
  void StoreLoginPreference(const std::string& account, std::string& password);
  void FillCell(host::Node* cell, const std::shared_ptr<protocol::centre::ServerEntry>& entry);
  void StartList(const host::NodeRef& container, const host::NodeRef& list, int entries, bool mine);
  host::Sprite StatusIcon(const protocol::centre::ServerEntry& entry) const;
  void OnChannelLogIn(bool success, const std::vector<std::string>& values);

  Nodes n_;
  bool alive_ = false;
  std::string centreAddress_;
  bool centreRefused_ = false;
  std::array<host::Sprite, 3> statusIcons_;  // new, maintenance, busy
  host::Prefab serverItem_;
};

}  // namespace client
