// The hero store: a popup of six goods (heroes, hero chips, other items) for gems or soul chips, fetched at
// every showing and again when the server's timed refresh is due; a daily number of early refreshes paid
// with a refresh token or 200 gems; marks on the heroes that stand in the line-up or complete a bond.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/protocols/SoulStore.h"
#include "client/view/Screen.h"
#include "client/view/common/ShopModel.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class SoulStoreExPanel : public Screen {
public:
  static constexpr int64_t kGem = 10, kSoulChip = 13, kFlushToken = 16;
  static constexpr int64_t kFlushGems = 200;
  static constexpr std::size_t kCells = 6;
  // After a due fetch whose reply did not move the timed refresh, the next one waits this long.
  static constexpr int64_t kRefetchSeconds = 10;

  explicit SoulStoreExPanel(Client& c);

  void Create() { CreatePanel(); }
  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  // Sends "RequestHeroStore", stores the reply, then runs `done`.
  bool InitInfos(std::function<void()> done);
  void FlushPage();
  void FlushTickEvent();
  // -1 no hero, 1 in a battle position, 2 listed by a bond of a battle hero or an assist, else 0.
  int JudgeDestinyById(int64_t id) const;
  // The same over given line-up ids, with `bonds` giving every hero id the bonds of a hero list.
  static int JudgeDestinyById(int64_t id, const std::vector<int64_t>& battle,
                              const std::vector<int64_t>& assists,
                              const std::function<std::vector<int64_t>(int64_t)>& bonds);
  bool RequestBuyProp(std::size_t index, int64_t count);
  bool RequestFlush();
  void ClosePanel();

  const ShopModel& goods() const { return shop_; }
  int64_t flushTime() const { return flushTime_; }
  int64_t flushCount() const { return flushCount_; }
  int expendFlag() const { return expendFlag_; }
  bool isBuy() const { return buy_.Busy(); }

private:
  struct Cell {
    host::NodeRef node, buy, inLineUp, bond, mask;
    host::Ref<host::Text> name, count, price;
    host::Ref<host::Image> icon, frame, priceIcon;
  };
  void Store(std::vector<protocol::SoulStoreRow> rows, const std::vector<std::string>& faults,
             std::string_view message);
  void FlushCountdown();
  bool FlushEnabled() const;

  ShopModel shop_;
  int64_t flushTime_ = 0;
  int64_t flushCount_ = 0;
  int expendFlag_ = 2;
  int64_t refetchAt_ = 0;
  bool visible_ = false;
  RequestGuard buy_, fetch_;

  std::vector<Cell> cells_;
  host::NodeRef flushBtn_;
  host::Ref<host::Text> soulChips_, times_, countdown_, flushLabel_, flushCountText_;
  host::Sprite gemIcon_, soulIcon_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
