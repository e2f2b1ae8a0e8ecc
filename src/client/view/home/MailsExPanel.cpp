// The mail screen.
#include "client/view/home/MailsExPanel.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/ScreenEvents.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/Network.h"
#include "client/logic/PushHandlers.h"
#include "client/protocols/Counts.h"
#include "client/system/Time.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

// Keeps two lists, mails with attachments and plain ones, draws the current tab from them and
// sends the requests that claim or delete mails. OnEnable asks for the mails, OnMails rebuilds the
// lists, and FlushTab and DrawList paint them; a cell's button leads to ConfirmReadMail, whose
// reply edits the same lists. A request names a mail by its place in the server's list, so
// protoAwards and infoPlaces_ have to change along with the lists on screen. The red dot also
// works while the screen is closed, through InitInfos and pushed events.
constexpr int64_t kGem = 10;
constexpr std::string_view kEmpty = "目前沒有新郵件";
constexpr std::string_view kNothing = "沒有可領取郵件";

// Splits at commas and drops empty fields, so "1001,,5," gives "1001" and "5". The views point
// into the caller's text and must not outlive it.
std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    if (comma > start) out.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

// A whole number written out in full, nothing else.
std::optional<int64_t> Whole(std::string_view s) {
  // from_chars skips no spaces and accepts no plus sign. "12x" fails because parsing stops before
  // the end, and an empty or overflowing number fails through ec.
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

bool Ends0(int64_t id) { return id % 10 == 0; }

// The table of an id's class has its row; a class does not fall through to the next.
bool ValidId(const Parser& p, int64_t id) {
  // An id in a range but without the final 0 is not of that class: 10010 is looked up in Equipment
  // alone, 10005 goes on to Items.
  if (id >= 10000 && id <= 21000 && Ends0(id)) return p.Equipment().Contains(id);
  if (id >= 30000 && id <= 40000) return p.Mask().Contains(id);
  if (id > 50000 && id < 10000000 && Ends0(id)) return p.Heroes().Contains(id);
  return p.Items().Contains(id);
}

void CellText(host::Node& cell, std::string_view path, std::string_view value) {
  if (host::Node* n = cell.Find(path))
    if (auto* t = n->Get<host::Text>()) t->text = std::string(value);
}

}  // namespace

// Both listeners are bound to life_ and not to the enabled state, so the dot is kept up to date
// before the screen is first opened. The dot reads flag_ through the callback.
MailsExPanel::MailsExPanel(Client& c)
    : Screen(c, "MailsEx"),
      dot_(c.host, "MailsEx", Announce::OnChange, RedPointSink::Trigger(), [this] { return flag_; }) {
  host.hub.Listen<RedPointEvent>(life_, [this](const RedPointEvent& e) { FlushMailsExPanel(e.infos); });
  host.hub.ListenEmpty(kInitRedPoint, life_, [this] { InitInfos(); });
}

void MailsExPanel::Awake(host::Node& root) {
  host::Binder b(root);
  behaviour_ = &b.behaviour();
  TapBack(b, "Bg", [this](host::Node&) { ClosePanel(); });
  awardsTab_ = b.Require("Awards");
  infosTab_ = b.Require("Infos");
  tabs_.emplace(host.log, host.resources, "", TabStrip::Shared::Inner);
  tabs_->Add({std::string(kTabNames[0]), awardsTab_, {}, {}, std::nullopt});
  tabs_->Add({std::string(kTabNames[1]), infosTab_, {}, {}, std::nullopt});
  TapTab(b, "Awards", [this](host::Node&) { FlushTab(1); });
  TapTab(b, "Infos", [this](host::Node&) { FlushTab(2); });
  awardsRed_ = b.Require("Awards/AwardsRed");
  msgRed_ = b.Require("Infos/MsgRed");
  list_ = b.Require("List");
  b.Require<host::ScrollView>("List");
  tip_ = b.Require<host::Text>("Tip");
  getAll_ = b.Require<host::Text>("GetAll/Text");
  // Place 0 stands for every mail of the current tab; the cells' own buttons send places from 1.
  b.Tap("GetAll", [this](host::Node&) { ConfirmReadMail(0); });
  auto& res = host.resources;
  awardsItem_ = res.LoadAssetFromBundle("mailsex", "AwardsItem");
  awardItem_ = res.LoadAssetFromBundle("mailsex", "AwardItem");
  msgItem_ = res.LoadAssetFromBundle("mailsex", "MsgItem");
  res.UnloadAssetBundle("mailsex");
}

