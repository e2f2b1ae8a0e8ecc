// A screen's currency bar: a table of the items it shows, each with its figure and format, filled when the
// screen shows and redrawn from "Change_Item" while it is shown; its gem and gold buttons open the
// recharge and gold-tree screens, unless the table binds no gem or no gold.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Forward.h"
#include "host/scene/Node.h"

namespace client {

class Client;

enum class CurrencyFormat {
  ConvertNum,  // the short form of large counts
  Plain,       // every digit
  Prefix,      // a prefix and every digit ("聲望:" + count)
};

struct CurrencyFigure {
  int64_t item = 0;
  std::string path;  // the figure's text, under the bar's binder
  CurrencyFormat format = CurrencyFormat::ConvertNum;
  std::string prefix;   // with Prefix
  bool floats = false;  // a change also floats its difference up from the figure
};

// CurrencyBar::Actions, outside the class so that an opener header can name it without the kit.
struct CurrencyBarActions {
  std::function<void()> openGem, openGold;
  std::function<void(host::Text& figure, int64_t delta)> floatAt;
};

class CurrencyBar {
public:
  static constexpr int64_t kGem = 10, kGold = 11;

  // What the screen does for the bar: the two buttons' screens (`ChargeExPanel.Create` and
  // `ActivityPanel.CreateExtend("goldTree")`, which the kit cannot name) and the floating difference.
  using Actions = CurrencyBarActions;

  CurrencyBar(Client& c, std::vector<CurrencyFigure> figures, Actions actions);

  // Resolves the figures, and the buttons (empty paths: none) of the items the table binds.
  void Bind(host::Binder& b, std::string_view gemButton = {}, std::string_view goldButton = {});
  // Fills every figure and redraws them from "Change_Item" while `whileEnabled` lasts.
  void OnEnable(const host::Lifetime& whileEnabled);
  void Fill();
  // The figure's text for a count.
  static std::string Format(const CurrencyFigure& figure, int64_t count);

private:
  void OnChangeItem(int64_t id, int64_t delta);
  bool Binds(int64_t item) const;

  Client& client_;
  std::vector<CurrencyFigure> figures_;
  std::vector<host::Ref<host::Text>> texts_;
  Actions actions_;
};

}  // namespace client
