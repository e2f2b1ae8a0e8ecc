// The idle stage screen's world chat.
#include "client/view/stage/SceneChat.h"

#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/RichText.h"
#include "client/common/WordsFilter.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Chat.h"
#include "client/system/Time.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/stage/ScenePanel.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"

namespace client {

namespace {

// The name colours of flags 1 to 5.
constexpr std::string_view kFlagColours[] = {"#20ff2d", "#1ad2ff", "#e274ff", "#ffeb3e", "#ff3f4a"};
// The strip's message column: what the name leaves of it, the gap after the name and the line height.
constexpr double kRowWidth = 615, kNameGap = 20, kLineHeight = 30;
// A pressed row grows by 4 percent until the pointer lifts or the drag ends.
constexpr double kPressedScale = 1.04;

// Pads to two digits: 7 gives "07" and 12 gives "12". The result is both the node's name under
// "emojis" and the code typed into the input.
std::string EmojiName(int k) { return (k < 10 ? "0" : "") + std::to_string(k); }

}  // namespace

// ---- the chat line ----

ChatStruct ChatStruct::New(const protocol::ChatLine& line) {
  // The values are matched by position, so this order must follow the field order of ChatStruct.
  // Two swapped numbers would still compile.
  return ChatStruct{line.id,   line.mode, line.zone,  line.icon, line.vip,
                    line.flag, line.name, line.guild, line.msg};
}

std::string ChatStruct::GetName() const {
  // Only a flag that is present and 0 blanks the name; a missing flag falls through to the plain
  // name.
  if (flag && *flag == 0) return {};
  // Escaping comes before the colour is wrapped around it, so the strip's own tag works while tags
  // in the name do not.
  const std::string plain = EscapeRichText(name);
  // The range test also guards the array index: flag 3 reads entry 2, "#e274ff".
  if (flag && *flag >= 1 && *flag <= 5)
    return "<color=" + std::string(kFlagColours[*flag - 1]) + ">" + plain + "</color>";
  // 6, and a flag the strip does not know: the name as it is.
  return plain;
}

std::string ChatStruct::GetContent() const { return EscapeRichText(msg); }

std::optional<std::string> ChatStruct::IsContainDrawback(const WordsFilter& filter) const {
  // The filter sees the raw message, not the escaped one that GetContent returns.
  return filter.Check(msg);
}

// ---- the strip ----

SceneChat::SceneChat(ScenePanel& scene, Client& c) : scene_(scene), client_(c) { Listen(); }

void SceneChat::Listen() {
  // Both the constructor and Bind call this. The flag keeps the first build from adding a second
  // listener, while a build after OnDestroy registers anew.
  if (listened_) return;
  listened_ = true;
  client_.host.hub.Listen<NetworkDisconnect>(listening_,
                                             [this](const NetworkDisconnect&) { OnNetworkDisconnect(); });
}

void SceneChat::Bind(host::Binder& b, host::Prefab row) {
  Listen();
  row_ = std::move(row);
  host::Binder chat = b.Under("ui/chatbg");
  root_ = chat.Self();
  sv_ = chat.Require<host::ScrollView>("sv");
  content_ = chat.Require("sv/Viewport/Content");
  input_ = chat.Require<host::InputField>("input");
  chat.Tap("emojibtn", [this](host::Node&) { OnEmojiBtn(); });
  chat.Tap("sendbtn", [this](host::Node&) { OnSendBtn(); });
  host::Binder emojis = chat.Under("emojis");
  emojis_ = emojis.Self();
  for (int k = 1; k <= kEmojiCount; ++k) {
    const std::string name = EmojiName(k);
    // The name is captured by copy, since the loop's string is gone by the time of a tap.
    emojis.Tap(name, [this, name](host::Node&) { OnEmojiClick(name); });
  }
}

void SceneChat::OnEnable() {
  if (host::InputField* in = input_.get()) in->text.clear();
  SetEmojisPanel(false);
  // Lines that came while the screen was hidden are still queued, and this is where they get
  // drawn.
  TryShowChats();
}

void SceneChat::Start() {
  // Outside store-review mode the rows are left as they are.
  if (!client_.Get<GameVersion>().check) return;
  if (host::Node* content = content_.get())
    for (std::size_t k = 0; k < content->childCount(); ++k) content->GetChild(k)->SetActive(false);
}

void SceneChat::OnDestroy() {
  queue_.clear();
  // The last text is forgotten but the last send time is not, so the spacing between sends still
  // holds across a rebuild.
  lastSent_.reset();
  listening_.Renew();
  // Must be cleared together with the renewed lifetime, or the next Bind would believe it is still
  // listening.
  listened_ = false;
  life_.Renew();
  // The waiting scroll ends with the renewed lifetime and cannot clear this flag itself; left
  // true, it would block every scroll after a rebuild.
  scrollPending_ = false;
  root_.reset();
  content_.reset();
  emojis_.reset();
  sv_ = {};
  input_ = {};
  row_ = {};
}

std::size_t SceneChat::rows() const {
  const host::Node* content = content_.get();
  // Hidden rows are counted as well.
  return content ? content->childCount() : 0;
}

void SceneChat::FillChatData(const protocol::NotifyMessage& push) {
  for (const std::string& why : push.skipped) error(client_.host.log, "NotifyMessage error," + why);
  // Lines that store review would never show are not kept either.
  if (client_.Get<GameVersion>().check) {
    queue_.clear();
    return;
  }
  const WordsFilter& filter = client_.Get<WordsFilter>();
  for (const protocol::ChatLine& line : push.data) {
    ChatStruct chat = ChatStruct::New(line);
    // A banned word drops the whole line; nothing is masked.
    if (chat.IsContainDrawback(filter)) continue;
    queue_.push_back(std::move(chat));
  }
  // Drawing comes before trimming. If the strip can draw, the queue is empty by the time the loop
  // runs; if not, 35 waiting lines lose their oldest five.
  TryShowChats();
  // Lines left waiting: the strip shows no more than its rows, so older ones would only be pushed out.
  while (queue_.size() > kMaxRows) queue_.pop_front();
}

void SceneChat::TryShowChats() {
  if (client_.Get<GameVersion>().check) return;
  // The layout must be built and the screen shown; otherwise the lines stay queued for OnEnable or
  // the next push.
  if (!root_.get() || !scene_.shown()) return;
  if (queue_.empty()) return;
  // The batch is moved into a local and the member cleared explicitly, because a moved-from deque
  // has no guaranteed content.
  std::deque<ChatStruct> lines = std::move(queue_);
  queue_.clear();
  for (const ChatStruct& chat : lines) AddChatItem(chat.GetName(), chat.GetContent());
}

void SceneChat::AddChatItem(std::string_view name, std::string_view message) {
  host::Node* content = content_.get();
  if (!content) return;
  host::Node* row = nullptr;
  // Rows are made until there are kMaxRows, hidden ones included; from then on the top row is
  // reused.
  if (content->childCount() < kMaxRows) {
    row = client_.host.scene.Instantiate(row_, content);
    if (!row) {
      error(client_.host.log, "AddChatItem error,the row chatItem cannot be made");
      return;
    }
    row->localScale = {1, 1, 1};
    if (host::Node* nameNode = row->FindChild("name"))
      if (host::Node* root = scene_.Root())
        if (auto* behaviour = root->Get<host::PanelBehaviour>()) {
          // The handlers hold a reference that is tested at the event, since the row may be
          // destroyed before then. They are bound once, when the row is made, and stay with it
          // through reuse.
          host::NodeRef rowRef(*row);
          const auto at = [rowRef](void (SceneChat::*fn)(host::Node&), SceneChat* self) {
            if (host::Node* r = rowRef.get()) (self->*fn)(*r);
          };
          behaviour->BindPointerDown(*nameNode, [this, at](host::Node&, const host::PointerData&) {
            at(&SceneChat::OnChatItemNameDown, this);
          });
          behaviour->BindPointerUp(*nameNode, [this, at](host::Node&, const host::PointerData&) {
            at(&SceneChat::OnChatItemNameUp, this);
          });
          behaviour->BindEndDrag(*nameNode, [this, at](host::Node&, const host::PointerData&) {
            at(&SceneChat::OnChatItemEndDrag, this);
          });
        }
  } else {
    row = content->GetChild(0);
    row->SetActive(true);
    row->SetAsLastSibling();
  }
  host::Text* nameText = nullptr;
  if (host::Node* n = row->FindChild("name")) nameText = n->Get<host::Text>();
  double nameWidth = 0;
  if (nameText) {
    // "Moon" becomes "[Moon]:", while an empty name, as from flag 0, leaves no brackets behind.
    nameText->text = name.empty() ? std::string() : "[" + std::string(name) + "]:";
    // Measured after the text is set, as the message's place depends on this name.
    nameWidth = nameText->preferredWidth();
  }
  if (host::Node* textNode = row->FindChild("text")) {
    // A name 115 wide puts the message at 135 and makes it 500 wide.
    textNode->anchoredPosition = {nameWidth + kNameGap, 0};
    textNode->sizeDelta = {kRowWidth - nameWidth, kLineHeight};
    if (auto* text = textNode->Get<host::Text>()) {
      text->text = std::string(message);
      // Read after width and text are set, so that the row's height fits this message.
      row->sizeDelta.y = text->preferredHeight();
    }
  }
  ScrollToBottomNextFrame();
}

void SceneChat::ScrollToBottomNextFrame() {
  // One scroll a frame, however many lines came in it.
  if (scrollPending_) return;
  scrollPending_ = true;
  client_.host.coroutines.Start(life_, ScrollToBottom());
}

host::Coroutine SceneChat::ScrollToBottom() {
  co_await host::WaitFrames(1);
  // Cleared before scrolling, so a line added later gets a scroll of its own.
  scrollPending_ = false;
  // The end of the list is its bottom, where the newest line is.
  if (host::ScrollView* sv = sv_.get()) sv->SetNormalizedPosition(1);
}

void SceneChat::OnChatItemNameDown(host::Node& row) {
  row.localScale = {kPressedScale, kPressedScale, kPressedScale};
}
void SceneChat::OnChatItemNameUp(host::Node& row) { row.localScale = {1, 1, 1}; }
// The same reset as on pointer up, so either event alone brings the row back to size.
void SceneChat::OnChatItemEndDrag(host::Node& row) { row.localScale = {1, 1, 1}; }

void SceneChat::OnNetworkDisconnect() {
  if (!root_.get()) return;
  queue_.clear();
  // Rows are hidden, not destroyed: they still count towards kMaxRows and become visible again
  // when reused.
  if (host::Node* content = content_.get())
    for (std::size_t k = 0; k < content->childCount(); ++k) content->GetChild(k)->SetActive(false);
}

// ---- sending ----

void SceneChat::OnSendBtn() {
  host::InputField* in = input_.get();
  if (!in) return;
  const GameUser& user = client_.Get<GameUser>();
  Overlay& overlay = client_.overlay();
  // Overseas needs only level 30; elsewhere level 30 and VIP 9 are both required.
  if (client_.Get<GameVersion>().loginFlag == "overseas") {
    if (user.GetLordLevel() < 30) {
      overlay.Toast("戰隊等級30級時開啟！");
      return;
    }
  } else if (user.GetLordLevel() < 30 || user.GetVipLevel() < 9) {
    overlay.Toast("戰隊等級30級且會員9時開啟！");
    return;
  }
  const std::string text = in->text;
  if (text.empty()) {
    overlay.Toast("請輸入聊天內容");
    return;
  }
  const int64_t now = nowtime(client_);
  // After a send at second 100, a try at 104 is refused and one at 105 passes.
  if (now - lastSendTime_ < kSendSpacing) {
    overlay.Toast("發送過于頻繁");
    return;
  }
  // An exact repeat of the last sent text is dropped without a toast; the input just empties as
  // after a send.
  if (lastSent_ && *lastSent_ == text) {
    in->text.clear();
    return;
  }
  if (auto word = client_.Get<WordsFilter>().Check(text)) {
    overlay.Toast("聊天內容包含敏感詞 <color=red>" + *word + "</color>");
    return;
  }
  const host::LifeToken alive = life_.Token();
  // Shared by reply and failure: either way the emoji panel closes and the input empties. The
  // token is tested first because the answer may come after OnDestroy has renewed the lifetime.
  const auto settle = [this, alive] {
    if (alive.expired()) return;
    SetEmojisPanel(false);
    if (host::InputField* field = input_.get()) field->text.clear();
  };
  const bool sent = client_.Get<Network>().RpcCall(
      protocol::RequestSendMessage{text},
      [this, settle, text](const protocol::SendMessageReply& r) {
        settle();
        if (!r.ok) client_.host.log.LogError("OnSendBtn error,text:" + text + " result:" + r.result);
      },
      [settle](const ReplyFailed&) { settle(); });
  // Only a request that went out counts towards the spacing and the repeat check.
  if (!sent) return;
  // Recorded at sending, not at the reply, so a request that later fails still counts.
  lastSendTime_ = now;
  lastSent_ = text;
}

// ---- emojis ----

void SceneChat::OnEmojiBtn() { SetEmojisPanel(!Shown(emojis_)); }

void SceneChat::OnEmojiClick(std::string_view emoji) {
  // Emoji "07" adds "[07]" at the end of the text, wherever the cursor is.
  if (host::InputField* in = input_.get()) in->text += "[" + std::string(emoji) + "]";
}

void SceneChat::SetEmojisPanel(bool on) { SetShown(emojis_, on); }

}  // namespace client
