// The idle stage screen's champion admiration: the champion's figure at "ui/Admire", the popup
// "ui/worship" paging through the terms and their champions, the day's admiration, and the pool of
// figures under the popup's "Pool".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/protocols/Admire.h"
#include "client/view/common/ObjectPool.h"
#include "host/core/Lifetime.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Widgets.h"

namespace client {

class Client;
class ScenePanel;

class SceneAdmire {
public:
  // The figure shown while there is no champion.
  static constexpr int64_t kEmptyChampion = 80090;
  static constexpr int64_t kLordFigure = 90010;

  // Hears "next_day" from the module's load on, for the whole run.
  SceneAdmire(ScenePanel& scene, Client& c);

  void Bind(host::Binder& b);
  // Start: the first list.
  void Start() { RequestAdmireInfo(); }
  // OnDestroy: the figures on view go back to the pool and every pooled figure is destroyed.
  void OnDestroy();

  void RequestAdmireInfo();
  void OnClicAdmire();
  void CloseAdmire();
  // -1 the previous term ("LeftBtn"), +1 the next ("RightBtn").
  void ExLeftRigt(int step);
  // -1 the previous champion of the term ("Left"), +1 the next ("Right").
  void OnClickLeftRigt(int step);
  void RequestAdmire();
  void FlushAdmire();
  void FlushSceneAdmire();

  // The figure of a skin (0: the lord's) at the spot's origin, from the pool or loaded.
  host::Node* CreatHero(int64_t skin, host::Node& spot, double scale, int sortRaise);
  host::Node* FindHero(int64_t skin) const { return pool_.Find(skin); }
  void RecycleHero();

  const std::optional<std::vector<std::vector<protocol::Champion>>>& champions() const { return champions_; }
  int64_t used() const { return used_; }
  std::size_t pooled() const { return pool_.Size(); }

private:
  const protocol::Champion* ChampionAt(std::size_t term, std::size_t index) const;
  host::Node* LoadHero(int64_t skin, host::Node& spot);

  ScenePanel& scene_;
  Client& client_;
  host::Lifetime listening_;  // "next_day", for the whole run
  host::Lifetime life_;       // the replies end with the helper

  std::optional<std::vector<std::vector<protocol::Champion>>> champions_;
  int64_t used_ = 1;
  std::size_t term_ = 1, champion_ = 1;
  ObjectPool<int64_t> pool_;
  RequestGuard admire_;

  host::NodeRef admireShow_, red_, worship_, popupShow_, btn_;
  host::Ref<host::Text> expect_, power_, name_;
};

}  // namespace client
