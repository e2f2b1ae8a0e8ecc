// The overlay's reading pages: the bulletin and the help page.
#pragma once

#include <optional>
#include <string_view>

#include "client/view/aux/AuxParts.h"

namespace client {

// Holds the nodes of two independent text pages that are shown and hidden separately, with no
// state beyond what the nodes themselves show. Bind fills the references; until then the show and
// hide methods have no page to work on.
class AuxBulletin {
public:
  explicit AuxBulletin(AuxContext& ctx) : ctx_(ctx) {}
  void Bind(host::Binder& b);

  void ShowBulletin(std::string_view text);
  void HideBulletin() { SetShown(bulletin_, false); }
  void ShowHelpPage(std::string_view title, std::optional<std::string_view> rules);
  void HideHelpPage() { SetShown(helpPage_, false); }

private:
  [[maybe_unused]] AuxContext& ctx_;
  host::NodeRef bulletin_, bulletinScroll_;
  host::Ref<host::Text> bulletinText_;
  host::NodeRef helpPage_, helpScroll_;
  host::Ref<host::Text> helpTitle_, helpText_;
};

}  // namespace client
