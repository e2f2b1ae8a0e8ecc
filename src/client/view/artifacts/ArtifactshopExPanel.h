// The artifact essence shop: a popup of up to eight goods the server chooses, each bought once until the
// list changes, some locked behind a lord or VIP level, and a refresh of the whole list for a growing gem
// price. Its prices are mostly artifact essence, which the artifact summon hands out.
//
// (a ShopPolicy of ShopModel, ArtifactshopExPanel::Policy()). Eight cells that hide without goods; prices in
// essence (100), gems or the artifact materials; GoodsUnlock::Either, so a goods whose limit is lord level ×
// 10000 + VIP level is locked only while the lord is short of both (60 × 10000 + 5: locked for lord 59 at
// VIP 4, open at lord 60 or at VIP 5; a level of 0 is never short); and confirmTag "shopbuy_", so the
// confirm box's tag is "shopbuy_" and the cell number, and RowOfTag names a row only for the shop's own tag
// and a cell it has ("shopbuy_9", "shopbuy_x" and "shopbuy_" name none). A purchase sends only when the
// box's answer carries the shop's own opening, its tag names the same cell and the cell still holds the
// goods shown; a refresh waits while the box is open. A row the reply spelled wrongly (no price, a negative
// amount, a negative limit) shows as bought out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/protocols/ArtSummon.h"
#include "client/view/Screen.h"
#include "client/view/common/ShopModel.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class ArtifactshopExPanel : public Screen {
public:
  static constexpr int64_t kEssence = 100, kGem = 10;
  static constexpr int64_t kFlushStep = 500;  // gems per refresh already made
  static constexpr std::size_t kCells = 8;

  // The shop's policy: eight cells that hide without goods, locks opened by either level, the
  // confirmation tagged "shopbuy_" and the cell number.
  static ShopPolicy Policy();
  // A goods of the reply as the shop model keeps it.
  static Goods GoodsOf(const protocol::ArtShopGoods& row, std::size_t index);

  explicit ArtifactshopExPanel(Client& c);

  void Create() { CreatePanel(); }
  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  // Every "RequestArtStore" reply, the list (mode 0) or a refresh (mode 1).
  void OnArtRequestResult(const protocol::ArtStoreReply& r, int64_t mode);
  void FlushItems();
  void OnClosePanel() { ClosePanel(); }
  // A tap on cell k (from 1).
  void OnBuyItem(std::size_t k);
  bool OnFlushShop();
  void OnCloseTip01Panel(const CloseTip01Panel& answer);

  const ShopModel& Shop() const { return shop_; }
  bool Init() const { return init_; }
  int64_t FlushCount() const { return count_; }

private:
  struct Cell {
    host::NodeRef node, dim, costNode;
    host::Ref<host::Text> name, count, cost, tip;
    host::Ref<host::Image> background, icon, frame, costIcon;
  };
  void DrawCells();
  void DrawCell(std::size_t i);

  ShopModel shop_;
  bool init_ = false;
  bool loaded_ = false;  // shopData: a list has come since the popup showed
  int64_t count_ = 0;
  RequestGuard list_, refresh_, buy_;
  std::vector<Cell> cells_;
  host::Ref<host::Text> flushLine_, essence_, gems_;
};

}  // namespace client
