// The capacity button of the hero and equipment bags.
#include "client/view/common/CapacityButton.h"

#include "client/Client.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"

namespace client {

namespace {
// What differs between the two bags: the capacity before any VIP addition, the VIP column that
// adds to it, and the bag's name in the text.
struct KindRule {
  int64_t base;
  const char* column;
  const char* bag;
};
KindRule RuleOf(CapacityButton::Kind kind) {
  if (kind == CapacityButton::Kind::Hero) return {200, "heroadd", "英雄"};
  return {50, "equadd", "裝備"};
}
}  // namespace

CapacityButton::CapacityButton(Client& c, Kind kind, std::function<void(std::string_view)> showExtension)
    : client_(c), kind_(kind), showExtension_(std::move(showExtension)) {}

// The tap keeps `this`, so the object must stay in place for as long as the button can be tapped.
void CapacityButton::Bind(host::Binder& b, std::string_view button, std::string_view text) {
  button_ = b.Tap(button, [this](host::Node&) { OnTap(); });
  text_ = b.Require<host::Text>(text);
}

std::string CapacityButton::CountText(int64_t count, int64_t limit) {
  return "數量: " + host::FormatNumber(count) + " / " + host::FormatNumber(limit);
}

void CapacityButton::Flush(int64_t count, int64_t limit) {
  SetText(text_, CountText(count, limit));
  const bool top = client_.Get<GameUser>().GetVipLevel() >= kMaxVip;
  // Grey and clickable are set as opposites on each flush, so a flush below the top level also
  // undoes an earlier greying.
  SomeAidTools{client_}.GrayAndCancelClick(button_.get(), top, !top, true);
}

std::optional<std::string> CapacityButton::ExtensionText(int64_t vip) const {
  if (vip >= kMaxVip) return std::nullopt;
  const int64_t next = vip + 1;
  const auto row = client_.Get<Parser>().GetVip(next);
  if (!row) return std::nullopt;
  const KindRule rule = RuleOf(kind_);
  // The column is added to the base, not to the current limit: a `heroadd` of 20 in the next row
  // gives 220. An unreadable column adds 0.
  const int64_t limit = rule.base + row->Int(rule.column).value_or(0);
  return "主公，會員達到<color=#FB702AFF>" + host::FormatNumber(next) + "</color>級可將" + rule.bag +
         "包裹容量提升至<color=#00F791FF>" + host::FormatNumber(limit) +
         "</color>，是否前往充值提升會員等級？";
}

// Reads the VIP level at the tap, so the text is right even if the level rose after the last
// `Flush`. The callback is tested because calling an empty `std::function` throws.
void CapacityButton::OnTap() {
  const auto text = ExtensionText(client_.Get<GameUser>().GetVipLevel());
  if (text && showExtension_) showExtension_(*text);
}

}  // namespace client
