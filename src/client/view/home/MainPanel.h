// The home menu: the lord's currency bar and portrait, the buttons that open most feature screens, each
// with its red dot, the lord's information and rename pages; and the fold of the 21 home keys into "Main".
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "client/logic/RequestGuard.h"
#include "client/view/Screen.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/RedPointFeeder.h"
#include "host/scene/Widgets.h"
#include "host/services/HostTween.h"

namespace client {

class MainPanel : public Screen {
public:
  explicit MainPanel(Client& c);

  void Create() { CreatePanel(); }
  // The bottom list moved: the two arrow dots follow the keys scrolled out of view.
  void OnScrValueChanged(double position);
  void SetLordHeadIcon(int64_t heroId);

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void Start() override;

  // The 21 home keys folded into "Main".
  const RedPointFold& HomeKeys() const { return keys_; }
  bool RenamePending() const { return rename_.Busy(); }

  static constexpr double kSnapDelay = 0.5;
  static constexpr double kSnapSeconds = 0.1;

private:
  void BindBottomList(host::Binder& b, host::Node& root);
  void BindInfoPage(host::Binder& b);
  void BindRename(host::Binder& b);
  void OnButton(std::string_view name);
  void FillBar();
  void ShowInfo();
  void FillEnergy();
  void ShowRename();
  void OnRandomName();
  void OnConfirmRename();
  void SetArrow(host::NodeRef& dot, std::optional<bool>& shown, bool on);
  void Snap();
  host::Node* ListContent() const;

  RedPointFold keys_;
  RequestGuard rename_;
  bool started_ = false;
  double scrollable_ = 0;
  double cellWidth_ = 0;
  std::map<std::string, host::Sprite, std::less<>> frames_;

  CurrencyBar bar_;
  host::Ref<host::Text> power_, name_, vip_, level_;
  host::Ref<host::Image> head_, headFrame_;
  host::NodeRef discount_, list_, leftDot_, rightDot_;
  std::optional<bool> leftShown_, rightShown_;
  host::HostTween::Id snapTween_ = 0;

  struct Info {
    host::NodeRef page;
    host::Ref<host::Image> head, frame;
    host::Ref<host::Text> name, level, id, power, vip, expText, gem, prestige, gold, soul, contribute, honor,
        energy, energyTime, energyRecover;
    host::Ref<host::Slider> expBar;
  } info_;
  host::NodeRef renamePage_;
  host::Ref<host::InputField> renameInput_;
  host::Ref<host::Text> renameTip_;
};

}  // namespace client
