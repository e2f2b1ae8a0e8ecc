// The overlay's dialogs that answer by event: the confirm box, the buy-count and use-count dialogs and
// the select-award page.
#pragma once

#include <cstdint>
#include <optional>

#include "client/view/aux/AuxEvents.h"
#include "client/view/aux/AuxParts.h"

namespace client {

class AuxDialogs {
public:
  explicit AuxDialogs(AuxContext& ctx) : ctx_(ctx) {}
  void Bind(host::Binder& b);
  void OnEnable();
  // Closed without an answer: the asking screen hears nothing.
  void CloseForGuide();

  void OnOpenTip01Panel(const OpenTip01Panel& ask);
  void OnClickTip01Btn(host::Node& button);
  void OnOpenBuyPropPanel(const OpenBuyPropPanel& ask);
  void OnBuyPropBtn(host::Node& button);
  void OnOpenBatchUsePanel(std::optional<int64_t> itemId);
  void OnBatchUseBtn(host::Node& button);
  void SelectSetNum(host::Node& button);
  void SelectScrChanged(host::Node& list, double position);
  void OnSelectAwardConfirm();
  void HideSelectPage() { SetShown(selectAwards_, false); }

private:
  [[maybe_unused]] AuxContext& ctx_;
  host::NodeRef tip01_, buyProp_, batchUse_, selectAwards_;
};

}  // namespace client