void MailsExPanel::OnEnable() {
  host.hub.Listen<InvokeNewbieGuide>(whileEnabled(), [this](const InvokeNewbieGuide&) { ClosePanel(); });
  client.Get<Network>().RpcCall(protocol::RequestMails{},
                                [this](const protocol::MailsReply& r) { OnMails(r); });
}

// Tab 0 means none chosen yet, so the next FlushTab without an argument starts on tab 1.
void MailsExPanel::OnDisable() {
  curTab = 0;
  infosList.clear();
  infoPlaces_.clear();
  awardsList.clear();
}

void MailsExPanel::OnMails(const protocol::MailsReply& r) {
  for (const std::string& f : r.faults) error(host.log, f);
  if (!r.result.empty()) return client.overlay().Toast(r.result);
  // The reply can come after the screen was hidden; filling the lists then would undo the clearing
  // in OnDisable.
  if (!IsShown()) return;
  if (!r.infos.empty()) {
    // Shown newest first whatever order the server sends; a deletion names the mail's place in the
    // server's list, so each listed mail keeps that place. Equal stamps keep the later one first.
    std::vector<std::size_t> order(r.infos.size());
    // Starting from the reversed order lets the stable sort put the later of two equal stamps
    // first. Stamps 9, 5, 9 start as 2, 1, 0, sort to 2, 0, 1, and give the places 3, 1, 2.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = order.size() - 1 - i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return r.infos[a].ts > r.infos[b].ts; });
    infosList.clear();
    infoPlaces_.clear();
    for (std::size_t i : order) {
      infosList.push_back(r.infos[i]);
      infoPlaces_.push_back(static_cast<int64_t>(i) + 1);
    }
  }
  if (!r.awards.empty()) {
    protoAwards.clear();
    awardsList.clear();
    for (const protocol::MailRow& m : r.awards) {
      // Each stamp is kept, even for a mail that is not listed below, because the position in
      // protoAwards is the place sent to the server. Pushing after the check would shift the later
      // places.
      protoAwards.push_back(m.ts);
      if (m.awards.empty()) continue;
      auto views = ParseAttachments(m.awards);
      if (!views.empty()) awardsList.push_back({m, std::move(views)});
    }
  }
  FlushTab();
  FlushRedPoint();
}

// Reads the text as pairs of id and count. A bad pair is logged and skipped without losing the
// others: "10,5,x,2" can yield a view for the first pair only. A last field without a partner is
// logged and gives no view.
std::vector<ViewPtr> MailsExPanel::ParseAttachments(std::string_view text) {
  std::vector<ViewPtr> out;
  const auto fields = Fields(text);
  const Parser& parser = client.Get<Parser>();
  for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
    const auto id = Whole(fields[i]);
    const auto count = Whole(fields[i + 1]);
    ViewPtr view;
    if (id && count && *count > 0 && ValidId(parser, *id)) view = AwardView::Factor(client, *id, *count);
    if (!view) {
      host.log.LogError("Read AwardsMail Error, invalid id:" + std::string(fields[i]) +
                        " count:" + std::string(fields[i + 1]));
      continue;
    }
    view->count = *count;
    out.push_back(std::move(view));
  }
  if (fields.size() % 2 != 0)
    error(host.log, "RequestMails: the awards text ends in an odd field: " + std::string(fields.back()));
  return out;
}

