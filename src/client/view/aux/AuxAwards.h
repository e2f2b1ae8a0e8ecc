// The overlay's award pages: the floating award strip and the show-awards page.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "client/view/aux/AuxParts.h"
#include "client/view/common/Views.h"
#include "host/core/Coroutine.h"
#include "host/core/JsonFwd.h"
#include "host/core/Lifetime.h"

namespace client {

class AuxAwards {
public:
  explicit AuxAwards(AuxContext& ctx) : ctx_(ctx) {}
  void Bind(host::Binder& b);

  // Queues awards on the floating strip: views, or a reply's raw {id, count, hid} list (merged).
  void OnOpenFloatAwards(const host::Json& awards);
  void OnOpenFloatAwards(const std::vector<ViewPtr>& awards);
  void StartFloatAward();
  // Opens the show-awards page; a text not given keeps what the page showed last. Nothing opens for an
  // empty list, nor for a raw list none of whose entries makes a view.
  void ShowPropPage(const host::Json& awards, std::optional<std::string> title = std::nullopt,
                    std::optional<std::string> text1 = std::nullopt,
                    std::optional<std::string> text2 = std::nullopt);
  void ShowPropPage(const std::vector<ViewPtr>& awards, std::optional<std::string> title = std::nullopt,
                    std::optional<std::string> text1 = std::nullopt,
                    std::optional<std::string> text2 = std::nullopt);
  // Closes the page once its reveal is over; a tap before then does nothing.
  void HidePropPage();
  // Closes it at once, revealed or not (a tutorial step starts).
  void ClosePropPage();

  // One award cell (Background, Frame, Mask, Picture, Name, Count below `cell`) showing the view.
  static void FillCell(AuxContext& ctx, host::Node& cell, View& view, const std::string& count);

  // Read by tests: whether the strip runs, and the chunks still queued behind the one shown.
  bool FloatRunning() const { return floatRunning_; }
  std::size_t FloatQueued() const { return floatQueue_.size(); }

private:
  host::Coroutine InitScr(std::vector<ViewPtr> awards);

  AuxContext& ctx_;
  host::NodeRef floatAwards_, floatCells_;
  std::deque<std::vector<ViewPtr>> floatQueue_;
  bool floatRunning_ = false;

  host::NodeRef showAwards_, single_, list_, content_;
  host::Ref<host::Text> title_, text1_, text2_;
  bool ready_ = false;
  // The running reveal; a new opening or a close ends it.
  host::Lifetime reveal_;
};

}  // namespace client
