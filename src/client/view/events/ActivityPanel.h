// The activity screen with its four pages: the gold tree, first recharge, carnival and fund. Only the
// pages themselves stand so far; their content (requests, rules, dots, the tables they read) comes with
// each page. `CreateExtend` opens the screen on a page by name; any other name writes one error line and
// opens nothing. `Create` opens it on the page last shown ("goldTree" the first time).
//
// From the module's load on it hears the progress reports other screens raise, shown or not, and keeps
// per key what the pages will need: "Update_Carnival_Progress" its value (one more for a counting
// report), "Update_Campaign_Progress" the sum of its counts, "Update_LimitActivity_Progress" its value.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "client/view/common/PlainScreen.h"
#include "host/scene/Node.h"

namespace client {

class ActivityPanel : public PlainScreen {
public:
  static constexpr std::array<std::string_view, 4> kPages{"goldTree", "firstCharge", "carnival", "fund"};

  explicit ActivityPanel(Client& c);

  void Create() { CreateExtend(page_); }
  void CreateExtend(std::string_view page);

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDestroy() override;

  // The last progress kept for a key; none before its first report.
  std::optional<int64_t> CarnivalProgress(int64_t key) const { return Kept(carnival_, key); }
  std::optional<int64_t> CampaignProgress(int64_t key) const { return Kept(campaign_, key); }
  std::optional<int64_t> LimitActivityProgress(int64_t key) const { return Kept(limit_, key); }

private:
  static std::optional<int64_t> Kept(const std::map<int64_t, int64_t>& m, int64_t key);
  void ShowPage();

  std::string page_{kPages[0]};
  std::array<host::NodeRef, kPages.size()> pages_{};
  std::map<int64_t, int64_t> carnival_, campaign_, limit_;
};

}  // namespace client