// With a tab given, this is a switch and does nothing if that tab is already current. Without one
// it redraws the current tab, which OnMails needs after it has replaced the lists.
void MailsExPanel::FlushTab(std::optional<int> tab) {
  if (tab) {
    if (*tab == curTab) return;
    curTab = *tab;
  } else if (curTab == 0) {
    curTab = 1;
  }
  // Both tabs are painted again; the current one is drawn over the other.
  if (tabs_) tabs_->Reset();
  if (curTab == 1 || curTab == 2) {
    if (host::Node* n = (curTab == 1 ? awardsTab_ : infosTab_).get()) n->SetAsLastSibling();
    if (tabs_) tabs_->Select(kTabNames[curTab - 1]);
  }
  DrawList();
}

void MailsExPanel::DrawList() {
  host::Node* list = list_.get();
  if (!list) return;
  SetText(getAll_, curTab == 1 ? "領取全部" : "刪除全部");
  const std::size_t n = curTab == 1 ? awardsList.size() : infosList.size();
  if (n == 0) {
    list->SetActive(false);
    SetText(tip_, kEmpty);
    return;
  }
  list->SetActive(true);
  SetText(tip_, "");
  if (curTab == 1) {
    // FillAward counts back from this number, so it has to be set before the scroll view starts
    // asking for cells.
    awardsCount = static_cast<int64_t>(n);
    host.scene.StartScrollView(
        *list, awardsItem_, [this](host::Node& cell, int place) { FillAward(cell, place); },
        static_cast<int>(n));
  } else {
    host.scene.StartScrollView(
        *list, msgItem_, [this](host::Node& cell, int place) { FillInfo(cell, place); }, static_cast<int>(n));
  }
}

void MailsExPanel::FillAward(host::Node& cell, int place) {
  // Places count from 0 and k from 1: with 5 mails, place 0 gives k = 5 and place 4 gives k = 1.
  // The range check leaves a cell alone if the list has shrunk since the count was taken.
  const int64_t k = awardsCount - place;  // the last mail of the reply is shown first
  if (k < 1 || k > static_cast<int64_t>(awardsList.size())) return;
  const AwardMail& m = awardsList[static_cast<std::size_t>(k - 1)];
  CellText(cell, "Title", m.mail.title);
  CellText(cell, "Date", JudgeTime(m.mail.ts / 1000));
  CellText(cell, "Context", m.mail.content);
  // Empties the holder first, so a cell filled a second time doesn't pile up old icons. The loop
  // ends only because Destroy lowers childCount at once.
  if (host::Node* holder = cell.Find("Awards")) {
    while (holder->childCount() > 0) holder->GetChild(0)->Destroy();
    for (const ViewPtr& v : m.views) {
      host::Node* item = host.scene.Instantiate(awardItem_, holder);
      if (!item) break;
      if (host::Node* f = item->Find("Frame"))
        if (auto* i = f->Get<host::Image>()) i->sprite = v->GetFrame();
      if (host::Node* p = item->Find("Pic")) {
        if (auto* i = p->Get<host::Image>()) i->sprite = v->GetPic();
        // The tap handler takes a copy of the id, as the view belongs to awardsList and may be
        // gone by the time of the tap.
        const int64_t id = v->id;
        if (behaviour_)
          behaviour_->BindTap(*p, [this, id](host::Node&) { AuxExPanelShowItemDetails(client, id); });
      }
      if (host::Node* mask = item->Find("Mask")) mask->SetActive(v->IsChip());
      if (host::Node* board = item->Find("Board")) board->SetActive(v->id > 40000 && v->id < 50000);
      CellText(*item, "Count", v->GetCount());
    }
  }
  // The button remembers k, a position in the present list, so the cells must be filled again once
  // mails are removed; DrawList does this after a reply.
  if (host::Node* btn = cell.Find("Btn"); btn && behaviour_)
    behaviour_->BindTap(*btn, [this, k](host::Node&) { ConfirmReadMail(k); });
}

