// The item warehouse: every plain item held, re-read from the server at each showing; chests and the
// energy drug used from here, and each material's button to the screen that spends it. It feeds the
// home menu's "PropStore" dot (a chest is held) from the module's load on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/RequestGuard.h"
#include "client/protocols/Warehouse.h"
#include "client/view/Screen.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/Views.h"
#include "host/core/Lifetime.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class Client;

class PropStorePanel : public Screen {
public:
  static constexpr int64_t kEnergyDrug = 6001;
  static constexpr int64_t kFirstChest = 5005, kLastChest = 6000;

  // What a row's button does: open the screen that spends the item, or use it here.
  enum class PropAction { Open, UseCount, Chest };
  enum class ButtonLook { Blue, Yellow };
  struct PropButton {
    int64_t first, last;  // the item ids it serves
    std::string_view label;
    ButtonLook look;
    PropAction action;
    void (*open)(Client&);  // with PropAction::Open
  };
  // Tested in order; an item on no row gets no button.
  static const std::vector<PropButton>& Buttons();
  static const PropButton* ButtonOf(int64_t id);

  explicit PropStorePanel(Client& c);

  void Create() { CreatePanel(); }
  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  // Re-reads the bag from the server, then draws the list (refreshed in place with `refresh`), the
  // tab's dot and the top bar.
  void ShowList(bool refresh = false);
  // Sends "RequestPackage", stores the counts and rebuilds the list; `done` runs after a reply that
  // was stored.
  bool RequestSaveItems(std::function<void()> done);
  void SetPropItem(host::Node& cell, int index);
  void SetPropBtn(host::Node& button, const ItemView& view);
  bool RequestUseBox(int64_t item, int64_t count, std::optional<int64_t> param = std::nullopt);
  void SelectClickEvent(const SelectClick& answer);
  void BatchUseBtnClick(const client::BatchUseBtnClick& answer);
  void FlushTop();
  void ClosePanel() { Screen::ClosePanel(); }

  bool FlushRedPoint() const;

  const std::vector<std::shared_ptr<ItemView>>& props() const { return props_; }
  std::optional<int64_t> propId() const { return propId_; }
  bool isUse() const { return use_.Busy(); }
  const RedPointFeeder& redPoint() const { return redPoint_; }

private:
  void OnPackage(const protocol::PackageReply& reply);
  void ShowUsed(int64_t item, const std::vector<ViewPtr>& views);
  void DrawList(bool refresh);

  CurrencyBar bar_;
  std::vector<std::shared_ptr<ItemView>> props_;
  std::optional<int64_t> propId_;
  RequestGuard use_;
  DialogOpening useOpening_ = 0, selectOpening_ = 0;
  bool visible_ = false;
  bool listStarted_ = false;

  host::NodeRef list_, tabDot_;
  host::Prefab propItem_;
  host::Sprite blue_, yellow_;
  host::PanelBehaviour* behaviour_ = nullptr;
  RedPointFeeder redPoint_;
};

}  // namespace client
