// A screen's currency bar: a table of the items it shows, each with its figure and format, and the lord's
// total battle power, filled when the screen shows and redrawn from "Change_Item" and
// "TotalPower_Change" while it is shown; its gem and gold buttons open the recharge and gold-tree
// screens, unless the table binds no gem or no gold.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Forward.h"
#include "host/scene/Node.h"

namespace client {

class Client;

enum class CurrencyFormat {
  ConvertNum,   // the short form of large counts
  Plain,        // every digit
  Prefix,       // a prefix and every digit ("聲望:" + count)
  PrefixShort,  // a prefix and the short form
};

struct CurrencyFigure {
  int64_t item = 0;                                    // an item id, or `CurrencyBar::kPower`
  std::string path;                                    // the figure's text, under the bar's binder
  CurrencyFormat format = CurrencyFormat::ConvertNum;  // the fill's, and a change's unless `changed` says
  std::string prefix;                                  // with Prefix
  bool floats = false;  // a change also floats its difference up from the figure
  // A change's format where it differs from the fill's: the wing screen opens on every digit of the
  // gems and writes them short after a change.
  std::optional<CurrencyFormat> changed{};
  bool redraws = true;  // false: only the fill writes the figure (a power that stays while shown)
};

// CurrencyBar::Actions, outside the class so that an opener header can name it without the kit.
struct CurrencyBarActions {
  std::function<void()> openGem, openGold;
  std::function<void(host::Text& figure, int64_t delta)> floatAt;
};

class CurrencyBar {
public:
  static constexpr int64_t kGem = 10, kGold = 11;
  // The figure of the line-up's total battle power: no item, so no "Change_Item" touches it; a change
  // writes the event's total and floats its difference.
  static constexpr int64_t kPower = -1;

  // What the screen does for the bar: the two buttons' screens (`ChargeExPanel.Create` and
  // `ActivityPanel.CreateExtend("goldTree")`, which the kit cannot name) and the floating difference.
  using Actions = CurrencyBarActions;

  CurrencyBar(Client& c, std::vector<CurrencyFigure> figures, Actions actions);

  // The top bar most growth screens show, at the screen's three paths: gold short, gems and the power
  // in every digit, each floating its changes.
  static std::vector<CurrencyFigure> Standard(std::string gold, std::string gem, std::string power);

  // Resolves the figures, and the buttons (empty paths: none) of the items the table binds.
  void Bind(host::Binder& b, std::string_view gemButton = {}, std::string_view goldButton = {});
  // Fills every figure and redraws them from "Change_Item" (and the power from "TotalPower_Change")
  // while `whileEnabled` lasts.
  void OnEnable(const host::Lifetime& whileEnabled);
  void Fill();
  // The figure's text for a count, as the fill writes it or after a change.
  static std::string Format(const CurrencyFigure& figure, int64_t count, bool afterChange = false);

private:
  void OnChangeItem(int64_t id, int64_t delta);
  void OnPowerChange(int64_t total, int64_t delta);
  void Redraw(std::size_t i, int64_t count, int64_t delta);
  bool Binds(int64_t item) const;

  Client& client_;
  std::vector<CurrencyFigure> figures_;
  std::vector<host::Ref<host::Text>> texts_;
  Actions actions_;
};

}  // namespace client