// infosList is already sorted newest first, so the place is used directly, unlike in FillAward.
// ConfirmReadMail expects it counted from 1.
void MailsExPanel::FillInfo(host::Node& cell, int place) {
  if (place < 0 || static_cast<std::size_t>(place) >= infosList.size()) return;
  const protocol::MailRow& m = infosList[static_cast<std::size_t>(place)];
  CellText(cell, "Title", m.title);
  CellText(cell, "Date", JudgeTime(m.ts / 1000));
  CellText(cell, "Scr/Context", m.content);
  const int64_t k = place + 1;
  if (host::Node* btn = cell.Find("Btn"); btn && behaviour_)
    behaviour_->BindTap(*btn, [this, k](host::Node&) { ConfirmReadMail(k); });
}

// Takes seconds, hence the division by 1000 at the callers. Division cuts down: 90000 seconds ago
// reads as 1 day and 7300 as 2 hours. Anything under a minute, or a stamp ahead of the clock,
// reads as just now.
std::string MailsExPanel::JudgeTime(int64_t ts) {
  const int64_t d = nowtime(client) - ts;
  if (d >= 86400) return host::FormatNumber(d / 86400) + "天前 >";
  if (d >= 3600) return host::FormatNumber(d / 3600) + "小時前 >";
  if (d >= 60) return host::FormatNumber(d / 60) + "分鐘前 >";
  return "剛剛 >";
}

// k is 0 for all mails of the tab, or a position from 1 in the list on screen. That position is
// turned into the server's place before sending, since the two lists differ in order and may
// differ in length.
void MailsExPanel::ConfirmReadMail(int64_t k) {
  protocol::RequestReadMail ask;
  std::optional<int64_t> ts;  // the mail the request is for; none: every mail of the kind
  std::string title;
  if (curTab == 1) {
    if (awardsList.empty()) return client.overlay().Toast(kNothing);
    ask.mode = 1;
    if (k != 0) {
      if (k < 0 || k > static_cast<int64_t>(awardsList.size())) return;
      const AwardMail& m = awardsList[static_cast<std::size_t>(k - 1)];
      // Searches from the back, so the last of several equal stamps is taken. The distance to rend
      // is the place from 1: in 7, 8, 8 the stamp 8 gives 3.
      auto at = std::find(protoAwards.rbegin(), protoAwards.rend(), m.mail.ts);
      if (at == protoAwards.rend()) return host.log.LogError("read mail error:not find mail index");
      ask.index = static_cast<int64_t>(protoAwards.rend() - at);
      ts = m.mail.ts;
      title = m.mail.title;
    }
  } else if (curTab == 2) {
    if (infosList.empty()) return client.overlay().Toast(kNothing);
    ask.mode = 0;
    if (k != 0) {
      if (k < 0 || k > static_cast<int64_t>(infoPlaces_.size())) return;
      ask.index = infoPlaces_[static_cast<std::size_t>(k - 1)];
      ts = infosList[static_cast<std::size_t>(k - 1)].ts;
    }
  } else {
    return;
  }
  // ask, ts and title are captured as copies, because the lists may be rebuilt or cleared before
  // the reply comes.
  read_.Send(client.Get<Network>(), ask, [this, ask, ts, title](const protocol::ReadMailReply& r) {
    if (!r.result.empty()) return client.overlay().Toast(r.result);
    if (!r.awards.empty()) {
      auto views = AwardsView::Factor(client, &r.awards.get());
      AwardsView::IntoBag(views);
      AuxExPanelOnOpenFloatAwards(client, views);
      const auto gems = [](const std::vector<ViewPtr>& vs) {
        int64_t sum = 0;
        for (const ViewPtr& v : vs)
          if (v && v->id == kGem) protocol::AddCountTo(sum, v->count);
        return sum;
      };
      // A claim of everything is reported once per mail, under each mail's title, from the views
      // parsed earlier; a single claim is summed from the reply. This has to run before awardsList
      // is cleared below.
      if (ask.mode == 1 && ask.index == 0) {
        for (const AwardMail& m : awardsList)
          if (const int64_t g = gems(m.views); g > 0)
            host.sdk.OnTDReward(static_cast<double>(g), m.mail.title);
      } else if (ask.mode == 1) {
        if (const int64_t g = gems(views); g > 0) host.sdk.OnTDReward(static_cast<double>(g), title);
      }
    }
    if (ask.mode == 1) {
      if (!ts) {
        awardsList.clear();
        protoAwards.clear();
      } else {
        std::erase_if(awardsList, [&](const AwardMail& m) { return m.mail.ts == *ts; });
        // Searches from the back as the request did. next(at).base() is the forward iterator to
        // the same element that the reverse iterator names, which erase needs.
        if (auto at = std::find(protoAwards.rbegin(), protoAwards.rend(), *ts); at != protoAwards.rend())
          protoAwards.erase(std::next(at).base());
      }
    } else if (!ts) {
      infosList.clear();
      infoPlaces_.clear();
    } else if (auto at = std::find(infoPlaces_.begin(), infoPlaces_.end(), ask.index);
               at != infoPlaces_.end()) {
      // The server's list closes up behind the deleted mail.
      infosList.erase(infosList.begin() + (at - infoPlaces_.begin()));
      // Erased after infosList, since the offset above is computed from this iterator. With places
      // 3, 1, 2, deleting place 1 leaves 3, 2, which the loop lowers to 2, 1.
      infoPlaces_.erase(at);
      for (int64_t& place : infoPlaces_)
        if (place > ask.index) --place;
    }
    if (IsShown()) DrawList();
    FlushRedPoint();
  });
}

