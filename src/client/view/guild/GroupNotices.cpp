// The guild's notices, quitting, the help and the rankings.
#include "client/view/guild/GroupPanel.h"

#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/RichText.h"
#include "client/common/WordsFilter.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/Network.h"
#include "client/protocols/GuildFeed.h"
#include "client/records/RecordRows.h"
#include "client/view/aux/Open.h"
#include "client/view/common/RankRow.h"
#include "host/Host.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

// The ranking page's two tabs, as their labels read.
constexpr std::string_view kRankTabs[] = {"公會等級", "副本進度"};

}  // namespace

// Awake calls this once it has bound the page nodes themselves, so what is fetched here lies
// inside pages the other methods show and hide. Texts, inputs and lists are kept as refs, and each
// use asks again whether the node is still there.
void GroupPanel::BindNotices(host::Binder& b) {
  rewriteTitle_ = b.Require<host::Text>("RewritePage/Window/Title");
  rewriteInput_ = b.Require<host::InputField>("RewritePage/Window/Input");
  b.Tap(
      "RewritePage/Bg", [this](host::Node&) { HideRewritePage(); }, host::ClickKind::Back);
  b.Tap(
      "RewritePage/Window/CancelBtn", [this](host::Node&) { HideRewritePage(); }, host::ClickKind::Back);
  // The mode is read when the button is tapped, not when it is bound: one button serves both
  // texts, and ShowRewritePage decides which one it sends.
  b.Tap("RewritePage/Window/OkBtn", [this](host::Node&) { RequestRewrite(rewriteMode); });
  b.Tap("HallPage/NotifyEditBtn", [this](host::Node&) { ShowRewritePage(1); });
  b.Tap("HallPage/DescEditBtn", [this](host::Node&) { ShowRewritePage(2); });

  b.Tap(
      "QuitPage/Bg", [this](host::Node&) { HideHallQuitPage(); }, host::ClickKind::Back);
  b.Tap(
      "QuitPage/Window/CancelBtn", [this](host::Node&) { HideHallQuitPage(); }, host::ClickKind::Back);
  b.Tap("QuitPage/Window/OkBtn", [this](host::Node&) { RequestQuit(); });
  b.Tap("HallPage/ManagerTabs/QuitTab", [this](host::Node&) { ShowHallQuitPage(); });
  b.Tap("HallPage/MemberTabs/QuitTab", [this](host::Node&) { ShowHallQuitPage(); });

  b.Tap("HallPage/HelpBtn", [this](host::Node&) { ShowHallHelpPage(); });

  rankList_ = b.Require("RankPage/Window/List");
  myRank_ = b.Require<host::Text>("RankPage/Window/MyRank");
  b.Tap(
      "RankPage/Bg", [this](host::Node&) { HideHallRankPage(); }, host::ClickKind::Back);
  b.Tap("HallPage/RankBtn", [this](host::Node&) { ShowHallRankPage(); });
  // Emplacing replaces any strip left from an earlier build of the panel, so the two tabs added
  // below are not doubled.
  rankTabs_.emplace(host.log, host.resources, "rank tab index is erro :", TabStrip::Shared::Inner);
  // Tabs count from 1 while kRankTabs counts from 0: tab 2 takes the node RankPage/Window/Tab2 and
  // the label kRankTabs[1].
  for (int64_t tab = 1; tab <= 2; ++tab) {
    const std::string path = "RankPage/Window/Tab" + host::FormatNumber(tab);
    rankTabs_->Add({.name = std::string(kRankTabs[tab - 1]), .button = b.Require(path)});
    b.Tap(path, [this, tab](host::Node&) { FlushRankTabs(tab); });
  }
  rankTabs_->Reset();
}

// ---- The notice editor ----

void GroupPanel::ShowRewritePage(int64_t mode) {
  // Mode 1 edits the notice and mode 2 the description. Anything else is logged and leaves
  // rewriteMode as it was, so a page already open keeps its meaning.
  if (mode != 1 && mode != 2) {
    error(host.log, "ShowRewritePage error,mode:" + host::FormatNumber(mode));
    return;
  }
  host::Node* page = rewritePage_.get();
  if (!page) return;
  rewriteMode = mode;
  if (host::Text* title = rewriteTitle_.get()) title->text = mode == 1 ? "內部公告" : "公會宣言";
  // The editor opens on the text the guild has now, or empty while no guild info has been read.
  if (host::InputField* input = rewriteInput_.get())
    input->text = groupInfo ? (mode == 1 ? groupInfo->notify : groupInfo->desc) : std::string();
  page->SetActive(true);
}

