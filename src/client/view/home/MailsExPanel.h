// The mail screen: the award mails with their attachments and the information mails, claimed and
// deleted one by one or all at once, and the home menu's "MailsEx" dot.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/protocols/Social.h"
#include "client/view/Screen.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/TabStrip.h"
#include "client/view/common/Views.h"
#include "host/scene/Widgets.h"

namespace client {

class MailsExPanel : public Screen {
public:
  explicit MailsExPanel(Client& c);

  void Create() { CreatePanel(); }

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  // An award mail as listed: the mail and the views of its valid attachment pairs.
  struct AwardMail {
    protocol::MailRow mail;
    std::vector<ViewPtr> views;
  };

  // The attachments of an award mail: one view per valid (id, count) pair, in order; each invalid pair
  // writes its line and is left out.
  std::vector<ViewPtr> ParseAttachments(std::string_view text);
  // Shows a tab (1 awards, 2 information); none: the award tab when none is shown yet.
  void FlushTab(std::optional<int> tab = std::nullopt);
  // The age of a mail sent at `ts` epoch seconds, by the server clock.
  std::string JudgeTime(int64_t ts);
  // Claims (award tab) or deletes (information tab) mail k of the shown list, 0 every one.
  void ConfirmReadMail(int64_t k);
  // The tab dots and the "MailsEx" flag from the lists.
  void FlushRedPoint();
  // After login: the flag from a fresh mail list.
  void InitInfos();
  // The server's dot push: "1000" turns the dot on, any other key map off.
  void FlushMailsExPanel(const host::Json& infos);

  int curTab = 0;
  std::vector<protocol::MailRow> infosList;  // newest first
  std::vector<AwardMail> awardsList;
  std::vector<int64_t> protoAwards;
  int64_t awardsCount = 0;
  const RedPointFeeder& Dot() const { return dot_; }

private:
  void OnMails(const protocol::MailsReply& r);
  void DrawList();
  void FillAward(host::Node& cell, int place);
  void FillInfo(host::Node& cell, int place);
  void SetFlag(bool on);

  std::vector<int64_t> infoPlaces_;  // the place (from 1) of each of `infosList` in the server's list
  bool flag_ = false;
  RedPointFeeder dot_;
  RequestGuard read_;
  host::Lifetime life_;
  host::PanelBehaviour* behaviour_ = nullptr;
  static constexpr std::string_view kTabNames[] = {"獎勵", "信息"};
  host::NodeRef awardsTab_, infosTab_, list_, awardsRed_, msgRed_;
  std::optional<TabStrip> tabs_;
  host::Ref<host::Text> getAll_, tip_;
  host::Prefab awardsItem_, awardItem_, msgItem_;
};

}  // namespace client