void MailsExPanel::SetFlag(bool on) {
  // The dot's triggers are the server's pushes and replies that change the lists.
  flag_ = on;
  // Marked after flag_ is set, since the dot takes its state from flag_.
  dot_.Mark();
}

// Each tab's dot follows its own list, and the screen's dot is on if either has a mail. Mails left
// out of awardsList for lack of readable attachments don't light it.
void MailsExPanel::FlushRedPoint() {
  SetShown(awardsRed_, !awardsList.empty());
  SetShown(msgRed_, !infosList.empty());
  SetFlag(!awardsList.empty() || !infosList.empty());
}

// Works out the dot alone and leaves the lists untouched, so it can run with the screen closed.
// One plain mail is enough; otherwise an award mail is needed whose ids are all found. A failed
// request leaves the dot as it was.
void MailsExPanel::InitInfos() {
  client.Get<Network>().RpcCall(protocol::RequestMails{}, [this](const protocol::MailsReply& r) {
    for (const std::string& f : r.faults) error(host.log, f);
    if (!r.result.empty()) return;
    const Parser& p = client.Get<Parser>();
    bool on = !r.infos.empty();
    for (const protocol::MailRow& m : r.awards) {
      if (on) break;
      const auto fields = Fields(m.awards);
      if (fields.empty() || fields.size() % 2 != 0) continue;
      on = true;
      for (std::size_t i = 0; i < fields.size() && on; i += 2) {
        const auto id = Whole(fields[i]);
        // on also steers both loops: an unknown id turns it off and ends this mail, and the next
        // one is tried. If it survives the last pair, the outer loop stops.
        on = id && (p.Items().Contains(*id) || p.Heroes().Contains(*id));
      }
    }
    SetFlag(on);
  });
}

void MailsExPanel::FlushMailsExPanel(const host::Json& infos) {
  if (!infos.is_object()) return error(host.log, "Red_Point: 'infos' is not an object");
  // Only the presence of the key counts, not its value; an object without it turns the dot off.
  SetFlag(infos.contains("1000"));
}

}  // namespace client
