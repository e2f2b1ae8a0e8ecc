// The guild's activity feed: the fetched and pushed lines and the page that lays out only what is in view.
//
// The page's content has its top at y = 0 and the lines lie below it; line i (1 the oldest, n the newest)
// keeps the y of its lower edge (`pos`) from its first layout until the page closes, worked out from its
// newer neighbour, so a line laid again keeps its place. Only the lines over the visible area (730 high)
// hold an item; the others' items wait in the pool. The content first ends just below the visible area
// and grows as the player scrolls past its end: the host's list stops at its end rather than
// overshooting, so a scroll that reaches the end lays out the next older line.
#include "client/view/guild/GroupPanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/GuildFeed.h"
#include "client/records/RecordRows.h"
#include "client/view/guild/FeedParser.h"
#include "host/Host.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostUtil.h"

namespace client {

namespace {

constexpr double kVisible = 730;  // the visible area's height
constexpr double kGap = 10;       // between two lines
constexpr const char* kItemKey = "StatusItem";

}  // namespace

void GroupPanel::BindFeed(host::Binder& b) {
  statusScroll_ = b.Require<host::ScrollView>("StatusPage/Window/Scroll");
  statusContent_ = b.Require("StatusPage/Window/Scroll/Viewport/Content");
  b.Tap(
      "StatusPage/Bg", [this](host::Node&) { HideHallStatusPage(); }, host::ClickKind::Back);
  b.ScrollChanged("StatusPage/Window/Scroll", [this](host::Node&, double) { StatusScrValueChanged(); });
  // The hall's two feed tabs (the leader's row and the members' row).
  b.Tap("HallPage/ManagerTabs/StatusTab", [this](host::Node&) { ShowHallStatusPage(); });
  b.Tap("HallPage/MemberTabs/StatusTab", [this](host::Node&) { ShowHallStatusPage(); });
  // A new build of the panel starts with the page closed: the lines forget the items of the old one.
  for (FeedLine& line : messages) {
    line.pos.reset();
    line.height = 0;
    line.tr = {};
  }
  feedOpen_ = false;
  feedCount_ = feedTop = feedBottom = 0;
  // The items wait in a hidden pool under the page, kept across openings while the panel lives.
  if (host::Node* page = statusPage_.get()) {
    host::Node& pool = page->AddChild("StatusPool");
    pool.SetActive(false);
    statusPool_.Bind(host::NodeRef(pool));
  }
}

std::optional<FeedLine> GroupPanel::ReadFeedLine(std::string_view text, std::string* member) {
  const StageNameOf stageName = [this](int64_t stage) -> std::optional<std::string> {
    if (const GuildraidRow* row = client.Get<Parser>().Records().Rows().Guildraid(stage)) return row->name;
    return std::nullopt;
  };
  ParsedFeedLine p = ParseFeedLine(text, stageName);
  if (!p.fault.empty()) error(host.log, p.fault);
  if (member) *member = std::move(p.member);
  return std::move(p.line);
}

void GroupPanel::KeepNewestFeed() {
  // While the page is open its lines keep their places; the oldest go when it closes.
  if (feedOpen_) return;
  if (messages.size() > kFeedKept)
    messages.erase(messages.begin(),
                   messages.begin() + static_cast<std::ptrdiff_t>(messages.size() - kFeedKept));
  if (worMsg.size() > kBannerKept)
    worMsg.erase(worMsg.begin(), worMsg.begin() + static_cast<std::ptrdiff_t>(worMsg.size() - kBannerKept));
}

void GroupPanel::GroupNotifyEvent(const host::Json& lines) {
  if (host::isNull(lines) || (lines.is_array() && lines.empty())) return;
  if (!lines.is_array()) {
    error(host.log, "the push GroupTextNotify does not decode: 'text' is not a list");
    return;
  }
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].is_string()) {
      error(host.log,
            "the push GroupTextNotify does not decode: 'text." + std::to_string(i) + "' is not text");
      return;
    }
  const std::string& own = client.Get<GameUser>().GetLordName();
  // However many lines, one re-read: its callback refreshes what the lines asked for.
  bool reread = false, refresh = false, hall = false;
  for (const host::Json& text : lines) {
    std::string member;
    std::optional<FeedLine> line = ReadFeedLine(text.get<std::string>(), &member);
    if (!line) continue;
    if (line->key == kFeedDonation || line->key == kFeedRaidKill) {
      reread = true;
      // A donation has no member field and always refreshes; the player's own kill does not.
      if (line->key == kFeedDonation || member != own) refresh = true;
    } else if (screenShown && lastPage == Page::Hall) {
      reread = hall = true;
    }
    if (line->key == kFeedDonation) worMsg.push_back(line->str);
    if (feedLoaded) messages.push_back(std::move(*line));
  }
  KeepNewestFeed();
  if (!reread) return;
  InitInfos([this, refresh, hall] {
    if (!screenShown) return;
    if (refresh) RefreshOpenPage(true);
    if (hall && lastPage == Page::Hall) {
      ShowHallInfo();
      if (host::Node* page = memberPage_.get(); page && page->activeSelf()) InitMemberInfo();
    }
  });
}