// A filtered word keeps the page open so the text can be corrected. Otherwise the page closes as
// soon as the request is handed over, and a refusal from the server shows later as a toast alone.
void GroupPanel::RequestRewrite(int64_t mode) {
  const host::InputField* input = rewriteInput_.get();
  const std::string text = input ? input->text : std::string();
  if (std::optional<std::string> word = client.Get<WordsFilter>().Check(text)) {
    // The toast text is rich text, so the player's own word is escaped; markup typed into it would
    // otherwise mix with the color tag around it.
    client.overlay().Toast("輸入的內容包含敏感詞 <color=red>" + EscapeRichText(*word) +
                           "</color> 請重新輸入");
    return;
  }
  if (mode == 1)
    RequestGroupNotify(text);
  else if (mode == 2)
    RequestGroupDesc(text);
  HideRewritePage();
}

void GroupPanel::RequestGroupNotify(const std::string& text) {
  isNotify.Send(client.Get<Network>(), protocol::RequestGroupNotify{.desc = text},
                [this](const protocol::GroupNotifyReply& r) {
                  if (!r.result.empty()) return client.overlay().Toast(r.result);
                  // The new text is not written into groupInfo here. The whole state is read
                  // again, and the hall is redrawn from that reply.
                  RequestCurState();
                });
}

void GroupPanel::RequestGroupDesc(const std::string& text) {
  isDesc.Send(client.Get<Network>(), protocol::RequestGroupDesc{.desc = text},
              [this](const protocol::GroupDescReply& r) {
                if (!r.result.empty()) return client.overlay().Toast(r.result);
                RequestCurState();
              });
}

void GroupPanel::HideRewritePage() {
  if (host::Node* page = rewritePage_.get()) page->SetActive(false);
}

// ---- Quitting ----

void GroupPanel::ShowHallQuitPage() {
  if (host::Node* page = quitPage_.get()) page->SetActive(true);
}

void GroupPanel::HideHallQuitPage() {
  if (host::Node* page = quitPage_.get()) page->SetActive(false);
}

// Nothing local changes until the server agrees: a refusal leaves the feed, the member page and
// the quit page as they are.
void GroupPanel::RequestQuit() {
  isQuit.Send(client.Get<Network>(), protocol::RequestGroupLeave{},
              [this](const protocol::GroupLeaveReply& r) {
                if (!r.result.empty()) return client.overlay().Toast(r.result);
                // The old guild's feed goes: a new guild's is fetched when its feed first opens.
                if (feedOpen_) HideHallStatusPage();
                messages.clear();
                worMsg.clear();
                feedLoaded = false;
                HideHallQuitPage();
                HideHallMemberPage();
                // The reply to this read carries no guild, which is what leads to the guild list
                // and clears the dots and the tick.
                RequestCurState();
              });
}

// ---- The help ----

void GroupPanel::ShowHallHelpPage() {
  const auto rules = client.Get<Parser>().GetRules(1);
  // A missing rule row and a row without the guild text end the same way: the help page opens and
  // is handed no text.
  const std::optional<std::string> text = rules ? rules->String("guild") : std::nullopt;
  AuxExPanelShowHelpPage(client, "公會說明", text ? std::optional<std::string_view>(*text) : std::nullopt);
}

// ---- The rankings ----

void GroupPanel::ShowHallRankPage() { FlushRankTabs(1); }

