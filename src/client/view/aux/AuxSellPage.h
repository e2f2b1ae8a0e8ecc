// The overlay's sell page with its quality pop, and the extension page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/view/aux/AuxParts.h"
#include "client/view/common/SellBag.h"

namespace client {

class AuxSellPage {
public:
  explicit AuxSellPage(AuxContext& ctx) : ctx_(ctx) {}
  void Bind(host::Binder& b);

  // Opens the sell page for the bag screen of `tag` ("英雄碎片", "裝備碎片" or "符文碎片").
  void ShowSellPage(std::string_view tag, const std::optional<std::vector<SellInfo>>& infos);
  void FlushSellPage();
  void SetSellItem(host::Node& cell, int index);
  void FlushSellBottom();
  // Hides the page and drops the sale (the facade hands control back to the bag screen).
  void HideSellPage();
  void RequestSell();
  void ShowSellPop();
  void HideSellPop() { SetShown(sellPop_, false); }
  void ConfirmSelect();
  void ShowExtensionPage(std::string_view text);
  void HideExtensionPage() { SetShown(extension_, false); }

  // The bag screens the page sells for, by tag, with the currency each sale pays in.
  struct Market {
    std::string_view tag;
    int64_t currency;
    SellBag& (*bag)(Client&);
  };
  static const std::vector<Market>& Markets();

  // Read by tests: the stacks chosen, and the two quick-select marks.
  const SellSelection* Selection() const { return sale_ ? &sale_->selection : nullptr; }

private:
  struct Sale {
    const Market* market = nullptr;
    std::vector<SellInfo> infos;
    SellSelection selection;
    bool blue = false, purple = false;
  };
  void OnExtensionBtn();
  void OnCellTap(host::Node& cell, int index);
  int64_t PriceOf(const SellInfo& info) const;

  AuxContext& ctx_;
  host::PanelBehaviour* behaviour_ = nullptr;
  host::NodeRef sellPage_, sellPop_, blueTick_, purpleTick_, list_;
  host::Ref<host::Text> title_, count_, price_;
  host::Ref<host::Image> icon_;
  host::NodeRef extension_;
  host::Ref<host::Text> extensionText_;
  std::optional<Sale> sale_;
};

}  // namespace client