void GroupPanel::ShowHallStatusPage() {
  if (feedLoaded) return FlushHallStatusPage();
  RequestGroupMessages([this] {
    if (screenShown) FlushHallStatusPage();
  });
}

void GroupPanel::RequestGroupMessages(std::function<void()> callback) {
  isGetMsg.Send(client.Get<Network>(), protocol::RequestGroupMessage{},
                [this, callback = std::move(callback)](const protocol::GroupMessageReply& r) {
                  feedLoaded = true;
                  if (r.missing) error(host.log, "Error :group message is nil");
                  // The lines are replaced: an open page lays them out afresh at its next opening.
                  if (feedOpen_) HideHallStatusPage();
                  messages.clear();
                  for (const std::string& text : r.msgs)
                    if (std::optional<FeedLine> line = ReadFeedLine(text, nullptr))
                      messages.push_back(std::move(*line));
                  // The banner: the ten newest donations, newest first.
                  worMsg.clear();
                  for (auto it = messages.rbegin(); it != messages.rend() && worMsg.size() < 10; ++it)
                    if (it->key == kFeedDonation) worMsg.push_back(it->str);
                  KeepNewestFeed();
                  if (callback) callback();
                });
}

double GroupPanel::FeedContentHeight() const {
  const host::Node* content = statusContent_.get();
  return content ? content->sizeDelta.y : 0;
}

void GroupPanel::SetFeedContentHeight(double height) {
  if (host::Node* content = statusContent_.get()) content->sizeDelta.y = height;
}

void GroupPanel::FlushHallStatusPage() {
  host::Node* page = statusPage_.get();
  if (!page || (feedOpen_ && page->activeSelf())) return;
  // Hidden some other way (the whole panel's popups closed): laid afresh.
  if (feedOpen_) HideHallStatusPage();
  page->SetActive(true);
  feedOpen_ = true;
  feedCount_ = messages.size();
  feedTop = feedCount_;
  feedBottom = feedCount_;
  for (std::size_t i = feedCount_; i >= 1; --i) {
    if (!LayFeedLine(i)) {
      // Nothing to lay the lines out with: the page opens empty.
      error(host.log, "GroupPanel: the feed has no StatusItem to show its lines");
      feedCount_ = feedTop = feedBottom = 0;
      break;
    }
    feedBottom = i;
    if (*messages[i - 1].pos < -kVisible) break;
  }
  if (host::ScrollView* scroll = statusScroll_.get()) scroll->SetNormalizedPosition(0);
  SetFeedContentHeight(feedCount_ == 0 ? 0 : -*messages[feedBottom - 1].pos);
}

