// The bulletin and the help page.
#include "client/view/aux/AuxBulletin.h"

namespace client {

// Fills and shows two scrolling text pages, each with a backdrop and a close button that hide it.
// Bind has to run first, as it stores the nodes that the show methods write to. Opening a page
// again replaces its text.
void AuxBulletin::Bind(host::Binder& b) {
  host::Binder bulletin = b.Under("Bulletin");
  bulletin_ = bulletin.Self();
  bulletinScroll_ = bulletin.Require("Scroll");
  bulletinText_ = bulletin.Require<host::Text>("Scroll/Content/Text");
  TapBack(bulletin, "Backdrop", [this](host::Node&) { HideBulletin(); });
  TapBack(bulletin, "CloseBtn", [this](host::Node&) { HideBulletin(); });

  host::Binder help = b.Under("HelpPage");
  helpPage_ = help.Self();
  helpTitle_ = help.Require<host::Text>("Title");
  helpScroll_ = help.Require("Scroll");
  helpText_ = help.Require<host::Text>("Scroll/Content/Text");
  TapBack(help, "CloseBtn", [this](host::Node&) { HideHelpPage(); });
  TapBack(help, "Backdrop", [this](host::Node&) { HideHelpPage(); });
}

void AuxBulletin::ShowBulletin(std::string_view text) {
  SetText(bulletinText_, text);
  ScrollToTop(bulletinScroll_);
  SetShown(bulletin_, true);
}

void AuxBulletin::ShowHelpPage(std::string_view title, std::optional<std::string_view> rules) {
  SetText(helpTitle_, title);
  // Absent rules clear the text, so the page does not show the rules of an earlier opening.
  SetText(helpText_, rules.value_or(std::string_view{}));
  // A reused page would otherwise open where the last reader left it.
  ScrollToTop(helpScroll_);
  SetShown(helpPage_, true);
}

}  // namespace client
