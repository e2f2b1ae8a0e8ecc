// The activity screen.
#include "client/view/events/ActivityPanel.h"

#include <algorithm>

#include "client/Client.h"
#include "client/common/ScreenEvents.h"
#include "client/view/common/NodeHelpers.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/scene/PanelBehaviour.h"

namespace client {

// Gathers progress reports per key and shows one of the screen's pages. The listeners hang on
// `life`, not on the shown state, so reports count while the screen is hidden. `CreateExtend`
// stores the page name first, and `ShowPage` then compares each page with it.
ActivityPanel::ActivityPanel(Client& c) : PlainScreen(c, "Activity") {
  host.hub.Listen<UpdateCarnivalProgress>(life, [this](const UpdateCarnivalProgress& e) {
    int64_t& kept = carnival_[e.kind];
    // The entry starts at 0 for a new kind. With 3 kept, a counting report of 2 gives 5 and a
    // plain report of 2 gives 2.
    kept = e.counting ? kept + e.value : e.value;
  });
  host.hub.Listen<UpdateCampaignProgress>(
      life, [this](const UpdateCampaignProgress& e) { campaign_[e.key] += e.count; });
  host.hub.Listen<UpdateLimitActivityProgress>(
      life, [this](const UpdateLimitActivityProgress& e) { limit_[e.kind] = e.value; });
}

std::optional<int64_t> ActivityPanel::Kept(const std::map<int64_t, int64_t>& m, int64_t key) {
  const auto found = m.find(key);
  if (found == m.end()) return std::nullopt;
  return found->second;
}

void ActivityPanel::CreateExtend(std::string_view page) {
  if (std::find(kPages.begin(), kPages.end(), page) == kPages.end()) {
    host.log.LogError("ActivityPanel.CreateExtend error, no page " + std::string(page));
    return;
  }
  // Stored before the gate, so even a refused opening changes the page that `Create` asks for
  // next.
  page_ = std::string(page);
  if (!PassGate()) return;
  CreatePanel();
  // Shown already: CreatePanel runs no OnEnable, so the page turns here.
  if (IsShown()) ShowPage();
}

void ActivityPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  for (std::size_t i = 0; i < kPages.size(); ++i) pages_[i] = b.Require("Pages/" + std::string(kPages[i]));
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
}

void ActivityPanel::OnEnable() {
  PlainScreen::OnEnable();
  ShowPage();
}

void ActivityPanel::OnDestroy() { pages_ = {}; }

void ActivityPanel::ShowPage() {
  for (std::size_t i = 0; i < kPages.size(); ++i) SetShown(pages_[i], kPages[i] == page_);
}

}  // namespace client