void GroupPanel::HideHallStatusPage() {
  for (FeedLine& line : messages) {
    line.pos.reset();
    line.height = 0;
    line.tr = {};
  }
  if (host::Node* content = statusContent_.get())
    while (content->childCount() > 0) RecycleStatusItem(*content->GetChild(content->childCount() - 1));
  if (host::Node* page = statusPage_.get()) page->SetActive(false);
  feedOpen_ = false;
  feedCount_ = feedTop = feedBottom = 0;
  KeepNewestFeed();
}

host::Node* GroupPanel::GetStatusItem() {
  host::Node* content = statusContent_.get();
  if (!content) return nullptr;
  if (host::Node* parked = statusPool_.Take(kItemKey, *content)) return parked;
  host::Node* item = host.scene.Instantiate(statusItem_, content);
  if (!item) return nullptr;
  item->name = kItemKey;
  item->localScale = {1, 1, 1};
  return item;
}

void GroupPanel::RecycleStatusItem(host::Node& item) { statusPool_.Park(item); }

void GroupPanel::SetStatusItem(host::Node& item, std::size_t index) {
  if (index < 1 || index > messages.size()) return;
  FeedLine& line = messages[index - 1];
  if (auto* time = item.Find("Time")) {
    if (auto* text = time->Get<host::Text>()) text->text = line.timestamp;
  }
  if (auto* body = item.Find("Text")) {
    if (auto* text = body->Get<host::Text>()) text->text = line.str;
  }
  line.height = host.util.GetContSizeImmediate(item).y;
  line.tr = host::NodeRef(item);
  if (!line.pos) {
    const FeedLine* newer = index < feedCount_ ? &messages[index] : nullptr;
    line.pos = newer && newer->pos ? *newer->pos - line.height - kGap : -line.height;
  }
  item.anchoredPosition = {0, *line.pos + line.height};
}

bool GroupPanel::LayFeedLine(std::size_t index) {
  host::Node* item = GetStatusItem();
  if (!item) return false;
  SetStatusItem(*item, index);
  return true;
}

void GroupPanel::ParkFeedLine(std::size_t index) {
  FeedLine& line = messages[index - 1];
  if (host::Node* item = line.tr.get()) RecycleStatusItem(*item);
  line.tr = {};
}

void GroupPanel::StatusScrValueChanged() {
  if (!feedOpen_ || feedCount_ == 0 || feedTop == 0) return;
  const host::ScrollView* scroll = statusScroll_.get();
  if (!scroll) return;
  const double contentHeight = FeedContentHeight();
  const double position = scroll->normalizedPosition();
  const double s = position * std::max(0.0, contentHeight - kVisible);
  const double t = -s;
  double b = t - kVisible;
  // At the list's end the player is dragging beyond it.
  if (position >= 1 && contentHeight >= kVisible) b = -contentHeight - 1;
  const auto pos = [this](std::size_t i) { return *messages[i - 1].pos; };
  const auto top = [this](std::size_t i) { return *messages[i - 1].pos + messages[i - 1].height; };

  // The top end.
  if (t < pos(feedTop)) {
    while (feedTop > feedBottom && pos(feedTop) > t) {
      ParkFeedLine(feedTop);
      --feedTop;
    }
  } else if (top(feedTop) < t) {
    while (feedTop < feedCount_ && LayFeedLine(feedTop + 1)) {
      ++feedTop;
      if (t <= top(feedTop)) break;
    }
  }
  // The bottom end.
  if (b < pos(feedBottom)) {
    while (feedBottom > 1 && LayFeedLine(feedBottom - 1)) {
      --feedBottom;
      if (pos(feedBottom) <= b) break;
    }
    if (contentHeight < -pos(feedBottom)) SetFeedContentHeight(-pos(feedBottom));
  } else if (top(feedBottom) < b) {
    while (feedBottom < feedTop && top(feedBottom) < b) {
      ParkFeedLine(feedBottom);
      ++feedBottom;
    }
  }
}

}  // namespace client
