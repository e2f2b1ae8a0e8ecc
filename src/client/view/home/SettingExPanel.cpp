// The settings popup.
#include "client/view/home/SettingExPanel.h"

#include <string>

#include "client/Client.h"
#include "client/common/GameEntry.h"
#include "client/common/Overlay.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/view/common/NodeHelpers.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/services/HostAudio.h"
#include "host/services/HostResources.h"
#include "host/services/HostUtil.h"
#include "host/services/MySDK.h"

namespace client {

namespace {
// Runs the settings popup: a music switch, logging out and clearing the cache. Awake binds the
// three icons and one shared question box, whose buttons change meaning with mode: in mode 1
// confirm starts ClearCache, and after a successful clear ShowTip(2) turns the same buttons into
// leaving the game or logging in again. The popup also hides itself when the tutorial starts.
constexpr std::string_view kIconBundle = "ui_setting";
constexpr std::string_view kClearFailed = "清除緩存失敗";

struct TipTexts {
  std::string_view description, cancel, confirm;
};
// Indexed by mode minus one: the first entry asks before clearing, the second asks what to do
// afterwards.
constexpr TipTexts kTips[2] = {
    {"是否清空緩存？\n<color=#F42D2DFF>(清空后游戲將重新初始化)</color>", "取消", "確定"},
    {"緩存已全部清空，請選擇?", "退出游戲", "重新登錄"},
};
}  // namespace

void SettingExPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  struct Icon {
    std::string_view path, picture;
    void (SettingExPanel::*tap)();
  };
  const Icon icons[] = {
      {"Music", "圖標_音樂", &SettingExPanel::OnToggleMusicClick},
      {"LogOut", "圖標_回到登錄", &SettingExPanel::OnLogOutClick},
      {"ClearCache", "圖標_清除緩存", &SettingExPanel::OnClearCacheClick},
  };
  for (const Icon& icon : icons) {
    const std::string path = std::string(icon.path) + "/Icon";
    if (host::Image* image = b.Require<host::Image>(path).get())
      image->sprite = host.resources.LoadSpriteFromBundle(kIconBundle, icon.picture);
    // The member pointer is copied into the lambda because icon refers to a local array that no
    // longer exists when the tap comes.
    b.Tap(path, [this, tap = icon.tap](host::Node&) { (this->*tap)(); });
  }
  musicText_ = b.Require<host::Text>("Music/Text");
  b.Tap(
      "Background", [this](host::Node&) { HidePanel(); }, host::ClickKind::Back);
  tipBox_ = b.Require("Tip");
  tipText_ = b.Require<host::Text>("Tip/Description");
  b.Tap("Tip/ConfirmBtn", [this](host::Node&) { OnClearConfirmClick(); });
  b.Tap("Tip/CancelBtn", [this](host::Node&) { OnClearCancelClick(); });
  confirmText_ = b.Require<host::Text>("Tip/ConfirmBtn/Text");
  cancelText_ = b.Require<host::Text>("Tip/CancelBtn/Text");
  host.resources.UnloadAssetBundle("settingex");
}

void SettingExPanel::OnEnable() {
  // Read again at each opening, since the toggle below flips this copy without asking the audio
  // service for its new state.
  status = host.audio.GetSoundsStatus();
  FlushPage();
  // Bound to whileEnabled(), so the popup listens for the tutorial's start only while it is
  // showing.
  host.hub.Listen<InvokeNewbieGuide>(whileEnabled(), [this](const InvokeNewbieGuide&) { HidePanel(); });
}

void SettingExPanel::FlushPage() { SetText(musicText_, status ? "音樂： 開" : "音樂： 關"); }

void SettingExPanel::OnToggleMusicClick() {
  host.audio.SoundsToggle();
  status = !status;
  // Starting the main screen's music is needed just when sound comes on; switching it off ends
  // with the toggle.
  if (status) host.audio.Init("主界面背景音樂");
  FlushPage();
}

void SettingExPanel::OnLogOutClick() {
  GameUser& user = client.Get<GameUser>();
  // The role is reported to the SDK only when this build has the call and the user's state is
  // loaded, as the values below come from that state.
  if (client.Get<Reflection>().ExistMySDKSetKeyDataLogin() && user.HasState()) {
    const RoleStruct& role = user.role;
    const protocol::centre::ServerEntry* server = client.entry().ChosenServer();
    // The values are told apart by position, so their order must not change. Without a chosen
    // server the id is sent as "0" with an empty name, and sex goes out one higher than stored, 0
    // as 1.
    host.sdk.SetKeyDataLogin(
        host::Json::array({1, std::to_string(role.id), std::to_string(role.id), role.name,
                           std::to_string(server ? server->id : 0), server ? server->name : std::string(),
                           role.sex + 1, role.vip, role.vipexp, role.level, user.GetTotalBattlePower(),
                           user.GetGold(), user.GetGem(), user.initTime}));
  }
  const GameVersion& version = client.Get<GameVersion>();
  // The flags choose how the session ends: the SDK's centre, its logout, or shutting the game down
  // when neither branch fits. The channel excluded from the overseas branch also ends in the
  // shutdown.
  if (version.loginFlag == "marovel") {
    host.sdk.ShowCenter();
  } else if (version.loginFlag == "overseas" && version.channelFlag != "pestrin") {
    host.sdk.DoLogout();
  } else {
    host.util.ShutDown("test");
  }
}

void SettingExPanel::ShowTip(int m) {
  // Any other number leaves the box and mode as they were, which also keeps the table index within
  // its two entries.
  if (m != 1 && m != 2) return;
  const TipTexts& t = kTips[m - 1];
  SetText(tipText_, t.description);
  SetText(cancelText_, t.cancel);
  SetText(confirmText_, t.confirm);
  mode = m;
  SetShown(tipBox_, true);
}

void SettingExPanel::OnClearConfirmClick() {
  if (mode == 2) {
    OnLogOutClick();
    return;
  }
  ClearCache();
}

void SettingExPanel::OnClearCancelClick() {
  // In mode 2 this button is labelled as leaving the game, so it shuts down instead of closing the
  // box.
  if (mode == 2) {
    host.util.ShutDown("test");
    return;
  }
  SetShown(tipBox_, false);
}

// Only the client's own data folder is ever deleted: the host refuses any path that leaves it and a data
// folder that is the root or the home folder. A refusal or a deletion that fails part way keeps the box
// asking; the tables already read stay in memory, and the next start refills the folder.
void SettingExPanel::ClearCache() {
  const std::string path = host.util.DataPath(true);
  // Runs before the checks below, so the downloads are cleared even when the folder deletion is
  // then refused or fails.
  host.util.ClearDownloads();
  // The host is asked once and the answer kept, so later attempts reuse it, including a negative
  // one.
  if (!directoryService_) directoryService_ = host.util.HasDirectoryService();
  if (!*directoryService_) {
    client.overlay().Toast(kClearFailed);
    return;
  }
  if (path.empty() || !host.util.DeleteFolder(path)) {
    client::error(host.log, "the cache clear refused or failed; the data folder stays");
    client.overlay().Toast(kClearFailed);
    return;
  }
  // Reached only after a successful deletion. The failure paths return with mode unchanged, so
  // confirm tries the clear again.
  ShowTip(2);
}

}  // namespace client
