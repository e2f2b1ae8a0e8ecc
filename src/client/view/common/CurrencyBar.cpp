// A screen's currency bar.
#include "client/view/common/CurrencyBar.h"

#include <algorithm>

#include "client/Client.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "host/core/EventHub.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Widgets.h"

namespace client {

// Writes a table of counts into a screen's texts and keeps them current. Bind resolves one text
// for each figure, in table order, so the same index serves both lists; OnEnable belongs after it,
// because Fill has nothing to write to before. From then on the item and power events reach
// Redraw, which formats the count as a change, while Fill formats it as an opening value.
CurrencyBar::CurrencyBar(Client& c, std::vector<CurrencyFigure> figures, Actions actions)
    : client_(c), figures_(std::move(figures)), actions_(std::move(actions)) {}

std::vector<CurrencyFigure> CurrencyBar::Standard(std::string gold, std::string gem, std::string power) {
  return {{kGold, std::move(gold), CurrencyFormat::ConvertNum, "", true},
          {kGem, std::move(gem), CurrencyFormat::Plain, "", true},
          {kPower, std::move(power), CurrencyFormat::Plain, "", true}};
}

bool CurrencyBar::Binds(int64_t item) const {
  return std::any_of(figures_.begin(), figures_.end(),
                     [&](const CurrencyFigure& f) { return f.item == item; });
}

void CurrencyBar::Bind(host::Binder& b, std::string_view gemButton, std::string_view goldButton) {
  texts_.clear();
  for (const CurrencyFigure& f : figures_) texts_.push_back(b.Require<host::Text>(f.path));
  if (!gemButton.empty() && Binds(kGem))
    b.Tap(gemButton, [this](host::Node&) {
      // Looked at when the button is tapped: a screen that handed in no opener has a button that
      // does nothing.
      if (actions_.openGem) actions_.openGem();
    });
  if (!goldButton.empty() && Binds(kGold))
    b.Tap(goldButton, [this](host::Node&) {
      if (actions_.openGold) actions_.openGold();
    });
}

void CurrencyBar::OnEnable(const host::Lifetime& whileEnabled) {
  client_.host.hub.Listen<ChangeItem>(whileEnabled,
                                      [this](const ChangeItem& e) { OnChangeItem(e.id, e.delta); });
  if (Binds(kPower))
    client_.host.hub.Listen<TotalPowerChange>(
        whileEnabled, [this](const TotalPowerChange& e) { OnPowerChange(e.total, e.change); });
  Fill();
}

std::string CurrencyBar::Format(const CurrencyFigure& figure, int64_t count, bool afterChange) {
  // `changed` counts only after a change: with Plain as `format` and ConvertNum as `changed`, the
  // fill writes every digit and the next change writes the short form.
  switch (afterChange && figure.changed ? *figure.changed : figure.format) {
    case CurrencyFormat::ConvertNum:
      return ConvertNum(static_cast<double>(count));
    case CurrencyFormat::Plain:
      return host::FormatNumber(count);
    case CurrencyFormat::Prefix:
      return figure.prefix + host::FormatNumber(count);
    case CurrencyFormat::PrefixShort:
      return figure.prefix + ConvertNum(static_cast<double>(count));
  }
  return host::FormatNumber(count);
}

void CurrencyBar::Fill() {
  GameUser& user = client_.Get<GameUser>();
  // Bounded by both lists, so a fill before Bind, while texts_ is still empty, writes nothing.
  for (std::size_t i = 0; i < figures_.size() && i < texts_.size(); ++i) {
    const int64_t item = figures_[i].item;
    if (host::Text* t = texts_[i].get())
      t->text = Format(figures_[i], item == kPower ? user.GetTotalBattlePower() : user.GetItem(item));
  }
}

void CurrencyBar::Redraw(std::size_t i, int64_t count, int64_t delta) {
  // Leaving here skips the float as well, so a figure with `redraws` false shows no difference
  // even when `floats` is set.
  if (!figures_[i].redraws) return;
  host::Text* t = texts_[i].get();
  if (!t) return;
  t->text = Format(figures_[i], count, true);
  if (figures_[i].floats && actions_.floatAt) actions_.floatAt(*t, delta);
}

void CurrencyBar::OnChangeItem(int64_t id, int64_t delta) {
  // The power's -1 is a marker in the table and not an item, so an item event with that id must
  // not write a bag count over the power.
  if (id == kPower) return;
  // The figure shows the player's count as it stands now; `delta` is used only for the floating
  // difference.
  const int64_t count = client_.Get<GameUser>().GetItem(id);
  for (std::size_t i = 0; i < figures_.size() && i < texts_.size(); ++i)
    if (figures_[i].item == id) Redraw(i, count, delta);
}

void CurrencyBar::OnPowerChange(int64_t total, int64_t delta) {
  for (std::size_t i = 0; i < figures_.size() && i < texts_.size(); ++i)
    if (figures_[i].item == kPower) Redraw(i, total, delta);
}

}  // namespace client
