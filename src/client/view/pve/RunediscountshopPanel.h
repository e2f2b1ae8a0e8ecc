// The rune dungeon's discount shop: the goods its discount boxes offered, each sold once for gems. It is
// opened only by the rune dungeon's discount button and has no level gate of its own.
//
// A mode screen: each showing fills the bar (power once, gold and gems floating their changes), scrolls
// the list to its top and asks "RequestRuneStore"; its goods are a ShopModel under this shop's policy: the
// gem price is the second element of a row's `price` (the first is not read), a row is on sale while its
// `limit` is not 0 and sold out ("已售罄", no buy button) once bought, at once, without asking the list
// again. A cell lists twice the gem price and its button shows the price. A purchase sends its row's
// place from 1 with no gem test or dialog before it, one at a time (Guard("buy"): a double tap sends one);
// its reply's awards go to the bag and float, and the gem price is taken. Hiding forgets the goods.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "client/protocols/ShopGoods.h"
#include "client/view/common/CellPool.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/common/ShopModel.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

namespace protocol {
struct RuneStoreReply;
}

class RunediscountshopPanel : public ModeScreen {
public:
  static constexpr std::string_view kSoldOut = "已售罄";

  // The shop's policy: one cell per row, each row bought once.
  static ShopPolicy Policy();
  // A reply row as goods: the gem price from the second element of `price`, on sale unless `limit` is 0.
  static Goods GoodsOf(const protocol::ShopGoodsRow& row);

  explicit RunediscountshopPanel(Client& c);

  void Awake(host::Node& root) override;

  // A cell's buy button and picture, by its place from 1.
  void OnMainItemBuyBtn(std::size_t place);
  void OnLook(std::size_t place);

  const ShopModel& Shop() const { return shop_; }
  bool Loaded() const { return loaded_; }
  int CellsMade() const { return cells_.Made(); }

private:
  void OnShow() override;
  void RequestState() override;
  void OnHide() override;

  void Load(const protocol::RuneStoreReply& r);
  void FillCell(host::Node& cell, const Goods& g);
  void FillBuy(host::Node& cell, const Goods& g);
  host::Node* Cell(std::size_t place) const;

  ShopModel shop_{Policy()};
  bool loaded_ = false;
  CellPool cells_;
  host::NodeRef list_, content_;
  std::map<std::string, host::Sprite, std::less<>> frames_;
};

}  // namespace client
