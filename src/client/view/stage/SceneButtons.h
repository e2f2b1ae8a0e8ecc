// The idle stage screen's event and mode buttons with their openers, and the scene dots: nine flags that
// live for the whole run and fold into the key "Scene". A button's last state asked for before the screen
// was built is kept and shown when it starts.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "client/view/common/RedPointFeeder.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Widgets.h"

namespace client {

class Client;
class ScenePanel;

class SceneButtons {
public:
  // Hears the scene dots from the module's load on.
  SceneButtons(ScenePanel& scene, Client& c);

  // Awake: binds the buttons and dots under "ui" and sets the buttons' first visibility.
  void Bind(host::Binder& b);
  // Start, right after "Init_Red_Point": every dot shows its flag, every button its last asked state.
  void Start();
  // OnEnable: the tournament button by the lord level.
  void OnEnable();
  void OnDisable() {}
  // A level-up while the screen is shown: reaching the tournament's level shows its button.
  void OnLordLevelUp(int64_t newLevel);
  // OnDestroy: the dots' references go; the flags stay.
  void OnDestroy();

  // Event screens show or hide their button (or a dot) by name; the last state of each name is kept,
  // so one asked for before the screen is built shows when it starts.
  void SetButtonActive(std::string_view name, bool on, int64_t days);

  // The buttons.
  void OnShouChongBtn();
  void OnKaiFuBtn();
  void OnJieRiBtn();
  void OnShenQiBtn();
  void OnJingSaiBtn();
  void OnIntruderBtn();
  void OnNewActivityBtn();
  void CreatMostPanel();
  void OnBossBtn();
  void OnDuoBaoBtn();
  void OnWarTaskBtn();
  void OnZhanXingBtn();

  // "Init_Scene_Red_Point": the nine dots, announced as "Scene" every time.
  const RedPointFold& sceneRed() const { return sceneRed_; }

private:
  struct Asked {
    bool on = false;
    int64_t days = 0;
  };
  void Apply(std::string_view name, bool on, int64_t days);

  [[maybe_unused]] ScenePanel& scene_;
  Client& client_;
  RedPointFold sceneRed_;
  std::map<std::string, Asked, std::less<>> asked_;
  host::NodeRef root_;
  host::NodeRef shouchong_, kaifu_, jieri_, shenqi_, jingsai_, intruder_, newActivity_, newActivityRed_,
      most_;
  host::NodeRef duobao_, duobaoFx_, duobaoText_, duobaoTextImage_, warTaskRed_;
  host::Ref<host::Image> duobaoImage_;
  host::Ref<host::Text> duobaoLabel_;
};

}  // namespace client