// Shows tab 1 or 2, or the current one when no tab is given. The page itself opens in ShowRanks,
// once the rows are there. With the page closed rankTabIndex is 0, so a call without a tab logs an
// error and stops.
void GroupPanel::FlushRankTabs(std::optional<int64_t> tab) {
  const int64_t index = tab.value_or(rankTabIndex);
  if (index != 1 && index != 2) {
    error(host.log, "rank tab index is erro :" + host::FormatNumber(index));
    return;
  }
  // One ranking at a time: a tab tapped meanwhile changes nothing.
  if (isRank.Busy()) return;
  const host::Node* page = rankPage_.get();
  // Both halves matter. The index is set before the reply comes, so after a lost reply it already
  // reads 1 with the page still hidden; testing activeSelf lets the next tap ask again.
  if (index == rankTabIndex && page && page->activeSelf()) return;
  if (rankTabIndex != 0 && index != rankTabIndex) ResetRankTab();
  rankTabIndex = index;
  if (rankTabs_) rankTabs_->Select(kRankTabs[index - 1]);
  // The protocol counts rankings from 0: tab 1 asks for mode 0, tab 2 for mode 1.
  isRank.Send(client.Get<Network>(), protocol::RequestGroupRanks{.mode = index - 1},
              [this](const protocol::GroupRanksReply& r) { ShowRanks(r.ranks); });
}

void GroupPanel::ShowRanks(std::vector<protocol::GuildRankRow> rows) {
  host::Node* page = rankPage_.get();
  // The page was closed while the ranking was on its way.
  if (!page || rankTabIndex == 0) return;
  // The rows go into the member before the list starts, because SetRankItem reads them by index
  // whenever a cell is filled.
  ranks = std::move(rows);
  page->SetActive(true);
  std::optional<std::size_t> place;
  // The own place counts from 1: a match at i = 0 gives place 1. Without guild info the loop does
  // not run, and the line reads as unranked.
  for (std::size_t i = 0; i < ranks.size() && groupInfo; ++i)
    if (ranks[i].gid == groupInfo->gid) {
      place = i + 1;
      break;
    }
  if (host::Text* mine = myRank_.get())
    mine->text = place ? "我的排名: " + host::FormatNumber(static_cast<int64_t>(*place)) : "我的排名: 未上榜";
  if (host::Node* list = rankList_.get())
    host.scene.StartScrollView(
        *list, rankItem_, [this](host::Node& cell, int i) { SetRankItem(cell, static_cast<std::size_t>(i)); },
        static_cast<int>(ranks.size()));
}

void GroupPanel::SetRankItem(host::Node& cell, std::size_t index) {
  if (index >= ranks.size()) return;
  const protocol::GuildRankRow& row = ranks[index];
  // A cell without the named node, or with a node that has no text, is passed over.
  const auto put = [&cell](std::string_view path, std::string text) {
    if (host::Node* n = cell.Find(path))
      if (auto* t = n->Get<host::Text>()) t->text = std::move(text);
  };
  put("Name", EscapeRichText(row.name));
  put("Leader", "會長: " + EscapeRichText(row.leader));
  put("Level", host::FormatNumber(row.level) + "級");
  put("Count", "成員數: " + host::FormatNumber(row.count) + "/" + host::FormatNumber(row.limit));
  if (host::Node* stage = cell.Find("Stage")) {
    // The second tab's value is the key of a raid row, whose name is shown. On the first tab, or
    // when no row has that key, the stage node is hidden; since cells may be filled again for
    // other rows, it is set both ways.
    const GuildraidRow* raid =
        rankTabIndex == 2 ? client.Get<Parser>().Records().Rows().Guildraid(row.value) : nullptr;
    stage->SetActive(raid != nullptr);
    if (raid) put("Stage", EscapeRichText(raid->name));
  }
  if (host::Node* emblem = cell.Find("Emblem"))
    if (auto* image = emblem->Get<host::Image>()) image->sprite = Emblem(row.icon);
  std::vector<host::NodeRef> digits;
  for (const char* path : {"Place/Digit1", "Place/Digit2"})
    if (host::Node* n = cell.Find(path)) digits.emplace_back(*n);
  // Places count from 1, so the first row, index 0, shows place 1.
  RankRow(host.resources, std::move(digits)).ShowPlace(static_cast<int64_t>(index) + 1);
}

void GroupPanel::ResetRankTab() {
  if (rankTabs_) rankTabs_->Reset();
}

void GroupPanel::HideHallRankPage() {
  if (host::Node* page = rankPage_.get()) page->SetActive(false);
  ResetRankTab();
  // Zero marks the ranking as closed. ShowRanks tests it and drops a reply that arrives
  // afterwards, which would otherwise open the page again.
  rankTabIndex = 0;
}

}  // namespace client
